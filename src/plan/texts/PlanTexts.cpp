/*
 * Builds the Russian lines and table cells that the pages and the paper show for a SailingPlan:
 * the positions, courses and miles of each leg, the voyage's legs named by their points, the great
 * circle's vertices, the composite sailing, and the totals with times. A plan with voyage legs is
 * told as a voyage and any other plan as one passage. NamedPoint and MilesAtEndOf reach a voyage
 * leg's names and end miles through the plan's legs, which PlanVoyage lays out using each voyage
 * leg's firstLeg and legCount. Times appear only when the plan has a schedule.
 */
#include "plan/texts/PlanTexts.h"

#include <charconv>
#include <initializer_list>

#include "plan/sailing/VoyagePlan.h"
#include "texts/MileTexts.h"
#include "texts/RussianCounts.h"
#include "texts/PositionTexts.h"
#include "texts/TimeTexts.h"
#include "texts/VoyageTexts.h"

namespace kavinor {

namespace {

constexpr const char* kNoBreakSpace = "\u00A0";
constexpr RussianForms kVoyageLegForms{"плавание", "плавания", "плаваний"};

// Courses to a tenth of a degree, as the navigator lays them off; the route files keep every digit.
std::string CourseText(double course)
{
    // Fixed notation with one decimal rounds 87.46 to "87.5". The string runs from the buffer's
    // start to the end that to_chars reports, so no terminator is needed.
    char text[400];
    return std::string(text, std::to_chars(text, text + sizeof text, course, std::chars_format::fixed, 1).ptr);
}

std::string ArrivalText(const std::optional<UtcTime>& arrival) { return arrival ? ClockText(*arrival) : ""; }

}  // namespace

std::string PlanPositionText(const PlanPosition& position, PositionBreaks breaks)
{
    std::string text = PositionText(position.latitude, position.longitude);
    // Anywhere keeps ordinary spaces, so a line may break inside the position.
    if (breaks == PositionBreaks::Anywhere) return text;
    std::string whole;
    // Each ASCII space becomes a no-break space, which keeps the position on one line. The bytes
    // of multibyte characters such as the degree sign never equal a space, so they pass unchanged.
    for (char c : text) whole += c == ' ' ? std::string(kNoBreakSpace) : std::string(1, c);
    return whole;
}

namespace {

// The voyage's point with its name: "П1 35°27.0′ N 139°39.0′ E".
std::string NamedPoint(const SailingPlan& plan, std::size_t point, const PlanPosition& position, PositionBreaks breaks)
{
    // The plan's voyage legs number one more than the via-points, so viaCount is their count less
    // one. With 3 legs, points 1 and 2 are via-points and point 3 is the end. This needs at least
    // one voyage leg.
    return VoyagePointName(point, plan.voyageLegs.size() - 1) + ' ' + PlanPositionText(position, breaks);
}

// The miles from the start at the end of voyage leg `leg`.
double MilesAtEndOf(const SailingPlan& plan, const VoyagePlanLeg& leg)
{
    // A voyage leg's parts are the plan.legs starting at firstLeg, legCount of them, so the last
    // part's runningTotal is the miles at its end. For example, firstLeg 4 with legCount 3 reads
    // legs[6].
    return plan.legs[leg.firstLeg + leg.legCount - 1].runningTotal;
}

// The whole voyage: how many legs and how many miles.
std::string VoyageTotalText(const SailingPlan& plan)
{
    const std::string count = std::to_string(plan.voyageLegs.size());
    // RouteMiles gives the whole voyage's miles, and the noun's form follows the count string, as
    // it does with the miles.
    return "Рейс: " + count + ' ' + RussianFormAfter(count, kVoyageLegForms) + ", всего " +
           MilesText(RouteMiles(plan)) + ".";
}

// "При 12.0 уз в пути …" at one speed, "В пути … по скоростям плаваний" at several.
std::string TimeEnRouteLead(const PassageSchedule& schedule, double miles)
{
    // One speed is named only when the schedule keeps the same speed throughout the route.
    if (schedule.SteadySpeed())
        return "При " + KnotsText(schedule.SpeedKnots()) + " уз в пути " + TimeEnRouteText(schedule.Hours(miles));
    return "В пути " + TimeEnRouteText(schedule.Hours(miles)) + ' ' + kLegsOwnSpeedsText;
}

}  // namespace

std::string CompositeStateText(CompositeState state)
{
    switch (state) {
    case CompositeState::NotAsked: return "Широта не ограничена";
    case CompositeState::InvalidLimit: return "Ограничительная широта должна быть больше 0° и меньше 90°";
    case CompositeState::GreatCircleStands:
        return "Ортодромия не выходит за ограничительную широту: плавание по ортодромии";
    case CompositeState::StartBeyondLimit:
        return "Начало перехода лежит за ограничительной широтой: составное плавание не построено";
    case CompositeState::EndBeyondLimit:
        return "Конец перехода лежит за ограничительной широтой: составное плавание не построено";
    case CompositeState::StartAndEndBeyondLimit:
        return "Начало и конец перехода лежат за ограничительной широтой: составное плавание не построено";
    case CompositeState::Composite:
        return "Составное плавание: по ортодромии до ограничительной широты, по параллели, по ортодромии до конца";
    }
    return "";
}

std::string VertexText(const PlanVertices& vertices)
{
    // The equator is checked before the meridian; either case leaves no vertex to give.
    if (vertices.alongEquator) return "Переход по экватору: вершины у ортодромии нет";
    if (vertices.alongMeridian) return "Переход по меридиану: своей вершины у ортодромии нет";
    if (vertices.northern.onPassage || vertices.southern.onPassage) return "Вершина ортодромии лежит на переходе";
    return "Вершины ортодромии лежат вне перехода";
}

std::string VertexLineText(const PlanVertices& vertices, PositionBreaks breaks)
{
    std::string line = VertexText(vertices);
    // No positions follow these two lines, because there are no vertices of their own to show.
    if (vertices.alongMeridian || vertices.alongEquator) return line;
    const auto vertex = [breaks](const GreatCircleVertex& v) {
        return PlanPositionText({v.latitude, v.longitude}, breaks) + (v.onPassage ? " (на переходе)" : "");
    };
    // The vertex the passage sails through first.
    if (vertices.southern.onPassage && !vertices.northern.onPassage)
        return line + ": " + vertex(vertices.southern) + " и " + vertex(vertices.northern);
    // Northern comes first in every other case, including when both vertices or neither lie on the
    // passage.
    return line + ": " + vertex(vertices.northern) + " и " + vertex(vertices.southern);
}

std::string GreatCircleLegsText(const SailingPlan& plan)
{
    // Along the equator or a meridian the legs, the great circle and the rhumb line are one line:
    // no "0 miles longer".
    const std::string excess = plan.legTotals.excessOverGreatCircle == 0.0
                                   ? ", равна ортодромии"
                                   : ", на " + MilesText(plan.legTotals.excessOverGreatCircle, GrammaticalCase::Accusative) +
                                         " длиннее ортодромии";
    // Only an exact zero saving gives the wording of equal lengths; any other value, however
    // small, is told in miles.
    const std::string saving = plan.greatCircleSaving == 0.0
                                   ? "на шаре ортодромия и локсодромия равны"
                                   : "на шаре ортодромия короче локсодромии на " +
                                         MilesText(plan.greatCircleSaving, GrammaticalCase::Accusative);
    return "Ортодромия по точкам: сумма плаваний " + MilesText(plan.legTotals.sumOfLegs) + excess + "; " + saving + ".";
}

std::string CompositePartsText(const CompositeSailing& composite, PositionBreaks breaks)
{
    return "ортодромия до " + PlanPositionText(composite.firstTouch, breaks) + " — " +
           MilesText(composite.firstGreatCircleDistance) + ", по параллели до " + PlanPositionText(composite.secondTouch, breaks) +
           " — " + MilesText(composite.parallelDistance) + ", ортодромия до конца — " +
           MilesText(composite.secondGreatCircleDistance) + "; всего " + MilesText(composite.totalDistance);
}

std::string LegsHeaderText(LegColumn column)
{
    // The array is indexed directly by the column, so the order of these headers must follow
    // LegColumn's order.
    static const char* const kHeaders[kLegColumns] = {"№",           "Широта",      "Долгота", "Курс, °",
                                                      "Плавание, мили", "Всего, мили", "В пути",  "Прибытие (UTC)"};
    return kHeaders[column];
}

std::vector<std::string> LegRowTexts(const std::vector<PlanLeg>& legs, const std::optional<PassageSchedule>& schedule,
                                     std::size_t row)
{
    // Row 0 is the start: its position, no course or leg miles, a running total of 0, and the
    // departure when there is a schedule. This needs at least one leg.
    if (row == 0) {
        const PlanPosition& start = legs.front().from;
        return {"0", LatitudeText(start.latitude), LongitudeText(start.longitude), "", "", LegMilesText(0.0), "",
                schedule ? ArrivalText(schedule->Departure()) : ""};
    }
    // Row r shows legs[r - 1] by the point it arrives at, so row 1 is the first leg's end.
    const PlanLeg& leg = legs[row - 1];
    // A leg without a course shows a dash, and without a schedule the time cells stay empty, so
    // every row keeps its eight cells.
    return {std::to_string(row),
            LatitudeText(leg.to.latitude),
            LongitudeText(leg.to.longitude),
            leg.course ? CourseText(*leg.course) : "—",
            LegMilesText(leg.distance),
            LegMilesText(leg.runningTotal),
            schedule ? LegTimeText(schedule->LegHours(leg.distance, leg.runningTotal)) : "",
            schedule ? ArrivalText(schedule->TimeAt(leg.runningTotal)) : ""};
}

std::string VoyageLegsHeaderText(VoyageLegColumn column)
{
    // The array is indexed directly by the column, so these headers must follow VoyageLegColumn's
    // order.
    static const char* const kHeaders[kVoyageLegColumns] = {"Откуда", "Куда", "Плавание", "Курс, °",
                                                            "Расстояние, мили", "Скорость, уз", "В пути"};
    return kHeaders[column];
}

std::string LegSailingText(LegSailing sailing)
{
    return sailing == LegSailing::GreatCircle ? kGreatCircleName : kRhumbLineName;
}

std::vector<std::string> VoyageLegRowTexts(const SailingPlan& plan, std::size_t leg)
{
    const VoyagePlanLeg& voyageLeg = plan.voyageLegs[leg];
    const std::optional<PassageSchedule>& schedule = plan.schedule;
    // Each schedule call gets the leg's own sailed miles and the running total at its end, both
    // taken from the plan's legs.
    const double milesAtEnd = MilesAtEndOf(plan, voyageLeg);
    // Leg k runs from the voyage's point k to point k + 1, so its two cells carry those names.
    return {NamedPoint(plan, leg, voyageLeg.from, PositionBreaks::Anywhere),
            NamedPoint(plan, leg + 1, voyageLeg.to, PositionBreaks::Anywhere),
            LegSailingText(voyageLeg.sailing),
            CourseText(voyageLeg.course),
            LegMilesText(voyageLeg.sailedMiles),
            schedule ? KnotsText(schedule->LegSpeedKnots(voyageLeg.sailedMiles, milesAtEnd)) : "",
            schedule ? LegTimeText(schedule->LegHours(voyageLeg.sailedMiles, milesAtEnd)) : ""};
}

std::vector<std::string> VoyageLegLines(const SailingPlan& plan, PositionBreaks breaks)
{
    std::vector<std::string> lines;
    const std::optional<PassageSchedule>& schedule = plan.schedule;
    for (std::size_t k = 0; k < plan.voyageLegs.size(); ++k) {
        const VoyagePlanLeg& leg = plan.voyageLegs[k];
        const bool greatCircle = leg.sailing == LegSailing::GreatCircle;
        std::string line = NamedPoint(plan, k, leg.from, breaks) + " — " + NamedPoint(plan, k + 1, leg.to, breaks) +
                           ": " + LegSailingText(leg.sailing) + (greatCircle ? ", начальный курс " : ", курс ") +
                           CourseText(leg.course) + "°, " + MilesText(leg.sailedMiles);
        if (schedule) {
            const double milesAtEnd = MilesAtEndOf(plan, leg);
            line += ", " + KnotsText(schedule->LegSpeedKnots(leg.sailedMiles, milesAtEnd)) + " уз, в пути " +
                    TimeEnRouteText(schedule->LegHours(leg.sailedMiles, milesAtEnd));
        }
        // Only a great-circle voyage leg holds its own plan, so the pointer is read only after the
        // sailing is checked; its composite parts then follow on the same line.
        if (greatCircle && leg.greatCircle->composite.state == CompositeState::Composite)
            line += "; составное плавание: " + CompositePartsText(leg.greatCircle->composite, breaks);
        lines.push_back(line + ".");
    }
    return lines;
}

std::vector<std::string> PageTotalLines(const SailingPlan& plan)
{
    // A plan with voyage legs opens with the voyage's leg count and miles; any other plan opens
    // with the great circle's sum of legs.
    const bool voyage = !plan.voyageLegs.empty();
    std::vector<std::string> lines{voyage ? VoyageTotalText(plan) : GreatCircleLegsText(plan)};
    const CompositeSailing& composite = plan.composite;
    if (composite.state == CompositeState::Composite)
        lines.push_back("Составное плавание: " + CompositePartsText(composite, PositionBreaks::BetweenPositions) +
                        ", сумма плаваний " + MilesText(composite.legTotals.sumOfLegs) + ".");
    if (plan.schedule) {
        // The time and arrival cover the whole route's miles. The arrival is added only when the
        // schedule gives a time for that point.
        const double miles = RouteMiles(plan);
        std::string line = TimeEnRouteLead(*plan.schedule, miles);
        if (const std::optional<UtcTime> arrival = plan.schedule->TimeAt(miles))
            line += ", прибытие " + ClockText(*arrival) + " UTC";
        lines.push_back(line + ".");
    }
    return lines;
}

std::string CompositeLineText(const CompositeSailing& composite, PositionBreaks breaks)
{
    std::string line = CompositeStateText(composite.state);
    if (composite.state == CompositeState::Composite) line += "; " + CompositePartsText(composite, breaks) + ".";
    return line;
}

std::string PlanCompositeLineText(const SailingPlan& plan, PositionBreaks breaks)
{
    // A voyage gives one state for all its legs, without parts; each leg's composite parts appear
    // in VoyageLegLines.
    if (plan.voyageLegs.empty()) return CompositeLineText(plan.composite, breaks);
    return CompositeStateText(VoyageCompositeState(plan));
}

// Differs from PageTotalLines in four ways: the composite line gives only totals, the time line
// opens with the whole time and adds the own-speeds wording only when the speed is not steady, the
// arrival's UTC is in brackets, and the sphere note closes the lines.
std::vector<std::string> PaperTotalLines(const SailingPlan& plan)
{
    const bool voyage = !plan.voyageLegs.empty();
    std::vector<std::string> lines{voyage ? VoyageTotalText(plan) : GreatCircleLegsText(plan)};
    const CompositeSailing& composite = plan.composite;
    if (composite.state == CompositeState::Composite)
        lines.push_back("Составное плавание: всего " + MilesText(composite.totalDistance) + ", сумма плаваний " +
                        MilesText(composite.legTotals.sumOfLegs) + ".");
    if (plan.schedule) {
        const double miles = RouteMiles(plan);
        std::string line = "Всего в пути " + TimeEnRouteText(plan.schedule->Hours(miles)) +
                           (plan.schedule->SteadySpeed() ? "" : std::string(" ") + kLegsOwnSpeedsText);
        if (const std::optional<UtcTime> arrival = plan.schedule->TimeAt(miles))
            line += ", прибытие " + ClockText(*arrival) + " (UTC)";
        lines.push_back(line + ".");
    }
    lines.push_back(kLegsOnSphereText);
    return lines;
}

}  // namespace kavinor
