#pragma once
// The great circle from a start to an end on the sphere on which a minute of arc is a nautical
// mile, worked out from the two positions alone, so that the passages the first page cannot
// describe by a node (along a parallel, from the equator, along the equator, along a meridian,
// over a pole) are arcs like any other.
//
// Units: degrees and nautical miles. Valid input: latitudes from -90 to 90, finite longitudes,
// the difference of longitude DL from -180 to 180 (east positive) the way the passage goes. The
// longitudes handed back are continuous from the start: start + an offset that runs from 0 to DL.
//
// Away from the meridians the arc is worked out with unit vectors: its normal never vanishes
// there and nothing divides by zero. A great circle through the poles (DL of 0 or of 180, or an
// end at a pole) is followed along its meridians instead, by latitude: with DL of 180 it runs over
// the nearer pole, the one on the side of the sum of the latitudes, from the start's meridian onto
// the end's. Ends that coincide, or lie exactly opposite each other, have no one great circle
// between them; Between then gives none.

#include <optional>
#include <vector>

#include "sphere/GeoPosition.h"
#include "sphere/SphereAngles.h"

namespace kavinor {

struct ArcVertex {
    GeoPosition position;  // longitude from -180 up to 180
    bool onPassage;        // between the start and the end, ends included
};

class GreatCircleArc {
public:
    enum class Refusal { CoincidentEnds, AntipodalEnds };

    static std::optional<GreatCircleArc> Between(GeoPosition start, GeoPosition end, double DL,
                                                 Refusal* refusal = nullptr);

    GeoPosition Start() const { return start_; }
    // The end, its longitude continuous from the start (start + DL).
    GeoPosition End() const;
    double DL() const { return DL_; }

    // The length of the arc, in degrees and in miles.
    double ArcDegrees() const { return static_cast<double>(arc_ / kRadiansPerArcDegree); }
    double Distance() const;
    // The course at the start, from 0 up to 360; due south from the North Pole, due north from
    // the South Pole.
    double InitialCourse() const;

    // Through both poles: the arc follows one meridian, or two opposite ones over a pole.
    bool AlongMeridians() const { return alongMeridians_; }
    // The equator itself: both ends on it.
    bool AlongEquator() const;
    // The pole the arc crosses between its ends (90 or -90), when it crosses one.
    std::optional<double> PoleCrossed() const;

    // The point a fraction (0 to 1) of the way along the arc.
    GeoPosition PointAtFraction(long double fraction) const;
    // The points at `steps` (at least 1) equal steps along the arc, the ends included, to draw it:
    // away from the meridians in doubles, some 1e-13 degrees off PointAtFraction, which no chart
    // can show, at a fifth of the cost.
    std::vector<GeoPosition> DrawingPoints(int steps) const;
    // The latitude where the circle crosses the meridian at a longitude; for circles that are not
    // along the meridians.
    double LatitudeAtLongitude(long double longitude) const;
    // Whether |latitude - LatitudeAtLongitude(longitude)| <= tolerance (degrees), with the same
    // answer, decided in doubles unless the position lies within a trace of the tolerance's edge:
    // a hundred thousand table rows are checked against the circle after every click.
    bool WithinOfLatitudeAt(double latitude, double longitude, double tolerance) const;

    // The vertices, where the circle reaches its highest latitude north and south; none for the
    // equator. Along the meridians the vertices are the poles.
    std::optional<ArcVertex> NorthernVertex() const;
    std::optional<ArcVertex> SouthernVertex() const;

private:
    struct Vector {
        long double x, y, z;
    };

    GreatCircleArc() = default;
    // The place at a distance (degrees of arc) from the start along the meridians.
    GeoPosition AlongMeridiansAt(long double degrees) const;
    bool OnArc(const Vector& point) const;

    GeoPosition start_{};
    GeoPosition end_{};
    double DL_ = 0;
    bool alongMeridians_ = false;
    // Vectors in a frame whose x axis lies in the start's meridian, so that a point's longitude
    // offset from the start is its angle about the axis.
    Vector a_{}, b_{}, normal_{};
    long double arc_ = 0;  // radians
};

}  // namespace kavinor
