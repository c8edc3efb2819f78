#pragma once
// What the route files' tests and the route tool's share: files and shell commands, the route read
// back by readers we did not write (GPSBabel, xmllint), and the times of a plan that leaves on New
// Year's Eve in GPSBabel's form.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "passage/Passage.h"
#include "plan/sailing/PassageSchedule.h"
#include "plan/sailing/SailingPlan.h"

namespace kavinor {

inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The standard output of a shell command.
inline std::string Capture(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    pclose(pipe);
    return output;
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // GPSBabel ends its lines with CR LF.
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

// One point as GPSBabel's unicsv writer gives it: No,Latitude,Longitude,Name[,Course][,Date,Time].
struct ReadPoint {
    double latitude, longitude;
    std::string name, course;
    std::string time;  // "2026/12/31 20:00:00", empty when the point has none
};

inline std::vector<ReadPoint> ReadByGpsBabel(const std::string& arguments)
{
    const std::vector<std::string> lines = Lines(Capture("gpsbabel " + arguments + " -o unicsv -F - 2>&1"));
    std::vector<ReadPoint> points;
    if (lines.empty() || lines[0].rfind("No,Latitude,Longitude,Name", 0) != 0) {
        ADD_FAILURE() << "GPSBabel read nothing: " << (lines.empty() ? "" : lines[0]);
        return points;
    }
    const std::vector<std::string> header = Fields(lines[0]);
    const auto column = [&](const char* name) {
        const auto found = std::find(header.begin(), header.end(), name);
        return found == header.end() ? std::string::npos : static_cast<std::size_t>(found - header.begin());
    };
    const std::size_t course = column("Course"), date = column("Date"), time = column("Time");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i]);
        if (fields.size() < 4) continue;
        std::string name = fields[3];
        if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
        const auto field = [&](std::size_t k) { return k < fields.size() ? fields[k] : std::string(); };
        points.push_back({std::stod(fields[1]), std::stod(fields[2]), name, field(course),
                          date == std::string::npos ? "" : field(date) + " " + field(time)});
    }
    return points;
}

inline std::string XPath(const std::string& file, const std::string& expression)
{
    std::string value = Capture("xmllint --xpath \"" + expression + "\" '" + file + "' 2>&1");
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

// A departure on New Year's Eve, so that the times run over midnight and into the next year.
inline const std::chrono::sys_seconds kNewYearsEve =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 31} + std::chrono::hours{20};

inline SailingPlan Scheduled(const Passage& passage, double speed, std::optional<std::chrono::sys_seconds> departure,
                             std::optional<double> limit = std::nullopt)
{
    PlanOutcome outcome = PlanPassage(passage, {limit, {}, PassageSchedule::AtSpeed(speed, departure)});
    if (!outcome.plan) throw std::runtime_error(outcome.refusal);
    return std::move(*outcome.plan);
}

// The time at so many miles from the start, as distance over speed, in GPSBabel's form.
inline std::string ExpectedTime(double miles, double speed)
{
    using namespace std::chrono;
    const sys_seconds time = kNewYearsEve + seconds{std::llround(miles / speed * 3600)};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{time - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u %02ld:%02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}

// "2027/01/01 03:00:00" as ISO 8601: "2027-01-01T03:00:00Z".
inline std::string IsoOf(std::string gpsBabelTime)
{
    std::replace(gpsBabelTime.begin(), gpsBabelTime.end(), '/', '-');
    return gpsBabelTime.replace(10, 1, "T") + "Z";
}

}  // namespace kavinor
