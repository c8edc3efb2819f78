// The passage on a Mercator chart: projection, continuity across 180 degrees, fit, graticule.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "batch/BatchSession.h"
#include "chart/MercatorChart.h"
#include "chart/PassageTracks.h"

namespace kavinor {
namespace {

PassageSolution DefaultSolution()
{
    BatchWindow window;
    return RunCalculateCommand(window);
}

TEST(MercatorProjection, TableOfPoints)
{
    const struct {
        const char* name;
        ChartPoint point;
        double x, y;
    } cases[] = {
        {"origin", {0, 0}, 0, 0},
        {"180 east", {0, 180}, M_PI, 0},
        {"continuous past 180", {0, 236.1}, 236.1 * M_PI / 180, 0},
        {"30 north", {30, 0}, 0, std::log(std::tan(M_PI / 3))},
        {"30 south", {-30, 0}, 0, -std::log(std::tan(M_PI / 3))},
        {"pole clipped", {90, 0}, 0, std::log(std::tan(M_PI / 4 + 85 * M_PI / 360))},
        {"beyond the pole clipped", {-95, 0}, 0, -std::log(std::tan(M_PI / 4 + 85 * M_PI / 360))},
    };
    for (const auto& c : cases) {
        const MercatorPoint p = Project(c.point);
        EXPECT_NEAR(p.x, c.x, 1e-12) << c.name;
        EXPECT_NEAR(p.y, c.y, 1e-12) << c.name;
    }
}

TEST(PassageTracks, ContinuousLongitudes)
{
    const struct {
        double longitude, reference, continuous;
    } cases[] = {{-162.5, 197.5, 197.5}, {-143.2, 216.8, 216.8}, {10, 0, 10}, {170, -175, -190}, {-180, 180, 180}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ContinuousLongitude(c.longitude, c.reference), c.continuous) << c.longitude;
}

TEST(PassageTracks, DefaultPassageStaysOnePieceAcross180)
{
    const PassageSolution solution = DefaultSolution();
    const auto track = GreatCircleTrack(solution);
    ASSERT_EQ(track.size(), 257u);
    EXPECT_DOUBLE_EQ(track.front().longitude, 178.2);
    EXPECT_NEAR(track.back().longitude, 236.1, 1e-9);
    EXPECT_NEAR(track.front().latitude, 42, 1e-4);
    EXPECT_NEAR(track.back().latitude, -27, 1e-4);
    for (std::size_t i = 1; i < track.size(); ++i) {
        EXPECT_GT(track[i].longitude, track[i - 1].longitude);
        EXPECT_LT(std::fabs(track[i].latitude - track[i - 1].latitude), 1.0);
    }

    const auto points = IntermediatePointPositions(solution);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].longitude, 197.5, 1e-9);
    EXPECT_NEAR(points[1].longitude, 216.8, 1e-9);
    EXPECT_NEAR(points[0].latitude, 24.906522, 1e-6);
    EXPECT_NEAR(points[1].latitude, -1.371801, 1e-6);

    const auto rhumb = RhumbLineTrack(solution);
    EXPECT_NEAR(rhumb.back().longitude, 236.1, 1e-9);
    EXPECT_EQ(rhumb.back().latitude, -27);
}

TEST(PassageTracks, AlongAMeridianTheGreatCircleIsTheMeridian)
{
    BatchWindow window;
    window.SetEditText(InputEdit::EdLkG, "178");
    window.SetEditText(InputEdit::EdLkM, "12");
    window.SetSelectedIndex(HemisphereList::CBoxLkEW, 0);
    window.SetEditText(InputEdit::EdNPts, "0");
    const PassageSolution solution = RunCalculateCommand(window);
    const auto track = GreatCircleTrack(solution);
    EXPECT_EQ(track.front().latitude, 42);
    EXPECT_EQ(track.back().latitude, -27);
    for (const auto& point : track) EXPECT_EQ(point.longitude, solution.Ln);
    EXPECT_TRUE(IntermediatePointPositions(solution).empty());
}

TEST(MercatorChart, FitsThePassageWithAMargin)
{
    const PassageSolution solution = DefaultSolution();
    const auto track = GreatCircleTrack(solution);
    const MercatorChart chart(track, 600, 400);
    for (const auto& point : track) {
        const PixelPoint p = chart.ToPixels(point);
        EXPECT_GE(p.x, 600 * MercatorChart::kChartMargin - 1e-9);
        EXPECT_LE(p.x, 600 * (1 - MercatorChart::kChartMargin) + 1e-9);
        EXPECT_GE(p.y, 400 * MercatorChart::kChartMargin - 1e-9);
        EXPECT_LE(p.y, 400 * (1 - MercatorChart::kChartMargin) + 1e-9);
    }
    // North is up and east to the right.
    EXPECT_LT(chart.ToPixels({42, 178.2}).y, chart.ToPixels({-27, 236.1}).y);
    EXPECT_LT(chart.ToPixels({42, 178.2}).x, chart.ToPixels({-27, 236.1}).x);
    EXPECT_LT(chart.WestLongitude(), 178.2);
    EXPECT_GT(chart.EastLongitude(), 236.1);
}

TEST(MercatorChart, GraticuleStepsAndLabels)
{
    const struct {
        double extent, step;
    } steps[] = {{0.5, 1}, {8, 1}, {9, 2}, {16, 2}, {30, 5}, {60, 10}, {100, 15}, {200, 30}, {400, 30}};
    for (const auto& s : steps) EXPECT_EQ(GraticuleStep(s.extent), s.step) << s.extent;

    const struct {
        double degrees;
        const char* label;
    } longitudes[] = {{0, "0°"}, {180, "180°"}, {190, "170°W"}, {-190, "170°E"}, {360, "0°"}, {236.1, "124°W"}, {-45, "45°W"}};
    for (const auto& l : longitudes) EXPECT_EQ(LongitudeLabel(l.degrees), l.label) << l.degrees;
    EXPECT_EQ(LatitudeLabel(-27), "27°S");
    EXPECT_EQ(LatitudeLabel(30), "30°N");
    EXPECT_EQ(LatitudeLabel(0), "0°");

    const MercatorChart chart(GreatCircleTrack(DefaultSolution()), 600, 400);
    const auto meridians = chart.Meridians();
    ASSERT_FALSE(meridians.empty());
    bool has180 = false;
    for (const auto& m : meridians) has180 = has180 || m.label == "180°";
    EXPECT_TRUE(has180);
    for (const auto& p : chart.Parallels()) EXPECT_LE(std::fabs(p.degrees), 85.0);
}

}  // namespace
}  // namespace kavinor
