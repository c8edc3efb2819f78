#pragma once
// The great circle (orthodrome) through the start and the end of a passage. Angles in signed
// decimal degrees, distances in nautical miles.
//
// The great circle is described by its node, the longitude L0 where it crosses the equator, and
// the course K0 there (between -90 and 90; no quadrant rule). Equal start and end latitudes have
// no such description: AuxiliaryParameter then divides by the sine of zero (division by zero, or
// invalid operation when the numerator is zero too); a start on the equator makes NodeCourse
// divide by the tangent of zero in the same way. A start at a pole is no fault: the tangent of
// 90 degrees by the calculator's factor is finite.

#include "platform/Extended.h"

namespace kavinor {

// X = tan(Lsr - L0) = tan(DL / 2) * sin(Fn + Fk) / sin(Fk - Fn).
double AuxiliaryParameter(double Fn, double Fk, double DL);

// L0: the node nearer to the mean longitude Lsr (the opposite node on a tie).
double NodeLongitude(double Lsr, double X);

// K0 = atan(sin(Ln - L0) / tan(Fn)), Ln - L0 not wrapped.
double NodeCourse(double Fn, double Ln, double L0);

// Kort, the initial course from 0 to 360, clockwise from north: atan(sin DL / (cos Fn tan Fk -
// cos DL sin Fn)) put in its true quadrant, half a turn round when the divisor is negative (the
// course points south) and a whole turn when the angle alone is negative (north-west). A zero of
// either sign counts as not negative, and a course due north is +0. A start at a pole follows the
// same rule, the cosine of 90 degrees by the calculator's factor being small but not zero: from
// 90 N the course comes out as 180 - DL (160 to 10 N 20 E), from 90 S as DL, within 0 to 360.
// A zero divisor divides by zero; a NaN divisor or angle is the invalid-operation fault at its
// test.
double InitialGreatCircleCourse(double Fn, double Fk, double DL);

// Sort = acos(sin Fk sin Fn + cos Fk cos Fn cos DL) in miles. The cosine is not clamped: when
// rounding carries it beyond 1 or -1 the acos report is made and the distance is a NaN.
double GreatCircleDistance(double Fn, double Fk, double DL);

// The latitudes at the longitudes of the great circle with node L0 and node course K0:
// tan(latitude) = sin(longitude - L0) / tan(K0). The tangent of the node course is the same for
// every point of the table and is taken once, in extended precision, as each point used it; it
// cannot fault. K0 of zero divides by zero at each point.
class GreatCircleLatitudes {
public:
    GreatCircleLatitudes(double L0, double K0);

    double At(double longitude) const;

private:
    double L0_;
    Extended tanK0_;
};

}  // namespace kavinor
