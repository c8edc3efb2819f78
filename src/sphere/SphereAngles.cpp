#include "sphere/SphereAngles.h"

namespace kavinor {

SineCosine SinCosDegrees(long double degrees)
{
    // The quadrant is taken off first, so that the remaining angle is at most 45 degrees and a
    // whole quadrant leaves exactly zero.
    const long double quarters = std::round(degrees / 90);
    const long double rest = (degrees - quarters * 90) * kRadiansPerArcDegree;
    const long double s = std::sin(rest), c = std::cos(rest);
    switch (static_cast<long long>(std::fmod(quarters, 4.0L) + 4) % 4) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
    }
}

double LongitudeInRange(long double longitude)
{
    const long double wrapped = longitude - 360 * std::floor((longitude + 180) / 360);
    // A longitude a trace short of 180 rounds to 180 as a double: it is 180 W.
    const double rounded = static_cast<double>(wrapped < 180 ? wrapped : wrapped - 360);
    return rounded < 180.0 ? rounded : -180.0;
}

double LongitudeWithinHalfTurn(double longitude)
{
    const double within = std::remainder(longitude, 360.0);
    return within == -180.0 ? 180.0 : within;
}

double CourseInRange(long double course)
{
    long double wrapped = std::fmod(course, 360.0L);
    if (wrapped < 0) wrapped += 360;
    // A course a trace short of a whole turn rounds to 360 as a double: it is north.
    const double rounded = static_cast<double>(wrapped);
    return rounded < 360.0 ? rounded + 0.0 : 0.0;
}

}  // namespace kavinor
