// The sphere of the route pages, on which a minute of arc is a mile: rhumb-line legs against
// GeographicLib's rhumb line, great circles against its geodesic, both on that sphere.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SphereReference.h"
#include "sphere/GreatCircleArc.h"
#include "sphere/SphereAngles.h"
#include "sphere/SphereRhumbLine.h"

namespace kavinor {
namespace {

using reference::AngleGap;
using reference::Course;
using reference::kSphere;
using reference::Miles;

// Checks the three angle helpers: sine and cosine come out exact at whole quadrants, courses land
// in 0 up to 360 with no negative zero, and longitudes land in -180 up to 180, 180 itself going to
// -180.
TEST(SphereAngles, WrappedIntoRange)
{
    // Whole quadrants come out exact, so that a meridian half a turn away has no east component.
    for (double degrees : {90.0, 180.0, -180.0, 270.0, 360.0, -450.0}) {
        const SineCosine sc = SinCosDegrees(degrees);
        // The sum is exactly 1 only when one part is exactly zero and the other of size one; a
        // residue such as 1e-16 left in the sine at 180 degrees would make it fail.
        EXPECT_EQ(std::fabs(sc.sine) + std::fabs(sc.cosine), 1.0L) << degrees;
    }
    const struct {
        long double course;
        double inRange;
    } courses[] = {{-90, 270}, {360, 0}, {720.5L, 0.5}, {-0.0L, 0}, {-1e-15L, 0}};
    for (const auto& c : courses) {
        EXPECT_EQ(CourseInRange(c.course), c.inRange) << static_cast<double>(c.course);
        // Needed beside EXPECT_EQ because -0.0 compares equal to 0; the -0.0 row would otherwise
        // pass with a negative zero.
        EXPECT_FALSE(std::signbit(CourseInRange(c.course))) << static_cast<double>(c.course);
    }
    const struct {
        long double longitude;
        double inRange;
    } longitudes[] = {{180, -180}, {-180, -180}, {540, -180}, {190, -170}, {-190.5L, 169.5}, {179.5L, 179.5},
                      {180 - 1e-15L, -180}, {-180 - 1e-15L, -180}};
    // As with courses, 180 - 1e-15 would round to 180 as a double, so the table expects -180 for
    // it; both 180 and -180 map to -180.
    for (const auto& c : longitudes)
        EXPECT_EQ(LongitudeInRange(c.longitude), c.inRange) << static_cast<double>(c.longitude);
}

struct LegCase {
    const char* name;
    GeoPosition from, to;
};

// Each leg against GeographicLib's rhumb line on the same sphere (its meridian to or from a pole).
TEST(SphereRhumbLine, TableOfLegsAgainstGeographicLib)
{
    // Legs on and near parallels at offsets shrinking to 1e-9 degrees, along meridians, across
    // 180, to and from the poles and in each quadrant.
    const LegCase cases[] = {
        {"along the equator", {0, 10}, {0, 20}},
        {"along a parallel, east", {60, 0}, {60, 10}},
        {"along a parallel, west", {60, 10}, {60, 0}},
        {"along a parallel across 180", {-45, 175}, {-45, -175}},
        {"1e-9 degrees off the parallel", {30, 10}, {30 + 1e-9, 25}},
        {"1e-6 degrees off the parallel", {30, 10}, {30 + 1e-6, 25}},
        {"1e-4 degrees off the parallel", {30, 10}, {30 + 1e-4, 25}},
        {"1e-2 degrees off the parallel", {30, 10}, {30 + 1e-2, 25}},
        {"1e-6 degrees off a southern parallel, westward", {-70, 25}, {-70 - 1e-6, 10}},
        {"due north", {10, 20}, {15, 20}},
        {"due south", {15, 20}, {10, 20}},
        // The end typed a double's width west of the start's meridian: the course lies a trace
        // short of 360 and is north.
        {"a hair west of due north", {10, 20}, {20, 19.999999999999996}},
        {"across 180 to the north-east", {10, 179}, {11, -179}},
        {"across 180 to the south-west", {11, -179}, {10, 179}},
        {"to the North Pole", {80, 10}, {90, 100}},
        {"from the South Pole", {-90, 0}, {-60, 30}},
        {"in high latitudes", {60, 0}, {70, 40}},
        {"close to the pole", {89, 0}, {89.5, 170}},
        {"north-east", {10, -10}, {20, 20}},
        {"south-east", {10, -10}, {-20, 20}},
        {"south-west", {10, -10}, {-20, -40}},
        {"north-west", {10, -10}, {20, -40}},
        {"half a turn east", {10, 0}, {20, 180}},
        {"half a turn west", {10, 0}, {20, -180}},
        {"the default passage in one leg", {42, 178.2}, {-27, -123.9}},
    };
    for (const LegCase& c : cases) {
        const RhumbLeg leg = SailRhumbLineOnSphere(c.from, c.to);
        const reference::Leg expected = reference::RhumbLeg(c.from, c.to);
        // Every row has two distinct ends, so each must yield a course.
        ASSERT_TRUE(leg.course) << c.name;
        EXPECT_GE(*leg.course, 0) << c.name;
        EXPECT_LT(*leg.course, 360) << c.name;
        // Compared the short way round, so a course a trace under 360 matches a reference of 0.
        EXPECT_NEAR(AngleGap(*leg.course, expected.course), 0, 1e-6) << c.name;
        EXPECT_NEAR(leg.distance, expected.distance, 1e-6) << c.name;
    }
    // Identical ends give no course at all and a distance of zero.
    const RhumbLeg none = SailRhumbLineOnSphere({10, 20}, {10, 20});
    EXPECT_FALSE(none.course);
    EXPECT_EQ(none.distance, 0);
}

// Distances on and just off a parallel must join with a slope that stays steady as the offset
// shrinks.
TEST(SphereRhumbLine, ParallelSailingJoinsTheRhumbLineWithoutAStep)
{
    // Ten degrees of longitude along the equator are 600 miles.
    EXPECT_NEAR(SailRhumbLineOnSphere({0, -5}, {0, 5}).distance, 600, 1e-9);
    // A leg DF off the parallel sails its departure by the cosine of its mean latitude, so its
    // distance moves from the parallel's by DL 60 sin(lat) DF / 2 (DF in radians), the same rate
    // from a thousandth of a degree down to 1e-10: a change of rule at any DF between would break it.
    const double DL = 15;
    for (double latitude : {30.0, -70.0}) {
        // At latitude 30 the 15 degrees of longitude give 15 * 60 * cos 30 = 779.42 miles.
        const double along = SailRhumbLineOnSphere({latitude, 10}, {latitude, 10 + DL}).distance;
        EXPECT_NEAR(along, DL * 60 * std::cos(latitude * M_PI / 180), 1e-9) << latitude;
        for (double side : {1.0, -1.0}) {
            // The slope per degree of DF: the 1/2 of the mean latitude and the degrees-to-radians
            // factor make pi/360. At 30 north, going north, that is -15 * 60 * 0.5 * pi / 360 =
            // -3.93 miles per degree, so the distance shrinks; at -70 the sine flips the sign.
            const double rate = -side * DL * 60 * std::sin(latitude * M_PI / 180) * M_PI / 360;
            // Offsets from a thousandth of a degree down by tenfolds to about 1e-10, each checked
            // against the same slope.
            for (double DF = 1e-3; DF > 1e-11; DF /= 10) {
                const RhumbLeg leg = SailRhumbLineOnSphere({latitude, 10}, {latitude + side * DF, 10 + DL});
                // The change in distance over DF must match the slope within one percent at every
                // offset.
                EXPECT_NEAR((leg.distance - along) / DF, rate, 0.01 * std::fabs(rate)) << latitude << " " << side * DF;
                // The course leans off 90 by the northing over the departure: at 30 north and DF
                // 1e-3 that is 0.06 / 779.42 radians, about 0.0044 degrees, with one percent to
                // spare.
                EXPECT_NEAR(*leg.course, 90, DF * 60 / along * 180 / M_PI * 1.01) << latitude << " " << side * DF;
            }
        }
    }
}

// The end is given by its latitude and a difference of longitude, which keeps the direction and
// any turn past 180 that an end longitude alone would lose.
struct ArcCase {
    const char* name;
    GeoPosition start;
    double DL;
    double endLatitude;
};

GreatCircleArc ArcOf(const ArcCase& c)
{
    // The end longitude is start plus DL and may lie past 180, as 178.2 + 57.9 = 236.1 does for
    // the default passage.
    const std::optional<GreatCircleArc> arc =
        GreatCircleArc::Between(c.start, {c.endLatitude, c.start.longitude + c.DL}, c.DL);
    // A refused pair stops the test with the case's name instead of dereferencing an empty
    // optional.
    if (!arc) throw std::runtime_error(std::string("no arc: ") + c.name);
    return *arc;
}

// Off the meridians: course, length, points, the latitude at a longitude and both vertices.
TEST(GreatCircleArc, AgainstTheGeodesic)
{
    const ArcCase cases[] = {
        {"the default passage", {42, 178.2}, 57.9, -27},
        {"along a parallel", {37, -76}, 67, 37},
        {"from the equator", {0, -10}, -50, 20},
        {"along the equator", {0, 10}, 40, 0},
        {"south-west across the equator", {10, -10}, -30, -20},
        {"past the North Pole", {70, 10.2}, 178.9, 60},
        {"southern vertex on the passage", {-30, 150}, 135, -35},
        {"from a vertex", {45, 90}, 90, 0},
        {"nearly half the Earth", {10, 20}, 179.5, -10.2},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GreatCircleArc arc = ArcOf(c);
        // None of these rows runs along a meridian.
        EXPECT_FALSE(arc.AlongMeridians());
        const double endLongitude = c.start.longitude + c.DL;
        double metres = 0, azimuth = 0, azimuthAtEnd = 0;
        kSphere.Inverse(c.start.latitude, c.start.longitude, c.endLatitude, endLongitude, metres, azimuth,
                        azimuthAtEnd);
        const GeographicLib::GeodesicLine line =
            kSphere.InverseLine(c.start.latitude, c.start.longitude, c.endLatitude, endLongitude);
        // The reference azimuth is brought into 0 up to 360 first.
        EXPECT_NEAR(AngleGap(arc.InitialCourse(), Course(azimuth)), 0, 1e-9);
        EXPECT_NEAR(arc.Distance(), Miles(metres), 1e-6);
        // ArcDegrees is the length in degrees of arc, as the geodesic's Arc() gives it.
        EXPECT_NEAR(arc.ArcDegrees(), line.Arc(), 1e-9);
        EXPECT_EQ(arc.AlongEquator(), c.start.latitude == 0 && c.endLatitude == 0);
        EXPECT_FALSE(arc.PoleCrossed());

        for (double fraction : {0.0, 0.25, 0.5, 0.9, 1.0}) {
            const GeoPosition point = arc.PointAtFraction(fraction);
            // The reference point lies at the same fraction of the arc, with its longitude
            // unrolled from the start.
            const GeoPosition expected = reference::AtArc(line, fraction * line.Arc());
            EXPECT_NEAR(point.latitude, expected.latitude, 1e-9) << fraction;
            // Continuous from the start, as the chart draws it.
            EXPECT_NEAR(point.longitude, expected.longitude, 1e-9) << fraction;
            // Fed the unrolled longitude, LatitudeAtLongitude must find the point again, also for
            // longitudes past 180.
            EXPECT_NEAR(arc.LatitudeAtLongitude(expected.longitude), expected.latitude, 1e-9) << fraction;
        }
        // The points a chart draws, worked out in doubles, lie on the same circle.
        const std::vector<GeoPosition> drawn = arc.DrawingPoints(8);
        // Eight segments give nine points, both ends included.
        ASSERT_EQ(drawn.size(), 9u);
        for (int i = 0; i <= 8; ++i) {
            const GeoPosition expected = reference::AtArc(line, i / 8.0 * line.Arc());
            EXPECT_NEAR(drawn[i].latitude, expected.latitude, 1e-9) << i;
            EXPECT_NEAR(drawn[i].longitude, expected.longitude, 1e-9) << i;
        }

        const std::optional<ArcVertex> vertices[] = {arc.NorthernVertex(), arc.SouthernVertex()};
        if (arc.AlongEquator()) {
            // A circle along the equator has no vertex in either hemisphere.
            EXPECT_FALSE(vertices[0] || vertices[1]);
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            ASSERT_TRUE(vertices[k]);
            const reference::LineVertex expected = reference::VertexOf(line, k == 0 ? 1 : -1);
            EXPECT_NEAR(vertices[k]->position.latitude, expected.position.latitude, 1e-9) << k;
            // The longitude is compared the short way round, then required to lie in -180 up to
            // 180.
            EXPECT_NEAR(AngleGap(vertices[k]->position.longitude, expected.position.longitude), 0, 1e-9) << k;
            EXPECT_GE(vertices[k]->position.longitude, -180) << k;
            EXPECT_LT(vertices[k]->position.longitude, 180) << k;
            // A vertex at an end is on the passage.
            EXPECT_EQ(vertices[k]->onPassage, expected.arc <= line.Arc() + 1e-9 || expected.arc > 360 - 1e-9) << k;
        }
    }
}

// The check of a table row against the circle answers as the extended latitude does, also for a
// row a hair's breadth either side of the tolerance and where the circle nears a meridian's pole.
TEST(GreatCircleArc, RowWithinToleranceAsTheExtendedLatitudeHasIt)
{
    // Includes a circle close by the pole and one only 1e-9 degrees off a meridian, where the
    // latitude moves fast with longitude.
    const ArcCase cases[] = {
        {"the default passage", {42, 178.2}, 57.9, -27},
        {"nearly half the Earth", {10, 20}, 179.5, -10.2},
        {"close by the pole", {89.9, 0}, 179.999, 89.9},
        {"nearly along a meridian", {-60, 30}, 1e-9, 60},
    };
    constexpr double kTolerance = 0.01;
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GreatCircleArc arc = ArcOf(c);
        for (double fraction : {0.0, 0.3, 0.5, 0.77, 1.0}) {
            const double longitude = c.start.longitude + c.DL * fraction;
            const double onCircle = arc.LatitudeAtLongitude(longitude);
            // Offsets on the circle, inside the tolerance, at its edge, past it and far off, on
            // both sides.
            for (double away : {0.0, 0.005, 0.01, 0.02, 90.0}) {
                for (double sign : {1.0, -1.0}) {
                    double latitude = onCircle + sign * away;
                    // The nearest doubles to the edge, on both sides of it.
                    for (int step = 0; step < 3; ++step) {
                        // The expected answer is worked out directly from the extended latitude.
                        const bool extended = std::fabs(latitude - arc.LatitudeAtLongitude(longitude)) <= kTolerance;
                        EXPECT_EQ(arc.WithinOfLatitudeAt(latitude, longitude, kTolerance), extended)
                            << fraction << " " << latitude;
                        // Each step moves one double further from the circle, so at an offset of
                        // 0.01 the three tries straddle the edge.
                        latitude = std::nextafter(latitude, sign * 1000);
                    }
                }
            }
        }
    }
}

// Through the poles: along one meridian, or over a pole from the start's meridian onto the end's.
TEST(GreatCircleArc, AlongTheMeridians)
{
    const struct {
        ArcCase arc;
        std::optional<double> poleCrossed;
        bool northReached, southReached;
        std::optional<double> course;  // where GeographicLib's azimuth at a pole is its own
    } cases[] = {
        {{"up a meridian", {10, 20}, 0, 30}, std::nullopt, false, false, std::nullopt},
        {{"down a meridian across the equator", {42, 178.2}, 0, -27}, std::nullopt, false, false, std::nullopt},
        {{"over the North Pole", {60, 0}, 180, 70}, 90.0, true, false, std::nullopt},
        {{"over the South Pole, westward", {-60, 10}, -180, -80}, -90.0, false, true, std::nullopt},
        {{"over the North Pole to the southern hemisphere", {80, 30}, 180, -10}, 90.0, true, false, std::nullopt},
        {{"to the North Pole", {10, 20}, -80, 90}, std::nullopt, true, false, std::nullopt},
        {{"from the South Pole", {-90, 0}, 45, -30}, std::nullopt, false, true, 0.0},
        {{"from the North Pole, half a turn", {90, 0}, 180, 60}, std::nullopt, true, false, 180.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arc.name);
        const GreatCircleArc arc = ArcOf(c.arc);
        EXPECT_TRUE(arc.AlongMeridians());
        EXPECT_FALSE(arc.AlongEquator());
        // The latitude of the pole passed over, or none when the passage stays on one meridian or
        // ends at a pole.
        EXPECT_EQ(arc.PoleCrossed(), c.poleCrossed);
        const double endLongitude = c.arc.start.longitude + c.arc.DL;
        double metres = 0, azimuth = 0, azimuthAtEnd = 0;
        kSphere.Inverse(c.arc.start.latitude, c.arc.start.longitude, c.arc.endLatitude, endLongitude, metres, azimuth,
                        azimuthAtEnd);
        EXPECT_NEAR(arc.Distance(), Miles(metres), 1e-6);
        // At a pole the azimuth follows GeographicLib's own convention, so these rows give the
        // course outright: due north from the South Pole, 180 from the North Pole.
        if (c.course)
            EXPECT_EQ(arc.InitialCourse(), *c.course);
        else
            EXPECT_NEAR(AngleGap(arc.InitialCourse(), Course(azimuth)), 0, 1e-9);

        const GeographicLib::GeodesicLine line =
            kSphere.InverseLine(c.arc.start.latitude, c.arc.start.longitude, c.arc.endLatitude, endLongitude);
        for (double fraction : {0.2, 0.5, 0.8}) {
            const GeoPosition point = arc.PointAtFraction(fraction);
            const GeoPosition expected = reference::AtArc(line, fraction * line.Arc());
            EXPECT_NEAR(point.latitude, expected.latitude, 1e-9) << fraction;
            // Longitude means nothing at a pole, so it is skipped within 1e-9 of it.
            if (std::fabs(expected.latitude) < 90 - 1e-9)
                EXPECT_NEAR(AngleGap(point.longitude, expected.longitude), 0, 1e-9) << fraction;
        }

        const std::optional<ArcVertex> north = arc.NorthernVertex(), south = arc.SouthernVertex();
        // A meridian circle runs through both poles, so both vertices exist at ±90; onPassage says
        // whether the passage reaches each pole.
        ASSERT_TRUE(north && south);
        EXPECT_EQ(north->position.latitude, 90);
        EXPECT_EQ(south->position.latitude, -90);
        EXPECT_EQ(north->onPassage, c.northReached);
        EXPECT_EQ(south->onPassage, c.southReached);
    }
}

// Coincident and antipodal ends are refused with their reason; pairs a minute or a hair away from
// either still yield an arc whose distance is checked.
TEST(GreatCircleArc, RefusesEndsWithNoOneCircleBetweenThem)
{
    using Refusal = GreatCircleArc::Refusal;
    const struct {
        const char* name;
        GeoPosition start;
        double DL;
        double endLatitude;
        std::optional<Refusal> refusal;
    } cases[] = {
        {"one place", {10, 20}, 0, 10, Refusal::CoincidentEnds},
        {"one pole at two longitudes", {90, 0}, 50, 90, Refusal::CoincidentEnds},
        {"opposite places", {10, 20}, -180, -10, Refusal::AntipodalEnds},
        {"opposite places on the equator", {0, 0}, 180, 0, Refusal::AntipodalEnds},
        {"the two poles", {90, 0}, 0, -90, Refusal::AntipodalEnds},
        {"a minute short of opposite", {10, 20}, 180, -10 + 1.0 / 60, std::nullopt},
        {"a hair from one place", {10, 20}, 1e-9, 10, std::nullopt},
    };
    for (const auto& c : cases) {
        // Read only for the rows that are refused.
        Refusal refusal{};
        const std::optional<GreatCircleArc> arc =
            GreatCircleArc::Between(c.start, {c.endLatitude, c.start.longitude + c.DL}, c.DL, &refusal);
        // An arc exists exactly when no refusal is expected.
        EXPECT_EQ(arc.has_value(), !c.refusal) << c.name;
        if (c.refusal) EXPECT_EQ(refusal, *c.refusal) << c.name;
        if (arc) {
            double metres = 0, azimuth = 0, azimuthAtEnd = 0;
            kSphere.Inverse(c.start.latitude, c.start.longitude, c.endLatitude, c.start.longitude + c.DL, metres,
                            azimuth, azimuthAtEnd);
            EXPECT_NEAR(arc->Distance(), Miles(metres), 1e-6) << c.name;
        }
    }
}

}  // namespace
}  // namespace kavinor
