// Positions typed or pasted as navigators write them, each form with the position it must give or
// the refusal it must get.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "texts/PositionReading.h"

namespace kavinor {
namespace {

// Far below a hundredth of a minute (1/6000° ≈ 1.7e-4°), so each expected value must come out of
// the reading to rounding error, not merely to the precision a navigator writes.
constexpr double kTolerance = 1e-12;
// 48°40.0′ N 5°40.0′ W, off Ushant, in the forms NAVTEX, NMEA and Russian notices write it.
constexpr double kOffUshantLatitude = 48.0 + 40.0 / 60.0;
// West is negative, so this is −5.6667; the cases in the south and east negate both constants,
// giving −48.6667 and +5.6667.
constexpr double kOffUshantLongitude = -(5.0 + 40.0 / 60.0);

// Every text must give a position, with north and east positive and south and west negative, and
// an empty refusal.
TEST(PositionReading, FormsNavigatorsWrite)
{
    // name only labels failure messages; latitude and longitude are the expected signed decimal
    // degrees.
    struct Case {
        const char* name;
        const char* text;
        double latitude;
        double longitude;
    };
    // Worked readings: 35°27.0′ is 35 + 27/60 = 35.45, and 35°27'36" is 35 + 27/60 + 36/3600 =
    // 35.46. Run-together 4840.0N splits its last two whole digits off as minutes, giving
    // 48°40.0′, and 0540.00 W likewise gives 5°40′. A comma with a blank after it, or a comma
    // between two point-decimal numbers, separates the coordinates. A comma inside digits is a
    // decimal comma. Bare numbers go latitude then longitude; otherwise the letters decide the
    // order. Cyrillic С and Ю give north and south, and В and З give east and west, as the
    // expected signs show.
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
        {"a minus after a blank", "48.5 -5.5", 48.5, -5.5},
        {"a minus joined to decimals", "48.5-5.5", 48.5, -5.5},
        {"the reference for the forms below", "48°40.0′ N 5°40.0′ W", kOffUshantLatitude, kOffUshantLongitude},
        {"NAVTEX hyphens", "48-40.0N 005-40.0W", kOffUshantLatitude, kOffUshantLongitude},
        {"NAVTEX hyphens, blanks before the letters", "48-40.0 N 005-40.0 W", kOffUshantLatitude,
         kOffUshantLongitude},
        {"hyphens, letters first", "N48-40 W5-40", kOffUshantLatitude, kOffUshantLongitude},
        {"hyphens before the seconds too", "48-40-30S 005-40-30E", -(48.0 + 40.5 / 60.0), 5.0 + 40.5 / 60.0},
        {"NMEA degrees and minutes run together", "4840.0N 00540.0W", kOffUshantLatitude, kOffUshantLongitude},
        {"run together, whole minutes", "4840N 00540W", kOffUshantLatitude, kOffUshantLongitude},
        {"run together, five digits and four", "04840.00 N 0540.00 W", kOffUshantLatitude, kOffUshantLongitude},
        {"run together, letters first, south and east", "S4840.0 E00540.0", -kOffUshantLatitude, -kOffUshantLongitude},
        {"Russian abbreviations", "48°40,0′ с.ш. 5°40,0′ з.д.", kOffUshantLatitude, kOffUshantLongitude},
        {"Russian abbreviations, south and east", "48°40,0′ ю.ш. 5°40,0′ в.д.", -kOffUshantLatitude,
         -kOffUshantLongitude},
        {"abbreviations with a blank", "48°40.0′ с. ш. 5°40.0′ з. д.", kOffUshantLatitude, kOffUshantLongitude},
        {"abbreviations without dots", "48 40 сш 5 40 зд", kOffUshantLatitude, kOffUshantLongitude},
        {"abbreviations in upper case", "48°40,0′ С.Ш. 5°40,0′ З.Д.", kOffUshantLatitude, kOffUshantLongitude},
        {"abbreviations first", "с.ш. 48°40′ з.д. 5°40′", kOffUshantLatitude, kOffUshantLongitude},
        {"abbreviations, a comma between", "48°40,0′ с.ш., 5°40,0′ з.д.", kOffUshantLatitude, kOffUshantLongitude},
        {"abbreviations, longitude first", "5°40′ з.д. 48°40′ с.ш.", kOffUshantLatitude, kOffUshantLongitude},
    };
    // ASSERT_TRUE ends the whole test at the first text that gives no position, printing its
    // refusal, so the later cases then go unchecked.
    for (const Case& c : cases) {
        const PositionReading read = ReadPositionText(c.text);
        ASSERT_TRUE(read.position) << c.name << ": " << read.refusal;
        EXPECT_NEAR(read.position->latitude, c.latitude, kTolerance) << c.name;
        EXPECT_NEAR(read.position->longitude, c.longitude, kTolerance) << c.name;
        // A reading that gives a position must carry no refusal: the two never come together.
        EXPECT_TRUE(read.refusal.empty()) << c.name;
    }
}

// Every refusal quotes the text in «» and names the reason after a dash; the Russian texts are
// compared whole, so any change of wording fails here.
TEST(PositionReading, RefusalsNameTheText)
{
    struct Case {
        const char* name;
        const char* text;
        // The exact expected text, the quotes and the dash included.
        const char* refusal;
    };
    // The bounds are inclusive: 180 W reads in the table above, while 180°00.1′ E (180.0017°) and
    // 90.5 N are refused. Sixty minutes or seconds are refused in every notation. A hyphen between
    // degrees and minutes needs a hemisphere letter on that same coordinate, so 35-139 is refused
    // though 48.5-5.5 reads as a minus. Run-together digits split only with a letter, so 4840.0
    // 00540.0 is 4840 degrees. Three or six whole digits are degrees outright. Abbreviations must
    // be wholly Cyrillic and must match their kind. Texts over 40 characters are quoted cut, with
    // an ellipsis.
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
        {"hyphen without a letter", "48-40.0 5-40.0",
         "«48-40.0 5-40.0» — дефис между градусами и минутами пишут только с буквой полушария (например, 48-40.0N)"},
        {"one coordinate hyphenated without its letter", "48-40.0N 005-40.0",
         "«48-40.0N 005-40.0» — дефис между градусами и минутами пишут только с буквой полушария (например, "
         "48-40.0N)"},
        {"a minus joined to whole degrees", "35-139",
         "«35-139» — дефис между градусами и минутами пишут только с буквой полушария (например, 48-40.0N)"},
        {"a hyphen before the letter", "48-40.0-N 5-40.0-W",
         "«48-40.0-N 5-40.0-W» — дефис между градусами и минутами пишут только с буквой полушария (например, "
         "48-40.0N)"},
        {"two hyphens", "48--40N 5--40W",
         "«48--40N 5--40W» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"minus and hyphens", "-48-40.0N 5-40.0W", "«-48-40.0N 5-40.0W» — минус вместе с буквой полушария"},
        {"hyphens after the seconds", "48-40-30-15N 5-40W",
         "«48-40-30-15N 5-40W» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"sixty minutes with a hyphen", "48-60.0N 5-40.0W",
         "«48-60.0N 5-40.0W» — минуты и секунды должны быть меньше 60"},
        {"sixty minutes with marks", "48°60.0'N 5°40.0'W",
         "«48°60.0'N 5°40.0'W» — минуты и секунды должны быть меньше 60"},
        {"sixty minutes run together", "4860.0N 00540.0W",
         "«4860.0N 00540.0W» — минуты и секунды должны быть меньше 60"},
        {"run together beyond the pole", "9100.0N 00540.0W", "«9100.0N 00540.0W» — широта больше 90°"},
        {"run together beyond the date line", "4840.0N 18100.0E", "«4840.0N 18100.0E» — долгота больше 180°"},
        {"run together without letters, degrees", "4840.0 00540.0", "«4840.0 00540.0» — широта больше 90°"},
        {"three whole digits are degrees", "484.0N 540.0W", "«484.0N 540.0W» — широта больше 90°"},
        {"six whole digits are degrees", "484030N 0054030W", "«484030N 0054030W» — широта больше 90°"},
        {"a latitude alone", "48°40,0′ с.ш.",
         "«48°40,0′ с.ш.» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"a Latin c in the abbreviation", "48°40′ c.ш. 5°40′ з.д.",
         "«48°40′ c.ш. 5°40′ з.д.» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"a Latin letter opening the abbreviation", "48°40′ N.ш. 5°40′ W.д.",
         "«48°40′ N.ш. 5°40′ W.д.» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"the abbreviations' letters crossed", "48°40′ с.д. 5°40′ з.ш.",
         "«48°40′ с.д. 5°40′ з.ш.» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"two latitudes abbreviated", "48°40′ с.ш. 5°40′ ю.ш.",
         "«48°40′ с.ш. 5°40′ ю.ш.» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
        {"a minus with an abbreviation", "-48°40′ с.ш. 5°40′ з.д.",
         "«-48°40′ с.ш. 5°40′ з.д.» — минус вместе с буквой полушария"},
        {"a long text cut", "12345678901234567890123456789012345678901234567890",
         "«1234567890123456789012345678901234567890…» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)"},
    };
    for (const Case& c : cases) {
        const PositionReading read = ReadPositionText(c.text);
        // EXPECT rather than ASSERT, so one wrong case does not hide the rest.
        EXPECT_FALSE(read.position) << c.name;
        EXPECT_EQ(read.refusal, c.refusal) << c.name;
    }
}

// ReadCoordinateText reads one coordinate of the asked kind into signed degrees, or refuses with
// an example of that kind alone.
TEST(PositionReading, OneCoordinateOfItsOwnKind)
{
    // A trailing S turns 35.45 negative, just as it does in a whole position.
    EXPECT_NEAR(*ReadCoordinateText("35°27.0′ S", Coordinate::Latitude).degrees, -35.45, kTolerance);
    // A leading minus and a decimal comma together give −139.65.
    EXPECT_NEAR(*ReadCoordinateText("-139,65", Coordinate::Longitude).degrees, -139.65, kTolerance);
    // The letter may come first, and the degrees and minutes may be bare numbers: 139 + 39/60 =
    // 139.65 east.
    EXPECT_NEAR(*ReadCoordinateText("В 139 39", Coordinate::Longitude).degrees, 139.65, kTolerance);
    // Without a letter, two whole numbers are still degrees and minutes: 35 + 27/60 = 35.45.
    EXPECT_NEAR(*ReadCoordinateText("35 27", Coordinate::Latitude).degrees, 35.45, kTolerance);
    // E marks a longitude, so when a latitude is asked the text is refused with a latitude-only
    // example.
    EXPECT_EQ(ReadCoordinateText("139 E", Coordinate::Latitude).refusal, "«139 E» — не широта (например, 35°27.0′ N)");
    // With no letter, the number is taken as the asked kind and checked against its bound, 90 for
    // a latitude.
    EXPECT_EQ(ReadCoordinateText("91", Coordinate::Latitude).refusal, "«91» — широта больше 90°");
    EXPECT_EQ(ReadCoordinateText("35 N", Coordinate::Longitude).refusal,
              "«35 N» — не долгота (например, 139°39.0′ E)");
    // A whole position is not one coordinate, even when its first half is a latitude.
    EXPECT_EQ(ReadCoordinateText("35 N 139 E", Coordinate::Latitude).refusal,
              "«35 N 139 E» — не широта (например, 35°27.0′ N)");
}

// The NAVTEX, NMEA and Russian forms from the whole-position table, read one coordinate at a time.
TEST(PositionReading, OneCoordinateInTheNoticesForms)
{
    EXPECT_NEAR(*ReadCoordinateText("48-40.0N", Coordinate::Latitude).degrees, kOffUshantLatitude, kTolerance);
    EXPECT_NEAR(*ReadCoordinateText("005-40.0W", Coordinate::Longitude).degrees, kOffUshantLongitude, kTolerance);
    EXPECT_NEAR(*ReadCoordinateText("4840.0N", Coordinate::Latitude).degrees, kOffUshantLatitude, kTolerance);
    EXPECT_NEAR(*ReadCoordinateText("00540.0W", Coordinate::Longitude).degrees, kOffUshantLongitude, kTolerance);
    EXPECT_NEAR(*ReadCoordinateText("48°40,0′ с.ш.", Coordinate::Latitude).degrees, kOffUshantLatitude, kTolerance);
    // A spaced abbreviation may lead, with bare degrees and minutes after it: 5 + 40/60 west.
    EXPECT_NEAR(*ReadCoordinateText("з. д. 5 40", Coordinate::Longitude).degrees, kOffUshantLongitude, kTolerance);
    // Signed decimal degrees are accepted for a lone coordinate too.
    EXPECT_NEAR(*ReadCoordinateText("-48.5", Coordinate::Latitude).degrees, -48.5, kTolerance);
    EXPECT_EQ(ReadCoordinateText("5°40,0′ з.д.", Coordinate::Latitude).refusal,
              "«5°40,0′ з.д.» — не широта (например, 35°27.0′ N)");
    EXPECT_EQ(ReadCoordinateText("48-40.0", Coordinate::Latitude).refusal,
              "«48-40.0» — дефис между градусами и минутами пишут только с буквой полушария (например, 48-40.0N)");
    // Alone and without a letter, run-together digits are not split: 4840 is 4840 degrees, over
    // 90, and 4840.0 is refused the same way.
    EXPECT_EQ(ReadCoordinateText("4840", Coordinate::Latitude).refusal, "«4840» — широта больше 90°");
    EXPECT_EQ(ReadCoordinateText("4840.0", Coordinate::Latitude).refusal, "«4840.0» — широта больше 90°");
    // 18100.0E splits as 181°00.0′, which is past 180.
    EXPECT_EQ(ReadCoordinateText("18100.0E", Coordinate::Longitude).refusal, "«18100.0E» — долгота больше 180°");
    // 4860.0N splits as 48°60.0′ and is refused for its 60 minutes.
    EXPECT_EQ(ReadCoordinateText("4860.0N", Coordinate::Latitude).refusal,
              "«4860.0N» — минуты и секунды должны быть меньше 60");
}

// ReadPositionLines reads one position per line and gives either all of them or none, with a
// refusal naming the line.
TEST(PositionReading, LinesAllOrNone)
{
    // The \r\n ending and the empty line after the first position are skipped, so the three
    // positions land at indexes 0 to 2; index 1 is 42 + 30/60 = 42.5 N, 50 W.
    const PositionLinesReading read = ReadPositionLines("49°50′ N 6°00′ W\r\n\n42°30′ N 50°00′ W\n40.5, -73.8333\n");
    ASSERT_TRUE(read.refusal.empty()) << read.refusal;
    ASSERT_EQ(read.positions.size(), 3u);
    EXPECT_NEAR(read.positions[1].latitude, 42.5, kTolerance);
    EXPECT_NEAR(read.positions[1].longitude, -50.0, kTolerance);
    EXPECT_NEAR(read.positions[2].longitude, -73.8333, kTolerance);

    // The second line cannot be read, so the readable first and third lines give nothing; the
    // refusal is that line's own refusal, prefixed with its number counted from 1.
    const PositionLinesReading refused = ReadPositionLines("49°50′ N 6°00′ W\nsouth of the Banks\n40.5, -73.8333");
    EXPECT_TRUE(refused.positions.empty());
    EXPECT_EQ(refused.refusal,
              "Строка 2: «south of the Banks» — не широта и долгота (например, 35°27.0′ N 139°39.0′ E)");
    // Only blanks and line ends give no positions and no refusal, unlike the empty text, which
    // ReadPositionText refuses.
    EXPECT_TRUE(ReadPositionLines(" \n\n").positions.empty());
    EXPECT_TRUE(ReadPositionLines(" \n\n").refusal.empty());
}

}  // namespace
}  // namespace kavinor
