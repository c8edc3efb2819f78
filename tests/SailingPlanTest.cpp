// The sailing plan: vertices, rhumb-line legs and composite sailing, against GeographicLib's
// geodesic and rhumb line on the sphere on which a minute of arc is a mile.

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "passage/Passage.h"
#include "plan/sailing/SailingPlan.h"
#include "platform/MathFunctions.h"
#include "SphereReference.h"
#include "TypedPassages.h"

namespace kavinor {
namespace {

using reference::AngleGap;
using reference::Course;
using reference::kSphere;
using reference::kSphereRhumb;
using reference::Miles;

const PassageEnds kDefaultEnds{42, 178.2, -27, -123.9};
// Over the 180th meridian with the vertex, 32 59.7' N, on the passage.
const PassageEnds kNorthPacificEnds{25, 140, 20, -120};
const PassageEnds kSouthPacificEnds{-30, 150, -35, -75};
const PassageEnds kParallelEnds{37, -76, 37, -9};
const PassageEnds kOverThePoleEnds{60, 0, 70, 180};

TEST(SailingPlanVertex, AgainstTheGeodesicOnTheSphere)
{
    const struct {
        const char* name;
        PassageEnds ends;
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

TEST(SailingPlanVertex, ThePassagesWithoutOneOfTheirOwn)
{
    const struct {
        const char* name;
        Passage passage;
        bool alongEquator, alongMeridian;
    } cases[] = {
        // The default passage's vertex, 55 50.1' N 125 52.1' E, lies behind its start.
        {"default", PassageOf(kDefaultEnds, 2), false, false},
        {"North Pacific", PassageOf(kNorthPacificEnds, 2), false, false},
        {"along the equator", PassageOf(kAlongTheEquator), true, false},
        {"along a meridian", PassageOf(kUpAMeridian), false, true},
        {"down a meridian, no points", PassageOf({42, 178.2, -27, 178.2}, 0), false, true},
        // The pole it runs over is its vertex.
        {"over the pole", PassageOf(kOverTheNorthPole), false, false},
    };
    for (const auto& c : cases) {
        const SailingPlan plan = MakeSailingPlan(c.passage, 50.0);
        EXPECT_EQ(plan.vertices.alongEquator, c.alongEquator) << c.name;
        EXPECT_EQ(plan.vertices.alongMeridian, c.alongMeridian) << c.name;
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
        EXPECT_NEAR(plan.greatCircleSaving, reference::RhumbLeg(passage.start, passage.end).distance - passage.Sort, 1e-6);
        EXPECT_EQ(&RouteLegs(plan), &plan.legs);
    }
}

// The saving sets the great circle against the rhumb line of the same sphere, as the ellipsoid
// does against its own; the first page's rhumb line, on the spheroid's meridional parts, would
// overstate it by 10 % and 8 % (100.5 and 265.6 miles, where WGS-84 gives 91.5 and 246.0).
TEST(SailingPlanLegs, TheSavingIsTheSpheres)
{
    for (const TypedPassage& typed : {kChannelToNewYork, kYokohamaToSanFrancisco}) {
        SCOPED_TRACE(typed.name);
        const Passage passage = PassageOf(typed);
        const SailingPlan plan = MakeSailingPlan(passage);
        const GeoPosition from = passage.start, to = passage.end;
        double greatCircle = 0, rhumbLine = 0, unused = 0;
        kSphere.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, greatCircle);
        kSphereRhumb.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, rhumbLine, unused);
        EXPECT_NEAR(plan.rhumbLine, Miles(rhumbLine), 1e-6);
        EXPECT_NEAR(plan.greatCircleSaving, Miles(rhumbLine) - Miles(greatCircle), 1e-4);

        double geodesic = 0, wgsRhumbLine = 0;
        GeographicLib::Geodesic::WGS84().Inverse(from.latitude, from.longitude, to.latitude, to.longitude, geodesic);
        GeographicLib::Rhumb::WGS84().Inverse(from.latitude, from.longitude, to.latitude, to.longitude, wgsRhumbLine,
                                              unused);
        const double wgsSaving = Miles(wgsRhumbLine) - Miles(geodesic);
        EXPECT_LT(std::fabs(plan.greatCircleSaving - wgsSaving), 0.02 * wgsSaving);
        EXPECT_GT(std::fabs(passage.Slok - passage.Sort - wgsSaving), 0.05 * wgsSaving);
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
    PassageEnds ends;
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
        // Every step of the table is a waypoint, but for one within a tenth of the step of a
        // touching point, which merges into it.
        const double tenthOfTheStep = std::fabs(passage.DL) / (c.points + 1) / 10;
        std::size_t kept = 0;
        for (int k = 1; k <= c.points; ++k) {
            const double step = c.ends.Ln + passage.DL * k / (c.points + 1);
            if (std::fabs(AngleGap(step, composite.firstTouch.longitude)) < tenthOfTheStep ||
                std::fabs(AngleGap(step, composite.secondTouch.longitude)) < tenthOfTheStep)
                continue;
            ASSERT_LT(kept, steps.size()) << k;
            EXPECT_NEAR(AngleGap(steps[kept++], step), 0, 1e-9) << k;
        }
        EXPECT_EQ(kept, steps.size());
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

TEST(SailingPlanComposite, States)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        PassageEnds ends;
        std::optional<double> limit;
        CompositeState state;
    } cases[] = {
        {"no limit", kDefaultEnds, std::nullopt, CompositeState::NotAsked},
        {"limit 0", kDefaultEnds, 0.0, CompositeState::InvalidLimit},
        {"limit 90", kDefaultEnds, 90.0, CompositeState::InvalidLimit},
        {"limit not a number", kDefaultEnds, nan, CompositeState::InvalidLimit},
        {"start beyond", kDefaultEnds, 40.0, CompositeState::StartBeyondLimit},
        {"end beyond", {-27, -123.9, 42, 178.2}, 40.0, CompositeState::EndBeyondLimit},
        {"both beyond", {-42, 10, 45, 20}, 40.0, CompositeState::StartAndEndBeyondLimit},
        {"vertex behind the start", kDefaultEnds, 50.0, CompositeState::GreatCircleStands},
        {"vertex below the limit", kNorthPacificEnds, 33.0, CompositeState::GreatCircleStands},
        {"vertex beyond the limit", kNorthPacificEnds, 32.9, CompositeState::Composite},
        {"over the pole, end beyond", kOverThePoleEnds, 65.0, CompositeState::EndBeyondLimit},
    };
    for (const auto& c : cases) {
        const Passage passage = PassageOf(c.ends, 2);
        int notices = 0;
        ScopedNoticeSink sink([&](const std::string&) { ++notices; });
        const SailingPlan plan = MakeSailingPlan(passage, c.limit);
        EXPECT_EQ(notices, 0) << c.name;
        EXPECT_EQ(plan.composite.state, c.state) << c.name;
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

PlanOutcome Spaced(const Passage& passage, WaypointSpacing::Kind kind, double step,
                   std::optional<double> limit = std::nullopt)
{
    return PlanPassage(passage, {limit, {kind, step}, std::nullopt});
}

std::vector<PlanPosition> Waypoints(const std::vector<PlanLeg>& legs)
{
    std::vector<PlanPosition> waypoints;
    for (std::size_t k = 0; k + 1 < legs.size(); ++k) waypoints.push_back(legs[k].to);
    return waypoints;
}

// Every meridian whose longitude is a whole multiple of the step, in the passage's order, each hit
// exactly and lying on the great circle.
TEST(WaypointSpacing, OnTheMeridiansOfTheStep)
{
    const struct {
        const char* name;
        PassageEnds ends;
        double step;
        std::vector<double> longitudes;  // as written, -180 for 180
    } cases[] = {
        {"every 5 degrees across the date line", kDefaultEnds, 5,
         {-180, -175, -170, -165, -160, -155, -150, -145, -140, -135, -130, -125}},
        // 180 is no multiple of 7: the meridians beside the date line are 175 E and 175 W.
        {"every 7 degrees beside the date line", {10, 170, 12, -170}, 7, {175, -175}},
        {"westward, from a multiple to a multiple", {20, -120, 25, 140}, 10,
         {-130, -140, -150, -160, -170, -180, 170, 160, 150}},
        {"every 90 degrees", {-30, -100, -35, 70}, 90, {-90, 0}},
        {"every 2.5 degrees, due east along the equator", {0, 10, 0, 20}, 2.5, {12.5, 15, 17.5}},
        {"none between", {10, 1, 11, 4}, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlanOutcome outcome = Spaced(PassageOf(c.ends, 2), WaypointSpacing::Kind::Degrees, c.step);
        ASSERT_TRUE(outcome.plan) << outcome.refusal;
        const std::vector<PlanPosition> waypoints = Waypoints(outcome.plan->legs);
        ASSERT_EQ(waypoints.size(), c.longitudes.size());
        const GeographicLib::GeodesicLine line = kSphere.InverseLine(c.ends.Fn, c.ends.Ln, c.ends.Fk, c.ends.Lk);
        for (std::size_t k = 0; k < waypoints.size(); ++k) {
            EXPECT_EQ(waypoints[k].longitude, c.longitudes[k]) << k;
            const double continuous = c.ends.Ln + AngleGap(c.longitudes[k], c.ends.Ln);
            EXPECT_NEAR(waypoints[k].latitude, reference::AtLongitude(line, continuous).latitude, 1e-9) << k;
        }
        ExpectLegsThrough(outcome.plan->legs, outcome.plan->start, waypoints, outcome.plan->end);
    }
    // A tenth of a degree: each a multiple to the last bit a double holds.
    const PlanOutcome tenths = Spaced(PassageOf({10, 20, 11, 21}, 2), WaypointSpacing::Kind::Degrees, 0.1);
    ASSERT_TRUE(tenths.plan);
    const std::vector<PlanPosition> waypoints = Waypoints(tenths.plan->legs);
    ASSERT_EQ(waypoints.size(), 9u);
    for (std::size_t k = 0; k < waypoints.size(); ++k) EXPECT_DOUBLE_EQ(waypoints[k].longitude, 20.1 + 0.1 * k) << k;
}

// A passage along a meridian crosses none: only its ends, and the pole when it runs over one.
TEST(WaypointSpacing, AlongTheMeridiansTheDegreesGiveOnlyThePole)
{
    const PlanOutcome up = Spaced(PassageOf(kUpAMeridian), WaypointSpacing::Kind::Degrees, 5);
    ASSERT_TRUE(up.plan);
    EXPECT_EQ(up.plan->legs.size(), 1u);
    const PlanOutcome over = Spaced(PassageOf(kOverTheNorthPole), WaypointSpacing::Kind::Degrees, 5);
    ASSERT_TRUE(over.plan);
    ASSERT_EQ(over.plan->legs.size(), 2u);
    EXPECT_EQ(over.plan->legs[0].to.latitude, 90);
    EXPECT_NEAR(over.plan->legTotals.sumOfLegs, 3000, 1e-9);
}

// The distance along the great circle from one waypoint to the next, as GeographicLib gives it on
// the sphere, is the step to 1e-6 miles; the last leg is the shorter, and the pole crossed is a
// waypoint on the way.
TEST(WaypointSpacing, EveryStepOfMilesAlongTheGreatCircle)
{
    const struct {
        const char* name;
        Passage passage;
        double step;
    } cases[] = {
        {"default, 500 miles", PassageOf(kDefaultEnds, 2), 500},
        {"default, 0.5 miles", PassageOf(kDefaultEnds, 2), 0.5},
        {"along the equator, 7 miles", PassageOf(kAlongTheEquator), 7},
        {"along a parallel, from its ends", PassageOf(kAlongAParallel), 333.3},
        {"up a meridian", PassageOf(kUpAMeridian), 250},
        {"over the pole", PassageOf(kOverTheNorthPole), 700},
        {"a step beyond the passage", PassageOf(kEnglishChannel), 10800},
        // 60 degrees of arc, 3600 miles: the last mark would be the end itself.
        {"the end on a mark", PassageOf({0, 10, 0, 70}, 2), 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlanOutcome outcome = Spaced(c.passage, WaypointSpacing::Kind::Miles, c.step);
        ASSERT_TRUE(outcome.plan) << outcome.refusal;
        std::vector<PlanPosition> points{c.passage.start};
        for (const PlanLeg& leg : outcome.plan->legs) points.push_back(leg.to);
        const std::optional<double> pole = c.passage.greatCircle.PoleCrossed();
        const double length = c.passage.greatCircle.Distance();
        double along = 0, sinceMark = 0;
        bool poleSeen = false;
        for (std::size_t k = 1; k < points.size(); ++k) {
            double metres = 0, unused = 0;
            kSphere.Inverse(points[k - 1].latitude, points[k - 1].longitude, points[k].latitude, points[k].longitude,
                            metres, unused, unused);
            along += Miles(metres);
            sinceMark += Miles(metres);
            if (pole && points[k].latitude == *pole && k + 1 < points.size()) {
                poleSeen = true;
                continue;
            }
            if (k + 1 < points.size()) {
                EXPECT_NEAR(sinceMark, c.step, 1e-6) << k;
                sinceMark = 0;
            } else {
                EXPECT_GT(sinceMark, 1e-6);
                EXPECT_LE(sinceMark, c.step + 1e-6);
            }
        }
        EXPECT_EQ(poleSeen, pole.has_value());
        EXPECT_NEAR(along, length, 1e-6);
        EXPECT_EQ(points.size() - 2, static_cast<std::size_t>(std::ceil(length / c.step - 1e-9)) - 1 + (pole ? 1 : 0));
    }
}

// Whatever the spacing, the composite route keeps its touching points; between them the waypoints
// lie where the spacing says, on the route's own circles and parallel.
TEST(WaypointSpacing, TheCompositeRouteKeepsItsTouchingPoints)
{
    const CompositeCase cases[] = {
        {"North Pacific", kNorthPacificEnds, 0, 30},
        {"westward in the south", {-35, -75, -30, 150}, 0, 50},
        {"from the other hemisphere than the vertex", {-5, 0, 10, 177}, 0, 45},
    };
    for (const CompositeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Passage passage = PassageOf(c.ends, 2);
        for (const auto& [kind, step] : {std::pair{WaypointSpacing::Kind::Degrees, 5.0},
                                         std::pair{WaypointSpacing::Kind::Miles, 150.0}}) {
            const PlanOutcome outcome = Spaced(passage, kind, step, c.limit);
            ASSERT_TRUE(outcome.plan) << outcome.refusal;
            const CompositeSailing& composite = outcome.plan->composite;
            ASSERT_EQ(composite.state, CompositeState::Composite);
            ExpectLegsThrough(composite.legs, passage.start, composite.waypoints, passage.end);
            const std::size_t touches[] = {composite.firstTouchIndex, composite.secondTouchIndex};
            EXPECT_EQ(composite.waypoints[touches[0]].longitude, composite.firstTouch.longitude);
            EXPECT_EQ(composite.waypoints[touches[1]].longitude, composite.secondTouch.longitude);
            const double hemisphere = composite.firstTouch.latitude > 0 ? 1 : -1;
            std::vector<PlanPosition> points{passage.start};
            points.insert(points.end(), composite.waypoints.begin(), composite.waypoints.end());
            points.push_back(passage.end);
            double along = 0;
            std::vector<double> alongs{0};
            for (std::size_t k = 1; k < points.size(); ++k) {
                EXPECT_LE(std::fabs(points[k].latitude), c.limit + 1e-12) << k;
                // On the parallel a rhumb line, on either circle a geodesic.
                const bool onParallel = points[k - 1].latitude == hemisphere * c.limit &&
                                        points[k].latitude == hemisphere * c.limit;
                double metres = 0, unused = 0;
                if (onParallel)
                    kSphereRhumb.Inverse(points[k - 1].latitude, points[k - 1].longitude, points[k].latitude,
                                         points[k].longitude, metres, unused);
                else
                    kSphere.Inverse(points[k - 1].latitude, points[k - 1].longitude, points[k].latitude,
                                    points[k].longitude, metres, unused, unused);
                along += Miles(metres);
                alongs.push_back(along);
            }
            EXPECT_NEAR(along, composite.totalDistance, 1e-6);
            // Each waypoint of the spacing on its meridian or its mark of miles, none within a tenth
            // of the step of a touching point: those merge into it.
            const double touchAlong[] = {alongs[touches[0] + 1], alongs[touches[1] + 1]};
            std::size_t marks = 0;
            for (std::size_t k = 1; k + 1 < points.size(); ++k) {
                if (k - 1 == touches[0] || k - 1 == touches[1]) continue;
                ++marks;
                if (kind == WaypointSpacing::Kind::Degrees) {
                    EXPECT_EQ(std::remainder(points[k].longitude, 5.0), 0) << k;
                    for (const PlanPosition& touch : {composite.firstTouch, composite.secondTouch})
                        EXPECT_GE(std::fabs(AngleGap(points[k].longitude, touch.longitude)), 0.5) << k;
                } else {
                    EXPECT_NEAR(std::remainder(alongs[k], step), 0, 1e-6) << k;
                    for (const double touch : touchAlong) EXPECT_GE(std::fabs(alongs[k] - touch), step / 10) << k;
                }
            }
            if (kind == WaypointSpacing::Kind::Miles) {
                std::size_t expected = 0;
                for (double mark = step; mark < along - 1e-6; mark += step)
                    expected += std::fabs(mark - touchAlong[0]) >= step / 10 && std::fabs(mark - touchAlong[1]) >= step / 10;
                EXPECT_EQ(marks, expected);
            }
        }
    }
}

// Yokohama 35 27' N 139 39' E to San Francisco 37 48' N 122 25' W, kept at or below 45 N: the
// table's fifth point of ten fell 3.8 miles before the first touching point.
constexpr TypedPassage kYokohamaToSanFrancisco{
    "Yokohama to San Francisco", "35", "27", 0, "139", "39", 0, "37", "48", 0, "122", "25", 1, "10"};

// A waypoint of the spacing within a tenth of its step of a touching point merges into it; the
// legs then run from the waypoint before it straight to the touching point.
TEST(WaypointSpacing, WaypointBesideATouchingPointMergesIntoIt)
{
    const Passage passage = PassageOf(kYokohamaToSanFrancisco);
    const SailingPlan asTable = MakeSailingPlan(passage, 45.0);
    const CompositeSailing& composite = asTable.composite;
    ASSERT_EQ(composite.state, CompositeState::Composite);
    // The fifth point lay 0.089 degrees of longitude before the first touch, 3.8 miles on the
    // 45th parallel, where a tenth of the table's step of 8.9 degrees is 37.8 miles.
    const double tableStep = std::fabs(passage.DL) / 11;
    const double fifth = AngleGap(composite.firstTouch.longitude, passage.start.longitude + passage.DL * 5 / 11);
    const double mileOfLongitudeAt45 = 1 / (60 * std::cos(45 * M_PI / 180));
    ASSERT_NEAR(fifth, 3.8 * mileOfLongitudeAt45, 0.05 * mileOfLongitudeAt45);
    // Nine of the ten points and both touching points, the first fifth; no leg shorter than 37.8 miles.
    EXPECT_EQ(composite.waypoints.size(), 11u);
    EXPECT_EQ(composite.firstTouchIndex, 4u);
    for (const PlanLeg& leg : composite.legs) {
        double metres = 0, unused = 0;
        kSphere.Inverse(leg.from.latitude, leg.from.longitude, leg.to.latitude, leg.to.longitude, metres, unused, unused);
        EXPECT_GT(Miles(metres), tableStep / 10 / mileOfLongitudeAt45) << leg.to.longitude;
    }

    // On the meridians and every so many miles, a mark just beside the touching point merges with
    // it, and one a little further off stays.
    ASSERT_NEAR(composite.firstTouch.longitude, -175.75, 0.01);
    const double firstMiles = composite.firstGreatCircleDistance;
    const struct {
        const char* name;
        WaypointSpacing::Kind kind;
        double step;
        double mark;  // the meridian, or the miles from the start, nearest the touching point
        bool merged;
    } cases[] = {
        {"175 30' W, 0.25 degrees past it, every 4.5 degrees", WaypointSpacing::Kind::Degrees, 4.5, -175.5, true},
        {"175 W, 0.75 degrees past it, every 5 degrees", WaypointSpacing::Kind::Degrees, 5, -175, false},
        {"0.05 of the step short", WaypointSpacing::Kind::Miles, firstMiles / 10.05, 10 * firstMiles / 10.05, true},
        {"0.15 of the step short", WaypointSpacing::Kind::Miles, firstMiles / 10.15, 10 * firstMiles / 10.15, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlanOutcome outcome = Spaced(passage, c.kind, c.step, 45.0);
        ASSERT_TRUE(outcome.plan) << outcome.refusal;
        const CompositeSailing& spaced = outcome.plan->composite;
        if (c.kind == WaypointSpacing::Kind::Degrees) {
            bool meridianKept = false;
            for (const PlanPosition& waypoint : spaced.waypoints) meridianKept = meridianKept || waypoint.longitude == c.mark;
            EXPECT_EQ(meridianKept, !c.merged);
        } else {
            // From the waypoint before the touching point along the great circle to it: from the
            // mark, or from the one before it when the mark merged.
            const PlanPosition& before = spaced.waypoints[spaced.firstTouchIndex - 1];
            double metres = 0, unused = 0;
            kSphere.Inverse(before.latitude, before.longitude, spaced.firstTouch.latitude, spaced.firstTouch.longitude,
                            metres, unused, unused);
            EXPECT_NEAR(Miles(metres), firstMiles - (c.merged ? c.mark - c.step : c.mark), 1e-6);
        }
    }
}

// A mark of the miles that falls on a touching point is that point: no second waypoint beside it
// and no leg of no length. The North Pacific limited to 30 N, each touching point reached by the
// k-th mark, k from 1 to 10; the tenth on the second is a step of a tenth of the first great
// circle and the parallel.
TEST(WaypointSpacing, AMarkOnATouchingPointLeavesNoLegOfNoLength)
{
    const Passage passage = PassageOf(kNorthPacificEnds, 2);
    const PlanOutcome asTable = PlanPassage(passage, {30.0, {}, std::nullopt});
    ASSERT_TRUE(asTable.plan) << asTable.refusal;
    const CompositeSailing& parts = asTable.plan->composite;
    ASSERT_EQ(parts.state, CompositeState::Composite);
    const double touchMiles[] = {parts.firstGreatCircleDistance, parts.firstGreatCircleDistance + parts.parallelDistance};
    for (int touch = 0; touch < 2; ++touch) {
        for (int k = 1; k <= 10; ++k) {
            const double step = touchMiles[touch] / k;
            SCOPED_TRACE(testing::Message() << "touching point " << touch + 1 << ", mark " << k << " of " << step << " miles");
            const PlanOutcome outcome = Spaced(passage, WaypointSpacing::Kind::Miles, step, 30.0);
            ASSERT_TRUE(outcome.plan) << outcome.refusal;
            const CompositeSailing& composite = outcome.plan->composite;
            for (std::size_t leg = 0; leg < composite.legs.size(); ++leg)
                EXPECT_GE(composite.legs[leg].distance, 1e-6) << "leg " << leg + 1;
        }
    }
}

TEST(WaypointSpacing, WaypointBesideAPoleCrossedMergesIntoIt)
{
    // 60 N 0 over the North Pole to 65 N 180, 3300 miles: the pole 1800 miles on.
    const struct {
        const char* name;
        WaypointSpacing spacing;
        int points;
        std::vector<double> latitudes;  // of the waypoints, north of the start's and then the end's meridian
    } cases[] = {
        // Its one point halfway, 1650 miles on, 150 short of the pole: within a tenth of 1650.
        {"the table's one point", {}, 1, {90}},
        {"the table's two points", {}, 2, {78.333333333333, 90, 83.333333333333}},
        // Marks 610, 1220, 1830 (30 miles past the pole, within 61), 2440 and 3050 miles on.
        {"every 610 miles", {WaypointSpacing::Kind::Miles, 610}, 1,
         {70.166666666667, 80.333333333333, 90, 79.333333333333, 69.166666666667}},
        {"every 500 miles", {WaypointSpacing::Kind::Miles, 500}, 1,
         {68.333333333333, 76.666666666667, 85, 90, 86.666666666667, 78.333333333333, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlanOutcome outcome = PlanPassage(PassageOf({60, 0, 65, 180}, c.points), {std::nullopt, c.spacing, std::nullopt});
        ASSERT_TRUE(outcome.plan) << outcome.refusal;
        const std::vector<PlanPosition> waypoints = Waypoints(outcome.plan->legs);
        ASSERT_EQ(waypoints.size(), c.latitudes.size());
        for (std::size_t k = 0; k < waypoints.size(); ++k) EXPECT_NEAR(waypoints[k].latitude, c.latitudes[k], 1e-9) << k;
        EXPECT_NEAR(outcome.plan->legTotals.sumOfLegs, 3300, 1e-6);
    }
}

TEST(WaypointSpacing, BadStepsAndTooManyWaypointsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const char* const degrees = "Шаг точек маршрута по долготе должен быть от 0.1° до 90°";
    const char* const miles = "Шаг точек маршрута должен быть от 0.1 до 10800 миль";
    const struct {
        WaypointSpacing::Kind kind;
        double step;
        const char* refusal;
    } cases[] = {
        {WaypointSpacing::Kind::Degrees, 0, degrees},       {WaypointSpacing::Kind::Degrees, -5, degrees},
        {WaypointSpacing::Kind::Degrees, nan, degrees},     {WaypointSpacing::Kind::Degrees, 90.5, degrees},
        {WaypointSpacing::Kind::Degrees, 0.09, degrees},    {WaypointSpacing::Kind::Degrees, inf, degrees},
        {WaypointSpacing::Kind::Miles, 0, miles},           {WaypointSpacing::Kind::Miles, -1, miles},
        {WaypointSpacing::Kind::Miles, nan, miles},         {WaypointSpacing::Kind::Miles, inf, miles},
        {WaypointSpacing::Kind::Miles, 10800.5, miles},
    };
    const Passage passage = PassageOf(kDefaultEnds, 2);
    for (const auto& c : cases) {
        const PlanOutcome outcome = Spaced(passage, c.kind, c.step);
        EXPECT_FALSE(outcome.plan) << c.step;
        EXPECT_EQ(outcome.refusal, c.refusal) << c.step;
    }
    // 179.9 degrees of the equator, 10794 miles, at a tenth of a mile: 107939 waypoints; the great
    // circle of 100000.05 tenths has 100000.
    const PlanOutcome tooMany = Spaced(PassageOf({0, 0, 0, 179.9}, 2), WaypointSpacing::Kind::Miles, 0.1);
    EXPECT_FALSE(tooMany.plan);
    EXPECT_EQ(tooMany.refusal, "Слишком много точек маршрута: 107939 (не более 100000): маршрут не построен");
    const PlanOutcome most = Spaced(PassageOf({0, 0, 0, 10000.005 / 60}, 0), WaypointSpacing::Kind::Miles, 0.1);
    ASSERT_TRUE(most.plan) << most.refusal;
    EXPECT_EQ(most.plan->legs.size(), 100001u);
    // The composite route counts its own miles and touching points: the great circle alone has
    // room for its waypoints, the longer route kept to 30 N has not.
    const Passage wide = PassageOf({10, 0, 10, 179}, 2);
    const PlanOutcome greatCircle = Spaced(wide, WaypointSpacing::Kind::Miles, 0.1);
    ASSERT_TRUE(greatCircle.plan) << greatCircle.refusal;
    const PlanOutcome composite = Spaced(wide, WaypointSpacing::Kind::Miles, 0.1, 30.0);
    EXPECT_FALSE(composite.plan);
    const double compositeMiles = Spaced(wide, WaypointSpacing::Kind::Miles, 100, 30.0).plan->composite.totalDistance;
    const auto count = static_cast<long long>(std::floor(compositeMiles / 0.1)) + 2;
    EXPECT_GT(count, 100000);
    EXPECT_EQ(composite.refusal,
              "Слишком много точек маршрута: " + std::to_string(count) + " (не более 100000): маршрут не построен");
}

TEST(WaypointSpacing, Texts)
{
    EXPECT_EQ(SpacingText({}), "как в таблице");
    EXPECT_EQ(SpacingText({WaypointSpacing::Kind::Degrees, 5}), "через 5° долготы");
    EXPECT_EQ(SpacingText({WaypointSpacing::Kind::Degrees, 0.1}), "через 0.1° долготы");
    EXPECT_EQ(SpacingText({WaypointSpacing::Kind::Miles, 1}), "через 1 милю");
    EXPECT_EQ(SpacingText({WaypointSpacing::Kind::Miles, 2.5}), "через 2.5 мили");
    EXPECT_EQ(SpacingText({WaypointSpacing::Kind::Miles, 22}), "через 22 мили");
    EXPECT_EQ(SpacingText({WaypointSpacing::Kind::Miles, 100}), "через 100 миль");
    EXPECT_EQ(SpacingText({WaypointSpacing::Kind::Miles, 10000}), "через 10000 миль");
}

}  // namespace
}  // namespace kavinor
