// The mathematics functions at their bad arguments: report, result and sign.

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/MathFunctions.h"

namespace kavinor {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// 2^53, past which every double is an even integer; the table expects Sin to refuse ±2^53 with a
// positive NaN and no notice, yet give a finite value at 2^53 − 1.
constexpr double kTwoTo53 = 9007199254740992.0;

// How a case's result is judged in the switch below; the two NaN kinds also look at the NaN's sign
// bit, and SameAsArgument at the sign of zero.
enum class Expect { PositiveNaN, NegativeNaN, PlusInf, MinusInf, SameAsArgument, Finite };

// One row of the bad-argument table: the function, its argument, the one notice it must raise and
// the kind of result it must give.
struct BadArgumentCase {
    const char* name;
    Extended (*function)(double);
    double argument;
    const char* report;  // nullptr: no report
    Expect result;
};

TEST(MathFunctions, BadArgumentsReportAndReturnAsTheCalculatorAlwaysHas)
{
    // -kNaN is a quiet NaN with its sign bit set, so these rows tell apart the functions that pass
    // a NaN's sign on (Atan, Log, Floor) from those that give a positive NaN whatever came in
    // (Tan, Acos).
    const BadArgumentCase cases[] = {
        {"sin 2^53", Sin, kTwoTo53, nullptr, Expect::PositiveNaN},
        {"sin -2^53", Sin, -kTwoTo53, nullptr, Expect::PositiveNaN},
        {"cos inf", Cos, kInf, nullptr, Expect::PositiveNaN},
        {"tan NaN with sign", Tan, -kNaN, nullptr, Expect::PositiveNaN},
        {"sin just below 2^53", Sin, kTwoTo53 - 1.0, nullptr, Expect::Finite},
        {"tan next to 90 degrees", Tan, 1.5707963267948966, nullptr, Expect::Finite},
        {"atan NaN with sign", Atan, -kNaN, nullptr, Expect::NegativeNaN},
        {"acos above 1", Acos, 1.0000000000000002, "acos: DOMAIN error", Expect::PositiveNaN},
        {"acos minus inf", Acos, -kInf, "acos: DOMAIN error", Expect::PositiveNaN},
        {"acos NaN", Acos, -kNaN, "acos: DOMAIN error", Expect::PositiveNaN},
        {"log zero", Log, 0.0, "log: SING error", Expect::MinusInf},
        {"log negative zero", Log, -0.0, "log: SING error", Expect::MinusInf},
        {"log negative", Log, -1.0, "log: DOMAIN error", Expect::NegativeNaN},
        {"log minus inf", Log, -kInf, "log: DOMAIN error", Expect::NegativeNaN},
        {"log NaN with sign", Log, -kNaN, "log: DOMAIN error", Expect::NegativeNaN},
        {"log plus inf", Log, kInf, "log: OVERFLOW error", Expect::PlusInf},
        {"sqrt negative", Sqrt, -1e-300, "sqrt: DOMAIN error", Expect::PositiveNaN},
        {"sqrt negative zero", Sqrt, -0.0, nullptr, Expect::SameAsArgument},
        {"floor 2^53", Floor, kTwoTo53 + 2.0, nullptr, Expect::SameAsArgument},
        {"floor inf", Floor, -kInf, nullptr, Expect::SameAsArgument},
        {"floor NaN", Floor, -kNaN, nullptr, Expect::NegativeNaN},
    };
    for (const auto& c : cases) {
        std::vector<std::string> reports;
        // A fresh sink per case collects every notice raised while it lives, so no case sees
        // another's reports.
        ScopedNoticeSink sink([&](const std::string& notice) { reports.push_back(notice); });
        const long double r = c.function(c.argument).Value();
        // Comparing whole vectors also fails if the notice is raised twice or next to another.
        if (c.report)
            EXPECT_EQ(reports, std::vector<std::string>{c.report}) << c.name;
        else
            EXPECT_TRUE(reports.empty()) << c.name;
        switch (c.result) {
        case Expect::PositiveNaN: EXPECT_TRUE(std::isnan(r) && !std::signbit(r)) << c.name; break;
        case Expect::NegativeNaN: EXPECT_TRUE(std::isnan(r) && std::signbit(r)) << c.name; break;
        case Expect::PlusInf: EXPECT_TRUE(std::isinf(r) && r > 0) << c.name; break;
        case Expect::MinusInf: EXPECT_TRUE(std::isinf(r) && r < 0) << c.name; break;
        case Expect::SameAsArgument:
            // == alone holds for 0.0 against -0.0, so the sign bits are compared too; a NaN can
            // never pass here, which is why the floor NaN row expects NegativeNaN.
            EXPECT_TRUE(static_cast<double>(r) == c.argument && std::signbit(r) == std::signbit(c.argument)) << c.name;
            break;
        case Expect::Finite: EXPECT_TRUE(std::isfinite(r)) << c.name; break;
        }
    }
}

// A NaN with its sign clear gets no notice: Log throws EInvalidOp, where the negative NaN in the
// table gets a DOMAIN notice and a negative NaN back.
TEST(MathFunctions, LogOfAPositiveNaNIsTheInvalidOperationFault)
{
    std::vector<std::string> reports;
    ScopedNoticeSink sink([&](const std::string& notice) { reports.push_back(notice); });
    EXPECT_THROW(Log(kNaN), EInvalidOp);
    EXPECT_TRUE(reports.empty());
}

struct ReferenceCase {
    const char* name;
    Extended (*function)(double);
    double argument;
    long double reference;
};

TEST(MathFunctions, OrdinaryArgumentsGiveExtendedResults)
{
    // The true values for the exact double arguments, worked out to 30 digits with mpmath. A result
    // worked in double precision lies hundreds of extended units in the last place away.
    const ReferenceCase cases[] = {
        {"sin 0.5", Sin, 0.5, 0.479425538604203000273287935216L},
        {"cos 0.5", Cos, 0.5, 0.877582561890372716116281582604L},
        {"tan 0.7", Tan, 0.7, 0.842288380463079372213317642606L},
        {"atan 0.5", Atan, 0.5, 0.463647609000806116214256231461L},
        {"acos -1", Acos, -1.0, 3.14159265358979323846264338328L},
        {"acos 0.3", Acos, 0.3, 1.26610367277949912289761835135L},
        {"log 2", Log, 2.0, 0.693147180559945309417232121458L},
        {"0.9 to the half eccentricity", [](double base) { return Pow(base, 0.0409065); }, 0.9,
         0.995699344485443671149410682402L},
        {"sqrt 2", Sqrt, 2.0, 1.41421356237309504880168872421L},
    };
    for (const auto& c : cases) {
        // The gap to the next long double above the reference; 4.0L lies above every reference
        // here, so nextafter steps upward and the gap is positive.
        const long double unitInTheLastPlace = std::nextafter(c.reference, 4.0L) - c.reference;
        EXPECT_LE(std::fabs(c.function(c.argument).Value() - c.reference), unitInTheLastPlace) << c.name;
    }
    // Exact results are compared for equality rather than within a unit.
    EXPECT_EQ(Acos(1.0).Value(), 0.0L);
    EXPECT_EQ(Floor(-2.5).Value(), -3.0L);
    EXPECT_EQ(Fabs(-2.5).Value(), 2.5L);
}

TEST(MathFunctions, SinksNestAndRestore)
{
    std::vector<std::string> outer, inner;
    ScopedNoticeSink outerSink([&](const std::string& n) { outer.push_back(n); });
    {
        ScopedNoticeSink innerSink([&](const std::string& n) { inner.push_back(n); });
        // Raised while the inner sink lives, this notice must reach only the inner one; the Sqrt
        // after its scope must reach the outer one again.
        Log(0.0);
    }
    Sqrt(-1.0);
    EXPECT_EQ(inner, std::vector<std::string>{"log: SING error"});
    EXPECT_EQ(outer, std::vector<std::string>{"sqrt: DOMAIN error"});
}

// Shared or not, a sine is the C library's sinl to the last bit, and a cosine its cosl: for
// angles met once, met again, pushed out by newer ones and met once more.
TEST(MathFunctions, SharedSinesAndCosinesAreTheFiguresOfSinAndCos)
{
    // Both signs of zero, a subnormal, a large negative value and 2^53 − 1 are among them, so the
    // byte comparison checks signs and the far ends of the range too.
    const double angles[] = {0.0,    -0.0,  1.0105456,   -1.2042771, 5.6297,    0.7853981633974483,
                             1e-310, -1e15, kTwoTo53 - 1, 3.14159,   -2.356194, 0.2617993877991494};
    // Bit for bit over the first ten bytes of each value; anything stored after them is not
    // compared.
    const auto same = [](Extended a, long double b) { return std::memcmp(&a, &b, 10) == 0; };
    ScopedSharedSinesAndCosines shared;
    // Three passes over the same twelve angles meet each angle once and then twice more, with the
    // others in between.
    for (int pass = 0; pass < 3; ++pass)
        for (const double x : angles) {
            EXPECT_TRUE(same(Sin(x), sinl(x))) << x << " pass " << pass;
            EXPECT_TRUE(same(Cos(x), cosl(x))) << x << " pass " << pass;
        }
    // Sharing leaves the refusal at 2^53 as it was: a positive NaN.
    EXPECT_TRUE(std::isnan(Sin(kTwoTo53).Value()) && !std::signbit(Sin(kTwoTo53).Value()));
}

}  // namespace
}  // namespace kavinor
