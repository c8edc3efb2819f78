#include "sphere/SphereRhumbLine.h"

#include <cmath>

#include "sphere/SphereAngles.h"

namespace kavinor {

namespace {

// (atan y - atan x) / (y - x), with no loss of digits as y closes on x.
long double DividedAtan(long double x, long double y)
{
    const long double d = y - x, xy = x * y;
    if (d == 0) return 1 / (1 + xy);
    return (xy > -1 ? std::atan(d / (1 + xy)) : std::atan(y) - std::atan(x)) / d;
}

// (asinh y - asinh x) / (y - x) in the same way.
long double DividedAsinh(long double x, long double y)
{
    const long double d = y - x;
    const long double hx = std::hypot(1.0L, x), hy = std::hypot(1.0L, y);
    if (d == 0) return 1 / hx;
    return (x * y > 0 ? std::asinh(d * (x + y) / (x * hy + y * hx)) : std::asinh(y) - std::asinh(x)) / d;
}

// The difference of latitude over the difference of meridional parts between two latitudes: the
// miles of departure one mile of longitude is worth on the leg. Nothing at a pole.
long double MeanCosine(double fromLatitude, double toLatitude)
{
    if (std::fabs(fromLatitude) == 90.0 || std::fabs(toLatitude) == 90.0) return 0;
    const SineCosine from = SinCosDegrees(fromLatitude), to = SinCosDegrees(toLatitude);
    const long double x = from.sine / from.cosine, y = to.sine / to.cosine;
    return DividedAtan(x, y) / DividedAsinh(x, y);
}

}  // namespace

RhumbLeg SailRhumbLineOnSphere(const GeoPosition& from, const GeoPosition& to)
{
    // A half turn keeps the sign of the difference as typed.
    const long double DL = std::remainder(static_cast<long double>(to.longitude) - from.longitude, 360.0L);
    const long double DF = static_cast<long double>(to.latitude) - from.latitude;
    const long double northing = DF * kMilesPerDegree;
    const long double departure = DL * kMilesPerDegree * MeanCosine(from.latitude, to.latitude);
    const long double distance = std::hypot(departure, northing);
    if (distance == 0) return {std::nullopt, 0.0};
    return {CourseInRange(std::atan2(departure, northing) / kRadiansPerArcDegree), static_cast<double>(distance)};
}

}  // namespace kavinor
