/*
 * Solves a passage's geodesic and rhumb line on two ellipsoids with GeographicLib and sets each
 * result beside the spherical figures, as text rows for a comparison table. SolveOnEllipsoid turns
 * azimuths into courses from 0 to 360 and metres into nautical miles, and leaves a field empty
 * where the library gives no finite value. CompareWithEllipsoids solves both ellipsoids from the
 * passage's ends. Compare then formats each ellipsoid value with its difference from the sphere
 * and, for distances, that difference as a percent of the ellipsoid's value.
 */
#include "geodesy/EllipsoidComparison.h"

#include <cmath>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include "sphere/SphereRhumbLine.h"
#include "texts/FixedPoint.h"

namespace kavinor {

namespace {

// A NaN or infinite result becomes no answer, so it never reaches the conversion to miles.
std::optional<double> Answer(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// GeographicLib gives azimuths from -180 to 180; the navigator's courses run from 0 to 360.
std::optional<double> Course(double azimuth)
{
    if (!std::isfinite(azimuth)) return std::nullopt;
    return azimuth < 0.0 ? azimuth + 360.0 : azimuth;
}

// True when the text holds only minus signs, zeros and points, such as "-0.0000".
bool ReadsAsZero(const std::string& text) { return text.find_first_not_of("-0.") == std::string::npos; }

// A value that rounds to zero reads "0.0000", whatever side of zero it lies on.
std::string Fixed(double value, int decimals) { return FixedTextUnsignedZero(value, decimals); }

std::string Signed(double value, int decimals)
{
    const std::string text = Fixed(value, decimals);
    return (value > 0.0 && !ReadsAsZero(text) ? "+" : "") + text;
}

// A course difference is taken the short way round, above -180 and up to 180: 359 against 1 is
// 2 degrees, not 358, and half a turn either way is +180. Both corrections are exact.
double CourseDifference(double ellipsoid, double sphere)
{
    // fmod keeps the dividend's sign. For 1 against 359 it gives -358, which is raised to +2. For
    // 0 against 180 it gives -180, which moves to +180.
    double difference = std::fmod(ellipsoid - sphere, 360.0);
    if (difference <= -180.0) difference += 360.0;
    else if (difference > 180.0) difference -= 360.0;
    return difference;
}

// Courses get four decimals and distances two.
std::string ValueText(std::optional<double> value, bool isCourse)
{
    return value && std::isfinite(*value) ? Fixed(*value, isCourse ? 4 : 2) : kNoAnswer;
}

ComparisonRow::Column Compare(std::optional<double> ellipsoid, std::optional<double> sphere, bool isCourse)
{
    // With no sphere value there is no difference, so only the ellipsoid's text is shown and the
    // other two columns stay empty.
    if (!ellipsoid || !sphere || !std::isfinite(*sphere)) return {ValueText(ellipsoid, isCourse), "", ""};
    const double difference = isCourse ? CourseDifference(*ellipsoid, *sphere) : *ellipsoid - *sphere;
    std::string percent;
    // A percent is given only for distances, and only when there is a nonzero ellipsoid value to
    // divide by. For example, 3444.10 against 3440.00 gives a difference of +4.10 and a percent of
    // +0.119.
    if (!isCourse && *ellipsoid != 0.0) percent = Signed(difference / *ellipsoid * 100.0, 3);
    return {Fixed(*ellipsoid, isCourse ? 4 : 2), Signed(difference, isCourse ? 4 : 2), percent};
}

}  // namespace

EllipsoidPassage SolveOnEllipsoid(const Ellipsoid& ellipsoid, double Fn, double Ln, double Fk, double Lk)
{
    EllipsoidPassage passage;
    // Written negated so that a NaN latitude fails too. It leaves every field of the passage
    // empty.
    if (!(std::fabs(Fn) <= 90.0 && std::fabs(Fk) <= 90.0 && std::isfinite(Ln) && std::isfinite(Lk))) return passage;

    const GeographicLib::Geodesic geodesic(ellipsoid.equatorialRadiusMetres, ellipsoid.flattening);
    double s12 = 0.0, azi1 = 0.0, azi2 = 0.0;
    geodesic.Inverse(Fn, Ln, Fk, Lk, s12, azi1, azi2);
    passage.geodesicCourse = Course(azi1);
    if (const auto metres = Answer(s12)) passage.geodesicDistance = *metres / kMetresPerNauticalMile;

    const GeographicLib::Rhumb rhumb(ellipsoid.equatorialRadiusMetres, ellipsoid.flattening);
    double r12 = 0.0, azi12 = 0.0;
    rhumb.Inverse(Fn, Ln, Fk, Lk, r12, azi12);
    passage.rhumbCourse = Course(azi12);
    if (const auto metres = Answer(r12)) passage.rhumbDistance = *metres / kMetresPerNauticalMile;
    return passage;
}

std::vector<ComparisonRow> CompareWithEllipsoids(const Passage& passage)
{
    const auto solve = [&](const Ellipsoid& ellipsoid) {
        return SolveOnEllipsoid(ellipsoid, passage.start.latitude, passage.start.longitude, passage.end.latitude,
                                passage.end.longitude);
    };
    const EllipsoidPassage wgs = solve(kWgs84);
    const EllipsoidPassage kras = solve(kKrasovsky1940);
    const RhumbLeg sphereRhumb = SailRhumbLineOnSphere(passage.start, passage.end);
    // The first page's figures may be absent. Each row then shows kNotWorkedOut in that column,
    // and ofFirstPage picks one member through a pointer to member.
    const std::optional<FirstPageFigures> firstPage = FirstPageFiguresOf(passage);
    const auto ofFirstPage = [&](double FirstPageFigures::*figure) {
        return firstPage ? std::optional<double>((*firstPage).*figure) : std::nullopt;
    };
    const auto row = [](const char* quantity, std::optional<double> firstPageFigure, std::optional<double> sphere,
                        std::optional<double> w, std::optional<double> k, bool isCourse) {
        // Columns in order: the quantity, the first page, the sphere, then the WGS84 and Krasovsky
        // comparisons against the sphere.
        return ComparisonRow{quantity, firstPageFigure ? ValueText(firstPageFigure, isCourse) : kNotWorkedOut,
                             ValueText(sphere, isCourse),
                             Compare(w, sphere, isCourse), Compare(k, sphere, isCourse)};
    };
    // Great-circle course and length first, then the rhumb line's course and length.
    return {
        row("Ортодромия: начальный курс, °", ofFirstPage(&FirstPageFigures::Kort), passage.greatCircle.InitialCourse(),
            wgs.geodesicCourse, kras.geodesicCourse, true),
        row("Ортодромия: длина, мили", ofFirstPage(&FirstPageFigures::Sort), passage.greatCircle.Distance(),
            wgs.geodesicDistance, kras.geodesicDistance, false),
        row("Локсодромия: курс, °", ofFirstPage(&FirstPageFigures::Klok), sphereRhumb.course, wgs.rhumbCourse,
            kras.rhumbCourse, true),
        row("Локсодромия: длина, мили", ofFirstPage(&FirstPageFigures::Slok), sphereRhumb.distance,
            wgs.rhumbDistance, kras.rhumbDistance, false),
    };
}

}  // namespace kavinor
