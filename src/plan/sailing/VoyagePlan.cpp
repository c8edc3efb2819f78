#include "plan/sailing/VoyagePlan.h"

#include <algorithm>
#include <cmath>

#include "plan/sailing/VoyageEditing.h"
#include "sphere/GreatCircleArc.h"
#include "sphere/SphereRhumbLine.h"
#include "texts/VoyageTexts.h"

namespace kavinor {

namespace {

bool InRange(const GeoPosition& position)
{
    return std::fabs(position.latitude) <= 90.0 && std::fabs(position.longitude) <= 180.0;
}

bool InSpeedRange(double knots) { return knots >= kLowestSpeedKnots && knots <= kHighestSpeedKnots; }

// A great-circle leg as the first page would give its passage: the arc, its waypoints as in the
// table and its figures on the sphere.
Passage LegPassage(const GreatCircleArc& arc, const GeoPosition& from, const GeoPosition& to, int pointCount)
{
    const RhumbLeg rhumb = SailRhumbLineOnSphere(from, to);
    return {from, to, arc.DL(), arc, pointCount, GreatCircleWaypoints(arc, pointCount), arc.InitialCourse(),
            arc.Distance(), rhumb.course.value_or(0.0), rhumb.distance, ""};
}

// The fewest waypoints the spacing puts between a great-circle leg's ends, counted before any is
// worked out, so that a voyage of many legs that must hold too many is refused before it holds
// them; the count once they are worked out is what stands.
double LeastWaypoints(const GreatCircleArc& arc, const WaypointSpacing& spacing, int pointCount)
{
    switch (spacing.kind) {
    case WaypointSpacing::Kind::AsTable: return std::max(pointCount, 0);
    case WaypointSpacing::Kind::Degrees: return std::max(std::floor(std::fabs(arc.DL()) / spacing.step) - 1, 0.0);
    case WaypointSpacing::Kind::Miles: return std::max(std::floor(arc.Distance() / spacing.step) - 2, 0.0);
    }
    return 0;
}

// The ends keep the names they came with, whether the voyage is the first page's passage or not.
void NameEnds(SailingPlan& plan, const Voyage& voyage)
{
    plan.startName = voyage.startName;
    plan.endName = voyage.endName;
}

std::string RefusedLegText(const std::string& from, const std::string& to, const char* fault)
{
    return "Пункты рейса " + from + " и " + to + fault + ": рейс не построен";
}

}  // namespace

std::string VoyagePointName(std::size_t point, std::size_t viaCount)
{
    if (point == 0) return kVoyageStartName;
    if (point > viaCount) return kVoyageEndName;
    return ViaPointName(point - 1);
}

bool VoyageHasSpeeds(const Voyage& voyage, std::optional<double> pageSpeedKnots)
{
    if (pageSpeedKnots) return true;
    for (const VoyageLeg& leg : voyage.legs)
        if (!leg.speedKnots) return false;
    return true;
}

PlanOutcome PlanVoyage(const Passage& firstPage, const Voyage& voyage, const VoyageOptions& options)
{
    const std::size_t viaCount = voyage.via.size();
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
    const auto legSpeed = [&](std::size_t k) { return voyage.legs[k].speedKnots ? *voyage.legs[k].speedKnots
                                                                                : *options.pageSpeedKnots; };

    // The first page's passage itself, as it has always been planned.
    if (viaCount == 0 && voyage.legs.front().sailing == LegSailing::GreatCircle) {
        std::optional<PassageSchedule> schedule;
        if (timed) schedule = PassageSchedule::AtSpeed(legSpeed(0), options.departure);
        PlanOutcome passage = PlanPassage(firstPage, {options.limitLatitude, options.spacing, schedule});
        if (passage.plan) NameEnds(*passage.plan, voyage);
        return passage;
    }
    if (auto refusal = SpacingStepRefusal(options.spacing)) return {std::nullopt, std::move(*refusal)};

    // The first page's figures of the passage, start to end, without its waypoints.
    const Passage ends{firstPage.start, firstPage.end, firstPage.DL,   firstPage.greatCircle, 0, {},
                       firstPage.Kort,  firstPage.Sort, firstPage.Klok, firstPage.Slok,       firstPage.note};
    SailingPlan plan = MakeSailingPlan(ends);
    plan.spacing = options.spacing;
    plan.legs.clear();
    plan.composite = {};
    NameEnds(plan, voyage);
    std::vector<GeoPosition> points{firstPage.start};
    points.insert(points.end(), voyage.via.begin(), voyage.via.end());
    points.push_back(firstPage.end);

    // Each leg's great circle, and the waypoints the spacing may put on them, counted before any is
    // worked out: a voyage of too many is refused before it holds them.
    std::vector<GreatCircleArc> arcs;
    arcs.reserve(voyage.legs.size());
    double waypointsAhead = static_cast<double>(viaCount);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const double DL = std::remainder(points[k + 1].longitude - points[k].longitude, 360.0);
        GreatCircleArc::Refusal fault{};
        const std::optional<GreatCircleArc> arc = GreatCircleArc::Between(points[k], points[k + 1], DL, &fault);
        if (!arc)
            return {std::nullopt, RefusedLegText(VoyagePointName(k, viaCount), VoyagePointName(k + 1, viaCount),
                                                 fault == GreatCircleArc::Refusal::CoincidentEnds
                                                     ? " совпадают"
                                                     : " лежат на противоположных концах диаметра Земли")};
        if (voyage.legs[k].sailing == LegSailing::GreatCircle)
            waypointsAhead += LeastWaypoints(*arc, options.spacing, firstPage.pointCount);
        arcs.push_back(*arc);
    }
    if (waypointsAhead > kMostWaypoints) return {std::nullopt, TooManyWaypointsText(waypointsAhead)};
    plan.legs.reserve(static_cast<std::size_t>(waypointsAhead) + voyage.legs.size());

    // Counted between the start and the end: every waypoint and every via-point.
    double waypoints = static_cast<double>(viaCount);
    long double runningTotal = 0;
    const auto sail = [&](PlanLeg part) {
        runningTotal += part.distance;
        part.runningTotal = static_cast<double>(runningTotal);
        plan.legs.push_back(part);
    };
    for (std::size_t k = 0; k < arcs.size(); ++k) {
        const GeoPosition& from = points[k];
        const GeoPosition& to = points[k + 1];
        VoyagePlanLeg leg{from, to, voyage.legs[k].sailing, 0, 0, 0, plan.legs.size(), 0, nullptr, RowName(voyage, k)};
        const long double milesBefore = runningTotal;
        if (leg.sailing == LegSailing::GreatCircle) {
            PlanOutcome own = PlanPassage(LegPassage(arcs[k], from, to, firstPage.pointCount),
                                          {options.limitLatitude, options.spacing, std::nullopt});
            if (!own.plan) return own;
            leg.course = arcs[k].InitialCourse();
            leg.distance = own.plan->Sort;
            for (const PlanLeg& part : RouteLegs(*own.plan)) sail(part);
            // Its waypoints and legs are the voyage's now: held once, not twice.
            SailingPlan& ownPlan = *own.plan;
            std::vector<PlanLeg>().swap(ownPlan.legs);
            std::vector<PlanLeg>().swap(ownPlan.composite.legs);
            std::vector<PlanPosition>().swap(ownPlan.composite.waypoints);
            leg.greatCircle = std::make_shared<const SailingPlan>(std::move(ownPlan));
        } else {
            const RhumbLeg rhumb = SailRhumbLineOnSphere(from, to);
            leg.course = rhumb.course.value_or(0.0);
            leg.distance = rhumb.distance;
            sail({from, to, rhumb.course, rhumb.distance, 0});
        }
        leg.legCount = plan.legs.size() - leg.firstLeg;
        waypoints += static_cast<double>(leg.legCount - 1);
        if (waypoints > kMostWaypoints) return {std::nullopt, TooManyWaypointsText(waypoints)};
        leg.sailedMiles = static_cast<double>(runningTotal - milesBefore);
        if (timed) stages.push_back({static_cast<double>(milesBefore), legSpeed(k)});
        plan.voyageLegs.push_back(std::move(leg));
    }
    plan.legTotals = {static_cast<double>(runningTotal), static_cast<double>(runningTotal - plan.Sort)};
    if (timed) {
        plan.schedule = PassageSchedule::InStages(stages, options.departure);
        if (auto refusal = plan.schedule->Refusal(RouteMiles(plan))) return {std::nullopt, std::move(*refusal)};
    }
    return {std::move(plan), ""};
}

}  // namespace kavinor
