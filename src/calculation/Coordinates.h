#pragma once
// Positions and their differences in signed decimal degrees: north latitudes and east
// longitudes positive. Nothing limits the range on input; a latitude beyond 90 or a longitude
// beyond 180 is carried on as typed.

namespace kavinor {

// Wraps a longitude by one turn towards [-180, 180]: when |x| > 180, x - 360 for a positive x,
// x + 360 for a negative one; otherwise x unchanged. 180 and -180 stay; 540 gives 180 and 600
// gives 240, since only one turn is taken. A NaN is the invalid-operation fault.
double NormalizeLongitude(double x);

// The magnitude of a coordinate typed as degrees and minutes: degrees + minutes / 60. Minutes
// are not limited to below 60 and may be fractional or negative. Overflow when the sum leaves
// the double range.
double DegreesAndMinutes(double degrees, double minutes);

// The sign of the hemisphere item applies to the whole sum: any item but 0 (north or east)
// negates, so -42 degrees 30 minutes south is 41.5.
double WithHemisphere(double value, int hemisphereIndex);

// Difference of longitude from start to end, east positive, the shorter way when both
// longitudes lie within 180 of zero.
double DifferenceOfLongitude(double Ln, double Lk);

// Difference of latitude from start to end, north positive; not wrapped.
double DifferenceOfLatitude(double Fn, double Fk);

// The longitude halfway along DL from the start (not the average of the two longitudes).
double MeanLongitude(double Ln, double DL);

}  // namespace kavinor
