/*
 * Converts between UTC times and their ISO 8601 and table texts, and writes hour durations and
 * speeds as text. One helper breaks a time into calendar and clock fields for both formatters. The
 * ISO reader walks the text with one shared position through two small readers, then validates the
 * date and bounds the result. Durations are first rounded to whole minutes and then split up.
 */
#include "texts/TimeTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "texts/RussianCounts.h"

namespace kavinor {

namespace {

using namespace std::chrono;

struct Clock {
    int year;
    unsigned month, day;
    long long hours, minutes, seconds;
};

// Flooring to the day keeps the second of the day non-negative, even for times before 1970, so
// 86399 seconds into a day reads 23:59:59.
Clock ClockOf(UtcTime time)
{
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const long long second = (time - day).count();
    return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
            second / 3600, second / 60 % 60, second % 60};
}

// Whole minutes of a time en route, half a minute up.
long long Minutes(double hours) { return std::llround(std::floor(hours * 60 + 0.5)); }

// Reads exactly `count` digits at `position`, moving past them.
bool ReadDigits(std::string_view text, std::size_t& position, int count, int& value)
{
    if (position + static_cast<std::size_t>(count) > text.size()) return false;
    value = 0;
    for (int k = 0; k < count; ++k) {
        const char c = text[position++];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool ReadChar(std::string_view text, std::size_t& position, char expected)
{
    if (position >= text.size() || text[position] != expected) return false;
    ++position;
    return true;
}

}  // namespace

std::string IsoUtcText(UtcTime time)
{
    const Clock c = ClockOf(time);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lldZ", c.year, c.month, c.day, c.hours, c.minutes,
                  c.seconds);
    return text;
}

std::optional<UtcTime> ReadIsoUtc(std::string_view text)
{
    std::size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ReadDigits(text, at, 4, y) || !ReadChar(text, at, '-') || !ReadDigits(text, at, 2, mo) ||
        !ReadChar(text, at, '-') || !ReadDigits(text, at, 2, d) || !ReadChar(text, at, 'T') ||
        !ReadDigits(text, at, 2, h) || !ReadChar(text, at, ':') || !ReadDigits(text, at, 2, mi))
        return std::nullopt;
    // Seconds are optional: only a colon right after the minutes starts them, and then exactly two
    // digits must follow.
    if (at < text.size() && text[at] == ':' && (++at, !ReadDigits(text, at, 2, s))) return std::nullopt;
    long long offsetMinutes = 0;
    if (at < text.size()) {
        const char zone = text[at++];
        if (zone == 'Z') {
            if (at != text.size()) return std::nullopt;
        } else if (zone == '+' || zone == '-') {
            int oh = 0, om = 0;
            if (!ReadDigits(text, at, 2, oh) || !ReadChar(text, at, ':') || !ReadDigits(text, at, 2, om) ||
                at != text.size() || oh > 23 || om > 59)
                return std::nullopt;
            // The offset is the local time's lead on UTC, so it is subtracted below: 12:00+03:00
            // becomes 09:00Z.
            offsetMinutes = (zone == '+' ? 1 : -1) * (oh * 60LL + om);
        } else {
            return std::nullopt;
        }
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The date is checked only after it is built. year_month_day::ok rejects 2023-02-29 but
    // accepts 2024-02-29, and four zeros parse as a year that this check turns away.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const UtcTime time = sys_days{date} + hours{h} + minutes{mi} + seconds{s} - minutes{offsetMinutes};
    // An offset can push a valid local time past the limits; for example, 9999-12-31T23:30-01:00
    // lands in the year 10000.
    if (time < kEarliestUtcTime || time > kLatestUtcTime) return std::nullopt;
    return time;
}

// Adds 30 seconds and then floors to the minute, so 12:00:30 shows 12:01 and 12:00:29 shows 12:00.
// The min keeps 9999-12-31T23:59:45 at 23:59.
std::string ClockText(UtcTime time)
{
    // The last half minute of the year 9999 stays in it.
    const Clock c = ClockOf(std::min(floor<minutes>(time + seconds{30}), floor<minutes>(kLatestUtcTime)));
    char text[64];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d %02lld:%02lld", c.day, c.month, c.year, c.hours, c.minutes);
    return text;
}

std::string LegTimeText(double hours)
{
    // Hours are not split into days here: 27.09 hours gives 1625 minutes, written 27:05.
    const long long minutes = Minutes(hours);
    char text[64];
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes / 60, minutes % 60);
    return text;
}

std::string TimeEnRouteText(double hours)
{
    const long long minutes = Minutes(hours);
    // For example, 1625 minutes is 1 day of 1440 plus 185 minutes, which gives "1 сутки 3 часа 5
    // минут".
    const long long days = minutes / 1440;
    const auto part = [](long long figure, const RussianForms& forms) {
        const std::string text = std::to_string(figure);
        return text + ' ' + RussianFormAfter(text, forms);
    };
    std::string text;
    if (days > 0) text = part(days, kDayForms) + ' ';
    return text + part(minutes / 60 % 24, kHourForms) + ' ' + part(minutes % 60, kMinuteForms);
}

std::string KnotsText(double knots)
{
    char text[400];
    char* end = std::to_chars(text, text + sizeof text, knots, std::chars_format::fixed).ptr;
    // Without a precision, to_chars writes the shortest text that reads back to the same value, so
    // 12 comes out as "12" and needs ".0" appended.
    if (std::find(text, end, '.') == end) end = std::copy_n(".0", 2, end);
    return std::string(text, end);
}

}  // namespace kavinor
