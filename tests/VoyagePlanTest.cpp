// The voyage through via-points planned leg by leg, against GeographicLib on the sphere of the
// legs: a great-circle leg's length, initial course and waypoints against its Geodesic, every
// waypoint leg and every rhumb-line leg against its Rhumb; the times in stages at each leg's
// speed; and the voyages that cannot be planned.

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SphereReference.h"
#include "TypedPassages.h"
#include "plan/sailing/VoyageEditing.h"
#include "plan/sailing/VoyagePlan.h"

namespace kavinor {
namespace {

using reference::AngleGap;
using reference::kSphere;
using namespace std::chrono_literals;

constexpr UtcTime kDeparture = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + 6h;
constexpr auto kGreatCircle = LegSailing::GreatCircle;
constexpr auto kRhumbLine = LegSailing::RhumbLine;

// Yokohama to San Francisco the long way: up to the Bering Sea, across 180 both ways, north of
// 70 N by the Chukchi Sea, and back down; six great circles and three rhumb lines, two speeds.
const PassageEnds kPacificEnds{35.45, 139.65, 37.8, -122.5};
const Voyage kPacificRound{
    {{50, 165}, {55, -170}, {70, -165}, {75, 175}, {78, -150}, {60, -175}, {45, -150}, {40, -135}},
    {{kGreatCircle, 14.0},
     {kRhumbLine, std::nullopt},
     {kGreatCircle, 14.0},
     {kGreatCircle, std::nullopt},
     {kGreatCircle, 9.5},
     {kRhumbLine, 9.5},
     {kGreatCircle, std::nullopt},
     {kRhumbLine, std::nullopt},
     {kGreatCircle, 16.0}}};
constexpr double kPageKnots = 12.0;
constexpr int kTablePoints = 5;

std::vector<GeoPosition> VoyagePoints(const Passage& passage, const Voyage& voyage)
{
    std::vector<GeoPosition> points{passage.start};
    points.insert(points.end(), voyage.via.begin(), voyage.via.end());
    points.push_back(passage.end);
    return points;
}

SailingPlan PlannedPacific(const WaypointSpacing& spacing, std::optional<double> limit = std::nullopt)
{
    PlanOutcome outcome =
        PlanVoyage(PassageOf(kPacificEnds, kTablePoints), kPacificRound, {limit, spacing, kPageKnots, kDeparture});
    EXPECT_EQ(outcome.refusal, "");
    return std::move(outcome.plan.value());
}

// Every voyage leg against GeographicLib, at each spacing: the legs run from the start through
// the via-points to the end, a great circle's waypoints lie on its geodesic, and each waypoint leg
// is its Rhumb.
TEST(VoyagePlan, EachLegAgainstGeographicLibOnTheSphere)
{
    const Passage passage = PassageOf(kPacificEnds, kTablePoints);
    const std::vector<GeoPosition> points = VoyagePoints(passage, kPacificRound);
    const struct {
        const char* name;
        WaypointSpacing spacing;
    } cases[] = {
        {"as in the table", {}},
        {"every 5 degrees", {WaypointSpacing::Kind::Degrees, 5}},
        {"every 100 miles", {WaypointSpacing::Kind::Miles, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SailingPlan plan = PlannedPacific(c.spacing);
        ASSERT_EQ(plan.voyageLegs.size(), kPacificRound.legs.size());
        ASSERT_EQ(RouteLegs(plan).size(), plan.legs.size());
        std::size_t nextLeg = 0;
        for (std::size_t k = 0; k < plan.voyageLegs.size(); ++k) {
            SCOPED_TRACE(VoyagePointName(k + 1, kPacificRound.via.size()));
            const VoyagePlanLeg& leg = plan.voyageLegs[k];
            const GeoPosition& from = points[k];
            const GeoPosition& to = points[k + 1];
            EXPECT_EQ(leg.sailing, kPacificRound.legs[k].sailing);
            EXPECT_EQ(leg.firstLeg, nextLeg);
            nextLeg += leg.legCount;
            EXPECT_EQ(plan.legs[leg.firstLeg].from.latitude, from.latitude);
            EXPECT_EQ(plan.legs[leg.firstLeg + leg.legCount - 1].to.latitude, to.latitude);
            double sailed = 0;
            for (std::size_t w = leg.firstLeg; w < leg.firstLeg + leg.legCount; ++w) {
                const PlanLeg& part = plan.legs[w];
                const reference::Leg expected = reference::RhumbLeg(part.from, part.to);
                EXPECT_NEAR(part.distance, expected.distance, 1e-8) << w;
                EXPECT_NEAR(AngleGap(*part.course, expected.course), 0, 1e-8) << w;
                sailed += expected.distance;
            }
            EXPECT_NEAR(leg.sailedMiles, sailed, 1e-7);
            if (leg.sailing == kRhumbLine) {
                const reference::Leg expected = reference::RhumbLeg(from, to);
                EXPECT_EQ(leg.legCount, 1u);
                EXPECT_NEAR(leg.distance, expected.distance, 1e-8);
                EXPECT_NEAR(AngleGap(leg.course, expected.course), 0, 1e-8);
                continue;
            }
            const GeographicLib::GeodesicLine line = kSphere.InverseLine(from.latitude, from.longitude, to.latitude,
                                                                         to.longitude);
            EXPECT_NEAR(leg.distance, reference::Miles(line.Distance()), 1e-8);
            EXPECT_NEAR(AngleGap(leg.course, reference::Course(line.Azimuth())), 0, 1e-8);
            if (c.spacing.kind == WaypointSpacing::Kind::AsTable) EXPECT_EQ(leg.legCount, kTablePoints + 1u);
            // Each waypoint where the geodesic crosses its meridian, its longitude counted on
            // from the leg's start across 180.
            for (std::size_t w = leg.firstLeg + 1; w < leg.firstLeg + leg.legCount; ++w) {
                const GeoPosition waypoint = plan.legs[w].from;
                const double longitude = from.longitude + AngleGap(waypoint.longitude, from.longitude);
                EXPECT_NEAR(waypoint.latitude, reference::AtLongitude(line, longitude).latitude, 1e-7) << w;
            }
        }
        EXPECT_EQ(nextLeg, plan.legs.size());
        EXPECT_DOUBLE_EQ(RouteMiles(plan), plan.legTotals.sumOfLegs);
    }
}

// The times run in stages: each leg at its own speed or the page's, the arrival at every point
// the departure and the hours of the legs before it.
TEST(VoyagePlan, EachLegAtItsOwnSpeed)
{
    const SailingPlan plan = PlannedPacific({});
    ASSERT_TRUE(plan.schedule.has_value());
    EXPECT_FALSE(plan.schedule->SteadySpeed());
    double hours = 0;
    for (std::size_t k = 0; k < plan.voyageLegs.size(); ++k) {
        const VoyagePlanLeg& leg = plan.voyageLegs[k];
        const double knots = kPacificRound.legs[k].speedKnots.value_or(kPageKnots);
        for (std::size_t w = leg.firstLeg; w < leg.firstLeg + leg.legCount; ++w) {
            const PlanLeg& part = plan.legs[w];
            const double expected = reference::RhumbLeg(part.from, part.to).distance / knots;
            EXPECT_NEAR(plan.schedule->LegHours(part.distance, part.runningTotal), expected, 1e-9) << w;
            hours += expected;
            EXPECT_NEAR(plan.schedule->Hours(part.runningTotal), hours, 1e-8) << w;
        }
        EXPECT_EQ(plan.schedule->LegSpeedKnots(leg.sailedMiles, plan.legs[leg.firstLeg + leg.legCount - 1].runningTotal),
                  knots);
    }
    const auto arrival = plan.schedule->TimeAt(RouteMiles(plan));
    ASSERT_TRUE(arrival.has_value());
    EXPECT_LE(std::chrono::abs(*arrival - (kDeparture + std::chrono::seconds(std::llround(hours * 3600)))), 1s);
}

// Without via-points the great circle is the first page's passage, planned as it always was; a
// single rhumb line is a voyage of one leg.
TEST(VoyagePlan, WithoutViaPointsThePassageItself)
{
    const Passage passage = PassageOf(kPacificEnds, kTablePoints);
    const WaypointSpacing spacing{WaypointSpacing::Kind::Miles, 150};
    const SailingPlan voyage = PlanVoyage(passage, Voyage{}, {35.0, spacing, 11.0, kDeparture}).plan.value();
    const SailingPlan passagePlan =
        PlanPassage(passage, {35.0, spacing, PassageSchedule::AtSpeed(11.0, kDeparture)}).plan.value();
    EXPECT_TRUE(voyage.voyageLegs.empty());
    ASSERT_EQ(RouteLegs(voyage).size(), RouteLegs(passagePlan).size());
    for (std::size_t k = 0; k < RouteLegs(voyage).size(); ++k)
        EXPECT_EQ(RouteLegs(voyage)[k].runningTotal, RouteLegs(passagePlan)[k].runningTotal) << k;
    EXPECT_EQ(voyage.composite.state, passagePlan.composite.state);

    const SailingPlan rhumb =
        PlanVoyage(passage, Voyage{{}, {{kRhumbLine, std::nullopt}}}, {std::nullopt, {}, 11.0, std::nullopt}).plan.value();
    ASSERT_EQ(rhumb.voyageLegs.size(), 1u);
    ASSERT_EQ(rhumb.legs.size(), 1u);
    EXPECT_NEAR(rhumb.legs[0].distance, reference::RhumbLeg(passage.start, passage.end).distance, 1e-8);
}

// A point added in the middle of a leg, as the voyage table proposes it, leaves the voyage as long
// as it was: the two great circles make the one, the two rhumb lines the one.
TEST(VoyagePlan, APointAddedInTheMiddleLengthensNothing)
{
    const Passage passage = PassageOf(PassageEnds{8.833333, -79.5, 35.333333, 139.75}, 20);
    const VoyageOptions options{std::nullopt, {}, 12.0, std::nullopt};
    const double greatCircle = passage.greatCircle.Distance();
    const SailingPlan rhumb = PlanVoyage(passage, Voyage{{}, {{kRhumbLine, std::nullopt}}}, options).plan.value();
    for (const LegSailing sailing : {kGreatCircle, kRhumbLine}) {
        const GeoPosition middle = MiddleOfLeg(passage.start, passage.end, sailing);
        const Voyage split{{middle}, {{sailing, std::nullopt}, {sailing, std::nullopt}}};
        const SailingPlan plan = PlanVoyage(passage, split, options).plan.value();
        ASSERT_EQ(plan.voyageLegs.size(), 2u);
        const double before = sailing == kGreatCircle ? greatCircle : rhumb.voyageLegs[0].distance;
        EXPECT_NEAR(plan.voyageLegs[0].distance + plan.voyageLegs[1].distance, before, 1e-6)
            << (sailing == kGreatCircle ? "great circle" : "rhumb line");
        EXPECT_NEAR(plan.voyageLegs[0].distance, plan.voyageLegs[1].distance, 1e-6);
    }
}

// A limit bites on each great-circle leg that rises above it; the voyage sails that leg's
// composite route.
TEST(VoyagePlan, ALimitOnEachGreatCircleLeg)
{
    const SailingPlan plan = PlannedPacific({}, 46.0);
    const VoyagePlanLeg& first = plan.voyageLegs[0];  // to 50 N 165 E: its end lies beyond the limit
    EXPECT_EQ(first.greatCircle->composite.state, CompositeState::EndBeyondLimit);
    const VoyagePlanLeg& last = plan.voyageLegs.back();  // 40 N 135 W to 37 48' N 122 30' W
    EXPECT_EQ(last.greatCircle->composite.state, CompositeState::GreatCircleStands);
    EXPECT_EQ(VoyageCompositeState(plan), CompositeState::EndBeyondLimit);

    // From 40 N 70 W to 40 N 10 30' W the great circle rises to 44 01' N: under 43 N it sails the
    // composite route, parallel and all; by the Azores it rises to 41 16' N only.
    const Passage atlantic = PassageOf(PassageEnds{40, -70, 40, -10}, 4);
    const Voyage viaAzores{{{38.5, -28}}, {{kGreatCircle, std::nullopt}, {kRhumbLine, std::nullopt}}};
    const Voyage viaNothing{{{40, -10.5}}, {{kGreatCircle, std::nullopt}, {kRhumbLine, std::nullopt}}};
    const SailingPlan composite = PlanVoyage(atlantic, viaNothing, {43.0, {}, std::nullopt, std::nullopt}).plan.value();
    const VoyagePlanLeg& ocean = composite.voyageLegs[0];
    ASSERT_EQ(ocean.greatCircle->composite.state, CompositeState::Composite);
    const CompositeSailing& parts = ocean.greatCircle->composite;
    EXPECT_NEAR(ocean.sailedMiles, parts.legTotals.sumOfLegs, 1e-9);
    // Its touching points among the voyage's waypoints, the leg's own held once.
    EXPECT_TRUE(parts.legs.empty());
    EXPECT_EQ(composite.legs[ocean.firstLeg + parts.firstTouchIndex].to.longitude, parts.firstTouch.longitude);
    EXPECT_EQ(composite.legs[ocean.firstLeg + parts.secondTouchIndex].to.longitude, parts.secondTouch.longitude);
    for (std::size_t w = ocean.firstLeg; w < ocean.firstLeg + ocean.legCount; ++w)
        EXPECT_LE(std::fabs(composite.legs[w].to.latitude), 43.0 + 1e-9) << w;
    EXPECT_FALSE(composite.schedule.has_value());
    EXPECT_EQ(PlanVoyage(atlantic, viaAzores, {43.0, {}, std::nullopt, std::nullopt}).plan->voyageLegs[0]
                  .greatCircle->composite.state,
              CompositeState::GreatCircleStands);
}

// What cannot be a voyage is refused whole with one line saying why.
TEST(VoyagePlan, TheVoyagesThatCannotBePlanned)
{
    const Passage passage = PassageOf(kPacificEnds, kTablePoints);
    const VoyageLeg gc{kGreatCircle, std::nullopt};
    const VoyageLeg rl{kRhumbLine, std::nullopt};
    const WaypointSpacing tenthOfAMile{WaypointSpacing::Kind::Miles, 0.1};
    const struct {
        const char* name;
        Voyage voyage;
        WaypointSpacing spacing;
        std::string refusal;
    } cases[] = {
        {"a via-point on the start", {{{35.45, 139.65}}, {gc, gc}}, {},
         "Пункты рейса Начало и П1 совпадают: рейс не построен"},
        {"two via-points on one place, rhumb line", {{{40, 170}, {40, 170}}, {gc, rl, gc}}, {},
         "Пункты рейса П1 и П2 совпадают: рейс не построен"},
        {"the antipode of the end", {{{-37.8, 57.5}}, {rl, gc}}, {},
         "Пункты рейса П1 и Конец лежат на противоположных концах диаметра Земли: рейс не построен"},
        {"a leg too few", {{{40, 170}}, {gc}}, {},
         "Плаваний рейса должно быть на одно больше, чем промежуточных пунктов: рейс не построен"},
        {"a via-point beyond the pole", {{{91, 170}}, {gc, gc}}, {},
         "Пункт рейса П1: широта должна быть не более 90°, долгота не более 180°: рейс не построен"},
        {"a leg at 100 knots", {{{40, 170}}, {gc, {kRhumbLine, 100.0}}}, {},
         "Скорость на плавании до пункта Конец должна быть от 0.1 до 99.9 уз: рейс не построен"},
        // Legs of 5963 and 4907 miles hold fewer than 100000 waypoints each, not both together.
        {"too many waypoints in all", {{{-40, -150}}, {gc, gc}}, tenthOfAMile,
         "Слишком много точек маршрута: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlanOutcome outcome = PlanVoyage(passage, c.voyage, {std::nullopt, c.spacing, 12.0, std::nullopt});
        EXPECT_FALSE(outcome.plan.has_value());
        EXPECT_TRUE(outcome.refusal.starts_with(c.refusal)) << outcome.refusal;
    }
    // On the bounds themselves a voyage plans: a via-point on either pole, or on 180 degrees.
    for (const GeoPosition via : {GeoPosition{90.0, 0.0}, GeoPosition{-90.0, 0.0}, GeoPosition{10.0, 180.0}, GeoPosition{10.0, -180.0}}) {
        const PlanOutcome outcome = PlanVoyage(passage, Voyage{{via}, {gc, gc}}, {std::nullopt, {}, 12.0, std::nullopt});
        EXPECT_TRUE(outcome.plan.has_value()) << via.latitude << " " << via.longitude << ": " << outcome.refusal;
    }
}

}  // namespace
}  // namespace kavinor
