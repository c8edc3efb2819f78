// The great-circle values, checked through the texts the navigator reads.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "calculation/Coordinates.h"
#include "calculation/GreatCircle.h"
#include "platform/Exceptions.h"
#include "texts/AngleTexts.h"

namespace kavinor {
namespace {

struct Solution {
    double X, L0, K0, Kort, Sort;
};

Solution Solve(double Fn, double Ln, double Fk, double Lk)
{
    const double DL = DifferenceOfLongitude(Ln, Lk);
    const double Lsr = MeanLongitude(Ln, DL);
    Solution s{};
    s.X = AuxiliaryParameter(Fn, Fk, DL);
    s.L0 = NodeLongitude(Lsr, s.X);
    s.K0 = NodeCourse(Fn, Ln, s.L0);
    s.Kort = InitialGreatCircleCourse(Fn, Fk, DL);
    s.Sort = GreatCircleDistance(Fn, Fk, DL);
    return s;
}

struct PassageRow {
    const char* name;
    double Fn, Ln, Fk, Lk;
    const char *X, *L0, *K0, *Kort, *Sort;  // nullptr: not checked here
};

TEST(GreatCircle, TableOfPassages)
{
    const PassageRow rows[] = {
        {"default passage", 42, 178.2, -27, -123.9, "-0.153356", "-144.131247", "-34.164363", "130.916467", "5234.632111"},
        {"north-east", 10, 20, 15, 30, nullptr, nullptr, nullptr, "61.861789", "657.909101"},
        {"south-east", 10, 20, -5, 30, nullptr, nullptr, nullptr, "145.971665", "1080.391490"},
        {"north-west", 10, 20, 15, 10, nullptr, nullptr, nullptr, "298.138211", "657.909101"},
        {"south-west", 10, 20, -5, 10, nullptr, nullptr, nullptr, "214.028335", "1080.391490"},
        {"due north", 10, 20, 15, 20, "0.000000", "20.000000", "0.000000", "0.000000", "299.999991"},
        {"due south", 10, 20, 5, 20, "-0.000000", nullptr, nullptr, "180.000000", "299.999991"},
        {"due north onto 0 W", 10, 0, 20, -0.0, nullptr, nullptr, nullptr, "0.000000", "599.999982"},
        {"equal and opposite latitudes", 10, 20, -10, 40, "-0.000000", "30.000000", "-44.561451", "134.561451", "1692.725261"},
        {"start at the pole", 90, 0, 10, 20, nullptr, nullptr, nullptr, "160.000000", "4799.999866"},
    };
    for (const auto& r : rows) {
        const Solution s = Solve(r.Fn, r.Ln, r.Fk, r.Lk);
        if (r.X) EXPECT_EQ(ValueText(s.X), r.X) << r.name;
        if (r.L0) EXPECT_EQ(ValueText(s.L0), r.L0) << r.name;
        if (r.K0) EXPECT_EQ(ValueText(s.K0), r.K0) << r.name;
        EXPECT_EQ(ValueText(s.Kort), r.Kort) << r.name;
        EXPECT_EQ(ValueText(s.Sort), r.Sort) << r.name;
    }
    // With the equal and opposite latitudes the node lies at the mean longitude.
    EXPECT_EQ(Solve(10, 20, -10, 40).L0, 30.0);
}

TEST(GreatCircle, NoDescriptionForEqualLatitudesOrAStartOnTheEquator)
{
    EXPECT_THROW(AuxiliaryParameter(30, 30, 10), EZeroDivide);
    EXPECT_THROW(AuxiliaryParameter(30, 30, 0), EInvalidOp);
    EXPECT_THROW(AuxiliaryParameter(0, 0, 10), EInvalidOp);
    EXPECT_THROW(NodeCourse(0, 20, 5), EZeroDivide);
    EXPECT_THROW(NodeCourse(0, 20, 20), EInvalidOp);
    // A passage along a meridian has a node course of zero: its points divide by it.
    EXPECT_THROW(GreatCircleLatitudes(20, 0).At(20), EInvalidOp);
    EXPECT_THROW(GreatCircleLatitudes(20, 0).At(25), EZeroDivide);
}

TEST(GreatCircle, InitialCourseFaultsAtTheDivisionAndAtTheQuadrantsTest)
{
    // Along the equator the divisor is zero: the division faults before the quadrant is sought.
    EXPECT_THROW(InitialGreatCircleCourse(0, 0, 10), EZeroDivide);
    // A NaN reaches the test of the divisor and faults there.
    EXPECT_THROW(InitialGreatCircleCourse(10, std::nan(""), 20), EInvalidOp);
}

TEST(GreatCircle, LatitudesAlongTheCircle)
{
    const double L0 = NodeLongitude(-152.85, AuxiliaryParameter(42, -27, 57.9));
    const double K0 = NodeCourse(42, 178.2, L0);
    const GreatCircleLatitudes circle(L0, K0);
    EXPECT_EQ(ValueText(circle.At(-162.5)), "24.906522");
    EXPECT_EQ(ValueText(circle.At(-143.2)), "-1.371801");
}

}  // namespace
}  // namespace kavinor
