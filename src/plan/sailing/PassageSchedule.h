#pragma once
// The passage sailed at a steady speed through the water, or a voyage sailed in stages, each
// voyage leg at its own speed, from an optional departure: the time each leg takes, the time from
// the start to any point, and, with a departure, the clock time there (the start's is the
// departure).
//
// Units: speed in knots, from 0.1 to 99.9; distances in nautical miles from the start, finite and
// not negative; times en route in hours; clock times UTC to the whole second (TimeTexts.h), the
// exact time rounded to the nearest second, half a second up. A clock time beyond the year 9999
// cannot be held: PassageSchedule::Refusal says so for a route that would arrive after it.

#include <optional>
#include <string>
#include <vector>

#include "texts/TimeTexts.h"

namespace kavinor {

inline constexpr double kLowestSpeedKnots = 0.1;
inline constexpr double kHighestSpeedKnots = 99.9;

// A stretch of the route sailed at one speed: from so many miles from the start to the next
// stage's miles, or to the end.
struct ScheduleStage {
    double fromMiles;
    double speedKnots;
};

class PassageSchedule {
public:
    // None for a speed outside 0.1 to 99.9 knots, or one that is not a number.
    static std::optional<PassageSchedule> AtSpeed(double speedKnots, std::optional<UtcTime> departure = std::nullopt);
    // Stages in order from the start, the first from 0 miles; none for any speed out of range or
    // miles out of order. Consecutive stages at the same speed are one: stages all at one speed
    // are the schedule AtSpeed gives.
    static std::optional<PassageSchedule> InStages(const std::vector<ScheduleStage>& stages,
                                                   std::optional<UtcTime> departure = std::nullopt);

    // The first stage's speed: the only one when SteadySpeed().
    double SpeedKnots() const { return stages_.front().speedKnots; }
    bool SteadySpeed() const { return stages_.size() == 1; }
    const std::optional<UtcTime>& Departure() const { return departure_; }

    // The hours from the start to so many miles from it; the end of a stage is sailed at its speed.
    double Hours(double milesFromStart) const;
    // The hours of a leg of `distance` miles that ends so many miles from the start, at the speed
    // of the stage it lies in, and that speed.
    double LegHours(double distance, double milesAtEnd) const { return distance / LegSpeedKnots(distance, milesAtEnd); }
    double LegSpeedKnots(double distance, double milesAtEnd) const;
    // The clock time after so many miles from the start; none without a departure.
    std::optional<UtcTime> TimeAt(double milesFromStart) const;

    // Why a route of so many miles cannot be scheduled (its arrival after the year 9999), in
    // Russian; none when it can.
    std::optional<std::string> Refusal(double routeMiles) const;

private:
    struct Stage {
        double fromMiles;
        double speedKnots;
        double hoursAtStart;  // from the start of the route to the stage's start
    };

    PassageSchedule(std::vector<Stage> stages, std::optional<UtcTime> departure)
        : stages_(std::move(stages)), departure_(departure)
    {
    }
    // The stage the miles lie in: the last that starts before them, the first for the start.
    const Stage& StageAt(double milesFromStart) const;

    std::vector<Stage> stages_;
    std::optional<UtcTime> departure_;
};

}  // namespace kavinor
