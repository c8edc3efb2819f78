/*
 * Gives the fault-raising Extended forms of the one-turn wrap and the longitude difference, plus
 * the steps from typed degrees and minutes to signed values, the course quadrant rule and the mean
 * longitude. Each step works in Extended and rounds to a double once.
 */
#include "calculation/Coordinates.h"

#include "calculation/NavigationConstants.h"
#include "platform/MathFunctions.h"

namespace kavinor {

double NormalizeLongitude(double x) { return WrapOneTurn<Extended>(x); }

double DegreesAndMinutes(double degrees, double minutes)
{
    // For example, 41 degrees and 30 minutes give 41 + 30 * kOneSixtieth = 41.5.
    return RoundToDouble(Extended(degrees) + Extended(minutes) * kOneSixtieth);
}

double WithHemisphere(double value, int hemisphereIndex) { return hemisphereIndex != 0 ? -value : value; }

double DifferenceOfLongitude(double Ln, double Lk) { return DifferenceOfLongitudeIn<Extended>(Ln, Lk); }

double DifferenceOfLatitude(double Fn, double Fk) { return RoundToDouble(Extended(Fk) - Fn); }

double CourseFromHalfCircle(double angle, Extended northward)
{
    // For example, an angle of -30 with a negative northward part gives 150, and an angle of 30
    // gives 210.
    if (northward < 0.0) return RoundToDouble(Extended(angle) + 180.0);
    // For example, -30 with a northward part of zero or more gives 330.
    if (Extended(angle) < 0.0) return RoundToDouble(Extended(angle) + 360.0);
    // A negative zero plus zero is +0; any other course stays as it is.
    return RoundToDouble(Extended(angle) + 0.0);
}

double MeanLongitude(double Ln, double DL)
{
    // For example, Ln 178.2 with DL 57.9 gives 178.2 + 28.95 = 207.15, which wraps to -152.85.
    return NormalizeLongitude(RoundToDouble(Extended(DL) * 0.5 + Ln));
}

}  // namespace kavinor
