/*
 * Works out meridional parts on the Krasovsky spheroid for each latitude, their difference RMP,
 * and from RMP and DL the rhumb-line course and distance. The course and the distance both take
 * the RMP produced here, so MP1 and MP2 must be computed first.
 */
#include "calculation/RhumbLine.h"

#include "calculation/Coordinates.h"
#include "calculation/NavigationConstants.h"
#include "platform/MathFunctions.h"

namespace kavinor {

double MeridionalParts(double phi)
{
    // The spherical term tan(45 + phi/2), rounded to a double.
    const double t = RoundToDouble(Tan(RoundToDouble((Extended(phi) * 0.5 + 45.0) * kDegToRad)));
    // One sine of the latitude for both sides of the quotient.
    const Extended sinPhi = Sin(RoundToDouble(Extended(phi) * kDegToRad));
    // The numerator is rounded to a double, while the denominator b stays in Extended. Their
    // quotient is rounded before the power is taken.
    const double a = RoundToDouble(Extended(1.0) - sinPhi * kEccentricity);
    const Extended b = sinPhi * kEccentricity + 1.0;
    const Extended p = Pow(RoundToDouble(a / b), kHalfEccentricity);
    // ln gives radians; kRadToDeg and 60 turn them into minutes of the equator.
    return RoundToDouble(Log(RoundToDouble(p * t)) * kRadToDeg * kMinutesPerDegree);
}

double DifferenceOfMeridionalParts(double MP1, double MP2) { return RoundToDouble(Extended(MP2) - MP1); }

double RhumbLineCourse(double DL, double RMP)
{
    // DL is turned into minutes so that it matches RMP. The atan keeps theta within -90 to 90, and
    // the sign of RMP then chooses the quadrant.
    const double theta = RoundToDouble(Atan(RoundToDouble(Extended(DL) * kMinutesPerDegree / RMP)) * kRadToDeg);
    // RMP goes with the northward part of the course.
    return CourseFromHalfCircle(theta, RMP);
}

double RhumbLineDistance(double DL, double DF, double RMP)
{
    const double sumOfSquares = RoundToDouble(Extended(RMP) * RMP * kOneOver3600 + Extended(DL) * DL);
    // Dividing by RMP cancels the sign of DF, since both point the same way, so the distance comes
    // out positive whether the course is northward or southward.
    return RoundToDouble(Sqrt(sumOfSquares) * kMinutesPerDegree * DF * kMinutesPerDegree / RMP);
}

}  // namespace kavinor
