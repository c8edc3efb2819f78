// The passage on a Mercator chart: projection, continuity across 180 degrees, fit, graticule,
// and the cut at the chart's latitude limit (checked against GeographicLib's rhumb line, which is
// the chart's straight line).

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <GeographicLib/Rhumb.hpp>
#include <gtest/gtest.h>

#include "chart/GnomonicChart.h"
#include "chart/MercatorChart.h"
#include "chart/PassageProjection.h"
#include "chart/PassageTracks.h"
#include "plan/charted/ChartedPlan.h"
#include "plan/sailing/SailingPlan.h"
#include "plan/sailing/VoyagePlan.h"
#include "TypedPassages.h"

namespace kavinor {
namespace {

// The first page's default window must work out to a passage; value() is taken without a check.
Passage DefaultPassage()
{
    FirstPageWindow window;
    return WorkOutPassage(window).passage.value();
}

TEST(MercatorProjection, TableOfPoints)
{
    // x is the longitude in radians, never wrapped, so 236.1 gives 236.1π/180 rather than a value
    // past −π; y is ln tan(π/4 + φ/2), which at 30° is ln tan(π/3), and latitudes beyond ±85° are
    // held at ±85°, so 90 N and 95 S give the 85° values.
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
    // ContinuousLongitude moves a longitude by whole turns to the value nearest the reference:
    // −162.5 against 197.5 becomes −162.5 + 360 = 197.5, 170 against −175 becomes 170 − 360 = −190
    // (15° off, not 345°), and −180 against 180 becomes 180.
    const struct {
        double longitude, reference, continuous;
    } cases[] = {{-162.5, 197.5, 197.5}, {-143.2, 216.8, 216.8}, {10, 0, 10}, {170, -175, -190}, {-180, 180, 180}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ContinuousLongitude(c.longitude, c.reference), c.continuous) << c.longitude;
}

TEST(PassageTracks, DefaultPassageStaysOnePieceAcross180)
{
    // The default passage runs from 42 N, 178.2 E to 27 S at 236.1 written continuously, so the
    // track and the route stay past 180 instead of jumping back to −180.
    const Passage passage = DefaultPassage();
    const auto track = GreatCircleTrack(passage);
    ASSERT_EQ(track.size(), 257u);
    EXPECT_DOUBLE_EQ(track.front().longitude, 178.2);
    EXPECT_NEAR(track.back().longitude, 236.1, 1e-9);
    EXPECT_NEAR(track.front().latitude, 42, 1e-4);
    EXPECT_NEAR(track.back().latitude, -27, 1e-4);
    // Strictly rising longitudes show there is no wrap inside the track; latitude steps under 1°
    // show no sample jumps.
    for (std::size_t i = 1; i < track.size(); ++i) {
        EXPECT_GT(track[i].longitude, track[i - 1].longitude);
        EXPECT_LT(std::fabs(track[i].latitude - track[i - 1].latitude), 1.0);
    }

    const auto points = RouteOf(passage).points;
    ASSERT_EQ(points.size(), 2u);
    // The two waypoints are −162.5 and −143.2 written continuously, the same pairs as in
    // ContinuousLongitudes.
    EXPECT_NEAR(points[0].longitude, 197.5, 1e-9);
    EXPECT_NEAR(points[1].longitude, 216.8, 1e-9);
    EXPECT_NEAR(points[0].latitude, 24.906522, 1e-6);
    EXPECT_NEAR(points[1].latitude, -1.371801, 1e-6);

    const auto rhumb = RhumbLineTrack(passage);
    EXPECT_NEAR(rhumb.back().longitude, 236.1, 1e-9);
    // The rhumb line's last latitude is the end's exactly, not within a tolerance.
    EXPECT_EQ(rhumb.back().latitude, -27);
}

TEST(PassageTracks, AlongAMeridianTheGreatCircleIsTheMeridian)
{
    FirstPageWindow window;
    window.SetEditText(InputEdit::EdLkG, "178");
    window.SetEditText(InputEdit::EdLkM, "12");
    window.SetSelectedIndex(HemisphereList::CBoxLkEW, 0);
    window.SetEditText(InputEdit::EdNPts, "0");
    const Passage passage = WorkOutPassage(window).passage.value();
    const auto track = GreatCircleTrack(passage);
    // Exact comparisons: with start and end on one meridian the samples carry the start's
    // longitude unchanged, and no waypoints come out.
    EXPECT_EQ(track.front().latitude, 42);
    EXPECT_EQ(track.back().latitude, -27);
    for (const auto& point : track) EXPECT_EQ(point.longitude, passage.start.longitude);
    EXPECT_TRUE(RouteOf(passage).points.empty());
}

TEST(MercatorChart, FitsThePassageWithAMargin)
{
    const auto track = GreatCircleTrack(DefaultPassage());
    // A 600 by 400 pixel chart; the margin is a fraction of each side, so x must lie within [600m,
    // 600(1 − m)] and y within [400m, 400(1 − m)], with 1e-9 for rounding.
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
    // The chart's west and east edges bracket the start's 178.2 and the end's continuous 236.1.
    EXPECT_LT(chart.WestLongitude(), 178.2);
    EXPECT_GT(chart.EastLongitude(), 236.1);
}

TEST(MercatorChart, GraticuleStepsAndLabels)
{
    const struct {
        double extent, step;
    } steps[] = {{0.5, 1.0 / 6}, {1.3, 1.0 / 6}, {2, 1.0 / 3}, {4, 0.5}, {8, 1}, {9, 2},
                 {16, 2}, {30, 5}, {60, 10}, {100, 15}, {200, 30}, {400, 30}};
    // The step grows with the extent in degrees: 10′ up to 1.3°, 20′ at 2°, 30′ at 4°, 1° at 8°,
    // 2° from 9° to 16°, then 5°, 10°, 15°, and it stays at 30° for 200° and 400° alike.
    for (const auto& s : steps) EXPECT_EQ(GraticuleStep(s.extent), s.step) << s.extent;

    const struct {
        double degrees;
        const char* label;
    } longitudes[] = {{0, "0°"}, {180, "180°"}, {190, "170°W"}, {-190, "170°E"}, {360, "0°"}, {236.1, "123°54′W"}, {59 + 1.0 / 6, "59°10′E"}, {-0.5, "0°30′W"}, {179.99999, "180°"}, {-45, "45°W"}};
    // Labels wrap the longitude: 190 is 170°W, −190 is 170°E, 360 is 0°, and 236.1 gives 360 −
    // 236.1 = 123.9, that is 123°54′W; 0° and 180° take no letter, and 179.99999 rounds to a bare
    // 180°.
    for (const auto& l : longitudes) EXPECT_EQ(LongitudeLabel(l.degrees), l.label) << l.degrees;
    EXPECT_EQ(LatitudeLabel(-27), "27°S");
    EXPECT_EQ(LatitudeLabel(30), "30°N");
    EXPECT_EQ(LatitudeLabel(0), "0°");
    EXPECT_EQ(LatitudeLabel(-(10 + 2.0 / 3)), "10°40′S");

    // 10′ lines on the minute, however the steps add up, and a turn of longitude drawn once.
    const std::vector<double> minutes = GraticuleDegrees(59.95, 60.55, 1.0 / 6);
    ASSERT_EQ(minutes.size(), 4u);
    EXPECT_EQ(LatitudeLabel(minutes[0]), "60°N");
    EXPECT_EQ(LatitudeLabel(minutes[3]), "60°30′N");
    // A full turn at 30° gives −180 up to 150 only: 180 would be the −180 meridian again.
    const std::vector<double> turn = GraticuleDegrees(-180, 180, 30);
    ASSERT_EQ(turn.size(), 12u);
    EXPECT_EQ(turn.front(), -180);
    EXPECT_EQ(turn.back(), 150);

    const MercatorChart chart(GreatCircleTrack(DefaultPassage()), 600, 400);
    const auto meridians = chart.Meridians();
    ASSERT_FALSE(meridians.empty());
    bool has180 = false;
    // The default passage crosses the 180th meridian, so one of its meridians must carry that
    // label.
    for (const auto& m : meridians) has180 = has180 || m.label == "180°";
    EXPECT_TRUE(has180);
    // No parallel is drawn beyond the chart's 85° limit.
    for (const auto& p : chart.Parallels()) EXPECT_LE(std::fabs(p.degrees), 85.0);
}

const GeographicLib::Rhumb& SphereRhumb()
{
    // A GeographicLib rhumb line on a sphere of radius 1 with flattening 0, so distances are in
    // radians; it is built once, on first use.
    static const GeographicLib::Rhumb rhumb(1.0, 0.0);
    return rhumb;
}

// The longitude at which the rhumb line from a to b reaches a latitude, continuous from a's.
double RhumbLongitudeAt(const ChartPoint& a, const ChartPoint& b, double latitude)
{
    double distance = 0, course = 0;
    SphereRhumb().Inverse(a.latitude, a.longitude, b.latitude, b.longitude, distance, course);
    // On a rhumb line latitude changes by cos(course) per unit of distance on this sphere, so the
    // distance to the wanted latitude is Δφ in radians divided by cos(course); for example, a
    // course of 60° and a Δφ of 5° give 10° of distance, in radians.
    const double along = (latitude - a.latitude) * M_PI / 180 / std::cos(course * M_PI / 180);
    double lat = 0, lon = 0;
    SphereRhumb().Direct(a.latitude, a.longitude, course, along, lat, lon);
    // Direct gives a longitude within ±180, so it is made continuous with a's again.
    return ContinuousLongitude(lon, a.longitude);
}

TEST(PassageTracks, RhumbLineSamplesLieOnTheRhumbLine)
{
    for (const TypedPassage& typed : {kDefaultPassage, kSydneyToCallao, kHighLatitudePassage}) {
        SCOPED_TRACE(typed.name);
        const Passage passage = PassageOf(typed);
        const auto track = RhumbLineTrack(passage);
        ASSERT_EQ(track.size(), 257u);
        // The ends are compared exactly; the end's longitude is the start's plus passage.DL, so it
        // may lie past 180.
        EXPECT_EQ(track.front().latitude, passage.start.latitude);
        EXPECT_EQ(track.front().longitude, passage.start.longitude);
        EXPECT_EQ(track.back().latitude, passage.end.latitude);
        EXPECT_EQ(track.back().longitude, passage.start.longitude + passage.DL);
        // Every sample must lie within 1e-9 degrees of the rhumb line through the track's own
        // first and last samples.
        for (const ChartPoint& sample : track)
            EXPECT_NEAR(sample.longitude, RhumbLongitudeAt(track.front(), track.back(), sample.latitude), 1e-9);
    }
}

TEST(MercatorChart, TrackCutWhereItLeavesTheChart)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using Track = std::vector<ChartPoint>;
    // Symmetric about 40 E: it crosses 85 N going up at leavesAt and, by that symmetry, coming
    // down at 80 − leavesAt.
    const Track eastward{{80, 0}, {88, 40}, {80, 80}};
    const double leavesAt = RhumbLongitudeAt(eastward[0], eastward[1], 85);
    // One segment from 89.5 N to 89.5 S lies beyond the limit at both ends, yet it crosses the
    // whole chart.
    const Track acrossTheChart{{89.5, 0}, {-89.5, 10}};
    const struct {
        const char* name;
        Track track;
        std::vector<Track> pieces;
    } cases[] = {
        {"on the chart", {{10, 0}, {20, 10}, {85, 20}}, {{{10, 0}, {20, 10}, {85, 20}}}},
        {"leaves and comes back", eastward, {{{80, 0}, {85, leavesAt}}, {{85, 80 - leavesAt}, {80, 80}}}},
        {"across the whole chart in one step",
         acrossTheChart,
         {{{85, RhumbLongitudeAt(acrossTheChart[0], acrossTheChart[1], 85)},
           {-85, RhumbLongitudeAt(acrossTheChart[0], acrossTheChart[1], -85)}}}},
        // The pole has no place on the chart: its segment is cut in latitude.
        {"to the pole", {{80, 0}, {90, 10}}, {{{80, 0}, {85, 5}}}},
        {"beyond the pole and back", {{80, 0}, {95, 15}, {80, 30}}, {{{80, 0}, {85, 5}}, {{85, 25}, {80, 30}}}},
        {"wholly beyond", {{86, 0}, {88, 10}, {87, 20}}, {}},
        {"up to the limit and beyond", {{80, 0}, {85, 5}, {88, 10}}, {{{80, 0}, {85, 5}}}},
        {"a latitude that is no number", {{10, 0}, {nan, 5}, {20, 10}}, {}},
    };
    // Cuts on ordinary segments fall where the rhumb line reaches ±85, but a segment that reaches
    // the pole or passes it is cut by straight proportion: 80 to 90 reaches 85 halfway, at
    // longitude 5. A point exactly at 85 ends its piece, a track wholly beyond gives no piece, and
    // a track with a NaN latitude gives none at all, not even its valid first point.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = CutAtLatitudeLimit(c.track);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_EQ(pieces[i].size(), c.pieces[i].size()) << i;
            for (std::size_t k = 0; k < pieces[i].size(); ++k) {
                EXPECT_NEAR(pieces[i][k].latitude, c.pieces[i][k].latitude, 1e-9) << i << "," << k;
                EXPECT_NEAR(pieces[i][k].longitude, c.pieces[i][k].longitude, 1e-9) << i << "," << k;
                // Every kept point, the cut ones included, lies within the chart's latitude limit.
                EXPECT_LE(std::fabs(pieces[i][k].latitude), kMercatorLatitudeLimit);
            }
        }
    }
}

TEST(MercatorChart, HighLatitudePassageDrawsNothingAtAFalseLatitude)
{
    const PassageRoute route = RouteOf(PassageOf(kHighLatitudePassage));
    const ProjectedPassage chart = ProjectPassage(route, ChartProjection::Mercator, 661, 172);
    ASSERT_TRUE(chart.drawn);
    // points keeps one entry per waypoint; an empty entry marks a waypoint beyond the chart, here
    // all 8, and the note counts them.
    ASSERT_EQ(chart.points.size(), 8u);
    for (const auto& point : chart.points) EXPECT_FALSE(point);
    EXPECT_EQ(chart.note, "За краем карты (широта больше 85°): точек — 8");
    EXPECT_TRUE(chart.start && chart.end);

    // The great circle climbs to the chart's edge, leaves it, and comes back from it. At this
    // scale a turn of longitude is narrower than the area: the columns on either side are blank.
    ASSERT_EQ(chart.beyondTheChart.size(), 3u);
    // The first band covers the rows from the top down to the 85° parallel, so its bottom gives
    // that parallel's y; the other two are the columns left of shownLeft and right of shownRight.
    const double edge = chart.beyondTheChart.front().bottom;
    EXPECT_EQ(chart.beyondTheChart.front().top, 0);
    EXPECT_EQ(chart.beyondTheChart.front().right, 661);
    EXPECT_EQ(chart.beyondTheChart[1].left, 0);
    EXPECT_EQ(chart.beyondTheChart[1].right, chart.shownLeft);
    EXPECT_EQ(chart.beyondTheChart[2].left, chart.shownRight);
    EXPECT_EQ(chart.beyondTheChart[2].right, 661);
    EXPECT_GT(chart.shownLeft, 0);
    EXPECT_GT(edge, 0);
    ASSERT_EQ(chart.greatCircle.size(), 2u);
    // The great circle's two pieces end and start on that parallel, and nothing drawn lies above
    // it, since y grows downward.
    EXPECT_NEAR(chart.greatCircle[0].back().y, edge, 1e-6);
    EXPECT_NEAR(chart.greatCircle[1].front().y, edge, 1e-6);
    for (const auto* lines : {&chart.greatCircle, &chart.rhumbLine})
        for (const PixelPolyline& piece : *lines)
            for (const PixelPoint& p : piece) EXPECT_GE(p.y, edge - 1e-6);

    // A passage wholly beyond the chart gets the chart's edge nearest to it, and nothing on it.
    PassageRoute beyond;
    // Every latitude here is past 85, so the start, the end and the one waypoint are all beyond.
    beyond.greatCircle = {{86, 0}, {88, 5}, {87, 10}};
    beyond.rhumbLine = {{86, 0}, {87, 10}};
    beyond.points = {{88, 5}};
    const ProjectedPassage edgeOnly = ProjectPassage(beyond, ChartProjection::Mercator, 661, 172);
    ASSERT_TRUE(edgeOnly.drawn);
    EXPECT_TRUE(edgeOnly.greatCircle.empty() && edgeOnly.rhumbLine.empty() && !edgeOnly.start && !edgeOnly.end);
    EXPECT_EQ(edgeOnly.note, "За краем карты (широта больше 85°): точек — 1, начало, конец");
    // drawn stays true and parallels are still given, so the area shows a chart even with nothing
    // of the passage on it.
    EXPECT_FALSE(edgeOnly.parallels.empty());

    const ProjectedPassage defaultChart =
        ProjectPassage(RouteOf(PassageOf(kDefaultPassage)), ChartProjection::Mercator, 661, 172);
    // A passage wholly within the limit gets no note, no bands and its great circle in a single
    // piece.
    EXPECT_EQ(defaultChart.note, "");
    EXPECT_TRUE(defaultChart.beyondTheChart.empty());
    ASSERT_EQ(defaultChart.greatCircle.size(), 1u);
    for (const auto& point : defaultChart.points) EXPECT_TRUE(point);
}

double DistanceFromSegment(const PixelPoint& p, const PixelPoint& a, const PixelPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the projection of p on ab as a fraction of its length, clamped to the segment; a
    // zero-length segment uses a. Example: p (1, 1), a (0, 0), b (2, 0) give t = 0.5 and a
    // distance of 1.
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double DistanceFromLines(const PixelPoint& p, const std::vector<PixelPolyline>& lines)
{
    // Infinity when no line has two points, so an empty drawing fails any distance bound put on
    // it.
    double nearest = std::numeric_limits<double>::infinity();
    for (const PixelPolyline& line : lines)
        for (std::size_t i = 1; i < line.size(); ++i)
            nearest = std::min(nearest, DistanceFromSegment(p, line[i - 1], line[i]));
    return nearest;
}

// The passages the first page completes and those it stops on alike: the rhumb line straight from
// the start to the end, the great circle one piece through every waypoint.
TEST(MercatorChart, DrawsEveryPassageWithAGreatCircle)
{
    for (const TypedPassage& typed :
         {kDefaultPassage, kAlongAParallel, kFromTheEquator, kAlongTheEquator, kAlongAMeridian}) {
        SCOPED_TRACE(typed.name);
        const Passage passage = PassageOf(typed);
        const ProjectedPassage chart = ProjectPassage(RouteOf(passage), ChartProjection::Mercator, 661, 172);
        ASSERT_TRUE(chart.drawn);
        EXPECT_EQ(chart.note, "");
        ASSERT_TRUE(chart.start && chart.end);
        ASSERT_EQ(chart.rhumbLine.size(), 1u);
        // On a Mercator chart the rhumb line is straight, so every drawn pixel of it must lie on
        // the segment from the start marker to the end marker.
        for (const PixelPoint& p : chart.rhumbLine.front())
            EXPECT_LE(DistanceFromSegment(p, *chart.start, *chart.end), 1e-6);
        ASSERT_EQ(chart.greatCircle.size(), 1u);
        EXPECT_LE(DistanceFromLines(*chart.start, chart.greatCircle), 1e-6);
        EXPECT_LE(DistanceFromLines(*chart.end, chart.greatCircle), 1e-6);
        ASSERT_EQ(chart.points.size(), passage.points.size());
        // typed.points holds the waypoint count as text.
        ASSERT_EQ(chart.points.size(), std::size_t(std::stoi(typed.points)));
        for (const auto& point : chart.points) {
            ASSERT_TRUE(point);
            // Waypoints need only lie within half a pixel, since the great circle is measured as
            // straight pieces between its drawn points.
            EXPECT_LE(DistanceFromLines(*point, chart.greatCircle), 0.5) << point->x << ", " << point->y;
        }
        // touchingPoints stays empty without a composite route.
        EXPECT_TRUE(chart.touchingPoints.empty());
    }
}

// 60 N 0 E to 70 N 180 E: up the meridian of Greenwich to the pole and down the 180th. The chart
// cuts both at its 85th parallel and leaves the pole and what lies beyond out.
TEST(MercatorChart, OverThePoleTheGreatCircleRunsUpOneMeridianAndDownTheOther)
{
    const ProjectedPassage chart =
        ProjectPassage(RouteOf(PassageOf(kOverTheNorthPole)), ChartProjection::Mercator, 661, 172);
    ASSERT_TRUE(chart.drawn && chart.start && chart.end);
    // The rows past the 85th parallel, then the columns beyond a turn of longitude.
    ASSERT_EQ(chart.beyondTheChart.size(), 3u);
    const double edge = chart.beyondTheChart.front().bottom;
    ASSERT_EQ(chart.greatCircle.size(), 2u);
    const PixelPolyline& up = chart.greatCircle[0];
    const PixelPolyline& down = chart.greatCircle[1];
    // The upward piece starts at the start marker and the downward one ends at the end marker;
    // each keeps its marker's x, being a meridian.
    EXPECT_NEAR(up.front().x, chart.start->x, 1e-9);
    EXPECT_NEAR(up.front().y, chart.start->y, 1e-9);
    EXPECT_NEAR(up.back().y, edge, 1e-6);
    EXPECT_NEAR(down.front().y, edge, 1e-6);
    EXPECT_NEAR(down.back().x, chart.end->x, 1e-9);
    EXPECT_NEAR(down.back().y, chart.end->y, 1e-9);
    for (const PixelPoint& p : up) EXPECT_NEAR(p.x, chart.start->x, 1e-9);
    for (const PixelPoint& p : down) EXPECT_NEAR(p.x, chart.end->x, 1e-9);
    // Meridians 0 and 180 are half a turn apart, so they are drawn well apart across the area.
    EXPECT_GT(chart.end->x - chart.start->x, 100);

    // 76°40' N on the first meridian; the pole, and 86°40' N on the second, beyond the chart.
    ASSERT_EQ(chart.points.size(), 3u);
    ASSERT_TRUE(chart.points[0]);
    EXPECT_NEAR(chart.points[0]->x, chart.start->x, 1e-9);
    // These two empty entries are the ones the note's count of 2 comes from.
    EXPECT_FALSE(chart.points[1] || chart.points[2]);
    EXPECT_EQ(chart.note, "За краем карты (широта больше 85°): точек — 2");
}

// North Pacific, limited to 30 N: the chart numbers the composite route's waypoints, continuous
// across the 180th meridian, with the touching points among them; without the composite route
// the great circle's again.
TEST(PassageProjection, CompositeRouteWaypointsAreTheOnesNumbered)
{
    const Passage passage = PassageOf(kNorthPacific);
    const SailingPlan plan = MakeSailingPlan(passage, 30.0);
    // Limited to 30 N the plan must come out composite, or the rest of the test has nothing to
    // check.
    ASSERT_EQ(plan.composite.state, CompositeState::Composite);
    const CompositeChartRoute composite = CompositeRouteOf(plan);
    ASSERT_EQ(composite.waypoints.size(), plan.composite.waypoints.size());
    EXPECT_EQ(composite.firstTouchIndex, plan.composite.firstTouchIndex);
    EXPECT_EQ(composite.secondTouchIndex, plan.composite.secondTouchIndex);
    EXPECT_LT(composite.firstTouchIndex, composite.secondTouchIndex);
    for (std::size_t i = 0; i < composite.waypoints.size(); ++i) {
        const PlanPosition& waypoint = plan.composite.waypoints[i];
        EXPECT_EQ(composite.waypoints[i].latitude, waypoint.latitude) << i;
        // Chart waypoints keep the plan's latitudes exactly; their longitudes are the plan's made
        // continuous about 180, so the Pacific crossing does not break.
        EXPECT_NEAR(composite.waypoints[i].longitude, ContinuousLongitude(waypoint.longitude, 180), 1e-9) << i;
    }
    EXPECT_FALSE(composite.track.empty());

    PassageRoute route = RouteOf(passage);
    SetCompositeRoute(route, composite);
    for (const ChartProjection projection : {ChartProjection::Mercator, ChartProjection::Gnomonic}) {
        const ProjectedPassage chart = ProjectPassage(route, projection, 661, 172);
        ASSERT_TRUE(chart.drawn);
        ASSERT_EQ(chart.points.size(), composite.waypoints.size());
        // The touching points are given as indices into chart.points, the first before the second.
        EXPECT_EQ(chart.touchingPoints,
                  (std::vector<std::size_t>{composite.firstTouchIndex, composite.secondTouchIndex}));
        // Eastward and on the chart, each on the composite route.
        double west = chart.start->x;
        for (const auto& point : chart.points) {
            ASSERT_TRUE(point);
            // Strictly growing x from the start marker to the end marker shows the numbered points
            // follow one another eastward without a wrap.
            EXPECT_GT(point->x, west);
            west = point->x;
            EXPECT_LE(DistanceFromLines(*point, chart.compositeRoute), 0.5);
        }
        EXPECT_GT(chart.end->x, west);
    }

    // Limited to 35 N the route gets no composite line, and the numbering falls back to the great
    // circle's waypoints, with no touching points.
    SetCompositeRoute(route, CompositeRouteOf(MakeSailingPlan(passage, 35.0)));
    EXPECT_TRUE(route.compositeRoute.empty());
    const ProjectedPassage greatCircle = ProjectPassage(route, ChartProjection::Mercator, 661, 172);
    EXPECT_EQ(greatCircle.points.size(), passage.points.size());
    EXPECT_TRUE(greatCircle.touchingPoints.empty());
}

TEST(MercatorChart, NoteOnWhatLiesBeyond)
{
    const struct {
        int points;
        bool start, end;
        const char* note;
    } cases[] = {
        {0, false, false, ""},
        {8, false, false, "За краем карты (широта больше 85°): точек — 8"},
        {2, true, false, "За краем карты (широта больше 85°): точек — 2, начало"},
        {0, false, true, "За краем карты (широта больше 85°): конец"},
        {1000, true, true, "За краем карты (широта больше 85°): точек — 1000, начало, конец"},
    };
    // The count is left out when it is zero, the start and end words follow only when their flags
    // are set, and with nothing beyond the note is empty; counts are written in figures, 1000
    // included.
    for (const auto& c : cases) EXPECT_EQ(BeyondTheChartNote(c.points, c.start, c.end), c.note) << c.note;
}

// Over the pole and across the Pacific, in a tall narrow area as in a wide low one, the gnomonic
// chart is fitted to the whole rhumb line and the whole composite route: neither is cut at the
// area's edge, every point of them lies within the chart's margin.
TEST(PassageProjection, GnomonicChartKeepsTheRhumbLineAndTheCompositeRouteWithinItsMargin)
{
    const struct {
        TypedPassage typed;
        double limit;
    } cases[] = {{kHighLatitudePassage, 80.0}, {kNorthPacific, 30.0}};
    const struct {
        double width, height;
    } sizes[] = {{200, 600}, {600, 200}};
    // The gnomonic chart has its own margin fraction, checked in both a tall narrow and a wide low
    // area.
    const double margin = GnomonicChart::kChartMargin;
    for (const auto& c : cases) {
        const Passage passage = PassageOf(c.typed);
        PassageRoute route = RouteOf(passage);
        SetCompositeRoute(route, CompositeRouteOf(MakeSailingPlan(passage, c.limit)));
        // The assertion stops a case whose limit gives no composite route, since fitting that
        // route is what is checked.
        ASSERT_FALSE(route.compositeRoute.empty()) << c.typed.name;
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(c.typed.name) + " in " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            const ProjectedPassage chart = ProjectPassage(route, ChartProjection::Gnomonic, size.width, size.height);
            ASSERT_TRUE(chart.drawn);
            for (const auto* track : {&chart.rhumbLine, &chart.compositeRoute}) {
                ASSERT_EQ(track->size(), 1u);
                for (const PixelPoint& p : track->front()) {
                    EXPECT_GE(p.x, size.width * margin - 1e-6);
                    EXPECT_LE(p.x, size.width * (1 - margin) + 1e-6);
                    EXPECT_GE(p.y, size.height * margin - 1e-6);
                    EXPECT_LE(p.y, size.height * (1 - margin) + 1e-6);
                }
            }
        }
    }
}

TEST(PassageProjection, ScaleBarIsTheLongestRoundFigureOfMilesThatFits)
{
    const struct {
        double most, miles;
    } cases[] = {{0.05, 0}, {0.1, 0.1}, {0.19, 0.1}, {1, 1}, {1.99, 1}, {2, 2}, {4.99, 2}, {5, 5},
                 {9.999, 5}, {10, 10}, {740, 500}, {1000, 1000}, {2400, 2000}, {std::nan(""), 0}};
    // The largest of 1, 2 or 5 times a power of ten not above the figure: 0.19 gives 0.1, 740
    // gives 500, 2400 gives 2000; under 0.1, and for NaN, no bar.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ScaleBarMiles(c.most), c.miles) << c.most;
}

// The place under a pixel: the start and the end under their markers on both charts, nothing
// beyond the Mercator chart's limit or on none drawn.
TEST(PassageProjection, PositionUnderAPixel)
{
    for (const TypedPassage& typed : {kDefaultPassage, kHighLatitudePassage, kNorthPacific})
        for (const ChartProjection projection : {ChartProjection::Mercator, ChartProjection::Gnomonic}) {
            SCOPED_TRACE(std::string(typed.name) + (projection == ChartProjection::Mercator ? ", Mercator" : ", gnomonic"));
            const Passage passage = PassageOf(typed);
            const ProjectedPassage chart = ProjectPassage(RouteOf(passage), projection, 661, 172);
            // The end checked is the great circle's end, and longitudes are compared modulo 360
            // with std::remainder, since the answer is expected within [−180, 180) while the
            // passage may run continuously past 180.
            for (const auto& [marker, position] : {std::pair{chart.start, passage.start},
                                                   std::pair{chart.end, passage.greatCircle.End()}}) {
                // A marker beyond the Mercator chart is empty and has no pixel to look up.
                if (!marker) continue;
                const std::optional<ChartPoint> found = PositionAtPixel(chart, *marker);
                ASSERT_TRUE(found);
                EXPECT_NEAR(found->latitude, position.latitude, 1e-9);
                EXPECT_NEAR(std::remainder(found->longitude - position.longitude, 360.0), 0.0, 1e-9);
                EXPECT_GE(found->longitude, -180.0);
                EXPECT_LT(found->longitude, 180.0);
            }
            // The centre of every band beyond the chart must give no position.
            for (const ProjectedPassage::Band& band : chart.beyondTheChart)
                EXPECT_FALSE(PositionAtPixel(chart, {(band.left + band.right) / 2, (band.top + band.bottom) / 2}));
        }
    // An empty projection, with nothing drawn, gives no position anywhere.
    EXPECT_FALSE(PositionAtPixel(ProjectedPassage{}, {10, 10}));
}

// The voyage's track for the charts: its longitudes run on without a break from the start, across
// the 180th meridian and, where the voyage goes the other way round from the first page's passage,
// to a whole turn away from the passage's end; a composite leg keeps under its limit.
TEST(ChartedVoyage, TrackRunsOnFromTheStartThroughTheViaPointsToTheEnd)
{
    struct Case {
        const char* name;
        PassageEnds passage;
        std::vector<GeoPosition> via;
        std::vector<LegSailing> legs;
        std::optional<double> limit;
        double lastLongitude;
    };
    // Via points are latitude then longitude. Across the date line the end, 122.4 W, must come out
    // as 237.6; round the other way the via point at 100 W sends the voyage west, so 170 E comes
    // out as 170 − 360 = −190.
    const Case cases[] = {
        {"across the date line", {35.45, 139.65, 37.8, -122.4}, {{50.0, -170.0}},
         {LegSailing::GreatCircle, LegSailing::RhumbLine}, std::nullopt, -122.4 + 360.0},
        {"round the other way", {0.5, 10.0, 0.5, 170.0}, {{10.0, -100.0}},
         {LegSailing::GreatCircle, LegSailing::RhumbLine}, std::nullopt, 170.0 - 360.0},
        {"composite under 51 N", {49.8, -6.0, 40.5, -73.8}, {{50.0, -50.0}},
         {LegSailing::GreatCircle, LegSailing::RhumbLine}, 51.0, -73.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Voyage voyage{c.via, {}};
        for (const LegSailing sailing : c.legs) voyage.legs.push_back({sailing, std::nullopt});
        const PlanOutcome outcome = PlanVoyage(PassageOf(c.passage, 5), voyage, {c.limit, {}, 12.0, std::nullopt});
        ASSERT_TRUE(outcome.plan) << outcome.refusal;
        const ChartVoyage charted = VoyageOf(*outcome.plan);
        ASSERT_EQ(charted.viaPoints.size(), c.via.size());
        EXPECT_EQ(charted.viaPoints[0].latitude, c.via[0].latitude);
        ASSERT_GT(charted.track.size(), 2u);
        // The track begins at c.passage.Ln exactly and ends at c.passage.Fk in latitude, with its
        // longitude as the case expects.
        EXPECT_EQ(charted.track.front().longitude, c.passage.Ln);
        EXPECT_NEAR(charted.track.back().latitude, c.passage.Fk, 1e-9);
        EXPECT_NEAR(charted.track.back().longitude, c.lastLongitude, 1e-9);
        bool throughVia = false;
        double highest = -90.0;
        for (std::size_t k = 1; k < charted.track.size(); ++k) {
            // No step spans more than 5° of longitude, so the track never wraps by a turn between
            // samples.
            EXPECT_LT(std::fabs(charted.track[k].longitude - charted.track[k - 1].longitude), 5.0) << k;
            // The via point is passed through when some sample has its latitude and, once made
            // continuous about the via's longitude, its longitude.
            throughVia |= std::fabs(charted.track[k].latitude - c.via[0].latitude) < 1e-9 &&
                          std::fabs(ContinuousLongitude(charted.track[k].longitude, c.via[0].longitude) -
                                    c.via[0].longitude) < 1e-9;
            highest = std::max(highest, charted.track[k].latitude);
        }
        EXPECT_TRUE(throughVia);
        if (c.limit) {
            ASSERT_EQ(outcome.plan->voyageLegs[0].greatCircle->composite.state, CompositeState::Composite);
            // With a limit the first leg must be composite and no sample may rise above the limit
            // latitude.
            EXPECT_LE(highest, *c.limit + 1e-9);
            EXPECT_EQ(CompositeRouteOf(*outcome.plan).limitLatitude, *c.limit);
        }
    }
    // The first page's passage has no voyage to draw.
    EXPECT_TRUE(VoyageOf(MakeSailingPlan(PassageOf(kChannelToNewYork))).track.empty());
}

}  // namespace
}  // namespace kavinor
