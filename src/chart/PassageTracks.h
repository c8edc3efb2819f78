#pragma once
// The passage as tracks for a chart: the great circle sampled along its longitudes, the rhumb
// line, the intermediate points, the start and the end. Longitudes are kept continuous from the
// start (Ln + a part of DL, never wrapped), so a passage across the 180th meridian stays one
// piece; latitudes are those the calculator works out.

#include <vector>

#include "calculation/CalculateCommand.h"

namespace kavinor {

struct ChartPoint {
    double latitude;   // degrees, north positive
    double longitude;  // degrees, east positive, continuous from the start longitude
};

// At least this many samples make the great circle a smooth curve on the chart.
inline constexpr int kGreatCircleSamples = 256;

// The great circle from start to end at samples + 1 evenly spaced longitudes, each latitude from
// the node L0 and node course K0 of the solution. Along a meridian (DL of zero) the great circle
// is the meridian itself, from the start latitude to the end latitude.
std::vector<ChartPoint> GreatCircleTrack(const PassageSolution& solution, int samples = kGreatCircleSamples);

// The rhumb line from start to end at samples + 1 evenly spaced points of the straight line a
// Mercator chart draws between them (even in longitude and in isometric latitude), so that
// other charts can draw it as a curve. Where an end lies at or beyond a pole, which has no
// isometric latitude, the latitudes are spaced evenly instead. The ends are exact.
std::vector<ChartPoint> RhumbLineTrack(const PassageSolution& solution, int samples = kGreatCircleSamples);

// The intermediate points of the table, row 1 first, each longitude moved by whole turns next to
// the one before (the first next to the start), so that they lie on the tracks.
std::vector<ChartPoint> IntermediatePointPositions(const PassageSolution& solution);

// The longitude moved by whole turns to lie within 180 degrees of the reference.
double ContinuousLongitude(double longitude, double reference);

}  // namespace kavinor
