/*
 * Plans a voyage through via-points. PlanVoyage first checks the number of legs, the via-points'
 * ranges and the speeds. It then either hands a single great-circle passage straight to
 * PlanPassage or sails each leg in turn. A great-circle leg is planned as a passage of its own and
 * keeps that plan, while a rhumb-line leg is one leg on the sphere. All their legs are appended to
 * one SailingPlan with running totals across the voyage, and when speeds are given each leg
 * becomes a schedule stage.
 */
#include "plan/VoyagePlan.h"

#include <algorithm>
#include <cmath>

#include "sphere/GreatCircleArc.h"
#include "sphere/SphereRhumbLine.h"

namespace kavinor {

namespace {

// The ends are inclusive, so ±90 and ±180 pass; a NaN fails both comparisons and is refused.
bool InRange(const GeoPosition& position)
{
    return std::fabs(position.latitude) <= 90.0 && std::fabs(position.longitude) <= 180.0;
}

// Both ends are inclusive, and a NaN fails both comparisons.
bool InSpeedRange(double knots) { return knots >= kLowestSpeedKnots && knots <= kHighestSpeedKnots; }

// A great-circle leg as the first page would give its passage: the arc, its waypoints as in the
// table and its figures on the sphere.
Passage LegPassage(const GreatCircleArc& arc, const GeoPosition& from, const GeoPosition& to, int pointCount)
{
    // The rhumb line supplies Slok; a leg without a course records 0.
    const RhumbLeg rhumb = SailRhumbLineOnSphere(from, to);
    return {from, to, arc.DL(), arc, pointCount, GreatCircleWaypoints(arc, pointCount), arc.InitialCourse(),
            arc.Distance(), rhumb.course.value_or(0.0), rhumb.distance, ""};
}

// The waypoints between a leg's ends the spacing may put there, counted before any is worked out,
// so that a voyage of many legs is refused before it holds more than one leg too many.
double WaypointsAhead(const GreatCircleArc& arc, const WaypointSpacing& spacing, int pointCount)
{
    // An estimate made before the leg is worked. Table spacing gives the table's count plus one.
    // Degree spacing gives one per whole step of |DL| plus one, so 25 degrees at 10-degree steps
    // gives 3. Mile spacing gives one per whole step of distance plus three.
    switch (spacing.kind) {
    case WaypointSpacing::Kind::AsTable: return std::max(pointCount, 0) + 1.0;
    case WaypointSpacing::Kind::Degrees: return std::floor(std::fabs(arc.DL()) / spacing.step) + 1.0;
    case WaypointSpacing::Kind::Miles: return std::floor(arc.Distance() / spacing.step) + 3.0;
    }
    return 0;
}

std::string RefusedLegText(const std::string& from, const std::string& to, const char* fault)
{
    // The fault text begins with its own space.
    return "Пункты рейса " + from + " и " + to + fault + ": рейс не построен";
}

}  // namespace

// Index 0 is the start, any index past the via-points is the end, and the rest are numbered П1
// upward.
std::string VoyagePointName(std::size_t point, std::size_t viaCount)
{
    if (point == 0) return "Начало";
    if (point > viaCount) return "Конец";
    return "П" + std::to_string(point);
}

bool VoyageHasSpeeds(const Voyage& voyage, std::optional<double> pageSpeedKnots)
{
    // A page speed covers every leg; without one, every leg needs its own speed.
    if (pageSpeedKnots) return true;
    for (const VoyageLeg& leg : voyage.legs)
        if (!leg.speedKnots) return false;
    return true;
}

PlanOutcome PlanVoyage(const Passage& firstPage, const Voyage& voyage, const VoyageOptions& options)
{
    const std::size_t viaCount = voyage.via.size();
    // Each leg joins two consecutive points, so n via-points need n + 1 legs.
    if (voyage.legs.size() != viaCount + 1)
        return {std::nullopt, "Плаваний рейса должно быть на одно больше, чем промежуточных пунктов: рейс не построен"};
    for (std::size_t k = 0; k < viaCount; ++k)
        if (!InRange(voyage.via[k]))
            return {std::nullopt, "Пункт рейса " + VoyagePointName(k + 1, viaCount) +
                                      ": широта должна быть не более 90°, долгота не более 180°: рейс не построен"};
    std::vector<ScheduleStage> stages;
    const bool timed = VoyageHasSpeeds(voyage, options.pageSpeedKnots);
    for (std::size_t k = 0; k < voyage.legs.size(); ++k) {
        const std::optional<double> speed = voyage.legs[k].speedKnots;
        if (speed && !InSpeedRange(*speed))
            return {std::nullopt, "Скорость на плавании до пункта " + VoyagePointName(k + 1, viaCount) +
                                      " должна быть от 0.1 до 99.9 уз: рейс не построен"};
    }
    if (options.pageSpeedKnots && !InSpeedRange(*options.pageSpeedKnots))
        return {std::nullopt, "Скорость должна быть от 0.1 до 99.9 уз: рейс не построен"};
    // Called only when timed, and then either the leg's own speed or the page speed is present.
    const auto legSpeed = [&](std::size_t k) { return voyage.legs[k].speedKnots ? *voyage.legs[k].speedKnots
                                                                                : *options.pageSpeedKnots; };

    // The first page's passage itself, as it has always been planned.
    if (viaCount == 0 && voyage.legs.front().sailing == LegSailing::GreatCircle) {
        std::optional<PassageSchedule> schedule;
        if (timed) schedule = PassageSchedule::AtSpeed(legSpeed(0), options.departure);
        return PlanPassage(firstPage, {options.limitLatitude, options.spacing, schedule});
    }
    if (auto refusal = SpacingStepRefusal(options.spacing)) return {std::nullopt, std::move(*refusal)};

    // Starts from the first page's plan for its ends, DL, Sort and Slok. Its legs and composite
    // are then dropped so they can be filled leg by leg.
    SailingPlan plan = MakeSailingPlan(firstPage);
    plan.spacing = options.spacing;
    plan.legs.clear();
    plan.composite = {};
    std::vector<GeoPosition> points{firstPage.start};
    points.insert(points.end(), voyage.via.begin(), voyage.via.end());
    points.push_back(firstPage.end);

    // Between the start and the end: every waypoint and every via-point.
    double waypoints = static_cast<double>(viaCount);
    long double runningTotal = 0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const GeoPosition& from = points[k];
        const GeoPosition& to = points[k + 1];
        const std::string fromName = VoyagePointName(k, viaCount);
        const std::string toName = VoyagePointName(k + 1, viaCount);
        // Takes the shorter way in longitude, so a difference of 350 becomes -10. A difference of
        // exactly ±180 keeps its sign, because the tie goes to the even quotient 0.
        const double DL = std::remainder(to.longitude - from.longitude, 360.0);
        GreatCircleArc::Refusal fault{};
        const std::optional<GreatCircleArc> arc = GreatCircleArc::Between(from, to, DL, &fault);
        if (!arc)
            return {std::nullopt, RefusedLegText(fromName, toName,
                                                 fault == GreatCircleArc::Refusal::CoincidentEnds
                                                     ? " совпадают"
                                                     : " лежат на противоположных концах диаметра Земли")};
        // firstLeg is the index in plan.legs where this voyage leg's sailed legs will begin.
        VoyagePlanLeg leg{from, to, voyage.legs[k].sailing, 0, 0, 0, plan.legs.size(), 0, nullptr};
        std::vector<PlanLeg> sailed;
        if (leg.sailing == LegSailing::GreatCircle) {
            // Checked before the leg is planned, so an oversized leg is refused without being
            // worked out.
            if (waypoints + WaypointsAhead(*arc, options.spacing, firstPage.pointCount) > kMostWaypoints)
                return {std::nullopt, TooManyWaypointsText(waypoints + WaypointsAhead(*arc, options.spacing,
                                                                                     firstPage.pointCount))};
            PlanOutcome own = PlanPassage(LegPassage(*arc, from, to, firstPage.pointCount),
                                          {options.limitLatitude, options.spacing, std::nullopt});
            // A leg that fails returns its own outcome and refusal text unchanged.
            if (!own.plan) return own;
            leg.course = arc->InitialCourse();
            // The leg's distance is its great-circle distance, while sailedMiles below holds what
            // its rhumb-line pieces add up to.
            leg.distance = own.plan->Sort;
            sailed = RouteLegs(*own.plan);
            leg.greatCircle = std::make_shared<const SailingPlan>(std::move(*own.plan));
        } else {
            const RhumbLeg rhumb = SailRhumbLineOnSphere(from, to);
            leg.course = rhumb.course.value_or(0.0);
            leg.distance = rhumb.distance;
            sailed.push_back({from, to, rhumb.course, rhumb.distance, 0});
        }
        // A leg of n pieces adds n - 1 waypoints between its ends; the via-points themselves were
        // counted at the start.
        waypoints += static_cast<double>(sailed.size() - 1);
        if (waypoints > kMostWaypoints) return {std::nullopt, TooManyWaypointsText(waypoints)};
        long double legMiles = 0;
        // The running total continues across voyage legs in long double, so each piece carries its
        // distance from the voyage's start.
        for (PlanLeg& part : sailed) {
            legMiles += part.distance;
            runningTotal += part.distance;
            part.runningTotal = static_cast<double>(runningTotal);
            plan.legs.push_back(part);
        }
        leg.sailedMiles = static_cast<double>(legMiles);
        leg.legCount = sailed.size();
        // Each stage starts at the running total where the previous voyage leg ended, so if the
        // first leg sails 120 miles, the second stage starts at 120.
        if (timed) stages.push_back({k == 0 ? 0.0 : plan.legs[leg.firstLeg - 1].runningTotal, legSpeed(k)});
        plan.voyageLegs.push_back(std::move(leg));
    }
    // The excess is measured against the first page's Sort, the direct great circle from start to
    // end, not against the sum of the legs' own arcs.
    plan.legTotals = {static_cast<double>(runningTotal), static_cast<double>(runningTotal - plan.Sort)};
    if (timed) {
        plan.schedule = PassageSchedule::InStages(stages, options.departure);
        // If the schedule refuses the route's length, the whole voyage is refused.
        if (auto refusal = plan.schedule->Refusal(RouteMiles(plan))) return {std::nullopt, std::move(*refusal)};
    } else {
        // Without speeds, the plan is left with no schedule.
        plan.schedule.reset();
    }
    return {std::move(plan), ""};
}

}  // namespace kavinor
