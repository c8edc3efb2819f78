#pragma once
// The sailing plan as the navigator reads it, written once for the route page, the printed plan
// and the route tool: the vertex's line, the composite sailing's lines, the legs table's headers
// and rows, and the totals under the legs.
//
// Units: positions in degrees and minutes with their hemisphere, courses in degrees to a tenth,
// distances in miles (a leg's to a tenth, or with the decimals it needs not to read as zero), times
// to the minute, UTC; "." is the decimal point whatever the locale.
//
// A line the page wraps at its width may keep each position in it whole (PositionBreaks), with
// no-break spaces between its degrees, minutes and hemisphere; paper breaks where its width says.

#include <optional>
#include <string>
#include <vector>

#include "plan/sailing/PassageSchedule.h"
#include "plan/sailing/SailingPlan.h"

namespace kavinor {

// Whether a line may break inside a position, or only between positions.
enum class PositionBreaks { Anywhere, BetweenPositions };

// A position as the plan writes it, "45°00.00′ N 139°39.00′ E".
std::string PlanPositionText(const PlanPosition& position, PositionBreaks breaks = PositionBreaks::Anywhere);

// The one-line texts of the composite sailing and of the vertex.
std::string CompositeStateText(CompositeState state);
std::string VertexText(const PlanVertices& vertices);
// The vertex's line with both vertices' places, the one on the passage marked and named first.
std::string VertexLineText(const PlanVertices& vertices, PositionBreaks breaks = PositionBreaks::Anywhere);
// What the legs through the great circle's waypoints add up to, against the great circle, and
// what the great circle saves on the rhumb line of the same sphere: "Ортодромия по точкам: сумма
// плаваний …, на … длиннее ортодромии; на шаре ортодромия короче локсодромии на … мили"; a
// difference of nought reads "равна ортодромии" and "ортодромия и локсодромия равны".
std::string GreatCircleLegsText(const SailingPlan& plan);
// The three parts of a composite route with their distances and the total:
// "ортодромия до … — …, по параллели до … — …, ортодромия до конца — …; всего …".
std::string CompositePartsText(const CompositeSailing& composite,
                               PositionBreaks breaks = PositionBreaks::Anywhere);

// Under the route and the chart when the first page's start or end changed by hand: the voyage's
// via-points were laid between other ends.
inline constexpr const char* kViaPointsDroppedText = "Пункты рейса сняты: изменены начало или конец перехода";

// That the legs are sailed on the sphere of the great circle.
inline constexpr const char* kLegsOnSphereText =
    "Плавания рассчитаны на шаре ортодромии (миля — минута дуги), поэтому одно плавание немного "
    "отличается от локсодромии первой страницы";

// The legs table: row 0 is the start, row k the end of leg k with the leg's course ("—" for a leg
// of no length) and distance, the running total and, on a schedule, the leg's time and the arrival
// there (at the start: the departure), both empty without a schedule and the arrival without a
// departure. The last two columns are the times'.
enum LegColumn { kLegNumber, kLegLatitude, kLegLongitude, kLegCourse, kLegDistance, kLegTotal, kLegTime, kLegArrival,
                 kLegColumns };
inline constexpr int kLegColumnsWithoutTimes = kLegTime;
std::string LegsHeaderText(LegColumn column);
// The cells of a row, row 0 to legs.size(); legs not empty.
std::vector<std::string> LegRowTexts(const std::vector<PlanLeg>& legs, const std::optional<PassageSchedule>& schedule,
                                     std::size_t row);

// The voyage's own legs (SailingPlan::voyageLegs), a row each above the waypoint legs: from, to,
// the sailing, the course (a great circle's initial one), the miles sailed, and on a schedule the
// leg's speed and time.
enum VoyageLegColumn { kVoyageLegFrom, kVoyageLegTo, kVoyageLegSailing, kVoyageLegCourse, kVoyageLegDistance,
                       kVoyageLegSpeed, kVoyageLegTime, kVoyageLegColumns };
std::string VoyageLegsHeaderText(VoyageLegColumn column);
// "ортодромия" or "локсодромия".
std::string LegSailingText(LegSailing sailing);
// The cells of voyage leg `leg` (0 on), its ends "П1 35°27.0′ N 139°39.0′ E"; the speed and time
// empty without a schedule.
std::vector<std::string> VoyageLegRowTexts(const SailingPlan& plan, std::size_t leg);
// The same as one line each, for the page's and the paper's lines: "Начало 49°50.0′ N 6°00.0′ W —
// П1 42°30.0′ N 50°00.0′ W: ортодромия, начальный курс 259.6°, 1740.2 мили, 15.0 уз, в пути
// 4 суток 20 часов 1 минута", a composite sailing's parts after it; none for the first page's
// passage.
std::vector<std::string> VoyageLegLines(const SailingPlan& plan, PositionBreaks breaks = PositionBreaks::Anywhere);
// In place of one speed when the voyage's legs are sailed at several.
inline constexpr const char* kLegsOwnSpeedsText = "по скоростям плаваний";
// The composite sailing's line the plan answers with: the passage's state and parts, or for a
// voyage the state of VoyageCompositeState (each leg's parts are in its line).
std::string PlanCompositeLineText(const SailingPlan& plan, PositionBreaks breaks = PositionBreaks::Anywhere);

// The route page's lines under the legs: the great circle's legs (for a voyage, its legs and miles), then, for a composite route,
// its parts and the sum of its legs, then, on a schedule, the speed, the time en route and the
// arrival ("в пути … по скоростям плаваний" when the voyage's legs differ in speed).
std::vector<std::string> PageTotalLines(const SailingPlan& plan);
// The printed plan's composite line: the state, then the parts of a composite route.
std::string CompositeLineText(const CompositeSailing& composite, PositionBreaks breaks = PositionBreaks::Anywhere);
// The printed plan's totals under the legs: the great circle's legs, the composite route's total
// and the sum of its legs, the time en route with the arrival, and that the legs are sailed on the
// sphere.
std::vector<std::string> PaperTotalLines(const SailingPlan& plan);

}  // namespace kavinor
