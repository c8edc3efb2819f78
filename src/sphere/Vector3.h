#pragma once
// Vectors in the Earth's frame for geometry on the unit sphere: x towards 0 E on the equator, y
// towards 90 E, z north. Angles in radians; positions in degrees.

#include <cmath>

#include "sphere/GeoPosition.h"
#include "sphere/SphereAngles.h"

namespace kavinor {

struct Vector3 {
    double x, y, z;
};

inline double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Of a vector other than zero.
inline Vector3 Normalized(const Vector3& v)
{
    const double length = std::sqrt(Dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

// The angle between two unit vectors, exact for small angles as for large.
inline double Angle(const Vector3& a, const Vector3& b)
{
    const Vector3 c = Cross(a, b);
    return std::atan2(std::sqrt(Dot(c, c)), Dot(a, b));
}

inline Vector3 UnitVector(const GeoPosition& p)
{
    const double cosLatitude = std::cos(p.latitude * kDegreeInRadians);
    return {cosLatitude * std::cos(p.longitude * kDegreeInRadians),
            cosLatitude * std::sin(p.longitude * kDegreeInRadians), std::sin(p.latitude * kDegreeInRadians)};
}

}  // namespace kavinor
