#pragma once
// The constants of the navigator's formulas, held exactly as the calculator has always held
// them: the angle factors are the decimals below, not pi/180 and 180/pi, and they are not exact
// reciprocals of each other (5 degrees of arc come out as 299.999991 miles).

#include "platform/Extended.h"

namespace kavinor {

// Degrees to radians and back (doubles nearest to these decimals).
inline constexpr double kDegToRad = 0.017453292;
inline constexpr double kRadToDeg = 57.29577951;

// Minutes of arc to degrees, held in extended precision.
inline constexpr Extended kOneSixtieth = Extended::FromLongDouble(1.0L / 60.0L);

// Degrees of arc to nautical miles, and degrees of longitude to minutes.
inline constexpr double kMinutesPerDegree = 60.0;

// First eccentricity of the Krasovsky 1940 spheroid to six places, and its half.
inline constexpr double kEccentricity = 0.081813;
inline constexpr double kHalfEccentricity = 0.0409065;

// The reciprocal of 3600, held in extended precision: turns squared minutes into squared degrees.
inline constexpr Extended kOneOver3600 = Extended::FromLongDouble(1.0L / 3600.0L);

}  // namespace kavinor
