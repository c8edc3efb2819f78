#pragma once
// Angles on the sphere of the route pages, with the exact pi (the first page keeps its own factor
// 0.017453292): a degree of arc is 60 nautical miles, a minute a mile.

#include <cmath>

namespace kavinor {

// The sailings of the route pages are worked out in extended precision.
inline constexpr long double kExactPi = 3.141592653589793238462643383279502884L;
inline constexpr long double kRadiansPerArcDegree = kExactPi / 180;
inline constexpr long double kMilesPerDegree = 60;
inline constexpr long double kMilesPerRadian = 10800 / kExactPi;

// The same degree in doubles, for what is worked out in doubles: the charts, the shoreline and
// the land check, a rhumb-line leg, the points drawn along a great circle. The double nearest
// pi / 180, which std::numbers::pi / 180 is as well.
inline constexpr double kDegreeInRadians = static_cast<double>(kRadiansPerArcDegree);
inline constexpr double kDegreeInMiles = 60;

// Sine and cosine of an angle in degrees, exact at every multiple of 90 degrees, so that a
// meridian 180 degrees away, or the equator, comes out with true zeros.
struct SineCosine {
    long double sine;
    long double cosine;
};
SineCosine SinCosDegrees(long double degrees);

// Into -180 <= longitude < 180.
double LongitudeInRange(long double longitude);
// Into -180 < longitude <= 180, as a position proposed to the navigator reads: the date line is 180.
double LongitudeWithinHalfTurn(double longitude);

// Courses from 0 up to, not including, 360; a negative zero is north.
double CourseInRange(long double course);

}  // namespace kavinor
