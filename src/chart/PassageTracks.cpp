/*
 * Samples the passage's tracks for the charts and moves waypoint longitudes by whole turns, so
 * that everything lies on one unbroken span counted from the start longitude. The Passage
 * overloads hand their arc or ends to the general ones, and ContinuousPositions relies on
 * ContinuousLongitude, chaining each waypoint to the one before.
 */
#include "chart/PassageTracks.h"

#include <algorithm>
#include <cmath>

#include "sphere/IsometricLatitude.h"

namespace kavinor {

std::vector<ChartPoint> GreatCircleTrack(const Passage& passage, int samples)
{
    return GreatCircleTrack(passage.greatCircle, samples);
}

std::vector<ChartPoint> GreatCircleTrack(const GreatCircleArc& arc, int samples)
{
    std::vector<ChartPoint> track = arc.DrawingPoints(samples);
    // The turn onto the opposite meridian is drawn at the pole itself.
    const double startLongitude = arc.Start().longitude;
    if (const std::optional<double> pole = arc.PoleCrossed()) {
        // The first point whose longitude differs from the start's is where the track leaves the
        // start meridian; the pole's latitude with the start longitude goes in before it, or at
        // the end when no point differs.
        const auto beyond = std::find_if(track.begin(), track.end(), [&](const ChartPoint& point) {
            return point.longitude != startLongitude;
        });
        track.insert(beyond, {*pole, startLongitude});
    }
    return track;
}

std::vector<ChartPoint> RhumbLineTrack(const Passage& passage, int samples)
{
    return RhumbLineTrack(passage.start, passage.greatCircle.End(), passage.DL, samples);
}

std::vector<ChartPoint> RhumbLineTrack(const GeoPosition& start, const GeoPosition& end, double DL, int samples)
{
    // Isometric latitude is infinite at a pole, so latitudes are spaced in it only when both ends
    // lie short of the poles; otherwise plain latitudes are interpolated.
    const bool isometric = std::fabs(start.latitude) < 90.0 && std::fabs(end.latitude) < 90.0;
    const double from = isometric ? IsometricLatitude(start.latitude) : start.latitude;
    const double to = isometric ? IsometricLatitude(end.latitude) : end.latitude;
    std::vector<ChartPoint> track;
    track.reserve(static_cast<std::size_t>(samples) + 1);
    track.push_back(start);
    // Only the inner points are interpolated, at fractions i / samples; samples 4 gives 0.25, 0.5
    // and 0.75 between the exact ends, five points in all, and samples of 1 or fewer give just the
    // two ends.
    for (int i = 1; i < samples; ++i) {
        const double fraction = static_cast<double>(i) / samples;
        const double scale = from + (to - from) * fraction;
        track.push_back({isometric ? LatitudeOfIsometric(scale) : scale, start.longitude + DL * fraction});
    }
    track.push_back(end);
    return track;
}

std::vector<ChartPoint> ContinuousPositions(const std::vector<GeoPosition>& waypoints, double startLongitude)
{
    std::vector<ChartPoint> points;
    points.reserve(waypoints.size());
    // Each waypoint lies a step further from the start than the one before.
    double previous = startLongitude;
    for (const GeoPosition& waypoint : waypoints) {
        // Each step only has to be under 180 degrees, so a track longer than half a turn stays in
        // one piece.
        previous = ContinuousLongitude(waypoint.longitude, previous);
        points.push_back({waypoint.latitude, previous});
    }
    return points;
}

double ContinuousLongitude(double longitude, double reference)
{
    // Longitude -170 against reference 175 gives -345 / 360 = -0.958, which rounds to -1, so 360
    // is added: 190, which is 15 degrees east of the reference.
    return longitude - 360.0 * std::round((longitude - reference) / 360.0);
}

}  // namespace kavinor
