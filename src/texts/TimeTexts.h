#pragma once
// Clock times and times en route as the passage plan shows and files them.
//
// A clock time is UTC to the second on the Gregorian calendar (std::chrono::sys_seconds), from
// 0001-01-01T00:00:00Z to 9999-12-31T23:59:59Z, the years GPX's and RTZ's four-digit dates hold.
// A time en route is in hours, finite and not negative.
//
//   IsoUtcText:      "2026-12-17T06:00:00Z", ISO 8601 and xsd:dateTime as GPX and RTZ hold it.
//   ReadIsoUtc:      "YYYY-MM-DDThh:mm" or "YYYY-MM-DDThh:mm:ss", then "Z", an offset "+hh:mm" or
//                    "-hh:mm" (taken back to UTC), or nothing (already UTC); none for any other
//                    text, a date or time that does not exist (30 February, 24:00, a leap second)
//                    or a time outside the years above.
//   ClockText:       "dd.MM.yyyy hh:mm", rounded to the nearest minute, half a minute up.
//   LegTimeText:     "h:mm", rounded to the minute; the hours run on past a day ("27:05").
//   TimeEnRouteText: "1 сутки 3 часа 5 минут", rounded to the minute: the days when there is one
//                    or more, then always the hours and the minutes, each word agreeing with its
//                    figure ("2 суток 0 часов 1 минута", "0 часов 45 минут").
//   KnotsText:       a speed in knots as it was given, at least one decimal: "12.0", "12.25".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kavinor {

using UtcTime = std::chrono::sys_seconds;

// The last second a four-digit year holds.
inline constexpr UtcTime kLatestUtcTime =
    std::chrono::sys_days{std::chrono::year{9999} / 12 / 31} + std::chrono::seconds{86399};
inline constexpr UtcTime kEarliestUtcTime = std::chrono::sys_days{std::chrono::year{1} / 1 / 1};

std::string IsoUtcText(UtcTime time);
std::optional<UtcTime> ReadIsoUtc(std::string_view text);
std::string ClockText(UtcTime time);
std::string LegTimeText(double hours);
std::string TimeEnRouteText(double hours);
std::string KnotsText(double knots);

}  // namespace kavinor
