#pragma once
// The rhumb line (loxodrome) on the Krasovsky spheroid between two latitudes. Latitudes and
// courses in signed decimal degrees, meridional parts in minutes of the equator, distances in
// nautical miles.
//
// The calculator's degree factor is a little below pi/180, so the meridional parts of the
// equator are -0.000161 rather than zero and those of 90 N are finite (57997.480890). At exactly
// 90 S the logarithm meets zero (its SING report, minus infinity); beyond either pole it meets a
// negative number (its DOMAIN report, a NaN). The faults that follow are those of the course and
// distance below.

namespace kavinor {

// 57.29577951 * 60 * ln(tan(45 + phi/2) * ((1 - e sin phi) / (1 + e sin phi))^(e/2)).
double MeridionalParts(double phi);

// RMP = MP2 - MP1, end minus start.
double DifferenceOfMeridionalParts(double MP1, double MP2);

// Klok, from 0 to 360 clockwise from north: atan(DL * 60 / RMP) put in its true quadrant, half a
// turn round when RMP is negative (the course points south) and a whole turn when the angle alone
// is negative (north-west). A zero of either sign counts as not negative: due north is +0, due
// south 180, and so is an end at 90 S, whose RMP is minus infinity. RMP of zero divides by zero;
// a NaN RMP is the invalid-operation fault at its test.
double RhumbLineCourse(double DL, double RMP);

// Slok = sqrt(RMP^2 / 3600 + DL^2) * 60 * DF * 60 / RMP: the difference of latitude in miles over
// the cosine of the course, positive northward and southward alike.
double RhumbLineDistance(double DL, double DF, double RMP);

}  // namespace kavinor
