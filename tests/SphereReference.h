#pragma once
// GeographicLib on the sphere on which a minute of arc is a nautical mile of 1852 m: the reference
// for the great circles, waypoints, vertices and rhumb-line legs worked out on that sphere.

#include <cmath>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/Rhumb.hpp>

#include "sphere/GeoPosition.h"

namespace kavinor::reference {

// 10800 / pi miles.
inline const GeographicLib::Geodesic kSphere(6366707.0195, 0);
inline const GeographicLib::Rhumb kSphereRhumb(6366707.0195, 0, false);

inline double Miles(double metres) { return metres / 1852; }

// The course from 0 up to 360 of GeographicLib's azimuth from -180 to 180.
inline double Course(double azimuth) { return azimuth < 0 ? azimuth + 360 : azimuth; }

// The difference of two angles the short way round.
inline double AngleGap(double a, double b) { return std::remainder(a - b, 360.0); }

// A rhumb-line leg's course (0 up to 360) and distance in miles. GeographicLib's rhumb line holds
// a pole's meridional parts finite and so bends a leg to or from a pole off its meridian; such a
// leg runs along the meridian, which is also its geodesic, and its course is the geodesic's at
// the end away from the pole.
struct Leg {
    double course, distance;
};
inline Leg RhumbLeg(const GeoPosition& from, const GeoPosition& to)
{
    double metres = 0, azimuth = 0;
    if (std::fabs(from.latitude) == 90 || std::fabs(to.latitude) == 90) {
        double azimuthAtEnd = 0;
        kSphere.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth, azimuthAtEnd);
        return {Course(std::fabs(from.latitude) == 90 ? azimuthAtEnd : azimuth), Miles(metres)};
    }
    kSphereRhumb.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth);
    return {Course(azimuth), Miles(metres)};
}

// The point a number of degrees of arc along the line, its longitude counted on from the start
// across 180.
inline GeoPosition AtArc(const GeographicLib::GeodesicLine& line, double arc)
{
    double latitude = 0, longitude = 0, unused = 0;
    line.GenPosition(true, arc, GeographicLib::GeodesicLine::LATITUDE | GeographicLib::GeodesicLine::LONGITUDE |
                                    GeographicLib::GeodesicLine::LONG_UNROLL,
                     latitude, longitude, unused, unused, unused, unused, unused, unused);
    return {latitude, longitude};
}

// Where the line crosses the meridian at a longitude counted on from its start (start + an
// offset between 0 and the line's difference of longitude): the longitude runs one way along a
// great circle off the meridians, so halving the arc finds it.
inline GeoPosition AtLongitude(const GeographicLib::GeodesicLine& line, double longitude)
{
    const double eastward = AtArc(line, line.Arc()).longitude > line.Longitude() ? 1 : -1;
    double low = 0, high = line.Arc();
    for (int step = 0; step < 200 && low < high; ++step) {
        const double middle = (low + high) / 2;
        if (middle == low || middle == high) break;
        (eastward * (AtArc(line, middle).longitude - longitude) < 0 ? low : high) = middle;
    }
    return {AtArc(line, (low + high) / 2).latitude, longitude};
}

// The great circle's vertex in a hemisphere (1 north, -1 south), a quarter of the circle past
// its northward node or before it, and how many degrees of arc from the start it lies.
struct LineVertex {
    GeoPosition position;
    double arc;
};
inline LineVertex VertexOf(const GeographicLib::GeodesicLine& line, double hemisphere)
{
    const double arc = std::fmod(hemisphere * 90.0 - line.EquatorialArc() + 720.0, 360.0);
    return {AtArc(line, arc), arc};
}

}  // namespace kavinor::reference
