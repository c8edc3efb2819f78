// The ellipsoid beside the sphere, against GeographicLib's published example: John F. Kennedy
// airport to Singapore Changi, 40°38'23"N 73°46'44"W to 1°21'33"N 103°59'22"E on WGS-84.

#include <cmath>

#include <gtest/gtest.h>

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

TEST(EllipsoidComparison, ThePassageBesideTheSphere)
{
    const struct {
        TypedPassage typed;
        const char* sphere[4];
        char geodesicPercentSign;
    } cases[] = {
        // The first page's own figures.
        {kDefaultPassage, {"130.9165", "5234.63", "141.9552", "5256.94"}, '-'},
        // Worked out from the ends: GeographicLib's geodesic and rhumb line on the sphere give
        // 68.280992, 3138.565256, 90 and 3210.514750.
        {kAlongAParallel, {"68.2810", "3138.57", "90.0000", "3210.51"}, '+'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.name);
        const PassageOutcome outcome = WorkOut(c.typed);
        ASSERT_TRUE(outcome.passage) << outcome.noPassage;
        const Passage& passage = *outcome.passage;
        const auto rows = CompareWithEllipsoids(passage);
        ASSERT_EQ(rows.size(), 4u);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k].sphere, c.sphere[k]) << rows[k].quantity;
            EXPECT_NE(rows[k].wgs84.value, kNoAnswer) << rows[k].quantity;
            EXPECT_NE(rows[k].krasovsky.value, kNoAnswer) << rows[k].quantity;
            EXPECT_FALSE(rows[k].wgs84.difference.empty()) << rows[k].quantity;
            // Percentages for the distances only.
            EXPECT_EQ(rows[k].wgs84.percent.empty(), k % 2 == 0) << rows[k].quantity;
        }
        EXPECT_EQ(rows[1].wgs84.percent.front(), c.geodesicPercentSign);
        EXPECT_NE(rows[1].wgs84.value, rows[1].krasovsky.value);
        // The ellipsoid's rhumb course differs little from the sphere's.
        const auto wgs = SolveOnEllipsoid(kWgs84, passage.start.latitude, passage.start.longitude, passage.end.latitude,
                                          passage.end.longitude);
        EXPECT_NEAR(*wgs.rhumbCourse, passage.Klok, 0.1);
        EXPECT_NEAR(*wgs.geodesicDistance, passage.Sort, 0.01 * passage.Sort);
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
    EXPECT_EQ(rows[2].sphere, "213.7652");
    EXPECT_EQ(rows[2].wgs84.difference, "0.0000");
    EXPECT_EQ(rows[2].krasovsky.difference, "0.0000");
    // Due south the ellipsoids give 180; a course half a turn from it reads +180 from either side.
    Passage dueSouth = PassageOf({"due south", "10", "0", 0, "20", "0", 0, "5", "0", 0, "20", "0", 0, "0"});
    dueSouth.Kort = 0;
    dueSouth.Klok = 360;
    const auto halfTurn = CompareWithEllipsoids(dueSouth);
    EXPECT_EQ(halfTurn[0].wgs84.difference, "+180.0000");
    EXPECT_EQ(halfTurn[2].wgs84.difference, "+180.0000");
}

TEST(EllipsoidComparison, ADifferenceThatRoundsToZeroHasNoSign)
{
    // The default passage's rhumb course differs by a little less than zero, the high latitude
    // passage's by a little more.
    const auto atDefault = CompareWithEllipsoids(PassageOf(kDefaultPassage));
    const auto atHighLatitude = CompareWithEllipsoids(PassageOf(kHighLatitudePassage));
    for (const auto* rows : {&atDefault, &atHighLatitude}) {
        EXPECT_EQ((*rows)[2].wgs84.difference, "0.0000");
        EXPECT_EQ((*rows)[2].krasovsky.difference, "0.0000");
    }
    EXPECT_EQ(atDefault[0].wgs84.difference, "-0.1667");
    EXPECT_EQ(atHighLatitude[1].wgs84.difference, "+13.43");
    EXPECT_EQ(atHighLatitude[1].wgs84.percent, "+0.446");
}

}  // namespace
}  // namespace kavinor
