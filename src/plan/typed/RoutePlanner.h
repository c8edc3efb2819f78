#pragma once
// The route page's plan from what the navigator typed: the limiting latitude (degrees and
// minutes, asked for or not), the speed in knots, the departure (UTC) and where the waypoints lie,
// worked out for the passage, with the lines the page shows above its legs. The figures take "."
// or "," as the decimal point, and the window's own separator too, whatever the locale says.
//
// What cannot be read loses nothing else: an unreadable limit keeps the great circle and its line
// says why it is not limited; an unreadable or out-of-range speed keeps the route without times;
// an unreadable or refused step keeps the table's points. A route the plan refuses (too many
// waypoints, an arrival after the year 9999) is none, and its one line says why.

#include <optional>
#include <string>
#include <vector>

#include "passage/Passage.h"
#include "plan/sailing/PassageSchedule.h"
#include "plan/sailing/SailingPlan.h"
#include "plan/sailing/Voyage.h"
#include "plan/sailing/WaypointSpacing.h"

namespace kavinor {

inline constexpr const char* kBadLimitText = "Ограничительная широта не прочитана: градусы и минуты должны быть числами";
// A limit asked for on a voyage sailed by rhumb lines alone: no great circle to keep within it.
inline constexpr const char* kNoGreatCircleToLimitText = "Широта не ограничена: в рейсе нет плаваний по ортодромии";
inline constexpr const char* kBadSpeedText = "Скорость не прочитана: время в пути не рассчитано";
inline constexpr const char* kSpeedRangeText = "Скорость должна быть от 0.1 до 99.9 уз: время в пути не рассчитано";
inline constexpr const char* kBadStepText = "Шаг точек маршрута не прочитан: точки маршрута как в таблице";
// After the spacing's own refusal of a step.
inline constexpr const char* kStepFallbackText = ": точки маршрута как в таблице";

// The plan's inputs as typed on the page.
struct TypedPlanInputs {
    bool limitAsked = false;
    std::string limitDegrees;
    std::string limitMinutes;  // empty: none; the page trims its blanks
    std::string speedKnots;
    UtcTime departure{};
    WaypointSpacing::Kind spacing = WaypointSpacing::Kind::AsTable;
    std::string spacingStep;  // degrees or miles; unread as in the table
};

struct TypedPlanOutcome {
    std::optional<SailingPlan> plan;
    // Without a plan, why; with one, what the limiting latitude does (or why it could not be read),
    // then what else could not be taken.
    std::vector<std::string> statusLines;
};

// The plan of the voyage from the first page's start through the via-points to its end
// (VoyagePlan.h); a voyage without via-points is the first page's passage. A leg's own speed holds
// for it, the typed speed for the others: with a speed on every leg the typed one is not needed.
TypedPlanOutcome PlanTyped(const Passage& firstPage, const Voyage& voyage, const TypedPlanInputs& inputs);

}  // namespace kavinor
