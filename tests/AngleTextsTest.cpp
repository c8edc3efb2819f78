// The value text and the degree-minute texts.

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "texts/AngleTexts.h"

namespace kavinor {
namespace {

// One row of the table: a value, the text ValueText gives it, and the texts DegMinTextNS and
// DegMinTextEW give it, with the degrees padded to three places.
struct TextRow {
    const char* name;
    double value;
    const char* valueText;
    const char* ns;
    const char* ew;
};

// Zero, negative zero and every negative value take S or W; positive values take N or E. In the
// row that keeps its degrees, 0.99999 degrees are 59.9994 minutes, written as 60.00 while the
// degrees stay at 42.
const TextRow kRows[] = {
    {"57.9", 57.9, "57.900000", " 57 гр. 54.00 мин. N", " 57 гр. 54.00 мин. E"},
    {"-69", -69.0, "-69.000000", " 69 гр. 0.00 мин. S", " 69 гр. 0.00 мин. W"},
    {"-152.85", -152.85, "-152.850000", "152 гр. 51.00 мин. S", "152 гр. 51.00 мин. W"},
    {"178.2", 178.2, "178.200000", "178 гр. 12.00 мин. N", "178 гр. 12.00 мин. E"},
    {"zero", 0.0, "0.000000", "  0 гр. 0.00 мин. S", "  0 гр. 0.00 мин. W"},
    {"negative zero", -0.0, "-0.000000", "  0 гр. 0.00 мин. S", "  0 гр. 0.00 мин. W"},
    {"5.5", 5.5, "5.500000", "  5 гр. 30.00 мин. N", "  5 гр. 30.00 мин. E"},
    {"-0.25", -0.25, "-0.250000", "  0 гр. 15.00 мин. S", "  0 гр. 15.00 мин. W"},
    {"minutes do not carry", 42.99999, "42.999990", " 42 гр. 60.00 мин. N", " 42 гр. 60.00 мин. E"},
    {"beyond 180", 190.5, "190.500000", "190 гр. 30.00 мин. N", "190 гр. 30.00 мин. E"},
    {"four digits", 1000.0, "1000.000000", "1000 гр. 0.00 мин. N", "1000 гр. 0.00 мин. E"},
    {"tiny negative", -0.0000001, "-0.000000", "  0 гр. 0.00 мин. S", "  0 гр. 0.00 мин. W"},
    {"exact tie to even, down", 0.0078125, "0.007812", "  0 гр. 0.47 мин. N", "  0 гр. 0.47 мин. E"},
    {"exact tie to even, up", -0.0234375, "-0.023438", "  0 гр. 1.41 мин. S", "  0 гр. 1.41 мин. W"},
    {"minutes tie to even", 10.0 + 0.625 / 60.0, "10.010417", " 10 гр. 0.62 мин. N", " 10 гр. 0.62 мин. E"},
};

TEST(AngleTexts, TableOfValues)
{
    // Streaming the row's name marks which row failed.
    for (const auto& row : kRows) {
        EXPECT_EQ(ValueText(row.value), row.valueText) << row.name;
        EXPECT_EQ(DegMinTextNS(row.value), row.ns) << row.name;
        EXPECT_EQ(DegMinTextEW(row.value), row.ew) << row.name;
    }
}

// The C library's printf writes "%3.6f" exactly: the reference for values of every size, from
// denormals to 2^63 and beyond, where the text has to change its way of working.
TEST(AngleTexts, ValueTextIsPrintfOfSixDecimals)
{
    // A fixed seed gives the same values on every run.
    std::mt19937_64 random(2026);
    // Values at and next to 2^63 and 2^64, and values that sit halfway at the sixth decimal.
    std::vector<double> values = {0x1p63, std::nextafter(0x1p63, 0.0), 0x1p64, 18446744073709.551615,
                                  18446744073709.552, 9.9999995, 0.0000005, 0.0000015, 999999.9999995};
    for (int k = 0; k < 30000; ++k) {
        // Magnitudes from 2^-30 to 2^70 with random digits, and some random bit patterns.
        const double magnitude = std::ldexp(1.0 + static_cast<double>(random() >> 11) * 0x1p-53,
                                            static_cast<int>(random() % 101) - 30);
        values.push_back(random() % 2 ? magnitude : -magnitude);
        // Exact ties: an odd number of 2^-7 steps, below and above the sixth decimal.
        values.push_back(static_cast<double>(random() % 100000) * 0.0078125);
    }
    for (const double value : values) {
        // 400 bytes hold the widest "%3.6f" of any double: a sign, 309 integer digits, the point
        // and six decimals.
        char expected[400];
        std::snprintf(expected, sizeof expected, "%3.6f", value);
        EXPECT_EQ(ValueText(value), expected) << value;
    }
}

TEST(AngleTexts, NonFiniteValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ValueText(inf), "+INF");
    EXPECT_EQ(ValueText(-inf), "-INF");
    EXPECT_EQ(ValueText(nan), "+NAN");
    // Negating a NaN flips its sign bit, and the text shows that sign.
    EXPECT_EQ(ValueText(-nan), "-NAN");
    // The degree-minute texts throw EInvalidOp on every non-finite value.
    for (double value : {inf, -inf, nan, -nan}) {
        EXPECT_THROW(DegMinTextNS(value), EInvalidOp);
        EXPECT_THROW(DegMinTextEW(value), EInvalidOp);
    }
}

TEST(AngleTexts, LargestDoubleIsWrittenInFull)
{
    const std::string text = ValueText(-std::numeric_limits<double>::max());
    EXPECT_EQ(text.substr(0, 8), "-1797693");
    // The largest double has 309 integer digits, plus the sign and ".000000".
    EXPECT_EQ(text.size(), 1 + 309 + 7u);
}

TEST(AngleTexts, RowNumbers)
{
    EXPECT_EQ(RowNumberText(1), "1");
    EXPECT_EQ(RowNumberText(10), "10");
    EXPECT_EQ(RowNumberText(100000), "100000");
}

TEST(AngleTexts, FullStopUnderACommaLocale)
{
    // The name is copied into a string, since the pointer setlocale returns may be overwritten by
    // the next call.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    // A ru_RU locale writes numbers with a comma as the decimal separator.
    ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr) << "the test locale was not built";
    const std::locale previousCpp = std::locale::global(std::locale("ru_RU.UTF-8"));
    const std::string value = ValueText(-152.85);
    const std::string ns = DegMinTextNS(5.5);
    // Both locales are put back before the checks, so the tests after this one run under the
    // locales they had before.
    std::locale::global(previousCpp);
    std::setlocale(LC_ALL, previousC.c_str());
    EXPECT_EQ(value, "-152.850000");
    EXPECT_EQ(ns, "  5 гр. 30.00 мин. N");
}

}  // namespace
}  // namespace kavinor
