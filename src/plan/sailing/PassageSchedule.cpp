/*
 * Builds a speed schedule from stages and answers the time and speed at any distance along the
 * route. InStages checks the stages, merges equal speeds and stores each stage's hours from the
 * start, so Hours needs one lookup and one division. StageAt finds a stage by a binary search, and
 * TimeAt and Refusal round the hours to whole seconds the same way.
 */
#include "plan/sailing/PassageSchedule.h"

#include <algorithm>
#include <cmath>

namespace kavinor {

std::optional<PassageSchedule> PassageSchedule::AtSpeed(double speedKnots, std::optional<UtcTime> departure)
{
    return InStages({{0.0, speedKnots}}, departure);
}

std::optional<PassageSchedule> PassageSchedule::InStages(const std::vector<ScheduleStage>& stages,
                                                         std::optional<UtcTime> departure)
{
    // The first stage must begin at the start.
    if (stages.empty() || stages.front().fromMiles != 0.0) return std::nullopt;
    std::vector<Stage> own;
    for (const ScheduleStage& stage : stages) {
        // The negated range test also rejects a speed that is NaN.
        if (!(stage.speedKnots >= kLowestSpeedKnots && stage.speedKnots <= kHighestSpeedKnots)) return std::nullopt;
        if (own.empty()) {
            own.push_back({0.0, stage.speedKnots, 0.0});
            continue;
        }
        const Stage& last = own.back();
        // Equal miles pass, but miles that go backwards or are NaN are rejected.
        if (!(stage.fromMiles >= last.fromMiles)) return std::nullopt;
        if (stage.speedKnots == last.speedKnots) continue;
        // With stages (0, 5 kn) and (50, 10 kn), the second begins 50 / 5 = 10 h in, so Hours(80)
        // = 10 + 30 / 10 = 13.
        own.push_back({stage.fromMiles, stage.speedKnots, last.hoursAtStart + (stage.fromMiles - last.fromMiles) / last.speedKnots});
    }
    return PassageSchedule(std::move(own), departure);
}

const PassageSchedule::Stage& PassageSchedule::StageAt(double milesFromStart) const
{
    // Searching from the second stage finds the first one that starts at or past the miles. A
    // border point therefore belongs to the stage before it, and 0 miles gives the first stage.
    const auto after = std::partition_point(stages_.begin() + 1, stages_.end(),
                                            [milesFromStart](const Stage& stage) { return stage.fromMiles < milesFromStart; });
    return *(after - 1);
}

double PassageSchedule::Hours(double milesFromStart) const
{
    const Stage& stage = StageAt(milesFromStart);
    return stage.hoursAtStart + (milesFromStart - stage.fromMiles) / stage.speedKnots;
}

double PassageSchedule::LegSpeedKnots(double distance, double milesAtEnd) const
{
    // The middle of the leg: its ends may lie on the stages' borders.
    return StageAt(milesAtEnd - distance / 2).speedKnots;
}

std::optional<UtcTime> PassageSchedule::TimeAt(double milesFromStart) const
{
    if (!departure_) return std::nullopt;
    // Adding 0.5 before the floor rounds half a second up.
    const double seconds = std::floor(Hours(milesFromStart) * 3600 + 0.5);
    return *departure_ + std::chrono::seconds{static_cast<long long>(seconds)};
}

std::optional<std::string> PassageSchedule::Refusal(double routeMiles) const
{
    if (!departure_) return std::nullopt;
    // In whole seconds: no route at the lowest speed takes the years of a 64-bit count.
    const double left = static_cast<double>((kLatestUtcTime - *departure_).count());
    if (std::floor(Hours(routeMiles) * 3600 + 0.5) <= left) return std::nullopt;
    return std::string("Прибытие позже 31.12.9999: время отхода слишком позднее, план перехода не построен");
}

}  // namespace kavinor
