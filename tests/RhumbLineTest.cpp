// The rhumb line: meridional parts, course and distance.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculation/Coordinates.h"
#include "calculation/RhumbLine.h"
#include "platform/Exceptions.h"
#include "platform/MathFunctions.h"
#include "texts/AngleTexts.h"

namespace kavinor {
namespace {

// The results are pinned to ValueText's six decimals, signs and the small nonzero value at the
// equator included.
TEST(MeridionalParts, TableOfLatitudes)
{
    const struct {
        double phi;
        const char* text;
    } cases[] = {{0, "-0.000161"}, {90, "57997.480890"}, {20, "1217.266872"}, {-20, "-1217.267214"},
                 {42, "2766.299541"}, {-27, "-1673.066399"}};
    for (const auto& c : cases) EXPECT_EQ(ValueText(MeridionalParts(c.phi)), c.text) << c.phi;
}

// ScopedNoticeSink gathers notices while it lives: −90 gives −INF with a SING report and 95 gives
// NaN with a DOMAIN report, in that order.
TEST(MeridionalParts, BeyondThePolesTheLogarithmReports)
{
    std::vector<std::string> reports;
    ScopedNoticeSink sink([&](const std::string& n) { reports.push_back(n); });
    EXPECT_EQ(ValueText(MeridionalParts(-90)), "-INF");
    EXPECT_EQ(ValueText(MeridionalParts(95)), "-NAN");
    EXPECT_EQ(reports, (std::vector<std::string>{"log: SING error", "log: DOMAIN error"}));
}

// One end of a rhumb line from the start at 10, −10. Fk goes to MeridionalParts and
// DifferenceOfLatitude, Lk goes to DifferenceOfLongitude, and the rest are the expected texts.
struct RhumbRow {
    const char* name;
    double Fk, Lk;
    const char *RMP, *Klok, *Slok;
};

// The ends 20 and −40 lie 30° either side of −10, so the east and west rows share RMP and
// distance. Their courses sum to 360: 71.045438 + 288.954562 and 135.258893 + 224.741107.
TEST(RhumbLine, FromTenNorthTenWestToFourQuadrants)
{
    const RhumbRow rows[] = {
        {"north-east", 20, 20, "618.193405", "71.045438", "1847.187083"},
        {"south-east", -20, 20, "-1816.340681", "135.258893", "2534.159627"},
        {"north-west", 20, -40, "618.193405", "288.954562", "1847.187083"},
        {"south-west", -20, -40, "-1816.340681", "224.741107", "2534.159627"},
    };
    const double Fn = 10, Ln = -10;
    for (const auto& r : rows) {
        const double DL = DifferenceOfLongitude(Ln, r.Lk);
        const double DF = DifferenceOfLatitude(Fn, r.Fk);
        const double RMP = DifferenceOfMeridionalParts(MeridionalParts(Fn), MeridionalParts(r.Fk));
        EXPECT_EQ(ValueText(RMP), r.RMP) << r.name;
        EXPECT_EQ(ValueText(RhumbLineCourse(DL, RMP)), r.Klok) << r.name;
        EXPECT_EQ(ValueText(RhumbLineDistance(DL, DF, RMP)), r.Slok) << r.name;
    }
}

TEST(RhumbLine, AlongAMeridian)
{
    // 42 to −27 is 69° of latitude, so the distance along the meridian is 69 × 60 = 4140.
    const double RMP = DifferenceOfMeridionalParts(MeridionalParts(42), MeridionalParts(-27));
    // Due south, whatever the sign of the zero DL; due north onto 0 W the angle is a negative
    // zero and the course +0 all the same.
    EXPECT_EQ(ValueText(RhumbLineCourse(0.0, RMP)), "180.000000");
    EXPECT_EQ(ValueText(RhumbLineCourse(-0.0, RMP)), "180.000000");
    EXPECT_EQ(ValueText(RhumbLineCourse(-0.0, -RMP)), "0.000000");
    EXPECT_EQ(ValueText(RhumbLineDistance(0.0, -69, RMP)), "4140.000000");
}

TEST(RhumbLine, FaultsOfCourseAndDistance)
{
    // A nonzero DL with zero RMP throws EZeroDivide; zero over zero and a NaN RMP throw EInvalidOp
    // instead.
    EXPECT_THROW(RhumbLineCourse(10, 0.0), EZeroDivide);
    EXPECT_THROW(RhumbLineCourse(0.0, 0.0), EInvalidOp);
    EXPECT_THROW(RhumbLineCourse(10, -std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    const double inf = std::numeric_limits<double>::infinity();
    // Ends at a pole: RMP is an infinity, the course due north or due south.
    EXPECT_EQ(ValueText(RhumbLineCourse(57.9, inf)), "0.000000");
    EXPECT_EQ(ValueText(RhumbLineCourse(57.9, -inf)), "180.000000");
    // The course copes with an infinite RMP, but the distance throws.
    EXPECT_THROW(RhumbLineDistance(57.9, -69, inf), EInvalidOp);
}

}  // namespace
}  // namespace kavinor
