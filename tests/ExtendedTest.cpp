// The fault rules of extended arithmetic: which operations end the command, which stay silent.

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "platform/Extended.h"

namespace kavinor {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();

enum class Outcome { Silent, Invalid, ZeroDivide, Overflow };

// Each of the three fault types maps to its outcome; any other exception propagates and fails the
// test.
Outcome OutcomeOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const EInvalidOp&) {
        return Outcome::Invalid;
    } catch (const EZeroDivide&) {
        return Outcome::ZeroDivide;
    } catch (const EOverflow&) {
        return Outcome::Overflow;
    }
    return Outcome::Silent;
}

struct FaultCase {
    const char* name;
    std::function<void()> operation;
    Outcome expected;
};

TEST(ExtendedArithmetic, FaultsArisePreciselyWhereTheRulesSay)
{
    // The largest long double, so doubling it exceeds even the extended range.
    const Extended huge = Extended::FromLongDouble(std::numeric_limits<long double>::max());
    // Invalid arises from 0/0, ∞/∞, ∞−∞, 0·∞ and ordered comparisons involving NaN; ZeroDivide
    // from a finite nonzero value over ±0. A NaN operand, ∞/0 and ∞+∞ stay silent. Rounding
    // DBL_MAX·2 overflows only at RoundToDouble, since the product still fits in extended.
    const FaultCase cases[] = {
        {"zero over zero", [] { (void)(Extended(0.0) / 0.0); }, Outcome::Invalid},
        {"negative zero over zero", [] { (void)(Extended(-0.0) / 0.0); }, Outcome::Invalid},
        {"inf over inf", [] { (void)(Extended(kInf) / -kInf); }, Outcome::Invalid},
        {"inf minus inf", [] { (void)(Extended(kInf) - kInf); }, Outcome::Invalid},
        {"inf plus minus inf", [] { (void)(Extended(kInf) + -kInf); }, Outcome::Invalid},
        {"zero times inf", [] { (void)(Extended(0.0) * kInf); }, Outcome::Invalid},
        {"finite over zero", [] { (void)(Extended(1.0) / 0.0); }, Outcome::ZeroDivide},
        {"finite over negative zero", [] { (void)(Extended(-3.0) / -0.0); }, Outcome::ZeroDivide},
        {"extended range exceeded", [huge] { (void)(huge * 2.0); }, Outcome::Overflow},
        {"double range exceeded on rounding", [] { (void)RoundToDouble(Extended(kMax) * 2.0); }, Outcome::Overflow},
        {"NaN compared", [] { (void)(Extended(kNaN) > 0.0); }, Outcome::Invalid},
        {"compared with NaN", [] { (void)(Extended(1.0) <= kNaN); }, Outcome::Invalid},
        {"NaN operand propagates", [] { (void)(Extended(kNaN) / 0.0); }, Outcome::Silent},
        {"NaN times inf", [] { (void)(Extended(kNaN) * kInf); }, Outcome::Silent},
        {"inf over zero", [] { (void)(Extended(kInf) / 0.0); }, Outcome::Silent},
        {"finite over inf", [] { (void)(Extended(1.0) / kInf); }, Outcome::Silent},
        {"inf plus inf", [] { (void)(Extended(kInf) + kInf); }, Outcome::Silent},
        {"inf rounded to double", [] { (void)RoundToDouble(Extended(kInf)); }, Outcome::Silent},
        {"underflow to denormal", [] { (void)RoundToDouble(Extended(1e-300) * 1e-20); }, Outcome::Silent},
        {"underflow to zero", [] { (void)RoundToDouble(Extended(1e-300) * 1e-300); }, Outcome::Silent},
        {"comparison of infinities", [] { (void)(Extended(kInf) > -kInf); }, Outcome::Silent},
    };
    for (const auto& c : cases) EXPECT_EQ(OutcomeOf(c.operation), c.expected) << c.name;
}

TEST(ExtendedArithmetic, KeepsTheSixtyFourBitSignificand)
{
    // 1 + 2^-60 is lost in a double but kept in extended precision until rounded.
    const Extended sum = Extended(1.0) + std::ldexp(1.0, -60);
    // Value exposes the long double, which still holds the 2^-60 that a double would drop.
    EXPECT_GT(sum.Value(), 1.0L);
    // The subtraction is exact in extended precision, leaving exactly 2^-60.
    EXPECT_EQ(RoundToDouble(sum - 1.0), std::ldexp(1.0, -60));
    EXPECT_EQ(RoundToDouble(sum), 1.0);
}

TEST(ExtendedArithmetic, RoundsToNearestEvenAndKeepsSignedZeros)
{
    // Halfway between 1 and the next double: ties go to the even significand.
    EXPECT_EQ(RoundToDouble(Extended(1.0) + std::ldexp(1.0, -53)), 1.0);
    // −0·5 keeps the negative sign, −0 + 0 gives +0 under round-to-nearest, and −0/∞ stays
    // negative.
    EXPECT_TRUE(std::signbit(RoundToDouble(Extended(-0.0) * 5.0)));
    EXPECT_FALSE(std::signbit(RoundToDouble(Extended(-0.0) + 0.0)));
    EXPECT_TRUE(std::signbit(RoundToDouble(Extended(-0.0) / kInf)));
    // −0 and 0 compare equal, so >= holds.
    EXPECT_TRUE(Extended(-0.0) >= 0.0);
}

TEST(ExtendedArithmetic, NaNOperandComesBackWithItsSign)
{
    const double negativeNaN = -kNaN;
    // The NaN operand's sign comes back, whichever side the NaN is on; negating the quiet NaN set
    // its sign bit.
    EXPECT_TRUE(std::signbit(RoundToDouble(Extended(5.0) - negativeNaN)));
    EXPECT_TRUE(std::signbit(RoundToDouble(Extended(negativeNaN) * 2.0)));
    EXPECT_FALSE(std::signbit(RoundToDouble(Extended(kNaN) - 2.0)));
}

}  // namespace
}  // namespace kavinor
