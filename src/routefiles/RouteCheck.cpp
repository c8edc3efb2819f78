/*
 * Measures each leg of an opened route as it will be sailed, keeps the first longest and first
 * shortest leg, and collects faults. A fault is a leg whose ends admit no single great circle
 * (coincident or antipodal points), or a waypoint id that repeats an earlier one. The faults are
 * ordered by their later point. RouteCheckLine is given the same route together with CheckRoute's
 * result, and turns them into one line, naming points as the voyage table does. The route must
 * have at least two points, so there is at least one leg.
 */
#include "routefiles/RouteCheck.h"

#include <algorithm>
#include <unordered_map>

#include "plan/sailing/VoyagePlan.h"
#include "routefiles/RouteImportTexts.h"
#include "sphere/GreatCircleArc.h"
#include "sphere/SphereAngles.h"
#include "sphere/SphereRhumbLine.h"
#include "texts/MileTexts.h"

namespace kavinor {

namespace texts = import_texts;

namespace {

struct LegOutcome {
    double miles;
    std::optional<GreatCircleArc::Refusal> noGreatCircle;
};

// The arc is tried for every leg, rhumb line or not. Coincident or antipodal ends are therefore
// reported whatever the leg's sailing. A great-circle leg with coincident ends keeps zero miles.
LegOutcome SailLeg(const GeoPosition& from, const GeoPosition& to, LegSailing sailing)
{
    // The shorter way in longitude, as every leg of a route is sailed.
    const double DL = LongitudeInRange(static_cast<long double>(to.longitude) - from.longitude);
    GreatCircleArc::Refusal refusal{};
    const std::optional<GreatCircleArc> arc = GreatCircleArc::Between(from, to, DL, &refusal);
    // The refusal is kept only when no arc could be made.
    LegOutcome outcome{0.0, arc ? std::nullopt : std::optional(refusal)};
    if (sailing == LegSailing::RhumbLine)
        outcome.miles = SailRhumbLineOnSphere(from, to).distance;
    else if (arc)
        outcome.miles = arc->Distance();
    else if (refusal == GreatCircleArc::Refusal::AntipodalEnds)
        // Half the Earth by any great circle.
        outcome.miles = static_cast<double>(180 * kMilesPerDegree);
    return outcome;
}

}  // namespace

RouteCheck CheckRoute(const OpenedRoute& route)
{
    RouteCheck check{};
    const std::vector<RouteFilePoint>& points = route.points;
    // Writing "leg + 1 < size" keeps the loop from wrapping below zero on an empty route.
    // route.legs needs an entry for each leg.
    for (std::size_t leg = 0; leg + 1 < points.size(); ++leg) {
        const LegOutcome outcome = SailLeg(points[leg].position, points[leg + 1].position, route.legs[leg]);
        check.legMiles.push_back(outcome.miles);
        if (outcome.noGreatCircle)
            check.faults.push_back({*outcome.noGreatCircle == GreatCircleArc::Refusal::CoincidentEnds
                                        ? RouteFaultKind::CoincidentPoints
                                        : RouteFaultKind::AntipodalPoints,
                                    leg, leg + 1});
    }
    // Both searches return the first of equal values. For legs of 5, 8, 8 and 3 miles, the longest
    // is leg 1 and the shortest is leg 3.
    const auto longest = std::max_element(check.legMiles.begin(), check.legMiles.end());
    const auto shortest = std::min_element(check.legMiles.begin(), check.legMiles.end());
    check.longest = {static_cast<std::size_t>(longest - check.legMiles.begin()), *longest};
    check.shortest = {static_cast<std::size_t>(shortest - check.legMiles.begin()), *shortest};

    std::unordered_map<std::string, std::size_t> firstWithId;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (points[k].id.empty()) continue;
        // Each repeat is paired with the first point that has the id. An id at points 1, 4 and 6
        // gives the faults (1, 4) and (1, 6). Points without an id are never compared.
        const auto [first, isNew] = firstWithId.try_emplace(points[k].id, k);
        if (!isNew) check.faults.push_back({RouteFaultKind::DuplicateId, first->second, k});
    }
    // The sort is stable, so for the same later point a leg fault, pushed first, stays ahead of a
    // duplicate id.
    std::stable_sort(check.faults.begin(), check.faults.end(),
                     [](const RouteFault& a, const RouteFault& b) { return a.second < b.second; });
    return check;
}

std::string RouteCheckLine(const OpenedRoute& route, const RouteCheck& check)
{
    // The points named as the voyage's table names them once the route is opened.
    const std::size_t viaCount = route.points.size() >= 2 ? route.points.size() - 2 : 0;
    const auto name = [viaCount](std::size_t point) { return VoyagePointName(point, viaCount); };
    std::string line = texts::CheckLead(check.legMiles.size()) + ", ";
    // A single leg is both the longest and the shortest, so only its length is given.
    if (check.legMiles.size() == 1)
        line += MilesText(check.longest.miles);
    else
        line += texts::LegOfCheck(true, check.longest.miles, name(check.longest.leg), name(check.longest.leg + 1)) +
                ", " +
                texts::LegOfCheck(false, check.shortest.miles, name(check.shortest.leg), name(check.shortest.leg + 1));
    // With 13 faults, 10 are named and the line ends by counting the other 3.
    const std::size_t named = std::min(check.faults.size(), kFaultsNamedInLine);
    for (std::size_t k = 0; k < named; ++k) {
        const RouteFault& fault = check.faults[k];
        line += "; ";
        switch (fault.kind) {
        case RouteFaultKind::CoincidentPoints:
            line += texts::CoincidentPoints(name(fault.first), name(fault.first + 1));
            break;
        case RouteFaultKind::AntipodalPoints:
            line += texts::AntipodalPoints(name(fault.first), name(fault.first + 1));
            break;
        case RouteFaultKind::DuplicateId:
            // The id is taken from the earlier point, which has the same id as the later one.
            line += texts::DuplicateId(route.points[fault.first].id, name(fault.first), name(fault.second));
            break;
        }
    }
    if (check.faults.size() > named) line += "; " + texts::FurtherFaults(check.faults.size() - named);
    if (check.faults.empty()) line += "; " + texts::NoFaults();
    return line;
}

}  // namespace kavinor
