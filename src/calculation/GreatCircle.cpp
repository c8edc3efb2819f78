#include "calculation/GreatCircle.h"

#include "calculation/Coordinates.h"
#include "calculation/NavigationConstants.h"
#include "platform/MathFunctions.h"

namespace kavinor {

double AuxiliaryParameter(double Fn, double Fk, double DL)
{
    const double t = RoundToDouble(Tan(RoundToDouble(Extended(DL) * kDegToRad * 0.5)));
    const double n = RoundToDouble(Sin(RoundToDouble((Extended(Fn) + Fk) * kDegToRad)) * t);
    return RoundToDouble(n / Sin(RoundToDouble((Extended(Fk) - Fn) * kDegToRad)));
}

double NodeLongitude(double Lsr, double X)
{
    const double A = NormalizeLongitude(RoundToDouble(Extended(Lsr) - Atan(X) * kRadToDeg));
    const double B = NormalizeLongitude(RoundToDouble(Extended(A) + 180.0));
    const double dA = RoundToDouble(Fabs(NormalizeLongitude(RoundToDouble(Extended(Lsr) - A))));
    const double dB = RoundToDouble(Fabs(NormalizeLongitude(RoundToDouble(Extended(Lsr) - B))));
    return Extended(dB) > dA ? A : B;
}

double NodeCourse(double Fn, double Ln, double L0)
{
    const double s = RoundToDouble(Sin(RoundToDouble((Extended(Ln) - L0) * kDegToRad)));
    return RoundToDouble(Atan(RoundToDouble(s / Tan(RoundToDouble(Extended(Fn) * kDegToRad)))) * kRadToDeg);
}

double InitialGreatCircleCourse(double Fn, double Fk, double DL)
{
    const double a = RoundToDouble(Sin(RoundToDouble(Extended(DL) * kDegToRad)));
    const double b = RoundToDouble(Tan(RoundToDouble(Extended(Fk) * kDegToRad)));
    const double c = RoundToDouble(Cos(RoundToDouble(Extended(Fn) * kDegToRad)) * b);
    const double d = RoundToDouble(Sin(RoundToDouble(Extended(Fn) * kDegToRad)));
    const double q = RoundToDouble(a / (c - Cos(RoundToDouble(Extended(DL) * kDegToRad)) * d));
    const double raw = RoundToDouble(Atan(q) * kRadToDeg);
    // atan gives the course within a half-circle; the sign of raw and of DL pick the quadrant.
    if (Extended(raw) >= 0.0) return raw;
    if (Extended(DL) >= 0.0) return RoundToDouble(Extended(raw) + 180.0);
    return RoundToDouble(Extended(raw) + 360.0);
}

double GreatCircleDistance(double Fn, double Fk, double DL)
{
    const double sinFn = RoundToDouble(Sin(RoundToDouble(Extended(Fn) * kDegToRad)));
    const double p = RoundToDouble(Sin(RoundToDouble(Extended(Fk) * kDegToRad)) * sinFn);
    const double cosFn = RoundToDouble(Cos(RoundToDouble(Extended(Fn) * kDegToRad)));
    const double c = RoundToDouble(Cos(RoundToDouble(Extended(Fk) * kDegToRad)) * cosFn);
    const double z = RoundToDouble(Cos(RoundToDouble(Extended(DL) * kDegToRad)) * c + p);
    return RoundToDouble(Acos(z) * kRadToDeg * kMinutesPerDegree);
}

double GreatCircleLatitude(double longitude, double L0, double K0)
{
    const double s = RoundToDouble(Sin(RoundToDouble((Extended(longitude) - L0) * kDegToRad)));
    return RoundToDouble(Atan(RoundToDouble(s / Tan(RoundToDouble(Extended(K0) * kDegToRad)))) * kRadToDeg);
}

}  // namespace kavinor
