#include "chart/PassageTracks.h"

#include <cmath>

#include "calculation/GreatCircle.h"
#include "chart/MercatorChart.h"

namespace kavinor {

std::vector<ChartPoint> GreatCircleTrack(const PassageSolution& solution, int samples)
{
    std::vector<ChartPoint> track;
    track.reserve(static_cast<std::size_t>(samples) + 1);
    for (int i = 0; i <= samples; ++i) {
        const double fraction = static_cast<double>(i) / samples;
        if (solution.DL == 0.0) {
            track.push_back({solution.Fn + (solution.Fk - solution.Fn) * fraction, solution.Ln});
            continue;
        }
        const double longitude = solution.Ln + solution.DL * fraction;
        track.push_back({GreatCircleLatitude(longitude, solution.L0, solution.K0), longitude});
    }
    return track;
}

std::vector<ChartPoint> RhumbLineTrack(const PassageSolution& solution, int samples)
{
    const bool isometric = std::fabs(solution.Fn) < 90.0 && std::fabs(solution.Fk) < 90.0;
    const double from = isometric ? IsometricLatitude(solution.Fn) : solution.Fn;
    const double to = isometric ? IsometricLatitude(solution.Fk) : solution.Fk;
    std::vector<ChartPoint> track;
    track.reserve(static_cast<std::size_t>(samples) + 1);
    track.push_back({solution.Fn, solution.Ln});
    for (int i = 1; i < samples; ++i) {
        const double fraction = static_cast<double>(i) / samples;
        const double scale = from + (to - from) * fraction;
        track.push_back({isometric ? LatitudeOfIsometric(scale) : scale, solution.Ln + solution.DL * fraction});
    }
    track.push_back({solution.Fk, solution.Ln + solution.DL});
    return track;
}

std::vector<ChartPoint> IntermediatePointPositions(const PassageSolution& solution)
{
    std::vector<ChartPoint> points;
    points.reserve(solution.points.size());
    // Each row lies a step further from the start than the one before.
    double previous = solution.Ln;
    for (const IntermediatePoint& row : solution.points) {
        previous = ContinuousLongitude(row.longitude, previous);
        points.push_back({row.latitude, previous});
    }
    return points;
}

double ContinuousLongitude(double longitude, double reference)
{
    return longitude - 360.0 * std::round((longitude - reference) / 360.0);
}

}  // namespace kavinor
