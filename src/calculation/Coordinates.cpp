#include "calculation/Coordinates.h"

#include "calculation/NavigationConstants.h"
#include "platform/MathFunctions.h"

namespace kavinor {

double NormalizeLongitude(double x)
{
    if (Fabs(x) > 180.0) {
        if (Extended(x) > 0.0) return RoundToDouble(Extended(x) - 360.0);
        return RoundToDouble(Extended(x) + 360.0);
    }
    return x;
}

double DegreesAndMinutes(double degrees, double minutes)
{
    return RoundToDouble(Extended(degrees) + Extended(minutes) * kOneSixtieth);
}

double WithHemisphere(double value, int hemisphereIndex) { return hemisphereIndex != 0 ? -value : value; }

double DifferenceOfLongitude(double Ln, double Lk)
{
    return NormalizeLongitude(RoundToDouble(Extended(Lk) - Ln));
}

double DifferenceOfLatitude(double Fn, double Fk) { return RoundToDouble(Extended(Fk) - Fn); }

double MeanLongitude(double Ln, double DL)
{
    return NormalizeLongitude(RoundToDouble(Extended(DL) * 0.5 + Ln));
}

}  // namespace kavinor
