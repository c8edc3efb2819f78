/*
 * Works out the great circle in the order the command uses it: X from the ends and DL, then the
 * node L0 nearer Lsr from X, then the node course K0 from the start, plus the initial course and
 * the distance from the ends alone. GreatCircleLatitudes holds L0 and tan K0, so every row of the
 * table uses the same node values. Every intermediate value is rounded to a double before the next
 * operation, except where an Extended is kept on purpose.
 */
#include "calculation/GreatCircle.h"

#include "calculation/Coordinates.h"
#include "calculation/NavigationConstants.h"
#include "platform/MathFunctions.h"

namespace kavinor {

double AuxiliaryParameter(double Fn, double Fk, double DL)
{
    // The tangent of half the difference of longitude, taken in radians through kDegToRad.
    const double t = RoundToDouble(Tan(RoundToDouble(Extended(DL) * kDegToRad * 0.5)));
    const double n = RoundToDouble(Sin(RoundToDouble((Extended(Fn) + Fk) * kDegToRad)) * t);
    return RoundToDouble(n / Sin(RoundToDouble((Extended(Fk) - Fn) * kDegToRad)));
}

double NodeLongitude(double Lsr, double X)
{
    // A is one node, Lsr minus atan X in degrees; B is the opposite node, half a turn away. Both
    // are wrapped by one turn.
    const double A = NormalizeLongitude(RoundToDouble(Extended(Lsr) - Atan(X) * kRadToDeg));
    const double B = NormalizeLongitude(RoundToDouble(Extended(A) + 180.0));
    const double dA = RoundToDouble(Fabs(NormalizeLongitude(RoundToDouble(Extended(Lsr) - A))));
    const double dB = RoundToDouble(Fabs(NormalizeLongitude(RoundToDouble(Extended(Lsr) - B))));
    // Each distance is wrapped before its magnitude is taken, so A is kept only when it is
    // strictly nearer. For example, A 30 degrees from Lsr leaves B at 150, and A is chosen; on an
    // exact tie B is returned.
    return Extended(dB) > dA ? A : B;
}

double NodeCourse(double Fn, double Ln, double L0)
{
    const double s = RoundToDouble(Sin(RoundToDouble((Extended(Ln) - L0) * kDegToRad)));
    // The atan keeps K0 between -90 and 90, so no quadrant rule is applied here.
    return RoundToDouble(Atan(RoundToDouble(s / Tan(RoundToDouble(Extended(Fn) * kDegToRad)))) * kRadToDeg);
}

double InitialGreatCircleCourse(double Fn, double Fk, double DL)
{
    const double a = RoundToDouble(Sin(RoundToDouble(Extended(DL) * kDegToRad)));
    const double b = RoundToDouble(Tan(RoundToDouble(Extended(Fk) * kDegToRad)));
    const double c = RoundToDouble(Cos(RoundToDouble(Extended(Fn) * kDegToRad)) * b);
    const double d = RoundToDouble(Sin(RoundToDouble(Extended(Fn) * kDegToRad)));
    // The divisor goes with the northward part of the course, a with the eastward part.
    const Extended divisor = c - Cos(RoundToDouble(Extended(DL) * kDegToRad)) * d;
    const double q = RoundToDouble(a / divisor);
    const double raw = RoundToDouble(Atan(q) * kRadToDeg);
    // The raw angle lies within a half-circle; the sign of the divisor chooses the quadrant, for
    // example -30 with a negative divisor giving 150.
    return CourseFromHalfCircle(raw, divisor);
}

double GreatCircleDistance(double Fn, double Fk, double DL)
{
    const double sinFn = RoundToDouble(Sin(RoundToDouble(Extended(Fn) * kDegToRad)));
    const double p = RoundToDouble(Sin(RoundToDouble(Extended(Fk) * kDegToRad)) * sinFn);
    const double cosFn = RoundToDouble(Cos(RoundToDouble(Extended(Fn) * kDegToRad)));
    const double c = RoundToDouble(Cos(RoundToDouble(Extended(Fk) * kDegToRad)) * cosFn);
    const double z = RoundToDouble(Cos(RoundToDouble(Extended(DL) * kDegToRad)) * c + p);
    // acos gives radians; kRadToDeg turns them into degrees and 60 minutes per degree turns those
    // into nautical miles.
    return RoundToDouble(Acos(z) * kRadToDeg * kMinutesPerDegree);
}

// tan K0 is kept unrounded in Extended, as each point would have computed it.
GreatCircleLatitudes::GreatCircleLatitudes(double L0, double K0)
    : L0_(L0), tanK0_(Tan(RoundToDouble(Extended(K0) * kDegToRad)))
{
}

double GreatCircleLatitudes::At(double longitude) const
{
    const double s = RoundToDouble(Sin(RoundToDouble((Extended(longitude) - L0_) * kDegToRad)));
    // The quotient is rounded to a double before the atan, just as in NodeCourse.
    return RoundToDouble(Atan(RoundToDouble(s / tanK0_)) * kRadToDeg);
}

}  // namespace kavinor
