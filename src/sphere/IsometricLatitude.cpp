/*
 * Converts latitudes to the isometric latitude and back, in both forms. A latitude in degrees is
 * clamped, and its sine goes to IsometricDegreesOfSine, so both degree paths share one formula.
 */
#include "sphere/IsometricLatitude.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sphere/SphereAngles.h"

namespace kavinor {

double IsometricLatitude(double latitude)
{
    return std::log(std::tan(std::numbers::pi / 4.0 + latitude * kDegreeInRadians / 2.0));
}

double LatitudeOfIsometric(double isometric)
{
    return (2.0 * std::atan(std::exp(isometric)) - std::numbers::pi / 2.0) / kDegreeInRadians;
}

double IsometricDegrees(double latitude)
{
    const double clamped = std::clamp(latitude, -kShoreIsometricClamp, kShoreIsometricClamp);
    return IsometricDegreesOfSine(std::sin(clamped * kDegreeInRadians));
}

double IsometricDegreesOfSine(double sineOfLatitude) { return std::atanh(sineOfLatitude) / kDegreeInRadians; }

double LatitudeOfIsometricDegrees(double isometric)
{
    // tanh of the isometric value is sin lat, so tan lat is its sinh.
    return std::atan(std::sinh(isometric * kDegreeInRadians)) / kDegreeInRadians;
}

}  // namespace kavinor
