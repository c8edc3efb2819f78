#pragma once
// Angles on the sphere of the route pages, with the exact pi (the first page keeps its own factor
// 0.017453292): a degree of arc is 60 nautical miles, a minute a mile.

#include <cmath>

namespace kavinor {

inline constexpr long double kExactPi = 3.141592653589793238462643383279502884L;
inline constexpr long double kRadiansPerArcDegree = kExactPi / 180;
inline constexpr long double kMilesPerDegree = 60;
inline constexpr long double kMilesPerRadian = 10800 / kExactPi;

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
