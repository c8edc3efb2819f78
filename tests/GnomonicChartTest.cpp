// The gnomonic chart against GeographicLib's Gnomonic and Geodesic on a sphere, and what the
// navigator uses it for: a great circle and its points on one straight line.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/Gnomonic.hpp>
#include <gtest/gtest.h>

#include "TypedPassages.h"
#include "chart/GnomonicChart.h"
#include "chart/PassageProjection.h"

namespace kavinor {
namespace {

const GeographicLib::Geodesic& UnitSphere()
{
    static const GeographicLib::Geodesic sphere(1.0, 0.0);
    return sphere;
}

double DistanceFromLine(const PixelPoint& p, const PixelPoint& a, const PixelPoint& b)
{
    return std::fabs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
}

TEST(GnomonicChart, PlacesAsGeographicLibOnASphere)
{
    const GeographicLib::Gnomonic gnomonic(UnitSphere());
    const struct {
        const char* name;
        ChartPoint centre, point;
        bool shown;
    } cases[] = {
        {"middle latitudes", {45, 10}, {60, 40}, true},
        {"southern, across 180", {-30, 200}, {-10, 170}, true},
        {"near the pole", {89.7, 100}, {70, 10.2}, true},
        {"the pole", {89.7, 100}, {90, 0}, true},
        {"along the equator", {0, 0}, {0, 80}, true},
        {"the centre", {42, 178.2}, {42, 178.2}, true},
        {"on the horizon", {90, 0}, {0, 30}, false},
        {"beyond the horizon", {0, 0}, {0, 95}, false},
        {"beyond the pole", {60, 0}, {95, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GnomonicChart chart(c.centre, {}, 600, 400);
        const std::optional<GnomonicPoint> place = chart.Project(c.point);
        if (!c.shown) {
            EXPECT_FALSE(place);
            continue;
        }
        double x = 0, y = 0;
        gnomonic.Forward(c.centre.latitude, c.centre.longitude, c.point.latitude, c.point.longitude, x, y);
        ASSERT_TRUE(place);
        EXPECT_NEAR(place->x, x, 1e-12);
        EXPECT_NEAR(place->y, y, 1e-12);

        double latitude = 0, longitude = 0;
        gnomonic.Reverse(c.centre.latitude, c.centre.longitude, x, y, latitude, longitude);
        const ChartPoint back = chart.Unproject(*place);
        EXPECT_NEAR(back.latitude, latitude, 1e-9);
        if (std::fabs(latitude) < 90) EXPECT_NEAR(back.longitude, ContinuousLongitude(longitude, back.longitude), 1e-9);
    }
}

TEST(GnomonicChart, CentredOnTheMiddleOfTheGreatCircleAsGeographicLib)
{
    const struct {
        const char* name;
        ChartPoint start, end;
    } cases[] = {
        {"default passage", {42, 178.2}, {-27, 236.1}},
        {"high latitude passage", {70, 10.2}, {60, 189.1}},
        {"along the equator", {0, 0}, {0, 90}},
        {"along a meridian across the equator", {80, 20}, {-80, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GeographicLib::GeodesicLine line =
            UnitSphere().InverseLine(c.start.latitude, c.start.longitude, c.end.latitude, c.end.longitude);
        double lat = 0, lon = 0;
        // A point a third of the way along the shorter arc, its antipode on the longer arc, and the middle.
        line.Position(line.Distance() / 3, lat, lon);
        const ChartPoint onShorterArc{lat, lon};
        const ChartPoint onLongerArc{-lat, lon + 180};
        line.Position(line.Distance() / 2, lat, lon);

        const std::optional<ChartPoint> middle = GreatCircleMiddle(c.start, c.end, onShorterArc);
        ASSERT_TRUE(middle);
        EXPECT_NEAR(middle->latitude, lat, 1e-9);
        EXPECT_NEAR(middle->longitude, ContinuousLongitude(lon, middle->longitude), 1e-9);
        EXPECT_NEAR(middle->longitude, onShorterArc.longitude, 180);

        const std::optional<ChartPoint> opposite = GreatCircleMiddle(c.start, c.end, onLongerArc);
        ASSERT_TRUE(opposite);
        EXPECT_NEAR(opposite->latitude, -lat, 1e-9);
        EXPECT_NEAR(opposite->longitude, ContinuousLongitude(lon + 180, opposite->longitude), 1e-9);
    }
    EXPECT_FALSE(GreatCircleMiddle({10, 20}, {-10, 200}, {80, 20}));
}

// A great circle is a straight line on this chart: each passage's great circle, its points and
// its ends lie on one straight line within a pixel, inside the chart's margin; those the first
// page stops on as well, and the one over the pole.
TEST(GnomonicChart, AGreatCircleIsOneStraightLineThroughItsPoints)
{
    const struct {
        double width, height;
    } sizes[] = {{661, 172}, {1088, 467}};
    for (const TypedPassage& typed : {kDefaultPassage, kHighLatitudePassage, kSydneyToCallao, kEnglishChannel,
                                      kAlongAParallel, kFromTheEquator, kAlongTheEquator, kAlongAMeridian,
                                      kOverTheNorthPole})
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(typed.name) + " at " + std::to_string(size.width));
            const PassageRoute route = RouteOf(PassageOf(typed));
            const ProjectedPassage chart = ProjectPassage(route, ChartProjection::Gnomonic, size.width, size.height);
            ASSERT_TRUE(chart.drawn);
            EXPECT_EQ(chart.note, "");
            ASSERT_EQ(chart.greatCircle.size(), 1u);
            ASSERT_TRUE(chart.start && chart.end);
            std::vector<PixelPoint> onTheLine = chart.greatCircle.front();
            ASSERT_EQ(chart.points.size(), route.points.size());
            for (const auto& point : chart.points) {
                ASSERT_TRUE(point);
                onTheLine.push_back(*point);
            }
            const double margin = GnomonicChart::kChartMargin;
            for (const PixelPoint& p : onTheLine) {
                EXPECT_LE(DistanceFromLine(p, *chart.start, *chart.end), 1.0) << p.x << ", " << p.y;
                EXPECT_GE(p.x, size.width * margin - 1);
                EXPECT_LE(p.x, size.width * (1 - margin) + 1);
                EXPECT_GE(p.y, size.height * margin - 1);
                EXPECT_LE(p.y, size.height * (1 - margin) + 1);
            }
        }
}

PassageRoute Tracks(std::vector<ChartPoint> greatCircle, std::vector<ChartPoint> rhumbLine)
{
    PassageRoute route;
    route.greatCircle = std::move(greatCircle);
    route.rhumbLine = std::move(rhumbLine);
    return route;
}

TEST(GnomonicChart, SaysWhereItCannotShowThePassage)
{
    const struct {
        const char* name;
        PassageRoute route;
    } cases[] = {
        // Every great circle through exactly opposite ends is half the Earth.
        {"antipodal ends", Tracks({{10, 20}, {80, 20}, {-10, 200}}, {{10, 20}, {-10, 200}})},
        // Ends 100 degrees apart, with the track the long way round by 230 degrees east.
        {"the long way round", Tracks({{0, 0}, {0, -130}, {0, -260}}, {{0, 0}, {0, -260}})},
        {"start beyond the pole", Tracks({{95, 0}, {80, 10}, {70, 20}}, {{95, 0}, {70, 20}})},
        // Along the equator, the ends 80.5 degrees from the middle, where the plane stretches
        // the sphere 45 times along the radius.
        {"ends beyond 80 degrees", Tracks({{0, 0}, {0, 80.5}, {0, 161}}, {{0, 0}, {0, 161}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectedPassage chart = ProjectPassage(c.route, ChartProjection::Gnomonic, 661, 172);
        EXPECT_FALSE(chart.drawn);
        EXPECT_EQ(chart.note, kGnomonicCannotShow);
        EXPECT_TRUE(chart.greatCircle.empty() && chart.meridians.empty() && chart.points.empty());
    }
    // The Mercator chart still draws them.
    EXPECT_TRUE(ProjectPassage(cases[0].route, ChartProjection::Mercator, 661, 172).drawn);

    // 40 N 10 E to 40 05 S 169 50 W: the ends 89.9 degrees from the middle of the great circle.
    const PassageRoute nearlyAntipodal = RouteOf(PassageOf(
        {"nearly antipodal", "40", "0", 0, "10", "0", 0, "40", "5", 1, "169", "50", 1, "5"}));
    const ProjectedPassage refused = ProjectPassage(nearlyAntipodal, ChartProjection::Gnomonic, 661, 172);
    EXPECT_FALSE(refused.drawn);
    EXPECT_EQ(refused.note, kGnomonicCannotShow);
    // Within 80 degrees the chart is drawn; a waypoint beyond them refuses it as the ends do.
    PassageRoute within = Tracks({{0, 0}, {0, 79.5}, {0, 159}}, {{0, 0}, {0, 159}});
    EXPECT_TRUE(ProjectPassage(within, ChartProjection::Gnomonic, 661, 172).drawn);
    within.points = {{0, 40}, {0, 159.5 + 1.0}};
    EXPECT_FALSE(ProjectPassage(within, ChartProjection::Gnomonic, 661, 172).drawn);
}

// 60 N 0 E to 70 N 180 E: one straight line from the start through the pole, where every meridian
// meets the others, to the end.
TEST(GnomonicChart, OverThePoleTheGreatCircleIsOneStraightLineThroughThePole)
{
    const PassageRoute route = RouteOf(PassageOf(kOverTheNorthPole));
    // 76°40' N on the first meridian, the pole, 86°40' N on the second.
    ASSERT_EQ(route.points.size(), 3u);
    ASSERT_EQ(route.points[1].latitude, 90);
    const ProjectedPassage chart = ProjectPassage(route, ChartProjection::Gnomonic, 661, 172);
    ASSERT_TRUE(chart.drawn && chart.start && chart.end);
    ASSERT_EQ(chart.points.size(), 3u);
    ASSERT_TRUE(chart.points[1]);
    const PixelPoint pole = *chart.points[1];

    ASSERT_FALSE(chart.meridians.empty());
    for (const GraticuleLine& meridian : chart.meridians)
        for (const PixelPolyline& piece : meridian.pieces)
            EXPECT_LE(DistanceFromLine(pole, piece.front(), piece.back()), 1e-6) << meridian.label;

    ASSERT_EQ(chart.greatCircle.size(), 1u);
    const PixelPolyline& line = chart.greatCircle.front();
    // The pole is one of the track's points, and the track turns there onto the other meridian
    // without a bend.
    EXPECT_TRUE(std::any_of(line.begin(), line.end(), [&](const PixelPoint& p) {
        return std::hypot(p.x - pole.x, p.y - pole.y) <= 1e-9;
    }));
    for (const PixelPoint& p : line) EXPECT_LE(DistanceFromLine(p, *chart.start, *chart.end), 1e-6);
    const auto along = [&](const PixelPoint& p) {
        return (p.x - chart.start->x) * (chart.end->x - chart.start->x) +
               (p.y - chart.start->y) * (chart.end->y - chart.start->y);
    };
    EXPECT_LT(0, along(pole));
    EXPECT_LT(along(pole), along(*chart.end));
}

TEST(GnomonicChart, MeridiansStraightThroughThePoleAndParallelsAroundItWhole)
{
    const PassageRoute route = RouteOf(PassageOf(kHighLatitudePassage));
    const std::optional<GnomonicChart> chart =
        FitGnomonicChart(route.rhumbLine.front(), route.rhumbLine.back(), route.greatCircle, route.points,
                         route.rhumbLine, 661, 172);
    ASSERT_TRUE(chart);
    const std::optional<PixelPoint> pole = chart->ToPixels(ChartPoint{90, 0});
    ASSERT_TRUE(pole);

    const auto meridians = chart->Meridians();
    EXPECT_EQ(meridians.size(), 12u);
    for (const GraticuleLine& meridian : meridians)
        for (const PixelPolyline& piece : meridian.pieces) {
            SCOPED_TRACE(meridian.label);
            for (const PixelPoint& p : piece) EXPECT_LE(DistanceFromLine(p, piece.front(), piece.back()), 1e-6);
            EXPECT_LE(DistanceFromLine(*pole, piece.front(), piece.back()), 1e-6);
        }

    bool sawEighty = false;
    for (const GraticuleLine& parallel : chart->Parallels()) {
        if (parallel.degrees != 80) continue;
        sawEighty = true;
        EXPECT_EQ(parallel.label, "80°N");
        ASSERT_EQ(parallel.pieces.size(), 1u);
        EXPECT_NEAR(parallel.pieces.front().front().x, parallel.pieces.front().back().x, 1e-6);
        EXPECT_NEAR(parallel.pieces.front().front().y, parallel.pieces.front().back().y, 1e-6);
    }
    EXPECT_TRUE(sawEighty);
}

}  // namespace
}  // namespace kavinor
