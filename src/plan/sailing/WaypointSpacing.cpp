/*
 * Turns a waypoint spacing into Russian text: the refusal for a step outside its kind's bounds,
 * the line for a route with too many waypoints, and the spacing's own wording. The as-in-table
 * kind has no step, so it has nothing to check or show.
 */
#include "plan/sailing/WaypointSpacing.h"


#include "texts/FixedPoint.h"
#include "texts/RussianCounts.h"

namespace kavinor {

std::optional<std::string> SpacingStepRefusal(const WaypointSpacing& spacing)
{
    switch (spacing.kind) {
    case WaypointSpacing::Kind::AsTable: return std::nullopt;
    case WaypointSpacing::Kind::Degrees:
        // Both bounds are inclusive, so steps of 0.1 and 90 degrees pass and 90.05 is refused.
        if (spacing.step >= kLeastDegreesStep && spacing.step <= kMostDegreesStep) return std::nullopt;
        return std::string("Шаг точек маршрута по долготе должен быть от 0.1° до 90°");
    case WaypointSpacing::Kind::Miles:
        if (spacing.step >= kLeastMilesStep && spacing.step <= kMostMilesStep) return std::nullopt;
        return std::string("Шаг точек маршрута должен быть от 0.1 до 10800 миль");
    }
    // Reached only by a kind value that no case names, and such a value is let through unrefused.
    return std::nullopt;
}

std::string TooManyWaypointsText(double count)
{
    return "Слишком много точек маршрута: " + ShortestFixedText(count) + " (не более " + std::to_string(kMostWaypoints) +
           "): маршрут не построен";
}

std::string SpacingText(const WaypointSpacing& spacing)
{
    switch (spacing.kind) {
    case WaypointSpacing::Kind::AsTable: return "как в таблице";
    case WaypointSpacing::Kind::Degrees: return "через " + ShortestFixedText(spacing.step) + "° долготы";
    case WaypointSpacing::Kind::Miles: {
        const std::string step = ShortestFixedText(spacing.step);
        return "через " + step + ' ' + RussianFormAfter(step, kAccusativeMileForms);
    }
    }
    return "";
}

}  // namespace kavinor
