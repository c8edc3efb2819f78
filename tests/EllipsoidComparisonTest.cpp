// The ellipsoid beside the sphere, against GeographicLib's published example (John F. Kennedy
// airport to Singapore Changi, 40°38'23"N 73°46'44"W to 1°21'33"N 103°59'22"E on WGS-84) and
// against GeographicLib on the sphere and on WGS-84.

#include <cmath>

#include <gtest/gtest.h>

#include "SphereReference.h"
#include "TypedPassages.h"
#include "geodesy/EllipsoidComparison.h"

namespace kavinor {
namespace {

double Dms(double d, double m, double s) { return d + m / 60 + s / 3600; }

TEST(EllipsoidComparison, PublishedGeodesicAndRhumbLine)
{
    const double arcSecond = 1.0 / 3600;
    const auto jfkToSingapore =
        SolveOnEllipsoid(kWgs84, Dms(40, 38, 23), -Dms(73, 46, 44), Dms(1, 21, 33), Dms(103, 59, 22));
    ASSERT_TRUE(jfkToSingapore.geodesicCourse && jfkToSingapore.geodesicDistance);
    ASSERT_TRUE(jfkToSingapore.rhumbCourse && jfkToSingapore.rhumbDistance);
    EXPECT_NEAR(*jfkToSingapore.geodesicCourse, Dms(3, 18, 29.9), 0.1 * arcSecond);
    EXPECT_NEAR(*jfkToSingapore.geodesicDistance * kMetresPerNauticalMile, 15347628, 1);
    EXPECT_NEAR(*jfkToSingapore.rhumbCourse, Dms(103, 34, 58.2), 0.1 * arcSecond);
    EXPECT_NEAR(*jfkToSingapore.rhumbDistance * kMetresPerNauticalMile, 18523563, 1);
}

TEST(EllipsoidComparison, CoursesRunFromZeroTo360AndThePolesHaveLimits)
{
    const auto westward = SolveOnEllipsoid(kKrasovsky1940, 10, 20, 15, 10);
    ASSERT_TRUE(westward.rhumbCourse);
    EXPECT_GT(*westward.rhumbCourse, 270);
    const auto beyondThePole = SolveOnEllipsoid(kWgs84, 95, 0, 10, 20);
    EXPECT_FALSE(beyondThePole.geodesicCourse || beyondThePole.geodesicDistance || beyondThePole.rhumbCourse ||
                 beyondThePole.rhumbDistance);
}

// Each column holds what its heading says: the first page's figures in their own, the sphere's
// under "Сфера", and every difference the ellipsoid's less the sphere's, against GeographicLib on
// the sphere on which a minute of arc is a mile and on WGS-84.
TEST(EllipsoidComparison, EachColumnAsItsHeadingSays)
{
    const struct {
        TypedPassage typed;
        const char* firstPage[4];
    } cases[] = {
        {kDefaultPassage, {"130.9165", "5234.63", "141.9552", "5256.94"}},
        // The first page's great circle is the sphere's, its rhumb line sailed on the spheroid's
        // meridional parts: WGS-84's course (GeographicLib: 258.9570 and 88.2945) but 2923.59 and
        // 4737.69 miles, where the sphere's rhumb line is 2914.23 and 4717.24 long.
        {kChannelToNewYork, {"285.8294", "2823.07", "258.9570", "2923.59"}},
        {kYokohamaToSanFrancisco, {"54.2908", "4472.13", "88.2945", "4737.69"}},
        // Worked out from the ends: the first page has no figures.
        {kAlongAParallel, {"—", "—", "—", "—"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.name);
        const PassageOutcome outcome = WorkOut(c.typed);
        ASSERT_TRUE(outcome.passage) << outcome.noPassage;
        const GeoPosition from = outcome.passage->start, to = outcome.passage->end;
        const auto rows = CompareWithEllipsoids(*outcome.passage);
        ASSERT_EQ(rows.size(), 4u);

        double metres = 0, azimuth = 0, unused = 0;
        double sphere[4], wgs[4];
        reference::kSphere.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth, unused);
        sphere[0] = reference::Course(azimuth);
        sphere[1] = reference::Miles(metres);
        reference::kSphereRhumb.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth);
        sphere[2] = reference::Course(azimuth);
        sphere[3] = reference::Miles(metres);
        GeographicLib::Geodesic::WGS84().Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres,
                                                 azimuth, unused);
        wgs[0] = reference::Course(azimuth);
        wgs[1] = reference::Miles(metres);
        GeographicLib::Rhumb::WGS84().Inverse(from.latitude, from.longitude, to.latitude, to.longitude, metres, azimuth);
        wgs[2] = reference::Course(azimuth);
        wgs[3] = reference::Miles(metres);

        for (std::size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE(rows[k].quantity);
            const bool isCourse = k % 2 == 0;
            const double lastDecimal = isCourse ? 1e-4 : 1e-2;
            EXPECT_EQ(rows[k].firstPage, c.firstPage[k]);
            EXPECT_NEAR(std::stod(rows[k].sphere), sphere[k], lastDecimal / 2 + 1e-9);
            EXPECT_NEAR(std::stod(rows[k].wgs84.value), wgs[k], lastDecimal / 2 + 1e-9);
            EXPECT_NEAR(std::stod(rows[k].wgs84.difference), wgs[k] - sphere[k], lastDecimal / 2 + 1e-6);
            EXPECT_NE(rows[k].krasovsky.value, kNoAnswer);
            // Percentages for the distances only.
            EXPECT_EQ(rows[k].wgs84.percent.empty(), isCourse);
            if (!isCourse)
                EXPECT_NEAR(std::stod(rows[k].wgs84.percent), (wgs[k] - sphere[k]) / wgs[k] * 100, 0.0005 + 1e-6);
        }
        EXPECT_NE(rows[1].wgs84.value, rows[1].krasovsky.value);
    }
}

TEST(EllipsoidComparison, CourseDifferencesRunTheShortWayRound)
{
    // South-west the sphere's courses lie within a few tenths of a degree of the ellipsoids'.
    const TypedPassage southWest{"south-west", "10", "0", 0, "20", "0", 0, "5", "0", 1, "10", "0", 0, "0"};
    const auto rows = CompareWithEllipsoids(PassageOf(southWest));
    EXPECT_EQ(rows[0].sphere, "214.0283");
    EXPECT_EQ(rows[0].wgs84.difference, "+0.1763");
    EXPECT_EQ(rows[0].krasovsky.difference, "+0.1762");
    // Due south the ellipsoids give 180; a great circle due north reads +180 from them.
    Passage dueSouth = PassageOf({"due south", "10", "0", 0, "20", "0", 0, "5", "0", 0, "20", "0", 0, "0"});
    dueSouth.greatCircle = *GreatCircleArc::Between({10, 20}, {15, 20}, 0);
    EXPECT_EQ(CompareWithEllipsoids(dueSouth)[0].wgs84.difference, "+180.0000");
}

TEST(EllipsoidComparison, ADifferenceThatRoundsToZeroHasNoSign)
{
    // A rhumb line a tenth of a minute of longitude off the meridian: the ellipsoids' course lies
    // a trace further from north than the sphere's, on the west side below it, on the east above.
    const TypedPassage westOfNorth{"west of north", "10", "0", 0, "20", "0", 0, "30", "0", 0, "19", "59.9", 0, "0"};
    const TypedPassage eastOfNorth{"east of north", "10", "0", 0, "20", "0", 0, "30", "0", 0, "20", "0.1", 0, "0"};
    for (const TypedPassage& typed : {westOfNorth, eastOfNorth}) {
        const auto rows = CompareWithEllipsoids(PassageOf(typed));
        EXPECT_EQ(rows[2].wgs84.difference, "0.0000") << typed.name;
        EXPECT_EQ(rows[2].krasovsky.difference, "0.0000") << typed.name;
    }
    const auto atHighLatitude = CompareWithEllipsoids(PassageOf(kHighLatitudePassage));
    EXPECT_EQ(CompareWithEllipsoids(PassageOf(kDefaultPassage))[0].wgs84.difference, "-0.1667");
    EXPECT_EQ(atHighLatitude[1].wgs84.difference, "+13.43");
    EXPECT_EQ(atHighLatitude[1].wgs84.percent, "+0.446");
}

}  // namespace
}  // namespace kavinor
