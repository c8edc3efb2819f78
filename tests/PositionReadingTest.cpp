// Positions typed or pasted as navigators write them, each form with the position it must give or
// the refusal it must get.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "texts/PositionReading.h"

namespace kavinor {
namespace {

constexpr double kTolerance = 1e-12;

TEST(PositionReading, FormsNavigatorsWrite)
{
    struct Case {
        const char* name;
        const char* text;
        double latitude;
        double longitude;
    };
    const Case cases[] = {
        {"degrees and minutes, primes", "35°27.0′ N 139°39.0′ E", 35.45, 139.65},
        {"blanks only", "35 27.0 N 139 39.0 E", 35.45, 139.65},
        {"seconds", "35°27′00″ N 139°39′00″ E", 35.45, 139.65},
        {"ASCII marks", "35°27'36\" S 139°39'18\" W", -35.46, -139.655},
        {"decimal degrees with letters", "35.45 N 139.65 E", 35.45, 139.65},
        {"comma between, points in the numbers", "35.45, 139.65", 35.45, 139.65},
        {"comma without a blank", "35.45,139.65", 35.45, 139.65},
        {"letters first", "N35°27.0' E139°39.0'", 35.45, 139.65},
        {"letters first, south and west", "S35°27.0' W139°39.0'", -35.45, -139.65},
        {"signed decimal degrees", "-35.45 -139.65", -35.45, -139.65},
        {"Unicode minus", "−35.45 −139.65", -35.45, -139.65},
        {"decimal commas", "35°27,5′ N 139°39,5′ E", 35.0 + 27.5 / 60.0, 139.0 + 39.5 / 60.0},
        {"decimal commas, a comma between", "35,45, 139,65", 35.45, 139.65},
        {"two bare numbers", "35.45 139.65", 35.45, 139.65},
        {"lower-case letters", "35.45n 139.65w", 35.45, -139.65},
        {"Russian letters", "35°27,0′ С 139°39,0′ З", 35.45, -139.65},
        {"Russian letters, south and east", "35°27.0′ Ю 139°39.0′ В", -35.45, 139.65},
        {"longitude first by its letter", "139°39.0′ E 35°27.0′ N", 35.45, 139.65},
        {"whole degrees", "35° N 140° W", 35.0, -140.0},
        {"the pole and the date line", "90 N 180 W", 90.0, -180.0},
        {"the equator and the prime meridian", "0 0", 0.0, 0.0},
        {"two bare whole numbers", "35 139", 35.0, 139.0},
        {"blanks around", "  \t49°50′ N  6°00′ W \r", 49.0 + 50.0 / 60.0, -6.0},
        {"semicolon between", "40.5; -73.8333", 40.5, -73.8333},
        {"degree sign as a masculine ordinal", "35º27.0' N 139º39.0' E", 35.45, 139.65},
    };
    for (const Case& c : cases) {
        const PositionReading read = ReadPositionText(c.text);
        ASSERT_TRUE(read.position) << c.name << ": " << read.refusal;
        EXPECT_NEAR(read.position->latitude, c.latitude, kTolerance) << c.name;
        EXPECT_NEAR(read.position->longitude, c.longitude, kTolerance) << c.name;
        EXPECT_TRUE(read.refusal.empty()) << c.name;
    }
}

TEST(PositionReading, RefusalsNameTheText)
{
    struct Case {
        const char* name;
        const char* text;
        const char* refusal;
    };
    const Case cases[] = {
        {"latitude beyond the pole", "90.5 N 10 E", "«90.5 N 10 E» — широта больше 90°"},
        {"longitude beyond the date line", "10 N 180°00.1′ E", "«10 N 180°00.1′ E» — долгота больше 180°"},
        {"sixty minutes", "35°60′ N 139°39′ E", "«35°60′ N 139°39′ E» — минуты и секунды должны быть меньше 60"},
        {"sixty seconds", "35°27′60″ N 139°39′ E",
         "«35°27′60″ N 139°39′ E» — минуты и секунды должны быть меньше 60"},
        {"minus and letter", "-35.45 S 139.65 E", "«-35.45 S 139.65 E» — минус вместе с буквой полушария"},
        {"minus after a leading letter", "N -35.45 E 139.65", "«N -35.45 E 139.65» — минус вместе с буквой полушария"},
        {"one coordinate", "35.45 N", "«35.45 N» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"not a position", "Yokohama", "«Yokohama» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"empty", "", "«» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"three coordinates", "1 2, 3 4, 5 6", "«1 2, 3 4, 5 6» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"two latitudes", "35 N 40 S", "«35 N 40 S» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"decimals before minutes", "35.5 27 N 139 E",
         "«35.5 27 N 139 E» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"marks out of order", "35′27° N 139 E", "«35′27° N 139 E» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"a point with no digit after it", "35. N 139 E",
         "«35. N 139 E» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"a long text cut", "12345678901234567890123456789012345678901234567890",
         "«1234567890123456789012345678901234567890…» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
    };
    for (const Case& c : cases) {
        const PositionReading read = ReadPositionText(c.text);
        EXPECT_FALSE(read.position) << c.name;
        EXPECT_EQ(read.refusal, c.refusal) << c.name;
    }
}

TEST(PositionReading, OneCoordinateOfItsOwnKind)
{
    EXPECT_NEAR(*ReadCoordinateText("35°27.0′ S", Coordinate::Latitude).degrees, -35.45, kTolerance);
    EXPECT_NEAR(*ReadCoordinateText("-139,65", Coordinate::Longitude).degrees, -139.65, kTolerance);
    EXPECT_NEAR(*ReadCoordinateText("В 139 39", Coordinate::Longitude).degrees, 139.65, kTolerance);
    EXPECT_NEAR(*ReadCoordinateText("35 27", Coordinate::Latitude).degrees, 35.45, kTolerance);
    EXPECT_EQ(ReadCoordinateText("139 E", Coordinate::Latitude).refusal, "«139 E» — не широта (например, 35°27.0′ N)");
    EXPECT_EQ(ReadCoordinateText("91", Coordinate::Latitude).refusal, "«91» — широта больше 90°");
    EXPECT_EQ(ReadCoordinateText("35 N", Coordinate::Longitude).refusal,
              "«35 N» — не долгота (например, 139°39.0′ E)");
    EXPECT_EQ(ReadCoordinateText("35 N 139 E", Coordinate::Latitude).refusal,
              "«35 N 139 E» — не широта (например, 35°27.0′ N)");
}

TEST(PositionReading, LinesAllOrNone)
{
    const PositionLinesReading read = ReadPositionLines("49°50′ N 6°00′ W\r\n\n42°30′ N 50°00′ W\n40.5, -73.8333\n");
    ASSERT_TRUE(read.refusal.empty()) << read.refusal;
    ASSERT_EQ(read.positions.size(), 3u);
    EXPECT_NEAR(read.positions[1].latitude, 42.5, kTolerance);
    EXPECT_NEAR(read.positions[1].longitude, -50.0, kTolerance);
    EXPECT_NEAR(read.positions[2].longitude, -73.8333, kTolerance);

    const PositionLinesReading refused = ReadPositionLines("49°50′ N 6°00′ W\nsouth of the Banks\n40.5, -73.8333");
    EXPECT_TRUE(refused.positions.empty());
    EXPECT_EQ(refused.refusal,
              "Строка 2: «south of the Banks» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)");
    EXPECT_TRUE(ReadPositionLines(" \n\n").positions.empty());
    EXPECT_TRUE(ReadPositionLines(" \n\n").refusal.empty());
}

}  // namespace
}  // namespace kavinor
