#pragma once
// The passage on the ellipsoid beside the calculator's sphere: the geodesic (initial course and
// distance) and the rhumb line (course and distance) on WGS-84 and on the Krasovsky 1940
// ellipsoid, worked out by GeographicLib. Courses in degrees clockwise from north (0 to 360),
// distances in nautical miles of 1852 m. Latitudes beyond 90 degrees have no answer.

#include <optional>
#include <string>
#include <vector>

#include "passage/Passage.h"

namespace kavinor {

struct Ellipsoid {
    const char* name;
    double equatorialRadiusMetres;
    double flattening;
};

inline constexpr Ellipsoid kWgs84{"WGS-84", 6378137.0, 1.0 / 298.257223563};
inline constexpr Ellipsoid kKrasovsky1940{"Красовский 1940", 6378245.0, 1.0 / 298.3};

inline constexpr double kMetresPerNauticalMile = 1852.0;

// Each value is empty where GeographicLib gives no answer.
struct EllipsoidPassage {
    std::optional<double> geodesicCourse;
    std::optional<double> geodesicDistance;
    std::optional<double> rhumbCourse;
    std::optional<double> rhumbDistance;
};

EllipsoidPassage SolveOnEllipsoid(const Ellipsoid& ellipsoid, double Fn, double Ln, double Fk, double Lk);

// One line of the comparison: a quantity as the first page gives it, on the sphere and on both
// ellipsoids, each ellipsoid with its difference from the sphere (ellipsoid minus sphere, in the quantity's unit: miles or
// degrees, a course the short way round, above -180 and up to +180) and, for distances, that
// difference in percent of the ellipsoid's value. The texts are ready to show, a difference with
// its sign ("+13.43", "-7.67") unless it rounds to zero ("0.0000"); "нет решения" where there is
// no answer.
struct ComparisonRow {
    std::string quantity;
    std::string firstPage;
    std::string sphere;
    struct Column {
        std::string value;
        std::string difference;
        std::string percent;
    } wgs84, krasovsky;
};

// The sphere's column holds the sphere's own figures (the great circle and the rhumb line on the
// sphere on which a minute of arc is a mile), so that every difference sets like against like. The
// first page's figures stand in a column of their own, its rhumb line sailed on the spheroid's
// meridional parts; kNotWorkedOut there when the first page stopped and the passage was worked out
// from its ends.
std::vector<ComparisonRow> CompareWithEllipsoids(const Passage& passage);

inline constexpr const char* kNoAnswer = "нет решения";
inline constexpr const char* kNotWorkedOut = "—";

}  // namespace kavinor
