#include "sphere/SphereRhumbLine.h"

#include <cmath>

#include "sphere/SphereAngles.h"

namespace kavinor {

// A leg is worked out in double: its figures need no more than a millimetre, and the route of
// 100000 waypoints sails a leg for every table row.

namespace {

// (atan y - atan x) / (y - x), with no loss of digits as y closes on x.
double DividedAtan(double x, double y)
{
    const double d = y - x, xy = x * y;
    if (d == 0) return 1 / (1 + xy);
    return (xy > -1 ? std::atan(d / (1 + xy)) : std::atan(y) - std::atan(x)) / d;
}

// (asinh y - asinh x) / (y - x) in the same way.
double DividedAsinh(double x, double y)
{
    const double d = y - x;
    const double hx = std::hypot(1.0, x), hy = std::hypot(1.0, y);
    if (d == 0) return 1 / hx;
    return (x * y > 0 ? std::asinh(d * (x + y) / (x * hy + y * hx)) : std::asinh(y) - std::asinh(x)) / d;
}

// The difference of latitude over the difference of meridional parts between two latitudes: the
// miles of departure one mile of longitude is worth on the leg. Nothing at a pole.
double MeanCosine(double fromLatitude, double toLatitude)
{
    if (std::fabs(fromLatitude) == 90.0 || std::fabs(toLatitude) == 90.0) return 0;
    const double x = std::tan(fromLatitude * kDegreeInRadians), y = std::tan(toLatitude * kDegreeInRadians);
    return DividedAtan(x, y) / DividedAsinh(x, y);
}

}  // namespace

RhumbLeg SailRhumbLineOnSphere(const GeoPosition& from, const GeoPosition& to)
{
    // A half turn keeps the sign of the difference as typed.
    const double DL = std::remainder(to.longitude - from.longitude, 360.0);
    const double DF = to.latitude - from.latitude;
    const double northing = DF * kDegreeInMiles;
    const double departure = DL * kDegreeInMiles * MeanCosine(from.latitude, to.latitude);
    const double distance = std::hypot(departure, northing);
    if (distance == 0) return {std::nullopt, 0.0};
    return {CourseInRange(std::atan2(departure, northing) / kDegreeInRadians), distance};
}

GeoPosition RhumbLineMiddle(const GeoPosition& from, const GeoPosition& to)
{
    const double DL = std::remainder(to.longitude - from.longitude, 360.0);
    const double middleLatitude = (from.latitude + to.latitude) / 2.0;
    if (std::fabs(from.latitude) == 90.0) return {middleLatitude, LongitudeWithinHalfTurn(to.longitude)};
    if (std::fabs(to.latitude) == 90.0) return {middleLatitude, LongitudeWithinHalfTurn(from.longitude)};
    if (from.latitude == to.latitude) return {middleLatitude, LongitudeWithinHalfTurn(from.longitude + DL / 2.0)};
    // The share of the leg's meridional parts sailed by the middle latitude. Each difference of
    // parts is a difference of tangents, sin(b - a) / (cos a cos b), times a divided difference of
    // asinh, so that a leg close to its parallel keeps its digits; the sines of half the difference
    // of latitude and of the whole leave 1 / (2 cos(DF / 2)).
    const double DF = to.latitude - from.latitude;
    const double fromTan = std::tan(from.latitude * kDegreeInRadians);
    const double middleTan = std::tan(middleLatitude * kDegreeInRadians);
    const double toTan = std::tan(to.latitude * kDegreeInRadians);
    const double middleCosine = std::cos(middleLatitude * kDegreeInRadians);
    const double toCosine = std::cos(to.latitude * kDegreeInRadians);
    const double halfDFCosine = std::cos(DF / 2.0 * kDegreeInRadians);
    const double share = toCosine * DividedAsinh(fromTan, middleTan) /
                         (2.0 * halfDFCosine * middleCosine * DividedAsinh(fromTan, toTan));
    return {middleLatitude, LongitudeWithinHalfTurn(from.longitude + DL * share)};
}

}  // namespace kavinor
