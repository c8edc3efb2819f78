#pragma once
// A rhumb-line leg on the sphere on which a minute of arc is a nautical mile, the sphere of the
// great circle (exact pi), so that legs through the great circle's points add up to its length
// and legs along a parallel to the parallel's.
//
// Units: degrees and nautical miles. Valid input: latitudes from -90 to 90 and finite longitudes;
// the leg goes the shorter way in longitude (one turn taken off the difference, as the first
// page does, a difference of exactly 180 keeping its sign).
//
// The leg is sailed by mid-latitude reasoning made exact: the departure is DL x 60 x q, q being
// the difference of latitude over the difference of the sphere's meridional parts (the mean
// cosine of the latitude over the leg), worked out by divided differences so that it closes on
// cos(latitude) as the leg closes on the parallel. The course is that of departure and difference
// of latitude in their true quadrant, the distance their hypotenuse: DF x 60 / cos(course) clear of
// the parallel, DL x 60 x cos(latitude) along it, joined without a step. A leg to or from a pole
// runs along its meridian.

#include <optional>

#include "sphere/GeoPosition.h"

namespace kavinor {

struct RhumbLeg {
    std::optional<double> course;  // from 0 up to 360; none for a leg of zero length
    double distance;               // miles
};

RhumbLeg SailRhumbLineOnSphere(const GeoPosition& from, const GeoPosition& to);

// The point half-way along the same leg, on its rhumb line: half the difference of latitude, and
// the longitude where the meridional parts are; along a parallel half the difference of
// longitude, to or from a pole on the meridian. The longitude within -180 to 180, 180 for either.
GeoPosition RhumbLineMiddle(const GeoPosition& from, const GeoPosition& to);

}  // namespace kavinor
