/*
 * Checks a plan's sailed route against a shoreline and turns the result into the Russian lines and
 * chart marks the route page shows. CheckLegsAgainstLand builds one track from the legs' ends and
 * checks it once with both ends allowed on land. It then spreads the crossings over the legs,
 * measures each sea leg's nearest shore and lists the waypoints on land. The public
 * CheckPlanAgainstLand adds the first page's two tracks, and the library overload picks the
 * shoreline and records why the intermediate one was not used. The text, warning and mark
 * functions only read a finished report.
 */
#include "plan/land/LandReport.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "plan/sailing/VoyagePlan.h"
#include "sphere/GreatCircleArc.h"
#include "texts/MileTexts.h"
#include "texts/PositionTexts.h"
#include "texts/RussianCounts.h"

namespace kavinor {

namespace {

// A null flag means the check cannot be cancelled.
bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// Needs at least one leg for front(); the caller returns before this when legs are empty. Point k
// is the start of leg k and point k + 1 its end, so 3 legs give 4 points.
std::vector<GeoPosition> RoutePoints(const std::vector<PlanLeg>& legs)
{
    std::vector<GeoPosition> points;
    points.reserve(legs.size() + 1);
    points.push_back(legs.front().from);
    for (const PlanLeg& leg : legs) points.push_back(leg.to);
    return points;
}

// The first page's rhumb line as the Mercator chart draws it, and its great circle through a
// point every kGreatCircleCheckStepMiles, the longitudes continuous from the start.
std::vector<GeoPosition> FirstPageRhumbLine(const Passage& passage)
{
    // The end's longitude is the start's plus DL rather than the end's own, so the line runs on
    // across the 180th meridian: 170 E with DL +20 ends at 190.
    return {passage.start, {passage.end.latitude, passage.start.longitude + passage.DL}};
}

std::vector<GeoPosition> FirstPageGreatCircle(const Passage& passage)
{
    const auto arc = GreatCircleArc::Between(passage.start, passage.end, passage.DL);
    // Without an arc between the ends the track is empty.
    if (!arc) return {};
    // At least one step, so even a zero-length arc has its two ends: 1234 miles gives ceil(123.4)
    // = 124 steps.
    const int steps = std::max(1, static_cast<int>(std::ceil(arc->Distance() / kGreatCircleCheckStepMiles)));
    return arc->DrawingPoints(steps);
}

TrackLandCheck CheckEndsMayLieOnLand(const Coastline& coast, const std::vector<GeoPosition>& track)
{
    // Both ends are allowed to lie on land, so an end inside land sets startOnLand or endOnLand in
    // the result.
    return CheckTrackAgainstLand(coast, track, {true, true});
}

// The route's voyage leg that holds waypoint leg `leg`.
std::size_t VoyageLegOf(const SailingPlan& plan, std::size_t leg)
{
    // Each voyage leg covers waypoint legs [firstLeg, firstLeg + legCount): with voyage legs (0,
    // 3) and (3, 2), leg 4 gives 1. A leg past them all falls to the last voyage leg, and
    // voyageLegs must not be empty.
    for (std::size_t v = 0; v < plan.voyageLegs.size(); ++v)
        if (leg < plan.voyageLegs[v].firstLeg + plan.voyageLegs[v].legCount) return v;
    return plan.voyageLegs.size() - 1;
}

// "4 → 5" for the legs table's leg from row 4 to row 5, "Начало → П1" for a voyage's leg.
std::string LegName(const SailingPlan& plan, std::size_t leg)
{
    // Waypoint leg k runs from table row k to row k + 1; via is the count of via-points, which
    // lies between the start and the end.
    if (plan.voyageLegs.empty()) return std::to_string(leg) + " → " + std::to_string(leg + 1);
    const std::size_t v = VoyageLegOf(plan, leg);
    const std::size_t via = plan.voyageLegs.size() - 1;
    return VoyagePointName(v, via) + " → " + VoyagePointName(v + 1, via);
}

// The point of the legs table's row as the lines name it: a via-point by its name, else its row.
std::string PointName(const SailingPlan& plan, std::size_t row)
{
    // Starts from 1 because voyage leg 0 begins at the start; a row that begins voyage leg v is
    // via-point v.
    for (std::size_t v = 1; v < plan.voyageLegs.size(); ++v)
        if (plan.voyageLegs[v].firstLeg == row) return VoyagePointName(v, plan.voyageLegs.size() - 1);
    return std::to_string(row);
}

// ": 48°14.40′ N 53°57.00′ W — 40°58.20′ N 72°56.40′ W, 4 раза"
std::string StretchesText(const LandStretch& first, const LandStretch& last, std::size_t count)
{
    // RussianFormAfter picks the noun's form from the digits of the count.
    const std::string times = std::to_string(count);
    return ": " + PositionText(first.enter.latitude, first.enter.longitude) + " — " +
           PositionText(last.leave.latitude, last.leave.longitude) + ", " + times + " " +
           RussianFormAfter(times, kTimesForms);
}

void AddTrackLine(std::vector<std::string>& lines, const char* track, const std::optional<TrackLandCheck>& check)
{
    // No line for a track that was not checked or that stays at sea.
    if (!check || !check->CrossesLand()) return;
    lines.push_back(std::string(track) + " проходит по суше" +
                    StretchesText(check->crossings.front(), check->crossings.back(), check->crossings.size()));
}

PlanLandReport CheckLegsAgainstLand(const Coastline* coast, const std::vector<PlanLeg>& legs,
                                    const std::atomic<bool>* cancel)
{
    PlanLandReport report;
    // An absent coast or an empty route leaves coastlineData unset, which the line functions read
    // as having no shoreline data.
    if (!coast || legs.empty()) return report;
    report.coastlineData = coast->Resolution();
    const std::vector<GeoPosition> track = RoutePoints(legs);
    // This one check gives the crossings, the end flags and the nearest approach for the whole
    // report.
    const TrackLandCheck route = CheckEndsMayLieOnLand(*coast, track);
    report.crossings = route.crossings;
    report.startOnLand = route.startOnLand;
    report.endOnLand = route.endOnLand;
    report.nearestLandMiles = route.nearestLandMiles;

    // The legs of an end inside land, up to where the track reaches the sea: the first leg that
    // leaves the start's land, the last that enters the end's; no leg reaches the sea when one
    // stretch runs from the start to the end.
    std::size_t seaFromLeg = 0;
    std::size_t seaToLeg = legs.size() - 1;
    bool reachesSea = true;
    if (route.startOnLand || route.endOnLand) {
        // Checked again without the end flags, an end inside land shows as a crossing of its own.
        // The first crossing's leaveLeg is where the track reaches the sea, and the last one's
        // enterLeg is where it goes back to land. One crossing with both ends on land means the
        // whole track is land.
        const TrackLandCheck whole = CheckTrackAgainstLand(*coast, track);
        if (route.startOnLand && route.endOnLand && whole.crossings.size() == 1) reachesSea = false;
        else {
            if (route.startOnLand) seaFromLeg = whole.crossings.front().leaveLeg;
            if (route.endOnLand) seaToLeg = whole.crossings.back().enterLeg;
        }
    }

    // A crossing is counted on the leg where it enters land, and every leg from there to where it
    // leaves is set to 0 miles from land.
    report.legs.resize(legs.size());
    for (const LandStretch& stretch : report.crossings) {
        report.legs[stretch.enterLeg].crossings.push_back(stretch);
        for (std::size_t k = stretch.enterLeg; k <= stretch.leaveLeg; ++k) report.legs[k].nearestLandMiles = 0.0;
    }
    // Each leg's search starts from the shore the leg before came nearest to.
    NearestShoreSearch nearestShore(*coast);
    for (std::size_t k = 0; k < legs.size(); ++k) {
        // Checked before each leg, so a cancelled report keeps whatever was measured before the
        // stop.
        if (Cancelled(cancel)) {
            report.cancelled = true;
            return report;
        }
        LegLand& leg = report.legs[k];
        // A value that is already set, even 0, means the leg runs over land. Legs before the sea
        // is reached or after it is left keep no value.
        if (leg.nearestLandMiles || !reachesSea || k < seaFromLeg || k > seaToLeg) continue;
        const std::vector<GeoPosition> sailed{track[k], track[k + 1]};
        // Only the leg that leaves the start's land or enters the end's goes through the full
        // check with an end flag, which applies the end clearance. Every other leg uses the shore
        // search carried over from the leg before.
        const bool fromLand = route.startOnLand && k == seaFromLeg;
        const bool toLand = route.endOnLand && k == seaToLeg;
        leg.nearestLandMiles = fromLand || toLand
                                   ? CheckTrackAgainstLand(*coast, sailed, {fromLand, toLand}).nearestLandMiles
                                   : nearestShore.Miles(sailed);
        // A strict less-than keeps the earlier of two equally near legs.
        if (leg.nearestLandMiles &&
            (!report.nearestLeg || *leg.nearestLandMiles < *report.legs[*report.nearestLeg].nearestLandMiles))
            report.nearestLeg = k;
    }
    // Row 0 is the start and row legs.size() the end, so only inner points are tested. With the
    // start on land and seaFromLeg 2, rows begin at 3, because row 2 still lies in the start's
    // land.
    for (std::size_t row = std::max<std::size_t>(1, seaFromLeg + (route.startOnLand ? 1 : 0));
         reachesSea && row < legs.size() && row <= seaToLeg; ++row)
        if (coast->IsOnLand(track[row])) report.waypointsOnLand.push_back(row);
    return report;
}

}  // namespace

PlanLandReport CheckPlanAgainstLand(const Coastline* coast, const SailingPlan& plan, const Passage* firstPage,
                                    const std::atomic<bool>* cancel)
{
    PlanLandReport report = CheckLegsAgainstLand(coast, RouteLegs(plan), cancel);
    // The first page's tracks are checked only after the route check has run on data and was not
    // cancelled.
    if (coast && firstPage && report.coastlineData && !report.cancelled) {
        report.firstPageRhumbLine = CheckEndsMayLieOnLand(*coast, FirstPageRhumbLine(*firstPage));
        report.firstPageGreatCircle = CheckEndsMayLieOnLand(*coast, FirstPageGreatCircle(*firstPage));
    }
    return report;
}

namespace {

// A check against the library's intermediate shoreline, the nearest one there is when that file is
// absent, with why the intermediate was not the one checked.
template <class Check>
PlanLandReport CheckAgainstLibrary(const CoastlineLibrary& library, const Check& check)
{
    // Nearest may return no coastline at all, and the check then gives a report with no data.
    const auto coast = library.Nearest(kLandCheckResolution);
    PlanLandReport report = check(coast.get());
    // Either no file at all or a resolution other than the intermediate one records the library's
    // reason.
    if (!coast || coast->Resolution() != kLandCheckResolution) report.intermediateFault = library.Fault(kLandCheckResolution);
    return report;
}

}  // namespace

PlanLandReport CheckPlanAgainstLand(const CoastlineLibrary& library, const SailingPlan& plan, const Passage* firstPage,
                                    const std::atomic<bool>* cancel)
{
    return CheckAgainstLibrary(library,
                               [&](const Coastline* coast) { return CheckPlanAgainstLand(coast, plan, firstPage, cancel); });
}

std::optional<PlanLandReport> CheckGreatCircleLegsAgainstLand(const CoastlineLibrary& library, const SailingPlan& plan)
{
    // RouteLegs returns plan.legs itself unless the composite route is sailed, so comparing
    // addresses tells which one it returned.
    if (&RouteLegs(plan) == &plan.legs) return std::nullopt;
    return CheckAgainstLibrary(library, [&](const Coastline* coast) { return CheckLegsAgainstLand(coast, plan.legs, nullptr); });
}

std::vector<bool> LegsOverLand(const PlanLandReport& report)
{
    std::vector<bool> overLand(report.legs.size(), false);
    for (const LandStretch& stretch : report.crossings)
        for (std::size_t k = stretch.enterLeg; k <= stretch.leaveLeg && k < overLand.size(); ++k) overLand[k] = true;
    return overLand;
}

std::optional<std::string> CoastlineDataLine(const PlanLandReport& report)
{
    if (report.coastlineData == kLandCheckResolution) return std::nullopt;
    const std::string reason = report.intermediateFault.empty() ? std::string() : " (" + report.intermediateFault + ")";
    // Without any data the reason follows the no-data text.
    if (!report.coastlineData) return std::string(kNoCoastlineDataText) + reason;
    return std::string("Суша проверена по данным «") + CoastResolutionName(*report.coastlineData) + "», не «" +
           CoastResolutionName(kLandCheckResolution) + "»" + reason;
}

std::vector<std::string> LandWarningLines(const SailingPlan& plan, const PlanLandReport& report)
{
    std::vector<std::string> lines;
    if (!report.coastlineData) return lines;
    if (const std::optional<std::string> coarser = CoastlineDataLine(report)) lines.push_back(*coarser);
    if (report.startOnLand) lines.emplace_back(kLandEndStartText);
    if (report.endOnLand) lines.emplace_back(kLandEndEndText);
    // A line for each leg and point on land up to kLandLinesOfLegsAndPoints, the rest counted in one
    // line after them, each line formed only when it is said.
    std::size_t said = 0, unsaid = 0, moreAt = 0;
    // Each line is built by a callable that runs only when the line is said, so texts past the
    // limit are never formed.
    const auto sayOrCount = [&](const auto& line) {
        if (said == kLandLinesOfLegsAndPoints) {
            ++unsaid;
            return;
        }
        lines.push_back(line());
        if (++said == kLandLinesOfLegsAndPoints) moreAt = lines.size();
    };
    // One line a leg as named: a voyage's leg gathers the crossings of all its waypoint legs.
    for (std::size_t k = 0; k < report.crossings.size();) {
        const std::string name = LegName(plan, report.crossings[k].enterLeg);
        std::size_t last = k;
        while (last + 1 < report.crossings.size() && LegName(plan, report.crossings[last + 1].enterLeg) == name) ++last;
        sayOrCount([&] {
            return "Плавание " + name + " проходит по суше" +
                   StretchesText(report.crossings[k], report.crossings[last], last - k + 1);
        });
        k = last + 1;
    }
    AddTrackLine(lines, "Локсодромия первой страницы", report.firstPageRhumbLine);
    AddTrackLine(lines, "Ортодромия первой страницы", report.firstPageGreatCircle);
    const std::vector<PlanLeg>& legs = RouteLegs(plan);
    for (const std::size_t row : report.waypointsOnLand) {
        sayOrCount([&] {
            // Row k is the end of leg k - 1, and rows in waypointsOnLand start from 1.
            const GeoPosition& point = legs[row - 1].to;
            return "Пункт " + PointName(plan, row) + " на суше: " + PositionText(point.latitude, point.longitude);
        });
    }
    if (unsaid > 0) {
        static constexpr RussianForms kLineForms{"строка", "строки", "строк"};
        const std::string count = std::to_string(unsaid);
        // The count goes in at moreAt, before the first page's track lines that were added after
        // the limit was reached.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(moreAt),
                     "И ещё " + count + " " + RussianFormAfter(count, kLineForms) + " о суше");
    }
    return lines;
}

std::vector<std::string> LandReportLines(const SailingPlan& plan, const PlanLandReport& report)
{
    if (!report.coastlineData) return {kNoCoastlineDataText};
    std::vector<std::string> lines = LandWarningLines(plan, report);
    // The nearest approach is said only when the route crosses no land and some leg was measured.
    if (!report.CrossesLand() && report.nearestLandMiles && report.nearestLeg) {
        lines.push_back("Суша не ближе " + MilesText(*report.nearestLandMiles) + ": плавание " +
                        LegName(plan, *report.nearestLeg));
    }
    return lines;
}

bool LandReportWarns(const PlanLandReport& report)
{
    const auto crosses = [](const std::optional<TrackLandCheck>& check) { return check && check->CrossesLand(); };
    // Unlike LandWarningLines, a coarser shoreline alone does not count as a warning here.
    return report.CrossesLand() || report.startOnLand || report.endOnLand || !report.waypointsOnLand.empty() ||
           crosses(report.firstPageRhumbLine) || crosses(report.firstPageGreatCircle);
}

std::vector<GeoPosition> LandCrossingMarks(const PlanLandReport& report)
{
    std::vector<GeoPosition> marks;
    // Marks come in pairs, each crossing's enter then its leave: the route's first, then the rhumb
    // line's, then the great circle's.
    const auto add = [&marks](const std::vector<LandStretch>& crossings) {
        for (const LandStretch& stretch : crossings) {
            marks.push_back(stretch.enter);
            marks.push_back(stretch.leave);
        }
    };
    add(report.crossings);
    if (report.firstPageRhumbLine) add(report.firstPageRhumbLine->crossings);
    if (report.firstPageGreatCircle) add(report.firstPageGreatCircle->crossings);
    return marks;
}

}  // namespace kavinor
