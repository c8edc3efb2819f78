#pragma once
// The passage as tracks for a chart: the great circle sampled along its arc, the rhumb line, the
// great circle's waypoints, the start and the end. Longitudes are kept continuous from the start
// (Ln + a part of DL, never wrapped), so a passage across the 180th meridian stays one piece.

#include <vector>

#include "passage/Passage.h"
#include "sphere/GeoPosition.h"
#include "sphere/GreatCircleArc.h"

namespace kavinor {

// Latitude and longitude in degrees, the longitude continuous from the start longitude.
using ChartPoint = GeoPosition;

// At least this many samples make the great circle a smooth curve on the chart.
inline constexpr int kGreatCircleSamples = 256;

// The great circle from start to end at samples + 1 points evenly spaced along it, with the pole
// among them when the passage runs over one.
std::vector<ChartPoint> GreatCircleTrack(const Passage& passage, int samples = kGreatCircleSamples);
// The same of any arc, as a voyage's great-circle leg.
std::vector<ChartPoint> GreatCircleTrack(const GreatCircleArc& arc, int samples = kGreatCircleSamples);

// The rhumb line from start to end at samples + 1 evenly spaced points of the straight line a
// Mercator chart draws between them (even in longitude and in isometric latitude), so that
// other charts can draw it as a curve. Where an end lies at a pole, which has no isometric
// latitude, the latitudes are spaced evenly instead. The ends are exact.
std::vector<ChartPoint> RhumbLineTrack(const Passage& passage, int samples = kGreatCircleSamples);
// The same between two positions DL (east positive) apart, the end's longitude start + DL, as a
// voyage's rhumb-line leg.
std::vector<ChartPoint> RhumbLineTrack(const GeoPosition& start, const GeoPosition& end, double DL,
                                       int samples = kGreatCircleSamples);

// Waypoints in order, each longitude moved by whole turns next to the one before (the first next
// to the start), so that they lie on the tracks.
std::vector<ChartPoint> ContinuousPositions(const std::vector<GeoPosition>& waypoints, double startLongitude);

// The longitude moved by whole turns to lie within 180 degrees of the reference.
double ContinuousLongitude(double longitude, double reference);

}  // namespace kavinor
