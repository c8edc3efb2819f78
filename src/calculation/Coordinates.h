#pragma once
// Positions and their differences in signed decimal degrees: north latitudes and east
// longitudes positive. Nothing limits the range on input; a latitude beyond 90 or a longitude
// beyond 180 is carried on as typed.

#include <cmath>
#include <type_traits>

#include "platform/Extended.h"

namespace kavinor {

// The steps below are done in Real: Extended, whose faults end the command where they happen, or
// long double, the same bits without the faults, for the pages that go on after a stop.
template <class Real>
double RoundedToDouble(Real value)
{
    if constexpr (std::is_same_v<Real, Extended>)
        return RoundToDouble(value);
    else
        return static_cast<double>(value);
}

// Wraps a longitude by one turn towards [-180, 180]: when |x| > 180, x - 360 for a positive x,
// x + 360 for a negative one; otherwise x unchanged. 180 and -180 stay; 540 gives 180 and 600
// gives 240, since only one turn is taken. A NaN is the invalid-operation fault in Extended and
// comes back as it is in long double.
template <class Real>
double WrapOneTurn(double x)
{
    if (!(Real(std::fabs(x)) > 180.0)) return x;
    if (Real(x) > 0.0) return RoundedToDouble(Real(x) - 360.0);
    return RoundedToDouble(Real(x) + 360.0);
}

// Difference of longitude from start to end, east positive, rounded to a double before one turn
// is taken off: the shorter way when both longitudes lie within 180 of zero.
template <class Real>
double DifferenceOfLongitudeIn(double Ln, double Lk)
{
    return WrapOneTurn<Real>(RoundedToDouble(Real(Lk) - Ln));
}

// WrapOneTurn with the calculation's faults.
double NormalizeLongitude(double x);

// The magnitude of a coordinate typed as degrees and minutes: degrees + minutes / 60. Minutes
// are not limited to below 60 and may be fractional or negative. Overflow when the sum leaves
// the double range.
double DegreesAndMinutes(double degrees, double minutes);

// The sign of the hemisphere item applies to the whole sum: any item but 0 (north or east)
// negates, so -42 degrees 30 minutes south is 41.5.
double WithHemisphere(double value, int hemisphereIndex);

// DifferenceOfLongitudeIn with the calculation's faults.
double DifferenceOfLongitude(double Ln, double Lk);

// Difference of latitude from start to end, north positive; not wrapped.
double DifferenceOfLatitude(double Fn, double Fk);

// The course from an angle atan gives within a half-circle, in degrees, and the northward part
// it was worked from: a southward course lies half a turn from the angle, a north-westward one a
// whole turn. A zero of either sign counts as not negative; a course due north comes out +0.
double CourseFromHalfCircle(double angle, Extended northward);

// The longitude halfway along DL from the start (not the average of the two longitudes).
double MeanLongitude(double Ln, double DL);

}  // namespace kavinor
