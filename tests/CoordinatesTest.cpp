// Coordinates, the wrap of longitudes and the differences.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "calculation/Coordinates.h"
#include "platform/Exceptions.h"
#include "texts/AngleTexts.h"

namespace kavinor {
namespace {

TEST(NormalizeLongitude, TakesOneTurnAtMost)
{
    const struct {
        double in, out;
    } cases[] = {{180, 180}, {-180, -180}, {180.5, -179.5}, {-180.5, 179.5}, {540, 180}, {600, 240},
                 {-600, -240}, {0, 0}, {359.75, -0.25}};
    for (const auto& c : cases) EXPECT_EQ(NormalizeLongitude(c.in), c.out) << c.in;
    EXPECT_TRUE(std::signbit(NormalizeLongitude(-0.0)));
    EXPECT_EQ(NormalizeLongitude(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    // Infinity passes through unchanged, but NaN raises EInvalidOp.
    EXPECT_THROW(NormalizeLongitude(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

TEST(Coordinates, DegreesMinutesAndHemisphere)
{
    // Minutes are added to the signed degrees: −42 + 30/60 = −41.5, and 178 + 12/60 = 178.2.
    // Hemisphere 0 keeps the value, while 1 negates it.
    EXPECT_EQ(WithHemisphere(DegreesAndMinutes(-42, 30), 0), -41.5);
    EXPECT_EQ(WithHemisphere(DegreesAndMinutes(-42, 30), 1), 41.5);
    EXPECT_EQ(WithHemisphere(DegreesAndMinutes(42.5, 30), 0), 43);
    EXPECT_EQ(WithHemisphere(DegreesAndMinutes(178, 12), 0), 178.2);
    EXPECT_EQ(WithHemisphere(DegreesAndMinutes(123, 54), 1), -123.9);
    // No selection at all still means south or west.
    EXPECT_EQ(WithHemisphere(DegreesAndMinutes(27, 0), -1), -27);
    // Minutes are not limited to 60: 10 + 90/60 = 11.5.
    EXPECT_EQ(DegreesAndMinutes(10, 90), 11.5);
    EXPECT_THROW(DegreesAndMinutes(1.79e308, 1e308), EOverflow);
}

TEST(Coordinates, Differences)
{
    const struct {
        const char* name;
        double Ln, Lk;
        const char *DL, *Lsr;
    } cases[] = {
        {"default passage", 178.2, -123.9, "57.900000", "-152.850000"},
        {"across 180 eastward", 170, -170, "20.000000", "180.000000"},
        {"across 180 westward", -170, 170, "-20.000000", "-180.000000"},
        {"typed beyond 180", 200, 10, "170.000000", "-75.000000"},
        {"same meridian", 20, 20, "0.000000", "20.000000"},
        {"a turn apart", -180, 180, "0.000000", "-180.000000"},
        {"half a turn keeps its sign", 0, -180, "-180.000000", "-90.000000"},
    };
    for (const auto& c : cases) {
        const double DL = DifferenceOfLongitude(c.Ln, c.Lk);
        EXPECT_EQ(ValueText(DL), c.DL) << c.name;
        // Worked default case: DL = −123.9 − 178.2 = −302.1, plus 360 gives 57.9. The mean is then
        // 178.2 + 57.9/2 = 207.15, which normalizes to −152.85.
        EXPECT_EQ(ValueText(MeanLongitude(c.Ln, DL)), c.Lsr) << c.name;
    }
    EXPECT_EQ(DifferenceOfLatitude(42, -27), -69);
    // The difference of about 3.4e308 exceeds the largest double and raises EOverflow.
    EXPECT_THROW(DifferenceOfLongitude(-1.7e308, 1.7e308), EOverflow);
}

}  // namespace
}  // namespace kavinor
