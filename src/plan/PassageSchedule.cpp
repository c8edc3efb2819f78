/*
 * Builds a schedule only for a speed within the allowed range, then turns miles from the start
 * into times after an optional departure, and refuses a route whose arrival would pass the latest
 * time. Without a departure it gives no times and refuses nothing.
 */
#include "plan/PassageSchedule.h"

#include <cmath>

namespace kavinor {

std::optional<PassageSchedule> PassageSchedule::AtSpeed(double speedKnots, std::optional<UtcTime> departure)
{
    // Written as a negated range test, so that a NaN speed is refused too.
    if (!(speedKnots >= kLowestSpeedKnots && speedKnots <= kHighestSpeedKnots)) return std::nullopt;
    return PassageSchedule(speedKnots, departure);
}

std::optional<UtcTime> PassageSchedule::TimeAt(double milesFromStart) const
{
    if (!departure_) return std::nullopt;
    // Rounds to the nearest whole second, halves up: 1.5 s gives 2 s.
    const double seconds = std::floor(Hours(milesFromStart) * 3600 + 0.5);
    return *departure_ + std::chrono::seconds{static_cast<long long>(seconds)};
}

std::optional<std::string> PassageSchedule::Refusal(double routeMiles) const
{
    if (!departure_) return std::nullopt;
    // In whole seconds: no route at the lowest speed takes the years of a 64-bit count.
    const double left = static_cast<double>((kLatestUtcTime - *departure_).count());
    // Rounded as TimeAt rounds, so an accepted arrival never lies past the latest time.
    if (std::floor(Hours(routeMiles) * 3600 + 0.5) <= left) return std::nullopt;
    return std::string("Прибытие позже 31.12.9999: время отхода слишком позднее, план перехода не построен");
}

}  // namespace kavinor
