/*
 * Reads the route page's typed limit, spacing and speed through PageFigure. Each reader catches an
 * Exception, turns it into a status line and falls back to no limit, a default spacing or no
 * schedule. PlanTyped hands the values read to PlanVoyage. Its status lines are the limit's line
 * first, then the spacing's problems, then the speed's problems.
 */
#include "plan/typed/RoutePlanner.h"

#include "calculation/Coordinates.h"
#include "plan/sailing/VoyagePlan.h"
#include "plan/texts/PlanTexts.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"

namespace kavinor {

namespace {

// The page's own figures are no part of the first page's design: "." or ",", and the window's own
// separator, all read as the decimal point.
double PageFigure(std::string figure)
{
    // Each occurrence of the window's separator, then of ",", becomes ".". For example, "12,5"
    // becomes "12.5". An empty separator is skipped by the loop condition, and when the window's
    // separator is already "." the replacement changes nothing.
    for (const std::string& separator : {DecimalSeparator(), std::string(",")})
        for (std::size_t at = figure.find(separator); !separator.empty() && at != std::string::npos;
             at = figure.find(separator, at + 1))
            figure.replace(at, separator.size(), ".");
    return ParseFloatInput(figure, ".");
}

// The limit asked for: nullopt while none is asked; the problem's line when it cannot be read.
std::optional<double> AskedLimit(const TypedPlanInputs& inputs, std::string& problem)
{
    if (!inputs.limitAsked) return std::nullopt;
    try {
        const double degrees = PageFigure(inputs.limitDegrees);
        // Empty minutes read as 0, so degrees "60" with no minutes is DegreesAndMinutes(60, 0).
        const double minutes = inputs.limitMinutes.empty() ? 0.0 : PageFigure(inputs.limitMinutes);
        return DegreesAndMinutes(degrees, minutes);
    } catch (const Exception&) {
        // The nullopt is what "no limit asked" also gives, so the planner works without a limit,
        // and only the problem line tells the two apart.
        problem = kBadLimitText;
        return std::nullopt;
    }
}

WaypointSpacing AskedSpacing(const TypedPlanInputs& inputs, std::vector<std::string>& problems)
{
    WaypointSpacing spacing;
    spacing.kind = inputs.spacing;
    // A table spacing needs no step, so the step text is not read and cannot produce a problem.
    if (spacing.kind == WaypointSpacing::Kind::AsTable) return spacing;
    try {
        spacing.step = PageFigure(inputs.spacingStep);
    } catch (const Exception&) {
        problems.push_back(kBadStepText);
        // The partly filled spacing is dropped for a default-constructed one, as kBadStepText
        // tells the navigator.
        return {};
    }
    if (const auto refusal = SpacingStepRefusal(spacing)) {
        // The spacing's own refusal text is shown with the fallback suffix appended, and the
        // refused step is dropped as in the unreadable case.
        problems.push_back(*refusal + kStepFallbackText);
        return {};
    }
    return spacing;
}

std::optional<PassageSchedule> AskedSchedule(const TypedPlanInputs& inputs, std::vector<std::string>& problems)
{
    double speed = 0;
    try {
        speed = PageFigure(inputs.speedKnots);
    } catch (const Exception&) {
        problems.push_back(kBadSpeedText);
        return std::nullopt;
    }
    // AtSpeed answers nullopt for a speed it refuses. The line then names the 0.1 to 99.9 knot
    // range.
    std::optional<PassageSchedule> schedule = PassageSchedule::AtSpeed(speed, inputs.departure);
    if (!schedule) problems.push_back(kSpeedRangeText);
    return schedule;
}

}  // namespace

TypedPlanOutcome PlanTyped(const Passage& firstPage, const Voyage& voyage, const TypedPlanInputs& inputs)
{
    std::string limitProblem;
    std::vector<std::string> problems;
    // Read in the page's order: the limit, the spacing, then the speed, which legs with speeds of
    // their own all round do not need.
    const std::optional<double> limit = AskedLimit(inputs, limitProblem);
    const WaypointSpacing spacing = AskedSpacing(inputs, problems);
    // Speed problems are collected apart. They are reported only when VoyageHasSpeeds is false for
    // the voyage without a page speed, since legs with their own speeds need no typed one.
    std::vector<std::string> speedProblems;
    const std::optional<PassageSchedule> schedule = AskedSchedule(inputs, speedProblems);
    if (!VoyageHasSpeeds(voyage, std::nullopt)) problems.insert(problems.end(), speedProblems.begin(), speedProblems.end());
    // The speed passed on is the schedule's, so an unreadable or refused speed gives the planner
    // none.
    const std::optional<double> pageSpeed = schedule ? std::optional(schedule->SpeedKnots()) : std::nullopt;
    PlanOutcome outcome = PlanVoyage(firstPage, voyage, {limit, spacing, pageSpeed, inputs.departure});
    // A refused plan yields the refusal as its only line, and any limit, spacing or speed problems
    // are not shown.
    if (!outcome.plan) return {std::nullopt, {std::move(outcome.refusal)}};
    const CompositeState composite = VoyageCompositeState(*outcome.plan);
    // The first line is the unreadable limit's text when there is one. Otherwise, if a limit was
    // asked and the composite state is NotAsked, it says there is no great circle to limit.
    // Otherwise it is the state's own text.
    std::vector<std::string> lines{!limitProblem.empty() ? limitProblem
                                   : limit && composite == CompositeState::NotAsked ? kNoGreatCircleToLimitText
                                                                                     : CompositeStateText(composite)};
    lines.insert(lines.end(), problems.begin(), problems.end());
    return {std::move(outcome.plan), std::move(lines)};
}

}  // namespace kavinor
