#pragma once
// The passage sailed at a steady speed through the water, from an optional departure: the time
// each leg takes, the time from the start to any point, and, with a departure, the clock time
// there (the start's is the departure).
//
// Units: speed in knots, from 0.1 to 99.9; distances in nautical miles from the start, finite and
// not negative; times en route in hours; clock times UTC to the whole second (TimeTexts.h), the
// exact time rounded to the nearest second, half a second up. A clock time beyond the year 9999
// cannot be held: PassageSchedule::Refusal says so for a route that would arrive after it.

#include <optional>
#include <string>

#include "texts/TimeTexts.h"

namespace kavinor {

inline constexpr double kLowestSpeedKnots = 0.1;
inline constexpr double kHighestSpeedKnots = 99.9;

class PassageSchedule {
public:
    // None for a speed outside 0.1 to 99.9 knots, or one that is not a number.
    static std::optional<PassageSchedule> AtSpeed(double speedKnots, std::optional<UtcTime> departure = std::nullopt);

    double SpeedKnots() const { return speedKnots_; }
    const std::optional<UtcTime>& Departure() const { return departure_; }

    double Hours(double miles) const { return miles / speedKnots_; }
    // The clock time after so many miles from the start; none without a departure.
    std::optional<UtcTime> TimeAt(double milesFromStart) const;

    // Why a route of so many miles cannot be scheduled (its arrival after the year 9999), in
    // Russian; none when it can.
    std::optional<std::string> Refusal(double routeMiles) const;

private:
    PassageSchedule(double speedKnots, std::optional<UtcTime> departure)
        : speedKnots_(speedKnots), departure_(departure)
    {
    }

    double speedKnots_;
    std::optional<UtcTime> departure_;
};

}  // namespace kavinor
