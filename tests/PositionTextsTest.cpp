// Positions in the route page's lines, its legs table and the printed plan: minutes that carry
// into the degree and no hemisphere on the equator, the prime meridian or the date line.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "texts/PositionTexts.h"

namespace kavinor {
namespace {

// Both functions round to hundredths of a minute before splitting off the degree. 44.99997 is
// 44°59.9982′, which rounds to 60.00 and carries to 45°00.00′. 44.99991 is 44°59.9946′ and stays
// 44°59.99′. A value that rounds to zero, such as −0.00004 (−0.0024′), takes no letter, and
// neither does one that rounds to 180. −0.0002 is 0.012′ and keeps its S.
TEST(PositionTexts, MinutesCarryAndZeroOr180TakeNoLetter)
{
    struct Case {
        const char* name;
        double degrees;
        const char* latitude;
        const char* longitude;
    };
    const Case cases[] = {
        {"carries into the degree", 44.99997, "45°00.00′ N", "45°00.00′ E"},
        {"carries south", -44.99997, "45°00.00′ S", "45°00.00′ W"},
        {"just short of the carry", 44.99991, "44°59.99′ N", "44°59.99′ E"},
        {"zero", 0.0, "0°00.00′", "0°00.00′"},
        {"negative zero", -0.0, "0°00.00′", "0°00.00′"},
        {"rounds to zero from the south", -0.00004, "0°00.00′", "0°00.00′"},
        {"a hundredth of a minute south", -0.0002, "0°00.01′ S", "0°00.01′ W"},
        {"date line", 180.0, "180°00.00′", "180°00.00′"},
        {"date line from the west", -180.0, "180°00.00′", "180°00.00′"},
        {"rounds to the date line", -179.99999, "180°00.00′", "180°00.00′"},
        {"Yokohama", 35.45, "35°27.00′ N", "35°27.00′ E"},
        {"San Francisco", -122.41666666666667, "122°25.00′ S", "122°25.00′ W"},
        {"pole", 90.0, "90°00.00′ N", "90°00.00′ E"},
    };
    // The same number goes to both functions, so the rows test the formatting, not which values
    // are valid latitudes.
    for (const Case& c : cases) {
        EXPECT_EQ(LatitudeText(c.degrees), c.latitude) << c.name;
        EXPECT_EQ(LongitudeText(c.degrees), c.longitude) << c.name;
    }
}

// The last argument is the count of minute decimals, two when it is left out.
TEST(PositionTexts, PositionWithTheAskedMinuteDecimals)
{
    EXPECT_EQ(PositionText(44.99997, 139.65), "45°00.00′ N 139°39.00′ E");
    EXPECT_EQ(PositionText(35.45, 139.65, 1), "35°27.0′ N 139°39.0′ E");
    EXPECT_EQ(PositionText(-33.999, -0.0, 1), "33°59.9′ S 0°00.0′");
    // At whole minutes, −33.9999 is 33°59.994′, which rounds up and carries to 34°00′; 18.41 gives
    // 24.6′, shown as 25′.
    EXPECT_EQ(PositionText(-33.9999, 18.41, 0), "34°00′ S 18°25′ E");
    EXPECT_EQ(PositionText(0.0, -180.0, 3), "0°00.000′ 180°00.000′");
    // A NaN or an infinity is written as a dash, with no number.
    EXPECT_EQ(LatitudeText(std::numeric_limits<double>::quiet_NaN()), "—");
    EXPECT_EQ(LongitudeText(-std::numeric_limits<double>::infinity()), "—");
}

}  // namespace
}  // namespace kavinor
