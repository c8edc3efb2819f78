#pragma once
// The intermediate points of the great circle, spaced evenly in longitude between the start and
// the end: row k of NPts lies at Ln + k * DL / (NPts + 1), brought into range, and its latitude
// is that of the great circle through the node L0 with the node course K0. Neither the start
// nor the end is a point.

namespace kavinor {

// One row of the table: its latitude and its longitude as the table shows them (in range).
struct IntermediatePoint {
    double latitude;
    double longitude;
};

// No passage is split into more points than this; a larger count is refused before the table
// changes.
inline constexpr int kMaxIntermediatePoints = 100000;

// The longitude step DL / (NPts + 1). NPts of -1 divides by zero (invalid operation when DL is
// zero too).
double LongitudeStep(double DL, int NPts);

// The running longitude of the next point: the step added, then brought into range by one turn.
// The next point starts from this wrapped value.
double NextPointLongitude(double runningLongitude, double step);

}  // namespace kavinor
