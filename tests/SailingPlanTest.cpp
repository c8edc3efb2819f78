// The sailing plan: vertices, rhumb-line legs and composite sailing, against GeographicLib's
// geodesic and rhumb line on the sphere on which a minute of arc is a mile.

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SphereReference.h"
#include "TypedPassages.h"
#include "batch/BatchSession.h"
#include "passage/Passage.h"
#include "plan/SailingPlan.h"
#include "platform/MathFunctions.h"

namespace kavinor {
namespace {

using reference::AngleGap;
using reference::Course;
using reference::kSphere;
using reference::kSphereRhumb;
using reference::Miles;

// Signed degrees, typed as whole degrees with their decimals and no minutes.
struct Ends {
    double Fn, Ln, Fk, Lk;
};

void SetCoordinate(BatchWindow& window, InputEdit degrees, InputEdit minutes, HemisphereList hemisphere, double value)
{
    window.SetEditText(degrees, std::to_string(std::fabs(value)));
    window.SetEditText(minutes, "0");
    window.SetSelectedIndex(hemisphere, value < 0 ? 1 : 0);
}

Passage PassageOf(const Ends& ends, int points)
{
    BatchWindow window;
    SetCoordinate(window, InputEdit::EdFnG, InputEdit::EdFnM, HemisphereList::CBoxFnSN, ends.Fn);
    SetCoordinate(window, InputEdit::EdLnG, InputEdit::EdLnM, HemisphereList::CBoxLnEW, ends.Ln);
    SetCoordinate(window, InputEdit::EdFkG, InputEdit::EdFkM, HemisphereList::CBoxFkSN, ends.Fk);
    SetCoordinate(window, InputEdit::EdLkG, InputEdit::EdLkM, HemisphereList::CBoxLkEW, ends.Lk);
    window.SetEditText(InputEdit::EdNPts, std::to_string(points));
    PassageOutcome outcome = WorkOutPassage(window);
    if (!outcome.passage) throw std::runtime_error(outcome.noPassage);
    return *outcome.passage;
}

const Ends kDefaultEnds{42, 178.2, -27, -123.9};
// Over the 180th meridian with the vertex, 32 59.7' N, on the passage.
const Ends kNorthPacificEnds{25, 140, 20, -120};
const Ends kSouthPacificEnds{-30, 150, -35, -75};
const Ends kParallelEnds{37, -76, 37, -9};
const Ends kOverThePoleEnds{60, 0, 70, 180};

TEST(SailingPlanVertex, AgainstTheGeodesicOnTheSphere)
{
    const struct {
        const char* name;
        Ends ends;
    } cases[] = {
        {"default", kDefaultEnds},
        {"North Pacific", kNorthPacificEnds},
        {"South Pacific", kSouthPacificEnds},
        {"North Pacific, westward", {20, -120, 25, 140}},
        {"short", {10, 20, 15, 30}},
        {"across the equator", {-5, 10, 40, 60}},
        // The first page stops on these; the vertex comes from the ends.
        {"along a parallel", kParallelEnds},
        {"from the equator", {0, -10, 20, -60}},
        // Its vertex lies a trace short of 180 E, which is 180 W.
        {"along a parallel across 180", {10, 179.9, 10, -179.9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SailingPlan plan = MakeSailingPlan(PassageOf(c.ends, 2));
        ASSERT_FALSE(plan.vertices.alongMeridian || plan.vertices.alongEquator);
        const GeographicLib::GeodesicLine line = kSphere.InverseLine(c.ends.Fn, c.ends.Ln, c.ends.Fk, c.ends.Lk);
        for (double hemisphere : {1.0, -1.0}) {
            const reference::LineVertex expected = reference::VertexOf(line, hemisphere);
            const GreatCircleVertex& vertex = hemisphere > 0 ? plan.vertices.northern : plan.vertices.southern;
            EXPECT_NEAR(vertex.latitude, expected.position.latitude, 1e-6) << hemisphere;
            EXPECT_NEAR(AngleGap(vertex.longitude, expected.position.longitude), 0, 1e-6) << hemisphere;
            EXPECT_EQ(vertex.onPassage, expected.arc <= line.Arc()) << hemisphere;
            EXPECT_GE(vertex.longitude, -180) << hemisphere;
            EXPECT_LT(vertex.longitude, 180) << hemisphere;
        }
    }
    // Both ends on one parallel: the vertex lies halfway along in longitude.
    EXPECT_NEAR(MakeSailingPlan(PassageOf(kAlongAParallel)).vertices.northern.longitude, -42.5, 1e-9);
}

TEST(SailingPlanVertex, TextsAndThePassagesWithoutOneOfTheirOwn)
{
    const struct {
        const char* name;
        Passage passage;
        bool alongEquator, alongMeridian;
        const char* text;
    } cases[] = {
        // The default passage's vertex, 55 50.1' N 125 52.1' E, lies behind its start.
        {"default", PassageOf(kDefaultEnds, 2), false, false, "Вершины ортодромии лежат вне перехода"},
        {"North Pacific", PassageOf(kNorthPacificEnds, 2), false, false, "Вершина ортодромии лежит на переходе"},
        {"along the equator", PassageOf(kAlongTheEquator), true, false,
         "Переход по экватору: вершины у ортодромии нет"},
        {"along a meridian", PassageOf(kUpAMeridian), false, true,
         "Переход по меридиану: своей вершины у ортодромии нет"},
        {"down a meridian, no points", PassageOf({42, 178.2, -27, 178.2}, 0), false, true,
         "Переход по меридиану: своей вершины у ортодромии нет"},
        // The pole it runs over is its vertex.
        {"over the pole", PassageOf(kOverTheNorthPole), false, false, "Вершина ортодромии лежит на переходе"},
    };
    for (const auto& c : cases) {
        const SailingPlan plan = MakeSailingPlan(c.passage, 50.0);
        EXPECT_EQ(plan.vertices.alongEquator, c.alongEquator) << c.name;
        EXPECT_EQ(plan.vertices.alongMeridian, c.alongMeridian) << c.name;
        EXPECT_EQ(VertexText(plan.vertices), c.text) << c.name;
        if (c.alongEquator || c.alongMeridian)
            EXPECT_EQ(plan.composite.state, CompositeState::GreatCircleStands) << c.name;
    }
    const SailingPlan overThePole = MakeSailingPlan(PassageOf(kOverTheNorthPole));
    EXPECT_EQ(overThePole.vertices.northern.latitude, 90);
    EXPECT_TRUE(overThePole.vertices.northern.onPassage);
    EXPECT_FALSE(overThePole.vertices.southern.onPassage);
}

// Each leg against GeographicLib's rhumb line between its ends (its meridian to or from a
// pole), the ends running from the start through the waypoints to the end.
void ExpectLegsThrough(const std::vector<PlanLeg>& legs, const PlanPosition& start,
                       const std::vector<PlanPosition>& waypoints, const PlanPosition& end)
{
    ASSERT_EQ(legs.size(), waypoints.size() + 1);
    double total = 0;
    for (std::size_t k = 0; k < legs.size(); ++k) {
        const PlanPosition& from = k == 0 ? start : waypoints[k - 1];
        const PlanPosition& to = k == waypoints.size() ? end : waypoints[k];
        EXPECT_EQ(legs[k].from.latitude, from.latitude) << k;
        EXPECT_EQ(legs[k].from.longitude, from.longitude) << k;
        EXPECT_EQ(legs[k].to.latitude, to.latitude) << k;
        EXPECT_EQ(legs[k].to.longitude, to.longitude) << k;
        const reference::Leg expected = reference::RhumbLeg(from, to);
        ASSERT_TRUE(legs[k].course) << k;
        EXPECT_NEAR(AngleGap(*legs[k].course, expected.course), 0, 1e-6) << k;
        EXPECT_NEAR(legs[k].distance, expected.distance, 1e-6) << k;
        total += legs[k].distance;
        EXPECT_NEAR(legs[k].runningTotal, total, 1e-9) << k;
    }
}

TEST(SailingPlanLegs, FromTheStartThroughTheWaypointsToTheEnd)
{
    for (const Passage& passage : {PassageOf(kDefaultEnds, 2), PassageOf(kAlongAParallel), PassageOf(kStartOnTheEquator)}) {
        const SailingPlan plan = MakeSailingPlan(passage);
        ExpectLegsThrough(plan.legs, passage.start, passage.points, passage.end);
        EXPECT_EQ(plan.legTotals.sumOfLegs, plan.legs.back().runningTotal);
        EXPECT_NEAR(plan.legTotals.excessOverGreatCircle, plan.legTotals.sumOfLegs - passage.Sort, 1e-9);
        EXPECT_NEAR(plan.greatCircleSaving, passage.Slok - passage.Sort, 1e-9);
        EXPECT_EQ(&RouteLegs(plan), &plan.legs);
    }
}

TEST(SailingPlanLegs, CloseOnTheGreatCircleAsThePointsGrowDense)
{
    // Sort is the first page's, whose angle factor is 3e-8 short of pi / 180.
    double excess = std::numeric_limits<double>::infinity();
    for (int points : {10, 100, 1000}) {
        const SailingPlan plan = MakeSailingPlan(PassageOf(kDefaultEnds, points));
        EXPECT_LT(plan.legTotals.excessOverGreatCircle, excess) << points;
        EXPECT_GT(plan.legTotals.excessOverGreatCircle, 0) << points;
        excess = plan.legTotals.excessOverGreatCircle;
    }
    EXPECT_LT(excess, 1e-4 * 5234.632111);
}

TEST(SailingPlanLegs, TenDegreesAlongTheEquatorAre600Miles)
{
    TypedPassage tenDegreeSteps = kAlongTheEquator;
    tenDegreeSteps.points = "5";
    const SailingPlan plan = MakeSailingPlan(PassageOf(tenDegreeSteps));
    ASSERT_EQ(plan.legs.size(), 6u);
    for (const PlanLeg& leg : plan.legs) {
        ASSERT_TRUE(leg.course);
        EXPECT_NEAR(*leg.course, 90, 1e-12);
        EXPECT_NEAR(leg.distance, 600, 1e-9);
    }
    EXPECT_NEAR(plan.legTotals.excessOverGreatCircle, 0, 1e-9);
}

// Half a turn of longitude: up the start's meridian to the pole, down the end's, 30 and 20
// degrees of arc; every leg runs along a meridian, so they add up to the arc exactly.
TEST(SailingPlanLegs, OverThePoleAlongTheTwoMeridians)
{
    for (const char* points : {"0", "3", "4"}) {
        SCOPED_TRACE(points);
        TypedPassage typed = kOverTheNorthPole;
        typed.points = points;
        const Passage passage = PassageOf(typed);
        const SailingPlan plan = MakeSailingPlan(passage);
        ExpectLegsThrough(plan.legs, passage.start, passage.points, passage.end);
        bool pastThePole = false;
        for (const PlanLeg& leg : plan.legs) {
            ASSERT_TRUE(leg.course);
            EXPECT_NEAR(*leg.course, pastThePole ? 180 : 0, 1e-12);
            EXPECT_NEAR(leg.distance, std::fabs(leg.to.latitude - leg.from.latitude) * 60, 1e-9);
            pastThePole = pastThePole || leg.to.latitude == 90;
        }
        EXPECT_TRUE(pastThePole);
        EXPECT_NEAR(plan.legTotals.sumOfLegs, 3000, 1e-6);
    }
}

struct CompositeCase {
    const char* name;
    Ends ends;
    int points;
    double limit;
};

// The composite route against the geodesics to and from the touching points and the parallel
// between them; the waypoints at the passage's equal longitude steps, on those three parts, with
// the touching points among them.
TEST(SailingPlanComposite, PartsTouchingPointsAndWaypointsAgainstTheGeodesic)
{
    const CompositeCase cases[] = {
        {"North Pacific", kNorthPacificEnds, 24, 30},
        {"South Pacific", kSouthPacificEnds, 24, 45},
        {"westward in the south", {-35, -75, -30, 150}, 24, 50},
        {"from the other hemisphere than the vertex", {-5, 0, 10, 177}, 24, 45},
        {"along a parallel, from its ends", kParallelEnds, 5, 40},
        {"over the pole, kept to 80 N", kOverThePoleEnds, 4, 80},
    };
    for (const CompositeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Passage passage = PassageOf(c.ends, c.points);
        const SailingPlan plan = MakeSailingPlan(passage, c.limit);
        const CompositeSailing& composite = plan.composite;
        ASSERT_EQ(composite.state, CompositeState::Composite);
        EXPECT_EQ(&RouteLegs(plan), &composite.legs);
        const double hemisphere = composite.firstTouch.latitude > 0 ? 1 : -1;
        EXPECT_EQ(composite.firstTouch.latitude, hemisphere * c.limit);
        EXPECT_EQ(composite.secondTouch.latitude, hemisphere * c.limit);

        // Each great circle meets the parallel heading due east or west: it touches it.
        const double eastward = passage.DL > 0 ? 90 : -90;
        double metres = 0, azimuth = 0, azimuthAtEnd = 0;
        kSphere.Inverse(c.ends.Fn, c.ends.Ln, composite.firstTouch.latitude, composite.firstTouch.longitude, metres,
                        azimuth, azimuthAtEnd);
        EXPECT_NEAR(composite.firstGreatCircleDistance, Miles(metres), 1e-3);
        EXPECT_NEAR(azimuthAtEnd, eastward, 1e-6);
        kSphere.Inverse(composite.secondTouch.latitude, composite.secondTouch.longitude, c.ends.Fk, c.ends.Lk, metres,
                        azimuth, azimuthAtEnd);
        EXPECT_NEAR(composite.secondGreatCircleDistance, Miles(metres), 1e-3);
        EXPECT_NEAR(azimuth, eastward, 1e-6);
        kSphereRhumb.Inverse(composite.firstTouch.latitude, composite.firstTouch.longitude,
                             composite.secondTouch.latitude, composite.secondTouch.longitude, metres, azimuth);
        EXPECT_NEAR(composite.parallelDistance, Miles(metres), 1e-3);
        EXPECT_NEAR(composite.totalDistance,
                    composite.firstGreatCircleDistance + composite.parallelDistance +
                        composite.secondGreatCircleDistance,
                    1e-9);
        EXPECT_GT(composite.totalDistance, passage.Sort);

        // The touching points are waypoints where the plan says, and legs end and start on them.
        ASSERT_LT(composite.secondTouchIndex, composite.waypoints.size());
        ASSERT_LT(composite.firstTouchIndex, composite.secondTouchIndex);
        for (const auto& [index, touch] : {std::pair{composite.firstTouchIndex, composite.firstTouch},
                                           std::pair{composite.secondTouchIndex, composite.secondTouch}}) {
            EXPECT_EQ(composite.waypoints[index].latitude, touch.latitude);
            EXPECT_EQ(composite.waypoints[index].longitude, touch.longitude);
        }
        ExpectLegsThrough(composite.legs, passage.start, composite.waypoints, passage.end);
        double alongTheParallel = 0;
        for (std::size_t k = composite.firstTouchIndex + 1; k <= composite.secondTouchIndex; ++k)
            alongTheParallel += composite.legs[k].distance;
        EXPECT_NEAR(alongTheParallel, composite.parallelDistance, 1e-6);

        const GeographicLib::GeodesicLine first =
            kSphere.InverseLine(c.ends.Fn, c.ends.Ln, composite.firstTouch.latitude, composite.firstTouch.longitude);
        const GeographicLib::GeodesicLine second =
            kSphere.InverseLine(composite.secondTouch.latitude, composite.secondTouch.longitude, c.ends.Fk, c.ends.Lk);
        const auto offsetOf = [&](double longitude) { return std::fabs(AngleGap(longitude, c.ends.Ln)); };
        std::vector<double> steps;
        for (std::size_t k = 0; k < composite.waypoints.size(); ++k) {
            const PlanPosition& waypoint = composite.waypoints[k];
            EXPECT_LE(std::fabs(waypoint.latitude), c.limit) << k;
            if (k == composite.firstTouchIndex || k == composite.secondTouchIndex) continue;
            steps.push_back(waypoint.longitude);
            const double offset = offsetOf(waypoint.longitude);
            if (offset < offsetOf(composite.firstTouch.longitude)) {
                const double longitude = first.Longitude() + std::copysign(offset, passage.DL);
                EXPECT_NEAR(waypoint.latitude, reference::AtLongitude(first, longitude).latitude, 1e-6) << k;
            } else if (offset > offsetOf(composite.secondTouch.longitude)) {
                const double longitude =
                    second.Longitude() + std::copysign(offset - offsetOf(composite.secondTouch.longitude), passage.DL);
                EXPECT_NEAR(waypoint.latitude, reference::AtLongitude(second, longitude).latitude, 1e-6) << k;
            } else {
                EXPECT_EQ(waypoint.latitude, hemisphere * c.limit) << k;
            }
        }
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(c.points));
        for (int k = 1; k <= c.points; ++k) {
            const double step = c.ends.Ln + passage.DL * k / (c.points + 1);
            EXPECT_NEAR(AngleGap(steps[static_cast<std::size_t>(k - 1)], step), 0, 1e-9) << k;
        }
    }
}

TEST(SailingPlanComposite, LegsCloseOnTheThreePartsAsThePointsGrowDense)
{
    double shortfall = std::numeric_limits<double>::infinity();
    for (int points : {10, 100, 1000}) {
        const CompositeSailing composite = MakeSailingPlan(PassageOf(kNorthPacificEnds, points), 30.0).composite;
        ASSERT_EQ(composite.state, CompositeState::Composite);
        const double gap = std::fabs(composite.legTotals.sumOfLegs - composite.totalDistance);
        EXPECT_LT(gap, shortfall) << points;
        shortfall = gap;
        if (points == 1000) EXPECT_LT(gap, 1e-4 * composite.totalDistance);
    }
}

TEST(SailingPlanComposite, StatesAndTheirTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        Ends ends;
        std::optional<double> limit;
        CompositeState state;
        const char* text;
    } cases[] = {
        {"no limit", kDefaultEnds, std::nullopt, CompositeState::NotAsked, "Широта не ограничена"},
        {"limit 0", kDefaultEnds, 0.0, CompositeState::InvalidLimit,
         "Ограничительная широта должна быть больше 0° и меньше 90°"},
        {"limit 90", kDefaultEnds, 90.0, CompositeState::InvalidLimit,
         "Ограничительная широта должна быть больше 0° и меньше 90°"},
        {"limit not a number", kDefaultEnds, nan, CompositeState::InvalidLimit,
         "Ограничительная широта должна быть больше 0° и меньше 90°"},
        {"start beyond", kDefaultEnds, 40.0, CompositeState::StartBeyondLimit,
         "Начало перехода лежит за ограничительной широтой: составное плавание не построено"},
        {"end beyond", {-27, -123.9, 42, 178.2}, 40.0, CompositeState::EndBeyondLimit,
         "Конец перехода лежит за ограничительной широтой: составное плавание не построено"},
        {"both beyond", {-42, 10, 45, 20}, 40.0, CompositeState::StartAndEndBeyondLimit,
         "Начало и конец перехода лежат за ограничительной широтой: составное плавание не построено"},
        {"vertex behind the start", kDefaultEnds, 50.0, CompositeState::GreatCircleStands,
         "Ортодромия не выходит за ограничительную широту: плавание по ортодромии"},
        {"vertex below the limit", kNorthPacificEnds, 33.0, CompositeState::GreatCircleStands,
         "Ортодромия не выходит за ограничительную широту: плавание по ортодромии"},
        {"vertex beyond the limit", kNorthPacificEnds, 32.9, CompositeState::Composite,
         "Составное плавание: по ортодромии до ограничительной широты, по параллели, по ортодромии до конца"},
        {"over the pole, end beyond", kOverThePoleEnds, 65.0, CompositeState::EndBeyondLimit,
         "Конец перехода лежит за ограничительной широтой: составное плавание не построено"},
    };
    for (const auto& c : cases) {
        const Passage passage = PassageOf(c.ends, 2);
        int notices = 0;
        ScopedNoticeSink sink([&](const std::string&) { ++notices; });
        const SailingPlan plan = MakeSailingPlan(passage, c.limit);
        EXPECT_EQ(notices, 0) << c.name;
        EXPECT_EQ(plan.composite.state, c.state) << c.name;
        EXPECT_EQ(CompositeStateText(plan.composite.state), c.text) << c.name;
        if (c.state != CompositeState::Composite) {
            EXPECT_TRUE(plan.composite.legs.empty()) << c.name;
            EXPECT_EQ(&RouteLegs(plan), &plan.legs) << c.name;
            EXPECT_TRUE(CompositeTrack(plan).empty()) << c.name;
        }
    }
}

TEST(CompositeTrack, ContinuousFromTheStartThroughBothTouchingPoints)
{
    const SailingPlan plan = MakeSailingPlan(PassageOf(kNorthPacificEnds, 2), 30.0);
    const auto track = CompositeTrack(plan, 64);
    ASSERT_EQ(track.size(), 67u);
    EXPECT_NEAR(track.front().latitude, 25, 1e-12);
    EXPECT_EQ(track.front().longitude, 140);
    EXPECT_NEAR(track.back().latitude, 20, 1e-9);
    EXPECT_NEAR(track.back().longitude, 240, 1e-9);
    int onParallel = 0;
    for (std::size_t i = 1; i < track.size(); ++i) {
        EXPECT_GE(track[i].longitude, track[i - 1].longitude);
        EXPECT_LE(track[i].latitude, 30);
        if (track[i].latitude == 30) ++onParallel;
    }
    EXPECT_GE(onParallel, 2);
    const auto at = [&](const PlanPosition& touch) {
        for (const GeoPosition& point : track)
            if (point.latitude == touch.latitude && std::fabs(AngleGap(point.longitude, touch.longitude)) < 1e-9)
                return true;
        return false;
    };
    EXPECT_TRUE(at(plan.composite.firstTouch));
    EXPECT_TRUE(at(plan.composite.secondTouch));
}

}  // namespace
}  // namespace kavinor
