// The route files read back by readers we did not write (GPSBabel, xmllint), what is left on disk
// when a file is refused or cannot be written, and kavinor-route as a script runs it.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "passage/Passage.h"
#include "coast/CoastlineLibrary.h"
#include "routefiles/RouteFiles.h"
#include "texts/AngleTexts.h"
#include "texts/TimeTexts.h"
#include "tools/batch/BatchSession.h"
#include "tools/route/PlanJson.h"

namespace kavinor {
namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The standard output of a shell command.
std::string Capture(const std::string& command)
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

std::vector<std::string> Lines(const std::string& text)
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

std::vector<std::string> Fields(const std::string& line)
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

std::vector<ReadPoint> ReadByGpsBabel(const std::string& arguments)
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

std::string XPath(const std::string& file, const std::string& expression)
{
    std::string value = Capture("xmllint --xpath \"" + expression + "\" '" + file + "' 2>&1");
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

Passage Solve(const std::string& line)
{
    BatchSession session(".");
    session.HandleLine(line);
    BatchWindow window(session.Typed());
    PassageOutcome outcome = WorkOutPassage(window);
    if (!outcome.passage) throw std::runtime_error(outcome.noPassage);
    return std::move(*outcome.passage);
}

// Over the 180th meridian, its vertex beyond 30 N: a composite route with a limit of 30.
const char* const kNorthPacific =
    R"({"EdFnG":"25","EdLnG":"140","EdLnM":"0","EdFkG":"20","CBoxFkSN":0,"EdLkG":"120","EdLkM":"0","EdNPts":"10"})";

// Over the North Pole, the pole a waypoint; along 37 N, where the first page stops.
const char* const kOverThePole =
    R"({"EdFnG":"60","EdLnG":"0","EdLnM":"0","EdFkG":"70","CBoxFkSN":0,"EdLkG":"180","EdLkM":"0","CBoxLkEW":0,"EdNPts":"2"})";
const char* const kAlongParallel = R"({"EdFnG":"37","EdLnG":"76","EdLnM":"0","CBoxLnEW":1,"EdFkG":"37","CBoxFkSN":0,
    "EdLkG":"9","EdLkM":"0","CBoxLkEW":1,"EdNPts":"5"})";

// The route's points as the plan has them, start first.
std::vector<PlanPosition> PlanPoints(const SailingPlan& plan)
{
    std::vector<PlanPosition> points{RouteLegs(plan).front().from};
    for (const PlanLeg& leg : RouteLegs(plan)) points.push_back(leg.to);
    return points;
}

void ExpectSamePoints(const std::vector<ReadPoint>& read, const SailingPlan& plan)
{
    const std::vector<PlanPosition> points = PlanPoints(plan);
    ASSERT_EQ(read.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        // GPSBabel prints six decimals.
        EXPECT_NEAR(read[k].latitude, points[k].latitude, 6e-7) << k;
        EXPECT_NEAR(std::remainder(read[k].longitude - points[k].longitude, 360.0), 0, 6e-7) << k;
        EXPECT_GE(read[k].longitude, -180) << k;
        EXPECT_LT(read[k].longitude, 180) << k;
        // As the route page's legs table numbers them, the start 0.
        EXPECT_EQ(read[k].name, std::to_string(k));
    }
}

class RouteFilesTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return directory.filePath(QString::fromStdString(name)).toStdString(); }
    // What the folder holds, temporary files included.
    std::string Entries() const
    {
        return QDir(directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(' ').toStdString();
    }

    QTemporaryDir directory;
};

TEST_F(RouteFilesTest, GpxReadBackByGpsBabel)
{
    for (const char* line : {"{}", kNorthPacific, kOverThePole, kAlongParallel}) {
        SCOPED_TRACE(line);
        const SailingPlan plan = MakeSailingPlan(Solve(line), 30.0);
        const std::string file = Path("route.gpx");
        ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), plan, RouteFormat::Gpx), std::nullopt);
        ExpectSamePoints(ReadByGpsBabel("-r -i gpx -f '" + file + "'"), plan);
        EXPECT_EQ(XPath(file, "namespace-uri(/*)"), "http://www.topografix.com/GPX/1/1");
        EXPECT_EQ(XPath(file, "string(/*/@version)"), "1.1");
        EXPECT_EQ(XPath(file, "string(/*/@creator)"), "ZALT's KAVINOR");
        EXPECT_EQ(XPath(file, "string(/*/*[local-name()='rte']/*[local-name()='name'])"), "route");
    }
}

TEST_F(RouteFilesTest, CsvReadBackByGpsBabel)
{
    const SailingPlan plan = MakeSailingPlan(Solve(kNorthPacific), 30.0);
    const std::string file = Path("route.csv");
    ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), plan, RouteFormat::Csv), std::nullopt);
    const std::vector<std::string> lines = Lines(ReadFile(file));
    // The start, nine of the ten waypoints (one merges into the first touching point, 0.2 degrees
    // past it), the two touching points and the end.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "name,lat,lon,course,distance_nm,total_nm");
    EXPECT_EQ(lines[1], "0,25.00000000,140.00000000,,0.000000,0.000000");

    const std::vector<ReadPoint> read = ReadByGpsBabel("-i unicsv -f '" + file + "'");
    ExpectSamePoints(read, plan);
    const std::vector<PlanLeg>& legs = RouteLegs(plan);
    ASSERT_EQ(read.size(), legs.size() + 1);
    EXPECT_EQ(read[0].course, "");
    for (std::size_t k = 0; k < legs.size(); ++k) {
        EXPECT_NEAR(std::stod(read[k + 1].course), *legs[k].course, 0.05) << k;
        const std::vector<std::string> fields = Fields(lines[k + 2]);
        ASSERT_EQ(fields.size(), 6u);
        EXPECT_NEAR(std::stod(fields[4]), legs[k].distance, 5e-7);
        EXPECT_NEAR(std::stod(fields[5]), legs[k].runningTotal, 5e-7);
    }
}

TEST_F(RouteFilesTest, LongitudesAreWrittenFromMinus180UpTo180)
{
    // Typed as 190 E the start lies at 170 W; 180 W and a longitude that rounds to 180 E both
    // read -180.
    const SailingPlan plan = MakeSailingPlan(Solve(R"({"EdLnG":"190","EdLnM":"0","EdLkG":"179.9999999999","EdLkM":"0",
        "CBoxLkEW":0,"EdNPts":"1"})"));
    const std::vector<std::string> lines = Lines(RouteDocument(plan, RouteFormat::Csv, "KAVINOR"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Fields(lines[1])[2], "-170.00000000");
    EXPECT_EQ(Fields(lines[3])[2], "-180.00000000");
    const SailingPlan west = MakeSailingPlan(Solve(R"({"EdLkG":"180","EdLkM":"0","EdNPts":"0"})"));
    EXPECT_EQ(Fields(Lines(RouteDocument(west, RouteFormat::Csv, "KAVINOR"))[2])[2], "-180.00000000");
}

// Fixed point as std::to_chars writes it, the sign dropped from a value that rounds to zero.
std::string ToCharsFixed(double value, int decimals)
{
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    std::string written(text, end);
    if (written[0] == '-' && written.find_first_not_of("-0.") == std::string::npos) written.erase(0, 1);
    return written;
}

TEST(RouteNumbers, EveryNumberReadsAsStdToCharsWritesIt)
{
    // Halves of the last decimal held exactly (1/512 at 8 decimals, 1/128 and 3/128 at 6) go to
    // the even digit, their neighbours one unit away to the nearer one; values beyond 2^52 units
    // and small negative values; then values of every size from a fixed generator.
    std::vector<double> values = {0.001953125, std::nextafter(0.001953125, 1.0), std::nextafter(0.001953125, 0.0),
                                  0.005859375, -0.005859375, 0.0078125, 0.0234375, std::nextafter(0.0078125, 1.0),
                                  -1e-9, -0.0, 0.0, 45035996.27370496, 4503599627.370496, 1e20, 89.999999995,
                                  -89.999999995, 0.5e-8, 0.5e-6};
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int k = 0; k < 4000; ++k) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
        values.push_back((unit - 0.5) * std::pow(10.0, k % 12 - 3));
    }
    SailingPlan plan;
    PlanPosition from{0.0, 0.0};
    for (double value : values) {
        const double latitude = std::fmod(value, 90.0);
        const double longitude = std::fmod(value, 180.0);
        plan.legs.push_back({from, {latitude, longitude}, value, value, value});
        from = {latitude, longitude};
    }
    const std::vector<std::string> lines = Lines(RouteDocument(plan, RouteFormat::Csv, "KAVINOR"));
    ASSERT_EQ(lines.size(), values.size() + 2);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::vector<std::string> fields = Fields(lines[k + 2]);
        ASSERT_EQ(fields.size(), 6u);
        const PlanLeg& leg = plan.legs[k];
        EXPECT_EQ(fields[1], ToCharsFixed(leg.to.latitude, 8)) << values[k];
        EXPECT_EQ(fields[2], ToCharsFixed(leg.to.longitude, 8)) << values[k];
        for (int column = 3; column < 6; ++column) EXPECT_EQ(fields[column], ToCharsFixed(values[k], 6)) << values[k];
    }
}

TEST_F(RouteFilesTest, RtzWellFormedWithNamespaceVersionIdsAndName)
{
    const SailingPlan plan = MakeSailingPlan(Solve(kNorthPacific), 30.0);
    const std::string file = Path("Переход 25N.rtz");
    ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), plan, RouteFormat::Rtz), std::nullopt);
    EXPECT_EQ(Capture("xmllint --noout '" + file + "' 2>&1; echo $?"), "0\n");
    EXPECT_EQ(XPath(file, "namespace-uri(/*)"), "http://www.cirm.org/RTZ/1/0");
    EXPECT_EQ(XPath(file, "local-name(/*)"), "route");
    EXPECT_EQ(XPath(file, "string(/*/@version)"), "1.0");
    EXPECT_EQ(XPath(file, "string(/*/*[local-name()='routeInfo']/@routeName)"), "Переход 25N");

    const std::vector<PlanPosition> points = PlanPoints(plan);
    const std::string waypoint = "/*/*[local-name()='waypoints']/*[local-name()='waypoint']";
    EXPECT_EQ(XPath(file, "count(" + waypoint + ")"), std::to_string(points.size()));
    std::set<std::string> ids;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const std::string nth = waypoint + "[" + std::to_string(k + 1) + "]";
        ids.insert(XPath(file, "string(" + nth + "/@id)"));
        const std::string position = nth + "/*[local-name()='position']";
        EXPECT_NEAR(std::stod(XPath(file, "string(" + position + "/@lat)")), points[k].latitude, 5e-9) << k;
        EXPECT_NEAR(std::remainder(std::stod(XPath(file, "string(" + position + "/@lon)")) - points[k].longitude, 360.0),
                    0, 5e-9)
            << k;
    }
    EXPECT_EQ(ids.size(), points.size());
    EXPECT_EQ(ids.count(""), 0u);
}

TEST_F(RouteFilesTest, RefusedNameWritesNoFile)
{
    const SailingPlan plan = MakeSailingPlan(Solve("{}"));
    EXPECT_EQ(RouteRefusal("line\nbreak"), "Имя маршрута содержит недопустимые символы: маршрут не записан");
    EXPECT_EQ(RouteRefusal("\xff"), "Имя маршрута содержит недопустимые символы: маршрут не записан");
    for (const RouteFormat format : {RouteFormat::Gpx, RouteFormat::Rtz, RouteFormat::Csv}) {
        EXPECT_EQ(SaveRouteFile(QString::fromStdString(Path("tab\tname.gpx")), plan, format),
                  "Имя маршрута содержит недопустимые символы: маршрут не записан");
        EXPECT_TRUE(RouteDocument(plan, format, "a\tb").empty());
    }
    EXPECT_EQ(Entries(), "");
}

// Root writes where permissions forbid it, so the failures are made otherwise: a folder that is
// a plain file, and a limit on the size of any file this process writes.
TEST_F(RouteFilesTest, FailedWriteLeavesNoFileAndTheOldOneAsItWas)
{
    // Some 25 kB as GPX.
    const SailingPlan plan = MakeSailingPlan(Solve(R"({"EdNPts":"300"})"));
    WriteFile(Path("plain"), "a file, not a folder");
    const auto error = SaveRouteFile(QString::fromStdString(Path("plain/route.gpx")), plan, RouteFormat::Gpx);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind("Не удалось записать маршрут в файл «" + Path("plain/route.gpx") + "»: файл нельзя создать", 0), 0u)
        << *error;

    const std::string old = Path("old.gpx");
    WriteFile(old, "the route sailed last time");
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 4096;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto overOld = SaveRouteFile(QString::fromStdString(old), plan, RouteFormat::Gpx);
    const auto fresh = SaveRouteFile(QString::fromStdString(Path("fresh.csv")), plan, RouteFormat::Csv);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(overOld, "Не удалось записать маршрут в файл «" + old +
                           "»: запись прервана (нет места на диске?), прежний файл не изменён");
    EXPECT_TRUE(fresh);
    EXPECT_EQ(ReadFile(old), "the route sailed last time");
    EXPECT_EQ(Entries(), "old.gpx plain");
}

// A departure on New Year's Eve, so that the times run over midnight and into the next year.
const std::chrono::sys_seconds kNewYearsEve = std::chrono::sys_days{std::chrono::year{2026} / 12 / 31} + std::chrono::hours{20};

SailingPlan Scheduled(const char* line, double speed, std::optional<std::chrono::sys_seconds> departure,
                      std::optional<double> limit = std::nullopt)
{
    PlanOutcome outcome = PlanPassage(Solve(line), {limit, {}, PassageSchedule::AtSpeed(speed, departure)});
    if (!outcome.plan) throw std::runtime_error(outcome.refusal);
    return std::move(*outcome.plan);
}

// The time at so many miles from the start, as distance over speed, in GPSBabel's form.
std::string ExpectedTime(double miles, double speed, const char* separator = " ")
{
    using namespace std::chrono;
    const sys_seconds time = kNewYearsEve + seconds{std::llround(miles / speed * 3600)};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{time - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u%s%02ld:%02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), separator,
                  static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}

// "2027/01/01 03:00:00" as ISO 8601: "2027-01-01T03:00:00Z".
std::string IsoOf(std::string gpsBabelTime)
{
    std::replace(gpsBabelTime.begin(), gpsBabelTime.end(), '/', '-');
    return gpsBabelTime.replace(10, 1, "T") + "Z";
}

TEST_F(RouteFilesTest, GpxTimesListedByGpsBabel)
{
    // At 12 knots the North Pacific's composite route of 5421 miles takes 18.8 days.
    const SailingPlan plan = Scheduled(kNorthPacific, 12.0, kNewYearsEve, 30.0);
    const std::string file = Path("route.gpx");
    ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), plan, RouteFormat::Gpx), std::nullopt);
    EXPECT_EQ(Capture("xmllint --noout '" + file + "' 2>&1; echo $?"), "0\n");
    const std::vector<ReadPoint> read = ReadByGpsBabel("-r -i gpx -f '" + file + "'");
    ExpectSamePoints(read, plan);
    const std::vector<PlanPosition> points = PlanPoints(plan);
    EXPECT_EQ(read.front().time, "2026/12/31 20:00:00");
    for (std::size_t k = 1; k < read.size(); ++k)
        EXPECT_EQ(read[k].time, ExpectedTime(RouteLegs(plan)[k - 1].runningTotal, 12.0)) << k;
    EXPECT_EQ(read.back().time.substr(0, 10), "2027/01/19");
    // The schema's order: a point's time before its name.
    const std::string rtept = "/*/*[local-name()='rte']/*[local-name()='rtept']";
    EXPECT_EQ(XPath(file, "count(" + rtept + "/*[1][local-name()='time'])"), std::to_string(points.size()));
    EXPECT_EQ(XPath(file, "count(" + rtept + "/*[2][local-name()='name'])"), std::to_string(points.size()));
}

TEST_F(RouteFilesTest, RtzScheduleReadBackWithItsIdsAndTimes)
{
    const SailingPlan plan = Scheduled(kNorthPacific, 12.5, kNewYearsEve, 30.0);
    const std::string file = Path("Рейс.rtz");
    ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), plan, RouteFormat::Rtz), std::nullopt);
    EXPECT_EQ(Capture("xmllint --noout '" + file + "' 2>&1; echo $?"), "0\n");
    const std::string waypoints = "/*/*[local-name()='waypoints']/*[local-name()='waypoint']";
    const std::string schedule = "/*/*[local-name()='schedules']/*[local-name()='schedule']";
    const std::string elements = schedule + "/*[local-name()='calculated']/*[local-name()='sheduleElement']";
    // After the waypoints, one schedule with one element a waypoint.
    EXPECT_EQ(XPath(file, "local-name(/*/*[last()])"), "schedules");
    EXPECT_EQ(XPath(file, "string(" + schedule + "/@id)"), "1");
    EXPECT_EQ(XPath(file, "string(" + schedule + "/@name)"), "Рейс");
    const std::size_t count = PlanPoints(plan).size();
    ASSERT_EQ(XPath(file, "count(" + elements + ")"), std::to_string(count));
    EXPECT_EQ(XPath(file, "count(" + elements + "[@etd])"), "1");
    EXPECT_EQ(XPath(file, "count(" + elements + "[@eta])"), std::to_string(count - 1));
    EXPECT_EQ(XPath(file, "count(" + elements + "[@speed='12.5'])"), std::to_string(count));
    for (std::size_t k = 0; k < count; ++k) {
        const std::string nth = elements + "[" + std::to_string(k + 1) + "]";
        const std::string id = XPath(file, "string(" + nth + "/@waypointId)");
        // The element names a waypoint of the route: the one in the same place.
        EXPECT_EQ(XPath(file, "count(" + waypoints + "[@id='" + id + "'])"), "1") << k;
        EXPECT_EQ(XPath(file, "string(" + waypoints + "[" + std::to_string(k + 1) + "]/@id)"), id) << k;
        const double miles = k == 0 ? 0.0 : RouteLegs(plan)[k - 1].runningTotal;
        EXPECT_EQ(XPath(file, "string(" + nth + (k == 0 ? "/@etd)" : "/@eta)")), IsoOf(ExpectedTime(miles, 12.5)))
            << k;
    }
}

TEST_F(RouteFilesTest, CsvHoursAndIsoTimeReadByGpsBabel)
{
    const SailingPlan plan = Scheduled(kAlongParallel, 7.0, kNewYearsEve);
    const std::string file = Path("route.csv");
    ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), plan, RouteFormat::Csv), std::nullopt);
    const std::vector<std::string> lines = Lines(ReadFile(file));
    EXPECT_EQ(lines[0], "name,lat,lon,course,distance_nm,total_nm,hours,iso_time");
    EXPECT_EQ(lines[1], "0,37.00000000,-76.00000000,,0.000000,0.000000,0.000,2026-12-31T20:00:00Z");
    const std::vector<ReadPoint> read = ReadByGpsBabel("-i unicsv -f '" + file + "'");
    ExpectSamePoints(read, plan);
    const std::vector<PlanLeg>& legs = RouteLegs(plan);
    for (std::size_t k = 0; k < legs.size(); ++k) {
        const std::vector<std::string> fields = Fields(lines[k + 2]);
        ASSERT_EQ(fields.size(), 8u);
        EXPECT_NEAR(std::stod(fields[6]), legs[k].runningTotal / 7.0, 5e-4) << k;
        EXPECT_EQ(fields[7], IsoOf(ExpectedTime(legs[k].runningTotal, 7.0))) << k;
        EXPECT_EQ(read[k + 1].time, ExpectedTime(legs[k].runningTotal, 7.0)) << k;
    }
}

// GPX and RTZ hold only clock times: a speed without a departure adds nothing to them, and the CSV
// has its hours with iso_time empty.
TEST_F(RouteFilesTest, ASpeedWithoutADepartureGivesTheHoursOnly)
{
    const SailingPlan timed = Scheduled(kNorthPacific, 12.0, std::nullopt, 30.0);
    const SailingPlan untimed = MakeSailingPlan(Solve(kNorthPacific), 30.0);
    for (const RouteFormat format : {RouteFormat::Gpx, RouteFormat::Rtz})
        EXPECT_EQ(RouteDocument(timed, format, "KAVINOR"), RouteDocument(untimed, format, "KAVINOR"));
    const std::string file = Path("route.csv");
    ASSERT_EQ(SaveRouteFile(QString::fromStdString(file), timed, RouteFormat::Csv), std::nullopt);
    const std::vector<std::string> lines = Lines(ReadFile(file));
    EXPECT_EQ(lines[1], "0,25.00000000,140.00000000,,0.000000,0.000000,0.000,");
    const std::vector<std::string> last = Fields(lines.back());
    ASSERT_EQ(last.size(), 8u);
    EXPECT_NEAR(std::stod(last[6]), RouteMiles(timed) / 12.0, 5e-4);
    EXPECT_EQ(last[6].size(), 7u);
    EXPECT_EQ(last[7], "");
    const std::vector<ReadPoint> read = ReadByGpsBabel("-i unicsv -f '" + file + "'");
    ExpectSamePoints(read, timed);
    for (const ReadPoint& point : read) EXPECT_EQ(point.time, "");
}

struct ToolRun {
    int exitCode;
    std::string out, err;
};

// The tool run by the shell; `before` is shell text run first, such as a umask or a ulimit.
ToolRun RunTool(const std::string& input, const std::string& arguments, const std::string& environment = "LC_ALL=C",
                const std::string& before = "")
{
    QTemporaryDir directory;
    const std::string in = directory.filePath("in").toStdString();
    const std::string out = directory.filePath("out").toStdString();
    const std::string err = directory.filePath("err").toStdString();
    WriteFile(in, input);
    const std::string command = before + "env " + environment + " '" KAVINOR_ROUTE_EXE "' " + arguments + " < '" + in +
                                "' > '" + out + "' 2> '" + err + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

TEST(RouteTool, DefaultPassageAsGpxOfTwelvePoints)
{
    const ToolRun run = RunTool(R"({"EdNPts":"10"})", "--format gpx");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Its fifth leg grazes Niihau's north-eastern shore, near 21.98 N 160.05 W: one line, the
    // route written all the same.
    EXPECT_EQ(run.err.rfind("Плавание 4 → 5 проходит по суше: 21°58.", 0), 0u) << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    QTemporaryDir directory;
    const std::string file = directory.filePath("route.gpx").toStdString();
    WriteFile(file, run.out);
    const std::vector<ReadPoint> read = ReadByGpsBabel("-r -i gpx -f '" + file + "'");
    ASSERT_EQ(read.size(), 12u);
    EXPECT_EQ(read.front().latitude, 42);
    EXPECT_EQ(read.front().longitude, 178.2);
    EXPECT_EQ(read.back().latitude, -27);
    EXPECT_EQ(read.back().longitude, -123.9);
    EXPECT_EQ(XPath(file, "string(/*/*[local-name()='rte']/*[local-name()='name'])"), "KAVINOR");
}

// The totals set the great circle against the rhumb line of the sphere the legs are sailed on:
// GeographicLib on the sphere of a minute of arc a mile gives 2823.067 and 2914.231 miles for the
// Channel to New York, where the first page's rhumb line is 2923.59.
TEST(RouteTool, TotalsCompareTheGreatCircleWithTheSpheresRhumbLine)
{
    const ToolRun run = RunTool(R"({"EdFnG":"49","EdFnM":"50","EdLnG":"6","EdLnM":"0","CBoxLnEW":1,"EdFkG":"40",
                                   "EdFkM":"30","CBoxFkSN":0,"EdLkG":"73","EdLkM":"50","CBoxLkEW":1})",
                                "--format json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json totals = nlohmann::json::parse(run.out)["totals"];
    EXPECT_NEAR(totals["greatCircle"].get<double>(), 2823.067, 0.001);
    EXPECT_NEAR(totals["rhumbLine"].get<double>(), 2914.231, 0.001);
    EXPECT_NEAR(totals["greatCircleSaving"].get<double>(), 2914.231 - 2823.067, 0.001);
}

TEST(RouteTool, LimitingLatitudeKeepsEveryWaypointAtOrBelowIt)
{
    std::string input = kNorthPacific;
    input.insert(1, R"("limitLatitude": 30, )");
    const ToolRun json = RunTool(input, "--format json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json plan = nlohmann::json::parse(json.out);
    EXPECT_EQ(plan["composite"]["state"], "composite");
    EXPECT_EQ(plan["vertex"]["text"], "Вершина ортодромии лежит на переходе");
    // Nine at the table's longitudes (the tenth merges into the first touching point) and the two
    // touching points.
    ASSERT_EQ(plan["composite"]["waypoints"].size(), 11u);
    for (const auto& waypoint : plan["composite"]["waypoints"]) EXPECT_LE(waypoint["lat"].get<double>(), 30.0);
    EXPECT_EQ(plan["composite"]["legs"].size(), 12u);
    EXPECT_EQ(plan["legs"].size(), 11u);
    EXPECT_GT(plan["totals"]["greatCircleSaving"].get<double>(), 0);

    const ToolRun csv = RunTool(input, "--format csv");
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const std::vector<std::string> lines = Lines(csv.out);
    ASSERT_EQ(lines.size(), 14u);
    for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_LE(std::stod(Fields(lines[k])[1]), 30.0) << lines[k];
    // The limit that does not bite is said so, and the great circle is written.
    input.replace(input.find("30"), 2, "35");
    const ToolRun stands = RunTool(input, "--format csv");
    EXPECT_EQ(stands.exitCode, 0);
    const std::vector<std::string> said = Lines(stands.err);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "Ортодромия не выходит за ограничительную широту: плавание по ортодромии");
    // Then the land its first leg and the first page's rhumb line run over: Kita Iwo Jima near
    // 25.4 N 141.3 E, Kauai and Niihau.
    for (std::size_t k = 1; k < said.size(); ++k)
        EXPECT_TRUE(said[k].rfind("Плавание ", 0) == 0 || said[k].rfind("Локсодромия первой страницы ", 0) == 0)
            << said[k];
}

const char* const kUsage =
    "usage: kavinor-route [--format gpx|rtz|csv|json|pdf] [--rtz-legs sailed|voyage] [--name NAME]\n"
    "                     [--import FILE] [--output FILE] < passage.json\n"
    "       kavinor-route --jsonl [--jobs N] [--output FILE] < passages.jsonl\n"
    "       kavinor-route --help | --version\n";

const char* const kBadDeparture =
    "{\"inputError\":\"departureUtc must be an ISO 8601 time such as \\\"2026-12-17T06:00:00Z\\\", from the year 1 "
    "to 9999\"}\n";
const char* const kBadSpacing =
    "{\"inputError\":\"spacing must be {\\\"degrees\\\": N} with N from 0.1 to 90 or {\\\"miles\\\": N} with N "
    "from 0.1 to 10800\"}\n";

TEST(RouteTool, ExitCodesAndMessages)
{
    const struct {
        const char* input;
        const char* arguments;
        int exitCode;
        const char* err;
    } cases[] = {
        {R"({"EdFnG":"abc"})", "--format gpx", 2, "'abc' is not a valid floating point value.\n"},
        {R"({"EdLkM":"1E400"})", "--format gpx", 2, "Floating point overflow.\n"},
        // The count is read as the first page reads it, when the positions are there to work from.
        {R"({"EdNPts":"-1"})", "--format json", 1,
         "Расчёт на первой странице остановлен: деление на ноль. Число промежуточных точек -1 "
         "меньше нуля: маршрут не построен\n"},
        {R"({"EdNPts":"2.5"})", "--format gpx", 1,
         "Расчёт закончился ошибкой: «2.5» — не целое число. Маршрут не построен\n"},
        {R"({"EdFkG":"42","CBoxFkSN":0,"EdNPts":"x"})", "--format gpx", 1,
         "Расчёт на первой странице остановлен: деление на ноль. Число промежуточных точек не "
         "прочитано: «x» — не целое число. Маршрут не построен\n"},
        {R"({"EdFkG":"42","CBoxFkSN":0,"EdNPts":"100001"})", "--format gpx", 1,
         "Расчёт на первой странице остановлен: деление на ноль. Число промежуточных точек не "
         "прочитано: «Слишком много промежуточных точек: 100001 (не более 100000)». Маршрут не построен\n"},
        {"{", "", 1, nullptr},
        {"[]", "", 1, "{\"inputError\":\"not a JSON object\"}\n"},
        {R"({"EdFnG":42})", "", 1, "{\"inputError\":\"EdFnG must be a string\"}\n"},
        {R"({"CBoxFnSN":4294967296})", "", 1, "{\"inputError\":\"CBoxFnSN must be 0 or 1\"}\n"},
        {R"({"CBoxFnSN":2})", "", 1, "{\"inputError\":\"CBoxFnSN must be 0 or 1\"}\n"},
        {R"({"CBoxLkEW":-1})", "", 1, "{\"inputError\":\"CBoxLkEW must be 0 or 1\"}\n"},
        {R"({"CBoxFkSN":7})", "", 1, "{\"inputError\":\"CBoxFkSN must be 0 or 1\"}\n"},
        {R"({"limitLatitude":0})", "", 1,
         "{\"inputError\":\"limitLatitude must be a number of degrees above 0 and below 90\"}\n"},
        {R"({"limitLatitude":90})", "", 1,
         "{\"inputError\":\"limitLatitude must be a number of degrees above 0 and below 90\"}\n"},
        {R"({"limitLatitude":"30"})", "", 1,
         "{\"inputError\":\"limitLatitude must be a number of degrees above 0 and below 90\"}\n"},
        {R"({"Button1":true})", "", 1, "{\"inputError\":\"unknown key \\\"Button1\\\"\"}\n"},
        {R"({"speedKnots":0})", "", 1, "{\"inputError\":\"speedKnots must be a number of knots from 0.1 to 99.9\"}\n"},
        {R"({"speedKnots":100})", "", 1, "{\"inputError\":\"speedKnots must be a number of knots from 0.1 to 99.9\"}\n"},
        {R"({"speedKnots":-12})", "", 1, "{\"inputError\":\"speedKnots must be a number of knots from 0.1 to 99.9\"}\n"},
        {R"({"speedKnots":"12"})", "", 1, "{\"inputError\":\"speedKnots must be a number of knots from 0.1 to 99.9\"}\n"},
        {R"({"speedKnots":12,"departureUtc":"2026-02-30T06:00:00Z"})", "", 1, kBadDeparture},
        {R"({"speedKnots":12,"departureUtc":"tomorrow"})", "", 1, kBadDeparture},
        {R"({"speedKnots":12,"departureUtc":1766944800})", "", 1, kBadDeparture},
        {R"({"departureUtc":"2026-12-17T06:00:00Z"})", "", 1,
         "{\"inputError\":\"departureUtc needs speedKnots, or a speedKnots on every leg\"}\n"},
        {R"({"departureUtc":"2026-12-17T06:00:00Z","via":[{"lat":40,"lon":-170}],"legs":[{"speedKnots":12},{}]})", "", 1,
         "{\"inputError\":\"departureUtc needs speedKnots, or a speedKnots on every leg\"}\n"},
        // The voyage's via-points and legs, each fault named with its place.
        {R"({"via":{"lat":40,"lon":-170}})", "", 1, "{\"inputError\":\"via must be an array of {\\\"lat\\\": N, \\\"lon\\\": N}\"}\n"},
        {R"({"via":[{"lat":40,"lon":-170},{"lat":40}]})", "", 1,
         "{\"inputError\":\"via point 2 must be {\\\"lat\\\": N, \\\"lon\\\": N}\"}\n"},
        {R"({"via":[{"lat":90.5,"lon":-170}]})", "", 1,
         "{\"inputError\":\"via point 1: lat must be a number of degrees from -90 to 90\"}\n"},
        {R"({"via":[{"lat":40,"lon":"170 W"}]})", "", 1,
         "{\"inputError\":\"via point 1: lon must be a number of degrees from -180 to 180\"}\n"},
        {R"({"via":[{"lat":40,"lon":-170}],"legs":[{}]})", "", 1,
         "{\"inputError\":\"legs must hold 2 objects, one per leg of the voyage through 1 via points, not 1\"}\n"},
        {R"({"legs":[{"sailing":"loxodrome"}]})", "", 1,
         "{\"inputError\":\"leg 1: sailing must be \\\"greatCircle\\\" or \\\"rhumbLine\\\"\"}\n"},
        {R"({"via":[{"lat":40,"lon":-170}],"legs":[{},{"speedKnots":0}]})", "", 1,
         "{\"inputError\":\"leg 2: speedKnots must be a number of knots from 0.1 to 99.9\"}\n"},
        {R"({"legs":[{"speed":12}]})", "", 1, "{\"inputError\":\"leg 1: unknown key \\\"speed\\\"\"}\n"},
        {R"({"legs":[]})", "", 1,
         "{\"inputError\":\"legs must be an array of one object per leg, {\\\"sailing\\\", \\\"speedKnots\\\"} both "
         "optional\"}\n"},
        // The default start, 42 N 178 12' E, and its antipode as via-points.
        {R"({"via":[{"lat":42,"lon":178.2}]})", "--format gpx", 1, "Пункты рейса Начало и П1 совпадают: рейс не построен\n"},
        {R"({"via":[{"lat":-42,"lon":-1.8}],"legs":[{"sailing":"rhumbLine"},{}]})", "--format gpx", 1,
         "Пункты рейса Начало и П1 лежат на противоположных концах диаметра Земли: рейс не построен\n"},
        // The route file gives the start, the end and the legs: nothing of them beside it; and
        // no speed, so a departure needs the request's.
        {R"({"EdFnG":"40","EdNPts":"3"})", "--import '" KAVINOR_IMPORT_FIXTURES "/route.rtz'", 1,
         "{\"inputError\":\"EdFnG must not be given with --import: the route file gives the voyage's points and "
         "legs\"}\n"},
        {R"({"CBoxLkEW":1})", "--import '" KAVINOR_IMPORT_FIXTURES "/route.gpx'", 1,
         "{\"inputError\":\"CBoxLkEW must not be given with --import: the route file gives the voyage's points and "
         "legs\"}\n"},
        {R"({"via":[]})", "--import '" KAVINOR_IMPORT_FIXTURES "/route.csv'", 1,
         "{\"inputError\":\"via must not be given with --import: the route file gives the voyage's points and "
         "legs\"}\n"},
        {R"({"legs":[{}]})", "--import '" KAVINOR_IMPORT_FIXTURES "/route.csv'", 1,
         "{\"inputError\":\"legs must not be given with --import: the route file gives the voyage's points and "
         "legs\"}\n"},
        {R"({"departureUtc":"2026-12-17T06:00:00Z"})", "--import '" KAVINOR_IMPORT_FIXTURES "/route.rtz'", 1,
         "{\"inputError\":\"departureUtc needs speedKnots, or a speedKnots on every leg\"}\n"},
        {R"({"EdFnG":42})", "--import '" KAVINOR_IMPORT_FIXTURES "/route.rtz'", 1, "{\"inputError\":\"EdFnG must be a string\"}\n"},
        // A file that is no route, in the reader's words; an empty request only beside one.
        {"", "--import /nonexistent/route.gpx", 1,
         "{\"inputError\":\"Не удалось открыть маршрут из файла «/nonexistent/route.gpx»: файла нет\"}\n"},
        {"{}", "--import=" KAVINOR_IMPORT_FIXTURES, 1,
         "{\"inputError\":\"Не удалось открыть маршрут из файла «" KAVINOR_IMPORT_FIXTURES "»: это не файл\"}\n"},
        {"", "", 1, nullptr},
        {"{}", "--import", 1, kUsage},
        {"{}", "--format gpx --rtz-legs voyage", 1, kUsage},
        {"{}", "--format rtz --rtz-legs great", 1, kUsage},
        {R"({"spacing":{"degrees":0}})", "", 1, kBadSpacing},
        {R"({"spacing":{"degrees":90.5}})", "", 1, kBadSpacing},
        {R"({"spacing":{"miles":-1}})", "", 1, kBadSpacing},
        {R"({"spacing":{"miles":"10"}})", "", 1, kBadSpacing},
        {R"({"spacing":{"furlongs":3}})", "", 1, kBadSpacing},
        {R"({"spacing":{"degrees":5,"miles":3}})", "", 1, kBadSpacing},
        {R"({"spacing":5})", "", 1, kBadSpacing},
        {R"({"EdFnG":"0","EdFnM":"0","EdLnG":"0","EdLnM":"0","EdFkG":"0","EdFkM":"0","EdLkG":"179","EdLkM":"54",
            "CBoxLkEW":0,"spacing":{"miles":0.1}})", "", 1,
         "Расчёт на первой странице остановлен: недопустимая операция. Маршрут рассчитан по началу и концу "
         "перехода\nСлишком много точек маршрута: 107939 (не более 100000): маршрут не построен\n"},
        {R"({"speedKnots":0.1,"departureUtc":"9995-01-01T00:00:00Z"})", "--format csv", 1,
         "Прибытие позже 31.12.9999: время отхода слишком позднее, план перехода не построен\n"},
        {"{}", "--format kml", 1, kUsage},
        {"{}", "--format=kml", 1, kUsage},
        {"{}", "--name", 1, kUsage},
        {"{}", "-o", 1, kUsage},
        {"{}", "--verbose", 1, kUsage},
        {"{}", "--help=all", 1, kUsage},
        {"{}", "--help --format gpx", 1, kUsage},
        {"{}", "--format gpx route.gpx", 1, kUsage},
        {"{}", "--format rtz --name \"$(printf 'a\\tb')\"", 1, "Имя маршрута содержит недопустимые символы: маршрут не записан\n"},
        // No format writes a name with a control character, the plan's JSON and the PDF included.
        {"{}", "--format json --name \"$(printf 'a\\033b')\"", 1, "Имя маршрута содержит недопустимые символы: маршрут не записан\n"},
        {"{}", "--format=pdf --name=\"$(printf 'a\\nb')\"", 1, "Имя маршрута содержит недопустимые символы: маршрут не записан\n"},
        // A key given twice is a fault of the script that sent it, at the top or inside spacing.
        {R"({"EdNPts":"3","EdFnG":"40","EdNPts":"4"})", "", 1, "{\"inputError\":\"key \\\"EdNPts\\\" given twice\"}\n"},
        {R"({"spacing":{"miles":10,"miles":20}})", "--format json", 1,
         "{\"inputError\":\"key \\\"miles\\\" given twice\"}\n"},
        {R"({"speedKnots":12,"spacing":{"degrees":5},"speedKnots":13})", "", 1,
         "{\"inputError\":\"key \\\"speedKnots\\\" given twice\"}\n"},
        // 300 N, which the calculator takes as 60 S, and 95 N, at which the first page faults.
        {R"({"EdFnG":"300"})", "--format csv", 1, "Широта начала или конца перехода за полюсом: план перехода не построен\n"},
        {R"({"EdFnG":"300"})", "--format json", 1, "Широта начала или конца перехода за полюсом: план перехода не построен\n"},
        {R"({"EdFnG":"95"})", "--format gpx", 1,
         "Первая страница: функция log — аргумент вне области определения\n"
         "Расчёт на первой странице остановлен: недопустимая операция. Широта начала или конца перехода "
         "за полюсом: план перехода не построен\n"},
        // Typed as 538.2 E the start leaves more than 180 degrees of longitude to the end.
        {R"({"EdLnG":"538.2"})", "--format gpx", 1, "Разность долгот больше 180°: план перехода не построен\n"},
        {R"({"EdFnG":"10","EdLnG":"20","EdLnM":"0","EdFkG":"10","CBoxFkSN":1,"EdLkG":"160","EdLkM":"0"})", "--format gpx",
         1,
         "Начало и конец перехода диаметрально противоположны: через них проходит не одна ортодромия, маршрут не "
         "построен\n"},
        {R"({"EdFkG":"42","CBoxFkSN":0,"EdLkG":"178","EdLkM":"12","CBoxLkEW":0})", "--format gpx", 1,
         "Расчёт на первой странице остановлен: недопустимая операция. Начало и конец перехода "
         "совпадают: маршрут не построен\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.input, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.input << " " << c.arguments;
        EXPECT_EQ(run.out, "") << c.input << " " << c.arguments;
        if (c.err) EXPECT_EQ(run.err, c.err) << c.input;
        else EXPECT_EQ(run.err.rfind("{\"inputError\":\"not valid JSON: ", 0), 0u) << run.err;
    }
}

// Requests of every outcome, one a line: plans over the sea and over land, a first page that
// stops (its note), a limit not reached, a count that is no number, a position that is none, a
// voyage refused, and lines that are no request.
const char* const kJsonlRequests[] = {
    R"({"EdNPts":"10"})",
    R"({"EdFnG":"49","EdFnM":"50","CBoxFnSN":0,"EdLnG":"6","EdLnM":"0","CBoxLnEW":1,"EdFkG":"40","EdFkM":"30","CBoxFkSN":0,"EdLkG":"73","EdLkM":"50","CBoxLkEW":1,"EdNPts":"5"})",
    R"({"EdFnG":"37","EdLnG":"76","EdLnM":"0","CBoxLnEW":1,"EdFkG":"37","CBoxFkSN":0,"EdLkG":"9","EdLkM":"0","CBoxLkEW":1,"EdNPts":"5"})",
    R"({"EdNPts":"3","limitLatitude":80})",
    R"({"EdNPts":"x","EdFkG":"42","CBoxFkSN":0})",
    R"({"EdFnG":"abc"})",
    R"({"via":[{"lat":95,"lon":0}]})",
    R"({"EdNPts":)",
    R"({"speedKnots":"fast"})",
};

TEST(RouteTool, JsonlAnswersEachLineAsASingleRunDoes)
{
    std::string lines;
    for (const char* request : kJsonlRequests) lines += std::string(request) + "\n\n";
    const ToolRun all = RunTool(lines, "--jsonl");
    EXPECT_EQ(all.exitCode, 1) << all.err;
    EXPECT_EQ(all.err, "");
    const std::vector<std::string> answers = Lines(all.out);
    ASSERT_EQ(answers.size(), std::size(kJsonlRequests)) << all.out;
    for (std::size_t k = 0; k < answers.size(); ++k) {
        const nlohmann::json answer = nlohmann::json::parse(answers[k]);
        const ToolRun json = RunTool(kJsonlRequests[k], "--format json");
        const ToolRun gpx = RunTool(kJsonlRequests[k], "--format gpx");
        nlohmann::json notes = nlohmann::json::array();
        for (const std::string& line : Lines(gpx.err)) notes.push_back(line);
        if (json.exitCode == 0) {
            nlohmann::json plan = answer;
            plan.erase("notes");
            EXPECT_EQ(plan, nlohmann::json::parse(json.out)) << kJsonlRequests[k];
            EXPECT_EQ(answer["notes"], notes) << kJsonlRequests[k];
        } else if (answer.contains("inputError")) {
            EXPECT_EQ(answer, nlohmann::json::parse(json.err)) << kJsonlRequests[k];
        } else {
            // The single run's lines: the notes, then why no route was made.
            nlohmann::json said = answer["notes"];
            said.push_back(answer["error"]);
            EXPECT_EQ(said, notes) << kJsonlRequests[k];
            EXPECT_EQ(answer["status"], json.exitCode) << kJsonlRequests[k];
        }
    }
}

TEST(RouteTool, JsonlOnThreadsAnswersAsOnOne)
{
    // Plans of 3000 points among small ones, stopped ones and lines that are no request.
    std::string lines;
    for (int k = 0; k < 48; ++k) {
        if (k % 4 == 0) lines += R"({"EdNPts":"3000","EdFnG":")" + std::to_string(k % 60) + "\"}\n";
        else lines += std::string(kJsonlRequests[k % std::size(kJsonlRequests)]) + "\n";
    }
    const ToolRun one = RunTool(lines, "--jsonl");
    ASSERT_EQ(one.exitCode, 1) << one.err;
    ASSERT_EQ(Lines(one.out).size(), 48u);
    for (const char* jobs : {"--jobs 2", "--jobs 8", "--jobs=0"})
        for (int run = 0; run < 4; ++run) {
            const ToolRun threads = RunTool(lines, std::string("--jsonl ") + jobs);
            EXPECT_EQ(threads.exitCode, 1) << jobs;
            EXPECT_TRUE(threads.out == one.out) << jobs << ", run " << run;
        }
    // Into a file written whole; one that cannot be written leaves the old one and says why.
    QTemporaryDir directory;
    const std::string file = directory.filePath("answers.jsonl").toStdString();
    EXPECT_EQ(RunTool(lines, "--jsonl --jobs 2 -o '" + file + "'").exitCode, 1);
    EXPECT_TRUE(ReadFile(file) == one.out);
    EXPECT_EQ(Capture("printf '{}\\n' | LC_ALL=C '" KAVINOR_ROUTE_EXE "' --jsonl --jobs 2 > /dev/full 2>/dev/null; echo $?"),
              "3\n");
}

TEST(RouteTool, JsonlRefusesWhatItCannotAnswer)
{
    const struct {
        const char* arguments;
        const char* err;
    } cases[] = {
        {"--jsonl --import route.gpx",
         "{\"inputError\":\"--jsonl takes its requests from standard input: --import is refused beside it\"}\n"},
        {"--jsonl --format gpx", "{\"inputError\":\"--jsonl answers in JSON: --format gpx is refused beside it\"}\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool("{}\n", c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
    for (const char* wrong : {"--jobs 2", "--jsonl --jobs x", "--jsonl --jobs 1025"}) {
        const ToolRun run = RunTool("{}\n", wrong);
        EXPECT_EQ(run.exitCode, 1) << wrong;
        EXPECT_EQ(run.err.rfind("usage: kavinor-route", 0), 0u) << wrong << ": " << run.err;
    }
    // A line that fills the bound and goes on is refused as a single request is.
    const ToolRun overlong = RunTool(std::string(1024 * 1024 + 1, ' ') + "x\n{}\n", "--jsonl");
    EXPECT_EQ(overlong.exitCode, 1);
    const std::vector<std::string> answers = Lines(overlong.out);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "{\"inputError\":\"request longer than 1048576 bytes\"}");
    EXPECT_TRUE(nlohmann::json::parse(answers[1]).contains("legs"));
}

TEST(RouteTool, HelpVersionAndWritesThatFail)
{
    const ToolRun help = RunTool("", "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* key : {"EdFnG", "CBoxLkEW", "limitLatitude", "speedKnots", "departureUtc", "spacing", "iso_time",
                            "--format rtz", "--name", "--import FILE", "--output FILE, -o FILE", "--format=csv",
                            "Exit status"})
        EXPECT_NE(help.out.find(key), std::string::npos) << key;
    const ToolRun version = RunTool("", "--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "kavinor-route " KAVINOR_VERSION "\n");

    // A full disk is a failure to report; a reader that has gone (head) is not.
    QTemporaryDir directory;
    const std::string in = directory.filePath("in").toStdString();
    WriteFile(in, "{}");
    const std::string tool = "LC_ALL=C '" KAVINOR_ROUTE_EXE "'";
    // The GPX's line of the leg over Niihau comes before, as with any route over land.
    const std::string failed = "Маршрут не записан: ошибка записи в стандартный вывод\n1\n";
    for (const char* arguments : {"", "--format json", "--help", "--version"}) {
        const std::string said = Capture(tool + " " + arguments + " < '" + in + "' 2>&1 >/dev/full; echo $?");
        EXPECT_TRUE(said.size() >= failed.size() && said.compare(said.size() - failed.size(), failed.size(), failed) == 0)
            << arguments << ": " << said;
    }
    WriteFile(in, R"({"EdNPts":"100000"})");
    EXPECT_EQ(Capture("bash -c \"{ " + tool + " < '" + in + "' 2>&4 | head -c 100 >/dev/null; echo \\${PIPESTATUS[0]}; } 4>&1\""),
              "1\n");
}

// A request is read no further than 1 MiB, so that a stream without end is refused at once and
// within a memory limit; input that cannot be read at all is said so.
TEST(RouteTool, RequestsLongerThanOneMebibyteOrUnreadableAreRefused)
{
    const std::string tool = "LC_ALL=C '" KAVINOR_ROUTE_EXE "'";
    const std::string limit = "ulimit -v 262144; ";
    const char* const overlong = "{\"inputError\":\"request longer than 1048576 bytes\"}\n";
    // The limit leaves the tool room for a passage of its own.
    EXPECT_EQ(Capture("echo '{}' | (" + limit + tool + " --format csv | head -n 1)"), "name,lat,lon,course,distance_nm,total_nm\n");
    EXPECT_EQ(Capture("yes '{}' | (" + limit + tool + " 2>&1; echo $?)"), std::string(overlong) + "1\n");

    const auto padded = [](std::size_t bytes) { return "{" + std::string(bytes - 2, ' ') + "}"; };
    const ToolRun longest = RunTool(padded(1048576), "--format csv");
    EXPECT_EQ(longest.exitCode, 0) << longest.err;
    const ToolRun beyond = RunTool(padded(1048577), "--format csv");
    EXPECT_EQ(beyond.exitCode, 1);
    EXPECT_EQ(beyond.out, "");
    EXPECT_EQ(beyond.err, overlong);

    EXPECT_EQ(Capture(tool + " < / 2>&1; echo $?"), "{\"inputError\":\"cannot read the input: Is a directory\"}\n1\n");
}

// Each option's value after an equals sign, or a long name cut short, gives what the spaced form
// gives.
TEST(RouteTool, OptionsTakeTheirValuesInGnuForms)
{
    const ToolRun spaced = RunTool(kNorthPacific, "--format rtz --name 'Рейс 7'");
    ASSERT_EQ(spaced.exitCode, 0) << spaced.err;
    for (const char* arguments : {"--format=rtz --name='Рейс 7'", "--name='Рейс 7' --form=rtz", "--fo rtz --na 'Рейс 7'",
                                  "--format csv --format=rtz --name=x --name 'Рейс 7'"}) {
        const ToolRun run = RunTool(kNorthPacific, arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments << ": " << run.err;
        EXPECT_EQ(run.out, spaced.out) << arguments;
    }
}

// --output writes the route whole or not at all: nothing on standard output, the same bytes in
// the file, and on any failure the old file as it was, its mode too, with no temporary file left.
TEST_F(RouteFilesTest, OutputFileIsWrittenWholeOrNotAtAll)
{
    const std::string input = R"({"EdNPts":"300","speedKnots":12})";
    for (const char* format : {"gpx", "rtz", "csv", "json"}) {
        SCOPED_TRACE(format);
        const ToolRun streamed = RunTool(input, std::string("--format ") + format);
        ASSERT_EQ(streamed.exitCode, 0) << streamed.err;
        for (const std::string option : {"-o ", "-o", "--output ", "--output=", "--out="}) {
            const std::string file = Path(std::string("route.") + format);
            const ToolRun run = RunTool(input, std::string("--format ") + format + " " + option + "'" + file + "'");
            EXPECT_EQ(run.exitCode, 0) << option << ": " << run.err;
            EXPECT_EQ(run.out, "") << option;
            EXPECT_EQ(ReadFile(file), streamed.out) << option;
            std::remove(file.c_str());
        }
    }
    const ToolRun pdf = RunTool(input, "--format pdf -o '" + Path("plan.pdf") + "'", "QT_QPA_PLATFORM=offscreen LC_ALL=C");
    EXPECT_EQ(pdf.exitCode, 0) << pdf.err;
    EXPECT_EQ(ReadFile(Path("plan.pdf")).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(Entries(), "plan.pdf");
    std::remove(Path("plan.pdf").c_str());

    // A new file takes the mode the shell's > would give it; an old one keeps its own.
    RunTool(input, "-o '" + Path("new.gpx") + "'", "LC_ALL=C", "umask 027; ");
    EXPECT_EQ(QFile::permissions(QString::fromStdString(Path("new.gpx"))),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    const QString old = QString::fromStdString(Path("old.gpx"));
    const QFile::Permissions oldMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                       QFile::ReadOther;
    WriteFile(old.toStdString(), "the route sailed last time");
    ASSERT_TRUE(QFile::setPermissions(old, oldMode));
    EXPECT_EQ(RunTool(input, "-o '" + old.toStdString() + "'", "LC_ALL=C", "umask 077; ").exitCode, 0);
    EXPECT_EQ(ReadFile(old.toStdString()).rfind("<?xml", 0), 0u);
    EXPECT_EQ(QFile::permissions(old), oldMode);

    WriteFile(old.toStdString(), "the route sailed last time");
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    // A limit on the size of any file the tool writes: about 2 kB, where the route is some 30.
    const std::string cut = "trap '' XFSZ; ulimit -f 4; ";
    const std::string interrupted = "запись прервана (нет места на диске?), прежний файл не изменён\n";
    const struct {
        const char* name;
        std::string input, arguments, before, err;
    } failures[] = {
        {"bad input", R"({"EdNPts":4})", "-o '" + old.toStdString() + "'", "",
         "{\"inputError\":\"EdNPts must be a string\"}\n"},
        {"no route", R"({"EdFnG":"300"})", "--format csv -o '" + old.toStdString() + "'", "",
         "Широта начала или конца перехода за полюсом: план перехода не построен\n"},
        {"full disk, route", input, "--output='" + old.toStdString() + "'", cut,
         "Не удалось записать маршрут в файл «" + old.toStdString() + "»: " + interrupted},
        {"full disk, plan", input, "--format json -o '" + old.toStdString() + "'", cut,
         "Не удалось записать план перехода в файл «" + old.toStdString() + "»: " + interrupted},
        // Not replaced by a plain file: a named pipe, as a device such as /dev/null would be.
        {"a pipe", input, "-o '" + Path("pipe") + "'", "",
         "Не удалось записать маршрут в файл «" + Path("pipe") + "»: это не обычный файл, он оставлен как был\n"},
        {"a folder", input, "-o '" + directory.path().toStdString() + "'", "",
         "Не удалось записать маршрут в файл «" + directory.path().toStdString() +
             "»: это не обычный файл, он оставлен как был\n"},
    };
    for (const auto& c : failures) {
        const ToolRun run = RunTool(c.input, c.arguments, "LC_ALL=C", c.before);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(ReadFile(old.toStdString()), "the route sailed last time") << c.name;
        EXPECT_EQ(QFile::permissions(old), oldMode) << c.name;
        // The listing leaves out the pipe, a system entry, but would show a temporary file.
        EXPECT_EQ(Entries(), "new.gpx old.gpx") << c.name;
    }
    struct stat pipe {};
    ASSERT_EQ(lstat(Path("pipe").c_str(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
}

TEST(RouteTool, TimesAndSpacingFromItsInput)
{
    // Every 5 degrees of longitude across the date line, at 12 knots from New Year's Eve.
    const char* const input =
        R"({"EdNPts":"2","speedKnots":12,"departureUtc":"2027-01-01T01:00:00+05:00","spacing":{"degrees":5}})";
    const ToolRun gpx = RunTool(input, "--format gpx");
    ASSERT_EQ(gpx.exitCode, 0) << gpx.err;
    QTemporaryDir directory;
    const std::string file = directory.filePath("route.gpx").toStdString();
    WriteFile(file, gpx.out);
    const std::vector<ReadPoint> read = ReadByGpsBabel("-r -i gpx -f '" + file + "'");
    ASSERT_EQ(read.size(), 14u);
    EXPECT_EQ(read[0].time, "2026/12/31 20:00:00");
    for (std::size_t k = 1; k + 1 < read.size(); ++k) {
        EXPECT_EQ(read[k].longitude, -180.0 + 5.0 * static_cast<double>(k - 1)) << k;
        EXPECT_NE(read[k].time, "") << k;
    }

    const ToolRun json = RunTool(input, "--format json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json plan = nlohmann::json::parse(json.out);
    const nlohmann::json& legs = plan["legs"];
    ASSERT_EQ(legs.size(), 13u);
    for (const auto& leg : legs) {
        EXPECT_NEAR(leg["hours"].get<double>(), leg["distance"].get<double>() / 12, 1e-9);
        EXPECT_NEAR(leg["totalHours"].get<double>(), leg["total"].get<double>() / 12, 1e-9);
        EXPECT_EQ(IsoOf(ExpectedTime(leg["total"].get<double>(), 12.0)), leg["eta"]);
    }
    const nlohmann::json& schedule = plan["schedule"];
    EXPECT_EQ(schedule["speedKnots"], 12.0);
    EXPECT_EQ(schedule["departureUtc"], "2026-12-31T20:00:00Z");
    EXPECT_EQ(schedule["arrivalUtc"], legs.back()["eta"]);
    EXPECT_EQ(schedule["hours"], legs.back()["totalHours"]);
    // 5234.8 miles at 12 knots: 436 h 14 min.
    EXPECT_EQ(schedule["timeEnRoute"], "18 суток 4 часа 14 минут");

    // A speed alone: the hours, no clock times; no speed: no times at all.
    const nlohmann::json hoursOnly =
        nlohmann::json::parse(RunTool(R"({"speedKnots":12,"spacing":{"miles":1000}})", "--format json").out);
    EXPECT_EQ(hoursOnly["legs"].size(), 6u);
    EXPECT_FALSE(hoursOnly["legs"][0].contains("eta"));
    EXPECT_TRUE(hoursOnly["legs"][0].contains("hours"));
    EXPECT_FALSE(hoursOnly["schedule"].contains("arrivalUtc"));
    const nlohmann::json untimed = nlohmann::json::parse(RunTool("{}", "--format json").out);
    EXPECT_FALSE(untimed.contains("schedule"));
    EXPECT_FALSE(untimed["legs"][0].contains("hours"));
}

// The printed plan as the tool writes it, read back by poppler: its text, page by page.
struct PrintedPlan {
    int pages = 0;
    std::vector<std::string> pageTexts;
};

PrintedPlan ReadPdf(const std::string& pdf)
{
    QTemporaryDir directory;
    const std::string file = directory.filePath("plan.pdf").toStdString();
    WriteFile(file, pdf);
    PrintedPlan plan;
    const std::string info = Capture("pdfinfo '" + file + "' 2>&1");
    const std::size_t pages = info.find("Pages:");
    if (pages == std::string::npos) {
        ADD_FAILURE() << "pdfinfo read no pages: " << info;
        return plan;
    }
    plan.pages = std::stoi(info.substr(pages + 6));
    for (int page = 1; page <= plan.pages; ++page)
        plan.pageTexts.push_back(Capture("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                         std::to_string(page) + " '" + file + "' - 2>&1"));
    return plan;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// No display to open: the tool draws on the offscreen platform.
const char* const kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C";

TEST(RouteTool, PrintedPlanHoldsTheFigures)
{
    std::string input = kNorthPacific;
    input.insert(1, R"("limitLatitude": 30, "speedKnots": 12, "departureUtc": "2026-12-31T20:00:00Z", )");
    const ToolRun run = RunTool(input, "--format pdf --name 'Переход 25N'", kNoDisplay);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("%PDF-", 0), 0u);
    const PrintedPlan printed = ReadPdf(run.out);
    ASSERT_GE(printed.pages, 1);
    std::string text;
    for (const std::string& page : printed.pageTexts) text += page;

    const Passage passage = Solve(kNorthPacific);
    const SailingPlan plan = Scheduled(kNorthPacific, 12.0, kNewYearsEve, 30.0);
    for (const std::string& part :
         {std::string("Переход 25N"), std::string("Начало: 25°00.00′ N 140°00.00′ E"),
          std::string("Конец: 20°00.00′ N 120°00.00′ W"),
          "Ортодромический курс " + ValueText(passage.Kort) + "°, длина ортодромии " + ValueText(passage.Sort) + " мили",
          "Локсодромический курс " + ValueText(passage.Klok) + "°, длина локсодромии " + ValueText(passage.Slok) + " мили",
          std::string("Вершина ортодромии лежит на переходе"), std::string("Составное плавание: по ортодромии"),
          std::string("Скорость: 12.0 уз"), std::string("Отход (UTC): 31.12.2026 20:00"),
          "Прибытие (UTC): " + ClockText(*plan.schedule->TimeAt(RouteMiles(plan))),
          "В пути: " + TimeEnRouteText(RouteMiles(plan) / 12), std::string("Прибытие (UTC)"),
          std::string("Точки маршрута: как в таблице"), std::string("Ортодромия"), std::string("Локсодромия")})
        EXPECT_TRUE(Holds(text, part)) << part;
    // Every leg's row with its time and arrival, the touching points among them; the table's point
    // 0.2 degrees past the first touching point merges into it.
    const std::vector<PlanLeg>& legs = RouteLegs(plan);
    ASSERT_EQ(legs.size(), 12u);
    const std::vector<std::string> lines = Lines(text);
    for (const PlanLeg& leg : legs) {
        char distances[64];
        std::snprintf(distances, sizeof distances, " %.1f ", leg.runningTotal);
        const auto row = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return Holds(line, distances) && Holds(line, " " + LegTimeText(leg.distance / 12) + " ") &&
                   Holds(line, ClockText(*plan.schedule->TimeAt(leg.runningTotal)));
        });
        EXPECT_NE(row, lines.end()) << leg.runningTotal;
    }
    for (int page = 1; page <= printed.pages; ++page)
        EXPECT_TRUE(Holds(printed.pageTexts[page - 1],
                          "стр. " + std::to_string(page) + " из " + std::to_string(printed.pages)))
            << page;
}

TEST(RouteTool, PrintedPlanSaysWhenTheFirstPageStopped)
{
    const ToolRun run = RunTool(kAlongParallel, "--format pdf", kNoDisplay);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const PrintedPlan printed = ReadPdf(run.out);
    ASSERT_EQ(printed.pages, 1);
    const std::string& text = printed.pageTexts[0];
    EXPECT_TRUE(Holds(text, "KAVINOR"));
    EXPECT_TRUE(Holds(text, "Расчёт на первой странице остановлен: деление на ноль"));
    EXPECT_FALSE(Holds(text, "Ортодромический курс"));
    EXPECT_TRUE(Holds(text, "Скорость не задана: времени в плане нет"));
    EXPECT_FALSE(Holds(text, "В пути"));

    // A display left over from a closed session is no reason to fail: the plan needs no screen.
    const ToolRun stale = RunTool(kAlongParallel, "--format pdf", "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9999 LC_ALL=C");
    ASSERT_EQ(stale.exitCode, 0) << stale.err;
    EXPECT_EQ(ReadPdf(stale.out).pageTexts, printed.pageTexts);
}

// A thousand legs go on over as many pages as their rows need, each page's table under its
// header, the rows in order, none lost or doubled, every page but the last full.
TEST(RouteTool, PrintedPlanOfAThousandLegsGoesOnOverItsPages)
{
    const ToolRun run = RunTool(R"({"EdNPts":"999","speedKnots":15,"departureUtc":"2026-12-17T06:00:00Z"})",
                                "--format pdf", kNoDisplay);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const PrintedPlan printed = ReadPdf(run.out);
    ASSERT_GT(printed.pages, 2);
    std::vector<std::size_t> rowsOnPage;
    int next = 0;
    for (int page = 1; page <= printed.pages; ++page) {
        const std::string& text = printed.pageTexts[page - 1];
        EXPECT_TRUE(Holds(text, "стр. " + std::to_string(page) + " из " + std::to_string(printed.pages))) << page;
        std::size_t rows = 0;
        for (const std::string& line : Lines(text)) {
            std::istringstream fields(line);
            int number = -1;
            std::string latitude;
            if (!(fields >> number >> latitude) || latitude.find("′") == std::string::npos) continue;
            EXPECT_EQ(number, next) << page;
            next = number + 1;
            ++rows;
        }
        if (rows > 0) EXPECT_TRUE(Holds(text, "Прибытие (UTC)")) << page;
        rowsOnPage.push_back(rows);
    }
    EXPECT_EQ(next, 1001);
    // The first page holds the plan's lines above its rows; then full pages; the last takes what
    // is left, and the totals and chart may take one more.
    std::size_t tablePages = 0;
    while (tablePages < rowsOnPage.size() && rowsOnPage[tablePages] > 0) ++tablePages;
    ASSERT_GE(tablePages, 3u);
    const std::size_t full = rowsOnPage[1];
    EXPECT_LT(rowsOnPage[0], full);
    for (std::size_t page = 1; page + 1 < tablePages; ++page) EXPECT_EQ(rowsOnPage[page], full) << page;
    EXPECT_LE(rowsOnPage[tablePages - 1], full);
    EXPECT_EQ(tablePages, 1 + (1001 - rowsOnPage[0] + full - 1) / full);
    EXPECT_LE(static_cast<std::size_t>(printed.pages), tablePages + 1);
}

TEST(RouteTool, AStartOnTheLimitTouchesItAtOnce)
{
    // The North Pacific passage kept at or below its own start latitude of 25 N.
    std::string input = kNorthPacific;
    input.insert(1, R"("limitLatitude": 25, )");
    const ToolRun run = RunTool(input, "--format json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json composite = nlohmann::json::parse(run.out)["composite"];
    EXPECT_EQ(composite["state"], "composite");
    EXPECT_EQ(composite["parts"]["firstGreatCircle"], 0.0);
    EXPECT_EQ(composite["firstTouch"]["lat"], 25.0);
    EXPECT_EQ(composite["firstTouch"]["lon"], 140.0);
}

TEST_F(RouteFilesTest, NamesWithXmlsOwnCharactersReadBackUnchanged)
{
    const SailingPlan plan = MakeSailingPlan(Solve("{}"));
    const std::string name = R"(A & B <1> "2")";
    for (const RouteFormat format : {RouteFormat::Gpx, RouteFormat::Rtz}) {
        const std::string file = Path(format == RouteFormat::Gpx ? "named.gpx" : "named.rtz");
        WriteFile(file, RouteDocument(plan, format, name));
        EXPECT_EQ(Capture("xmllint --noout '" + file + "' 2>&1; echo $?"), "0\n");
        EXPECT_EQ(XPath(file, format == RouteFormat::Gpx ? "string(/*/*[local-name()='rte']/*[local-name()='name'])"
                                                        : "string(/*/*[local-name()='routeInfo']/@routeName)"),
                  name);
    }
}

TEST(RouteTool, PassagesTheFirstPageStopsOnAreWorkedOutFromTheirEnds)
{
    // Due east and due west along 37 N, which the first page cannot divide by: every leg along
    // the parallel, 67 degrees at 60 cos(37) miles each.
    const double alongParallel = 67 * 60 * std::cos(37 * M_PI / 180);
    const struct {
        const char* name;
        const char* input;
        double course;
    } cases[] = {
        {"east", R"({"EdFnG":"37","EdLnG":"76","EdLnM":"0","CBoxLnEW":1,"EdFkG":"37","CBoxFkSN":0,"EdLkG":"9","EdLkM":"0",
            "CBoxLkEW":1,"EdNPts":"5"})",
         90},
        {"west", R"({"EdFnG":"37","EdLnG":"9","EdLnM":"0","CBoxLnEW":1,"EdFkG":"37","CBoxFkSN":0,"EdLkG":"76","EdLkM":"0",
            "CBoxLkEW":1,"EdNPts":"5"})",
         270},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunTool(c.input, "--format json");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "Расчёт на первой странице остановлен: деление на ноль. Маршрут рассчитан "
                           "по началу и концу перехода\n");
        const nlohmann::json plan = nlohmann::json::parse(run.out);
        EXPECT_EQ(plan["note"], "Расчёт на первой странице остановлен: деление на ноль. Маршрут "
                                "рассчитан по началу и концу перехода");
        // Along the great circle, through its vertex at the middle longitude.
        ASSERT_EQ(plan["legs"].size(), 6u);
        EXPECT_GT(plan["legs"][2]["to"]["lat"].get<double>(), 37.0);
        EXPECT_LT(plan["totals"]["greatCircle"].get<double>(), alongParallel);

        // The composite route under a limit of 37 degrees is the parallel itself.
        std::string limited = c.input;
        limited.insert(1, R"("limitLatitude": 37, )");
        const ToolRun parallel = RunTool(limited, "--format json");
        ASSERT_EQ(parallel.exitCode, 0) << parallel.err;
        const nlohmann::json composite = nlohmann::json::parse(parallel.out)["composite"];
        ASSERT_EQ(composite["state"], "composite");
        for (const auto& leg : composite["legs"]) {
            if (leg["course"].is_null()) continue;
            EXPECT_NEAR(leg["course"].get<double>(), c.course, 1e-9);
        }
        EXPECT_NEAR(composite["totals"]["sumOfLegs"].get<double>(), alongParallel, 1e-6);
    }
}

TEST(RouteTool, CommaLocaleReadsCommasAndWritesPoints)
{
    const ToolRun run = RunTool(R"({"EdFnG":"42,5","EdNPts":"0"})", "--format csv --name 'Рейс 1'", "LC_ALL=ru_RU.UTF-8");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "0,42.50000000,178.20000000,,0.000000,0.000000");
    EXPECT_EQ(Fields(lines[2]).size(), 6u);
    EXPECT_EQ(lines[2].rfind("1,-27.00000000,-123.90000000,", 0), 0u);
}

// The plan goes out a piece at a time, laid out as nlohmann::json's dump of the whole document
// lays it out: read back and dumped whole, it is the same text byte for byte.
std::string DumpedWhole(const std::string& text)
{
    return nlohmann::ordered_json::parse(text).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

TEST(RouteTool, PlanAsJsonIsLaidOutAsOneDump)
{
    std::string composite = kNorthPacific;
    composite.insert(1, R"("limitLatitude": 30, )");
    const struct {
        const char* name;
        std::string input;
    } cases[] = {
        {"default", "{}"},
        {"composite", composite},
        {"parallel with its note",
         R"({"EdFnG":"37","EdLnG":"76","EdLnM":"0","CBoxLnEW":1,"EdFkG":"37","CBoxFkSN":0,"EdLkG":"9","EdLkM":"0",
             "CBoxLkEW":1,"EdNPts":"5","limitLatitude":37})"},
        {"no points", R"({"EdNPts":"0"})"},
        {"1000 points", R"({"EdNPts":"1000"})"},
        {"times", R"({"speedKnots":12,"departureUtc":"2026-12-31T20:00:00Z","limitLatitude":30,"EdFnG":"25",
            "EdLnG":"140","EdLnM":"0","EdFkG":"20","CBoxFkSN":0,"EdLkG":"120","EdLkM":"0","spacing":{"miles":300}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunTool(c.input, "--format json");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, DumpedWhole(run.out));
    }
    const nlohmann::ordered_json parallel = nlohmann::ordered_json::parse(RunTool(cases[2].input, "--format json").out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : parallel.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"start", "end", "note", "vertex", "legs", "legsText", "totals", "composite",
                                              "crossesLand", "nearestLandMiles", "startOnLand", "endOnLand",
                                              "waypointsOnLand", "coastlineData"}));
}

TEST(PlanJson, InvalidUtf8IsReplacedAndAFailedWriteStopsIt)
{
    SailingPlan plan = MakeSailingPlan(Solve("{}"));
    plan.note = "stop \xff";
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* memory = open_memstream(&buffer, &size);
    ASSERT_NE(memory, nullptr);
    EXPECT_TRUE(WritePlanJson(plan, memory));
    std::fclose(memory);
    const std::string text(buffer, size);
    std::free(buffer);
    EXPECT_NE(text.find("\"note\": \"stop \xEF\xBF\xBD\""), std::string::npos) << text;
    EXPECT_EQ(text, DumpedWhole(text));

    FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    errno = 0;
    EXPECT_FALSE(WritePlanJson(plan, full));
    EXPECT_EQ(errno, ENOSPC);
    std::fclose(full);
}

// The North Atlantic master's voyage: from the Channel by a great circle at 15 knots to 42 30' N
// 50 W, south of the Grand Banks, and on by a rhumb line at 12 knots to New York.
const char* const kNorthAtlantic =
    R"({"EdFnG":"49","EdFnM":"50","CBoxFnSN":0,"EdLnG":"6","EdLnM":"0","CBoxLnEW":1,"EdFkG":"40","EdFkM":"30",
        "CBoxFkSN":0,"EdLkG":"73","EdLkM":"50","CBoxLkEW":1,"EdNPts":"5","departureUtc":"2026-12-17T06:00:00Z",
        "via":[{"lat":42.5,"lon":-50}],"legs":[{"speedKnots":15},{"sailing":"rhumbLine","speedKnots":12}]})";

// Both RTZ forms well-formed, each waypoint's leg after its position as RTZ 1.0 orders them: the
// voyage as sailed every leg a Loxodrome, the voyage's own points each leg as it is sailed, and the
// schedule at each leg's speed.
TEST_F(RouteFilesTest, BothRtzFormsOfAVoyage)
{
    const std::string waypoint = "/*/*[local-name()='waypoints']/*[local-name()='waypoint']";
    const std::string elements =
        "/*/*[local-name()='schedules']/*/*[local-name()='calculated']/*[local-name()='sheduleElement']";
    const struct {
        const char* arguments;
        std::vector<std::string> names, geometry, speeds;
    } cases[] = {
        {"--format rtz",
         {"0", "1", "2", "3", "4", "5", "6", "7"},
         std::vector<std::string>(8, "Loxodrome"),
         {"15.0", "15.0", "15.0", "15.0", "15.0", "15.0", "15.0", "12.0"}},
        {"--format rtz --rtz-legs voyage",
         {"Начало", "П1", "Конец"},
         {"Loxodrome", "Orthodrome", "Loxodrome"},
         {"15.0", "15.0", "12.0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = RunTool(kNorthAtlantic, c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string file = Path("voyage.rtz");
        WriteFile(file, run.out);
        EXPECT_EQ(Capture("xmllint --noout '" + file + "' 2>&1; echo $?"), "0\n");
        ASSERT_EQ(XPath(file, "count(" + waypoint + ")"), std::to_string(c.names.size()));
        for (std::size_t k = 0; k < c.names.size(); ++k) {
            const std::string nth = waypoint + "[" + std::to_string(k + 1) + "]";
            EXPECT_EQ(XPath(file, "string(" + nth + "/@name)"), c.names[k]) << k;
            EXPECT_EQ(XPath(file, "count(" + nth + "/*)"), "2") << k;
            EXPECT_EQ(XPath(file, "local-name(" + nth + "/*[1])"), "position") << k;
            EXPECT_EQ(XPath(file, "local-name(" + nth + "/*[2])"), "leg") << k;
            EXPECT_EQ(XPath(file, "string(" + nth + "/*[2]/@geometryType)"), c.geometry[k]) << k;
            EXPECT_EQ(XPath(file, "string(" + elements + "[" + std::to_string(k + 1) + "]/@speed)"), c.speeds[k]) << k;
        }
        // Both forms arrive at New York at one time.
        EXPECT_EQ(XPath(file, "string(" + elements + "[last()]/@eta)"), "2026-12-26T03:18:56Z");
    }
}

// The voyage in every format: the JSON's voyageLegs, the GPX's times and the CSV's hours at each
// leg's speed, GPSBabel reading the same points from both.
TEST(RouteTool, AVoyageInEveryFormat)
{
    const ToolRun json = RunTool(kNorthAtlantic, "--format json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json plan = nlohmann::json::parse(json.out);
    const nlohmann::json& legs = plan["voyageLegs"];
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[0]["sailing"], "greatCircle");
    EXPECT_EQ(legs[1]["sailing"], "rhumbLine");
    EXPECT_EQ(legs[0]["to"], (nlohmann::json{{"lat", 42.5}, {"lon", -50.0}}));
    EXPECT_EQ(legs[1]["speedKnots"], 12.0);
    EXPECT_EQ(legs[0]["waypointLegs"], nlohmann::json::array({0, 6}));
    EXPECT_EQ(plan["legs"].size(), 7u);
    EXPECT_TRUE(plan["schedule"]["speedKnots"].is_null());
    const double hours = legs[0]["hours"].get<double>() + legs[1]["hours"].get<double>();
    EXPECT_NEAR(plan["schedule"]["hours"].get<double>(), hours, 1e-9);
    EXPECT_NEAR(legs[0]["hours"].get<double>(), legs[0]["sailed"].get<double>() / 15, 1e-12);
    EXPECT_NEAR(plan["legs"][6]["hours"].get<double>(), legs[1]["distance"].get<double>() / 12, 1e-12);

    QTemporaryDir directory;
    const std::string gpx = directory.filePath("voyage.gpx").toStdString();
    const std::string csv = directory.filePath("voyage.csv").toStdString();
    WriteFile(gpx, RunTool(kNorthAtlantic, "--format gpx").out);
    WriteFile(csv, RunTool(kNorthAtlantic, "--format csv").out);
    const std::vector<ReadPoint> fromGpx = ReadByGpsBabel("-r -i gpx -f '" + gpx + "'");
    const std::vector<ReadPoint> fromCsv = ReadByGpsBabel("-i unicsv -f '" + csv + "'");
    ASSERT_EQ(fromGpx.size(), 8u);
    ASSERT_EQ(fromCsv.size(), 8u);
    EXPECT_EQ(fromGpx[6].time, "2026/12/22 09:31:05");
    EXPECT_EQ(fromGpx[7].time, "2026/12/26 03:18:56");
    EXPECT_EQ(fromCsv[7].time, fromGpx[7].time);
    const std::vector<std::string> rows = Lines(RunTool(kNorthAtlantic, "--format csv").out);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_NEAR(std::stod(Fields(rows[8])[6]), hours, 5e-4);
}

// Each format imported plans as the same voyage given by keys: its ends in the first page's fields
// as degrees and minutes to four decimals, the points between as via, each leg as the file says
// (RTZ's own geometryType, else its default's; GPX and CSV rhumb lines), the route's name the
// file's, else KAVINOR. The request's own keys hold beside the file, and an empty one is {}.
TEST(RouteTool, ImportedRoutesPlanAsTheVoyageGivenByKeys)
{
    const struct {
        const char* file;
        const char* ownKeys;
        const char* positionKeys;
        const char* name;
    } cases[] = {
        {"route.rtz", R"({"EdNPts":"4","speedKnots":12,"departureUtc":"2026-12-17T06:00:00Z"})",
         R"({"EdFnG":"35","EdFnM":"27.0000","CBoxFnSN":0,"EdLnG":"139","EdLnM":"39.0000","CBoxLnEW":0,
             "EdFkG":"33","EdFkM":"51.0000","CBoxFkSN":1,"EdLkG":"151","EdLkM":"18.0000","CBoxLkEW":0,
             "via":[{"lat":35.2,"lon":139.75}],"legs":[{"sailing":"rhumbLine"},{"sailing":"greatCircle"}]})",
         "Yokohama – Sydney"},
        {"route.gpx", R"({"limitLatitude":45,"spacing":{"degrees":5}})",
         R"({"EdFnG":"49","EdFnM":"50.0000","CBoxFnSN":0,"EdLnG":"6","EdLnM":"0.0000","CBoxLnEW":1,
             "EdFkG":"40","EdFkM":"30.0000","CBoxFkSN":0,"EdLkG":"73","EdLkM":"50.0000","CBoxLkEW":1,
             "via":[{"lat":42.5,"lon":-50}],"legs":[{"sailing":"rhumbLine"},{"sailing":"rhumbLine"}]})",
         "Channel to New York"},
        {"route.csv", "",
         R"({"EdFnG":"46","EdFnM":"39.0000","CBoxFnSN":0,"EdLnG":"52","EdLnM":"36.0000","CBoxLnEW":1,
             "EdFkG":"49","EdFkM":"51.9960","CBoxFkSN":0,"EdLkG":"6","EdLkM":"0.0000","CBoxLkEW":1,
             "legs":[{"sailing":"rhumbLine"}]})",
         "KAVINOR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        nlohmann::json byKeys = nlohmann::json::parse(c.positionKeys);
        if (*c.ownKeys) byKeys.update(nlohmann::json::parse(c.ownKeys));
        const std::string import = "--import '" KAVINOR_IMPORT_FIXTURES "/" + std::string(c.file) + "'";
        for (const char* format : {"--format json", "--format gpx"}) {
            const ToolRun imported = RunTool(c.ownKeys, import + " " + format);
            const ToolRun given = RunTool(byKeys.dump(), std::string(format) + " --name '" + c.name + "'");
            ASSERT_EQ(imported.exitCode, 0) << imported.err;
            ASSERT_EQ(given.exitCode, 0) << given.err;
            EXPECT_EQ(imported.err, given.err);
            EXPECT_EQ(imported.out, given.out) << format;
        }
    }
}

// The check's line on standard error when it finds a fault, before the plan's own word: a duplicate
// id leaves the voyage to be planned, two points that coincide do not. A degree of the equator or
// of a meridian is 60 miles by a rhumb line.
TEST_F(RouteFilesTest, ImportedRouteFaultsGoToStandardError)
{
    const auto rtz = [](std::initializer_list<const char*> positions) {
        std::string file = R"(<?xml version="1.0"?><route xmlns="http://www.cirm.org/RTZ/1/0" version="1.0"><waypoints>)";
        for (const char* position : positions) file += std::string("<waypoint ") + position + "/></waypoint>\n";
        return file + "</waypoints></route>";
    };
    const struct {
        const char* label;
        std::string file;
        int exitCode;
        std::string err;
    } cases[] = {
        {"duplicate id",
         rtz({R"(id="1"><position lat="1" lon="0")", R"(id="2"><position lat="0" lon="0")",
              R"(id="3"><position lat="0" lon="1")", R"(id="1"><position lat="2" lon="1")"}),
         0,
         "Проверка маршрута: 3 плавания, самое длинное 120 миль (пункты 3–4), самое короткое 60 миль (пункты 1–2); "
         "id «1» повторяется у пунктов 1 и 4\n"},
        {"coincident points",
         rtz({R"(id="1"><position lat="1" lon="0")", R"(id="2"><position lat="0" lon="0")",
              R"(id="3"><position lat="0" lon="1")", R"(id="4"><position lat="0" lon="1")",
              R"(id="5"><position lat="2" lon="1")"}),
         1,
         "Проверка маршрута: 4 плавания, самое длинное 120 миль (пункты 4–5), самое короткое 0 миль (пункты 3–4); "
         "пункты 3 и 4 совпадают\nПункты рейса П2 и П3 совпадают: рейс не построен\n"},
        {"one point", rtz({R"(id="1"><position lat="0" lon="0")"}), 1,
         "{\"inputError\":\"Не удалось открыть маршрут из файла «" + Path("one point.rtz") +
             "»: в маршруте один пункт, а нужны хотя бы два\"}\n"},
        {"clean", rtz({R"(><position lat="1" lon="0")", R"(><position lat="2" lon="1")"}), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string file = Path(std::string(c.label) + ".rtz");
        WriteFile(file, c.file);
        const ToolRun run = RunTool("", "--format csv --import '" + file + "'");
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out.empty(), c.exitCode != 0);
    }
}

// The route's name is --name's, else the file's on one line, else KAVINOR.
TEST_F(RouteFilesTest, ImportedRouteNamedByNameElseByTheFile)
{
    const std::string multiLine = Path("multi-line name.gpx");
    WriteFile(multiLine, "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><rte><name>Channel\n\tto New "
                         "York</name><rtept lat=\"49.8\" lon=\"-6\"/><rtept lat=\"40.5\" lon=\"-73.8\"/></rte></gpx>");
    const std::string fixtures = KAVINOR_IMPORT_FIXTURES;
    const struct {
        std::string arguments;
        const char* name;
    } cases[] = {
        {"--import '" + fixtures + "/route.gpx'", "Channel to New York"},
        {"--import '" + fixtures + "/route.gpx' --name 'Рейс 7'", "Рейс 7"},
        {"--name= --import='" + fixtures + "/route.rtz'", ""},
        {"--import '" + fixtures + "/route.csv'", "KAVINOR"},
        {"--import '" + multiLine + "'", "Channel to New York"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool("{}", "--format gpx " + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << c.arguments << ": " << run.err;
        const std::string file = Path("named.gpx");
        WriteFile(file, run.out);
        EXPECT_EQ(XPath(file, "string(/*/*[local-name()='rte']/*[local-name()='name'])"), c.name) << c.arguments;
    }
}

// The Channel, 49°50′ N 6°00′ W, to New York, 40°30′ N 73°50′ W: its great circle runs over
// Newfoundland, Cape Breton, Cape Cod and Long Island (the shoreline's own positions, near 48.2 N
// 54.0 W, 46.3 N 60.4 W, 42.1 N 70.8 W, 41.0 N 72.9 W).
const char* const kChannelToNewYork =
    R"({"EdFnG":"49","EdFnM":"50","CBoxFnSN":0,"EdLnG":"6","EdLnM":"0","CBoxLnEW":1,
        "EdFkG":"40","EdFkM":"30","CBoxFkSN":0,"EdLkG":"73","EdLkM":"50","CBoxLkEW":1,"EdNPts":"10"})";

TEST(RouteTool, TheCheckAgainstTheShorelineInEveryFormat)
{
    const ToolRun json = RunTool(kChannelToNewYork, "--format json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.err, "");
    const nlohmann::json plan = nlohmann::json::parse(json.out);
    EXPECT_EQ(plan["crossesLand"], true);
    EXPECT_EQ(plan["nearestLandMiles"], 0.0);
    EXPECT_EQ(plan["startOnLand"], false);
    EXPECT_EQ(plan["endOnLand"], false);
    // Its 8th and 9th waypoints lie on the Burin Peninsula and on Cape Breton Island.
    EXPECT_EQ(plan["waypointsOnLand"], nlohmann::json::array({8, 9}));
    EXPECT_EQ(plan["coastlineData"], "intermediate");
    bool newfoundland = false;
    for (const auto& leg : plan["legs"]) {
        ASSERT_TRUE(leg["landCrossings"].is_array());
        for (const auto& crossing : leg["landCrossings"]) {
            const double lat = crossing["enter"]["lat"], lon = crossing["enter"]["lon"];
            const double leaveLon = crossing["leave"]["lon"];
            if (std::fabs(lat - 48.2) < 0.5 && lon > -54.5 && leaveLon < -53.5) newfoundland = true;
            EXPECT_EQ(leg["nearestLandMiles"], 0.0);
        }
    }
    EXPECT_TRUE(newfoundland) << json.out;

    // Without the shoreline's files: nulls, and one line on standard error in every form says that
    // land was not checked, and why.
    QTemporaryDir empty;
    const std::string noData = "LC_ALL=C KAVINOR_COASTLINE_DIR='" + empty.path().toStdString() + "'";
    const std::string notChecked = "Нет данных береговой линии: суша не показана и не проверена (no file " +
                                   empty.path().toStdString() + "/binned_GSHHS_i.nc)\n";
    for (const char* format : {"--format gpx", "--format rtz", "--format csv", "--format pdf"}) {
        const ToolRun run = RunTool(kChannelToNewYork, format, noData);
        EXPECT_EQ(run.exitCode, 0) << format;
        EXPECT_EQ(run.err, notChecked) << format;
    }
    const ToolRun bare = RunTool(kChannelToNewYork, "--format json", noData);
    ASSERT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_EQ(bare.err, notChecked);
    nlohmann::json unchecked = nlohmann::json::parse(bare.out);
    EXPECT_EQ(unchecked["coastlineData"], nullptr);
    EXPECT_EQ(unchecked["crossesLand"], nullptr);
    nlohmann::json checked = plan;
    for (auto* whole : {&checked, &unchecked}) {
        for (const char* key : {"crossesLand", "nearestLandMiles", "startOnLand", "endOnLand", "waypointsOnLand",
                                "coastlineData"})
            whole->erase(key);
        for (auto& leg : (*whole)["legs"]) {
            leg.erase("landCrossings");
            leg.erase("nearestLandMiles");
        }
    }
    EXPECT_EQ(checked, unchecked);

    // A route file is the same with the check or without; the crossings go to standard error.
    const ToolRun gpx = RunTool(kChannelToNewYork, "--format gpx");
    const ToolRun bareGpx = RunTool(kChannelToNewYork, "--format gpx", noData);
    ASSERT_EQ(gpx.exitCode, 0);
    ASSERT_EQ(bareGpx.exitCode, 0);
    EXPECT_EQ(gpx.out, bareGpx.out);
    EXPECT_EQ(bareGpx.err, notChecked);

    // With the crude file alone usable, the route file's lines say so first, and why.
    QTemporaryDir coarse;
    QFile::copy(QString::fromUtf8(kInstalledCoastlineDirectory) + "/binned_GSHHS_c.nc", coarse.filePath("binned_GSHHS_c.nc"));
    WriteFile(coarse.filePath("binned_GSHHS_i.nc").toStdString(), "CDF\x01 cut short");
    const std::string crudeOnly = "LC_ALL=C KAVINOR_COASTLINE_DIR='" + coarse.path().toStdString() + "'";
    const ToolRun crudeGpx = RunTool(kChannelToNewYork, "--format gpx", crudeOnly);
    ASSERT_EQ(crudeGpx.exitCode, 0);
    EXPECT_EQ(Lines(crudeGpx.err).front(), "Суша проверена по данным «crude», не «intermediate» (cannot open " +
                                               coarse.path().toStdString() + "/binned_GSHHS_i.nc)");
    EXPECT_EQ(nlohmann::json::parse(RunTool(kChannelToNewYork, "--format json", crudeOnly).out)["coastlineData"], "crude");
    const std::vector<std::string> warned = Lines(gpx.err);
    ASSERT_FALSE(warned.empty());
    for (const std::string& line : warned)
        EXPECT_TRUE(line.find(" проходит по суше: ") != std::string::npos || line.rfind("Пункт ", 0) == 0) << line;

    // The printed plan carries the lines and the shoreline's word.
    const ToolRun pdf = RunTool(kChannelToNewYork, "--format pdf", kNoDisplay);
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
    std::string text;
    for (const std::string& page : ReadPdf(pdf.out).pageTexts) text += page;
    for (const char* part : {"Береговая линия GSHHG — не навигационная карта", "Ортодромия первой страницы проходит по"})
        EXPECT_TRUE(Holds(text, part)) << part;
}

}  // namespace
}  // namespace kavinor
