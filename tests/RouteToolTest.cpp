// kavinor-route as a script runs it: its answers to simple requests as a table of arguments,
// standard input, exit code and what each stream must say; then the runs whose files are read back
// by GPSBabel, xmllint and poppler, its JSON lines and its threads, its output files and its checks
// against the shoreline.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "coast/CoastlineLibrary.h"
#include "passage/Passage.h"
#include "plan/sailing/SailingPlan.h"
#include "RouteReadBack.h"
#include "texts/AngleTexts.h"
#include "texts/TimeTexts.h"
#include "tools/route/PlanJson.h"
#include "tools/route/RouteRequest.h"

namespace kavinor {
namespace {


// The passage of a request as the tool reads it.
Passage Solve(const std::string& request)
{
    RouteRequest read = DefaultRouteRequest(".");
    if (const auto problem = ReadRouteRequest(request, read)) throw std::runtime_error(*problem);
    RouteRequestWindow window(read);
    PassageOutcome outcome = WorkOutPassage(window);
    if (!outcome.passage) throw std::runtime_error(outcome.noPassage);
    return std::move(*outcome.passage);
}

// Over the 180th meridian, its vertex beyond 30 N: a composite route with a limit of 30.
const char* const kNorthPacific =
    R"({"EdFnG":"25","EdLnG":"140","EdLnM":"0","EdFkG":"20","CBoxFkSN":0,"EdLkG":"120","EdLkM":"0","EdNPts":"10"})";

// Along 37 N, where the first page stops.
const char* const kAlongParallel = R"({"EdFnG":"37","EdLnG":"76","EdLnM":"0","CBoxLnEW":1,"EdFkG":"37","CBoxFkSN":0,
    "EdLkG":"9","EdLkM":"0","CBoxLkEW":1,"EdNPts":"5"})";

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

// Runs that read or write files in a folder of their own.
class RouteToolFiles : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return directory.filePath(QString::fromStdString(name)).toStdString(); }
    // What the folder holds, temporary files included.
    std::string Entries() const
    {
        return QDir(directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(' ').toStdString();
    }

    QTemporaryDir directory;
};

// What a run must leave on one of its streams: the whole text, its start, each of some parts
// anywhere in it, or anything at all.
struct Said {
    enum class Match { Whole, Start, Parts, Anything } match;
    std::vector<std::string> texts;
};

Said Is(std::string text) { return {Said::Match::Whole, {std::move(text)}}; }
Said StartsWith(std::string text) { return {Said::Match::Start, {std::move(text)}}; }
Said HoldsEach(std::vector<std::string> parts) { return {Said::Match::Parts, std::move(parts)}; }
const Said kNothing = Is("");
const Said kAnything{Said::Match::Anything, {}};

void ExpectSaid(const std::string& stream, const Said& said, const char* name)
{
    switch (said.match) {
    case Said::Match::Whole: EXPECT_EQ(stream, said.texts.front()) << name; break;
    case Said::Match::Start: EXPECT_EQ(stream.rfind(said.texts.front(), 0), 0u) << name << ": " << stream; break;
    case Said::Match::Parts:
        for (const std::string& part : said.texts)
            EXPECT_NE(stream.find(part), std::string::npos) << name << ": " << part << " in " << stream;
        break;
    case Said::Match::Anything: break;
    }
}

// One run of the tool in the shell with LC_ALL=C: its arguments, its standard input, its exit code
// and what it says on standard output and standard error.
struct ToolCase {
    std::string arguments;
    std::string input;
    int exitCode;
    Said out, err;
};

const char* const kUsage =
    "usage: kavinor-route [--format gpx|rtz|csv|json|pdf] [--rtz-legs sailed|voyage] [--name NAME]\n"
    "                     [--import FILE] [--output FILE] < passage.json\n"
    "       kavinor-route --jsonl [--jobs N] [--output FILE] < passages.jsonl\n"
    "       kavinor-route --help | --version\n";

const char* const kBadSpeed = "{\"inputError\":\"speedKnots must be a number of knots from 0.1 to 99.9\"}\n";
const char* const kBadLimit =
    "{\"inputError\":\"limitLatitude must be a number of degrees above 0 and below 90\"}\n";
const char* const kBadDeparture =
    "{\"inputError\":\"departureUtc must be an ISO 8601 time such as \\\"2026-12-17T06:00:00Z\\\", from the year 1 "
    "to 9999\"}\n";
const char* const kBadSpacing =
    "{\"inputError\":\"spacing must be {\\\"degrees\\\": N} with N from 0.1 to 90 or {\\\"miles\\\": N} with N "
    "from 0.1 to 10800\"}\n";

const Said kNotValidJson = StartsWith("{\"inputError\":\"not valid JSON: ");
const char* const kOverlong = "{\"inputError\":\"request longer than 1048576 bytes\"}\n";

// A request of so many bytes: an empty object padded with spaces.
std::string PaddedRequest(std::size_t bytes) { return "{" + std::string(bytes - 2, ' ') + "}"; }

// The requests the tool answers at once, each with its exit code (2 where the first page's own
// conversion of a number fails) and what it says: faults of the request, of the options and of the
// passage; help and version; the bound on a request's length; the options of JSON lines.
const ToolCase kToolCases[] = {
    {"--format gpx", R"({"EdFnG":"abc"})", 2, kNothing, Is("'abc' is not a valid floating point value.\n")},
    {"--format gpx", R"({"EdLkM":"1E400"})", 2, kNothing, Is("Floating point overflow.\n")},
    // The count is read as the first page reads it, when the positions are there to work from.
    {"--format json", R"({"EdNPts":"-1"})", 1, kNothing,
     Is("Расчёт на первой странице остановлен: деление на ноль. Число промежуточных точек -1 "
        "меньше нуля: маршрут не построен\n")},
    {"--format gpx", R"({"EdNPts":"2.5"})", 1, kNothing,
     Is("Расчёт закончился ошибкой: «2.5» — не целое число. Маршрут не построен\n")},
    {"--format gpx", R"({"EdFkG":"42","CBoxFkSN":0,"EdNPts":"x"})", 1, kNothing,
     Is("Расчёт на первой странице остановлен: деление на ноль. Число промежуточных точек не "
        "прочитано: «x» — не целое число. Маршрут не построен\n")},
    {"--format gpx", R"({"EdFkG":"42","CBoxFkSN":0,"EdNPts":"100001"})", 1, kNothing,
     Is("Расчёт на первой странице остановлен: деление на ноль. Число промежуточных точек не "
        "прочитано: «Слишком много промежуточных точек: 100001 (не более 100000)». Маршрут не построен\n")},
    {"", "{", 1, kNothing, kNotValidJson},
    {"", "[]", 1, kNothing, Is("{\"inputError\":\"not a JSON object\"}\n")},
    {"", R"({"EdFnG":42})", 1, kNothing, Is("{\"inputError\":\"EdFnG must be a string\"}\n")},
    {"", R"({"CBoxFnSN":4294967296})", 1, kNothing, Is("{\"inputError\":\"CBoxFnSN must be 0 or 1\"}\n")},
    {"", R"({"CBoxFnSN":2})", 1, kNothing, Is("{\"inputError\":\"CBoxFnSN must be 0 or 1\"}\n")},
    {"", R"({"CBoxLkEW":-1})", 1, kNothing, Is("{\"inputError\":\"CBoxLkEW must be 0 or 1\"}\n")},
    {"", R"({"CBoxFkSN":7})", 1, kNothing, Is("{\"inputError\":\"CBoxFkSN must be 0 or 1\"}\n")},
    {"", R"({"limitLatitude":0})", 1, kNothing, Is(kBadLimit)},
    {"", R"({"limitLatitude":90})", 1, kNothing, Is(kBadLimit)},
    {"", R"({"limitLatitude":"30"})", 1, kNothing, Is(kBadLimit)},
    {"", R"({"Button1":true})", 1, kNothing, Is("{\"inputError\":\"unknown key \\\"Button1\\\"\"}\n")},
    {"", R"({"speedKnots":0})", 1, kNothing, Is(kBadSpeed)},
    {"", R"({"speedKnots":100})", 1, kNothing, Is(kBadSpeed)},
    {"", R"({"speedKnots":-12})", 1, kNothing, Is(kBadSpeed)},
    {"", R"({"speedKnots":"12"})", 1, kNothing, Is(kBadSpeed)},
    {"", R"({"speedKnots":12,"departureUtc":"2026-02-30T06:00:00Z"})", 1, kNothing, Is(kBadDeparture)},
    {"", R"({"speedKnots":12,"departureUtc":"tomorrow"})", 1, kNothing, Is(kBadDeparture)},
    {"", R"({"speedKnots":12,"departureUtc":1766944800})", 1, kNothing, Is(kBadDeparture)},
    {"", R"({"departureUtc":"2026-12-17T06:00:00Z"})", 1, kNothing,
     Is("{\"inputError\":\"departureUtc needs speedKnots, or a speedKnots on every leg\"}\n")},
    {"", R"({"departureUtc":"2026-12-17T06:00:00Z","via":[{"lat":40,"lon":-170}],"legs":[{"speedKnots":12},{}]})", 1,
     kNothing,
     Is("{\"inputError\":\"departureUtc needs speedKnots, or a speedKnots on every leg\"}\n")},
    // The voyage's via-points and legs, each fault named with its place.
    {"", R"({"via":{"lat":40,"lon":-170}})", 1, kNothing,
     Is("{\"inputError\":\"via must be an array of {\\\"lat\\\": N, \\\"lon\\\": N}\"}\n")},
    {"", R"({"via":[{"lat":40,"lon":-170},{"lat":40}]})", 1, kNothing,
     Is("{\"inputError\":\"via point 2 must be {\\\"lat\\\": N, \\\"lon\\\": N}\"}\n")},
    {"", R"({"via":[{"lat":90.5,"lon":-170}]})", 1, kNothing,
     Is("{\"inputError\":\"via point 1: lat must be a number of degrees from -90 to 90\"}\n")},
    {"", R"({"via":[{"lat":40,"lon":"170 W"}]})", 1, kNothing,
     Is("{\"inputError\":\"via point 1: lon must be a number of degrees from -180 to 180\"}\n")},
    {"", R"({"via":[{"lat":40,"lon":-170}],"legs":[{}]})", 1, kNothing,
     Is("{\"inputError\":\"legs must hold 2 objects, one per leg of the voyage through 1 via points, not 1\"}\n")},
    {"", R"({"legs":[{"sailing":"loxodrome"}]})", 1, kNothing,
     Is("{\"inputError\":\"leg 1: sailing must be \\\"greatCircle\\\" or \\\"rhumbLine\\\"\"}\n")},
    {"", R"({"via":[{"lat":40,"lon":-170}],"legs":[{},{"speedKnots":0}]})", 1, kNothing,
     Is("{\"inputError\":\"leg 2: speedKnots must be a number of knots from 0.1 to 99.9\"}\n")},
    {"", R"({"legs":[{"speed":12}]})", 1, kNothing, Is("{\"inputError\":\"leg 1: unknown key \\\"speed\\\"\"}\n")},
    {"", R"({"legs":[]})", 1, kNothing,
     Is("{\"inputError\":\"legs must be an array of one object per leg, {\\\"sailing\\\", \\\"speedKnots\\\"} both "
        "optional\"}\n")},
    // The default start, 42 N 178 12' E, and its antipode as via-points.
    {"--format gpx", R"({"via":[{"lat":42,"lon":178.2}]})", 1, kNothing,
     Is("Пункты рейса Начало и П1 совпадают: рейс не построен\n")},
    {"--format gpx", R"({"via":[{"lat":-42,"lon":-1.8}],"legs":[{"sailing":"rhumbLine"},{}]})", 1, kNothing,
     Is("Пункты рейса Начало и П1 лежат на противоположных концах диаметра Земли: рейс не построен\n")},
    // The route file gives the start, the end and the legs: nothing of them beside it; and
    // no speed, so a departure needs the request's.
    {"--import '" KAVINOR_IMPORT_FIXTURES "/route.rtz'", R"({"EdFnG":"40","EdNPts":"3"})", 1, kNothing,
     Is("{\"inputError\":\"EdFnG must not be given with --import: the route file gives the voyage's points and "
        "legs\"}\n")},
    {"--import '" KAVINOR_IMPORT_FIXTURES "/route.gpx'", R"({"CBoxLkEW":1})", 1, kNothing,
     Is("{\"inputError\":\"CBoxLkEW must not be given with --import: the route file gives the voyage's points and "
        "legs\"}\n")},
    {"--import '" KAVINOR_IMPORT_FIXTURES "/route.csv'", R"({"via":[]})", 1, kNothing,
     Is("{\"inputError\":\"via must not be given with --import: the route file gives the voyage's points and "
        "legs\"}\n")},
    {"--import '" KAVINOR_IMPORT_FIXTURES "/route.csv'", R"({"legs":[{}]})", 1, kNothing,
     Is("{\"inputError\":\"legs must not be given with --import: the route file gives the voyage's points and "
        "legs\"}\n")},
    {"--import '" KAVINOR_IMPORT_FIXTURES "/route.rtz'", R"({"departureUtc":"2026-12-17T06:00:00Z"})", 1, kNothing,
     Is("{\"inputError\":\"departureUtc needs speedKnots, or a speedKnots on every leg\"}\n")},
    {"--import '" KAVINOR_IMPORT_FIXTURES "/route.rtz'", R"({"EdFnG":42})", 1, kNothing,
     Is("{\"inputError\":\"EdFnG must be a string\"}\n")},
    // A file that is no route, in the reader's words; an empty request only beside one.
    {"--import /nonexistent/route.gpx", "", 1, kNothing,
     Is("{\"inputError\":\"Не удалось открыть маршрут из файла «/nonexistent/route.gpx»: файла нет\"}\n")},
    {"--import=" KAVINOR_IMPORT_FIXTURES, "{}", 1, kNothing,
     Is("{\"inputError\":\"Не удалось открыть маршрут из файла «" KAVINOR_IMPORT_FIXTURES "»: это не файл\"}\n")},
    {"", "", 1, kNothing, kNotValidJson},
    {"--import", "{}", 1, kNothing, Is(kUsage)},
    {"--format gpx --rtz-legs voyage", "{}", 1, kNothing, Is(kUsage)},
    {"--format rtz --rtz-legs great", "{}", 1, kNothing, Is(kUsage)},
    {"", R"({"spacing":{"degrees":0}})", 1, kNothing, Is(kBadSpacing)},
    {"", R"({"spacing":{"degrees":90.5}})", 1, kNothing, Is(kBadSpacing)},
    {"", R"({"spacing":{"miles":-1}})", 1, kNothing, Is(kBadSpacing)},
    {"", R"({"spacing":{"miles":"10"}})", 1, kNothing, Is(kBadSpacing)},
    {"", R"({"spacing":{"furlongs":3}})", 1, kNothing, Is(kBadSpacing)},
    {"", R"({"spacing":{"degrees":5,"miles":3}})", 1, kNothing, Is(kBadSpacing)},
    {"", R"({"spacing":5})", 1, kNothing, Is(kBadSpacing)},
    {"", R"({"EdFnG":"0","EdFnM":"0","EdLnG":"0","EdLnM":"0","EdFkG":"0","EdFkM":"0","EdLkG":"179","EdLkM":"54",
        "CBoxLkEW":0,"spacing":{"miles":0.1}})", 1, kNothing,
     Is("Расчёт на первой странице остановлен: недопустимая операция. Маршрут рассчитан по началу и концу "
        "перехода\nСлишком много точек маршрута: 107939 (не более 100000): маршрут не построен\n")},
    {"--format csv", R"({"speedKnots":0.1,"departureUtc":"9995-01-01T00:00:00Z"})", 1, kNothing,
     Is("Прибытие позже 31.12.9999: время отхода слишком позднее, план перехода не построен\n")},
    {"--format kml", "{}", 1, kNothing, Is(kUsage)},
    {"--format=kml", "{}", 1, kNothing, Is(kUsage)},
    {"--name", "{}", 1, kNothing, Is(kUsage)},
    {"-o", "{}", 1, kNothing, Is(kUsage)},
    {"--verbose", "{}", 1, kNothing, Is(kUsage)},
    {"--help=all", "{}", 1, kNothing, Is(kUsage)},
    {"--help --format gpx", "{}", 1, kNothing, Is(kUsage)},
    {"--format gpx route.gpx", "{}", 1, kNothing, Is(kUsage)},
    {"--format rtz --name \"$(printf 'a\\tb')\"", "{}", 1, kNothing,
     Is("Имя маршрута содержит недопустимые символы: маршрут не записан\n")},
    // No format writes a name with a control character, the plan's JSON and the PDF included.
    {"--format json --name \"$(printf 'a\\033b')\"", "{}", 1, kNothing,
     Is("Имя маршрута содержит недопустимые символы: маршрут не записан\n")},
    {"--format=pdf --name=\"$(printf 'a\\nb')\"", "{}", 1, kNothing,
     Is("Имя маршрута содержит недопустимые символы: маршрут не записан\n")},
    // A key given twice is a fault of the script that sent it, at the top or inside spacing.
    {"", R"({"EdNPts":"3","EdFnG":"40","EdNPts":"4"})", 1, kNothing,
     Is("{\"inputError\":\"key \\\"EdNPts\\\" given twice\"}\n")},
    {"--format json", R"({"spacing":{"miles":10,"miles":20}})", 1, kNothing,
     Is("{\"inputError\":\"key \\\"miles\\\" given twice\"}\n")},
    {"", R"({"speedKnots":12,"spacing":{"degrees":5},"speedKnots":13})", 1, kNothing,
     Is("{\"inputError\":\"key \\\"speedKnots\\\" given twice\"}\n")},
    // 300 N, which the calculator takes as 60 S, and 95 N, at which the first page faults.
    {"--format csv", R"({"EdFnG":"300"})", 1, kNothing,
     Is("Широта начала или конца перехода за полюсом: план перехода не построен\n")},
    {"--format json", R"({"EdFnG":"300"})", 1, kNothing,
     Is("Широта начала или конца перехода за полюсом: план перехода не построен\n")},
    {"--format gpx", R"({"EdFnG":"95"})", 1, kNothing,
     Is("Первая страница: функция log — аргумент вне области определения\nРасчёт на первой странице остановлен: "
        "недопустимая операция. Широта начала или конца перехода за полюсом: план перехода не построен\n")},
    // Typed as 538.2 E the start leaves more than 180 degrees of longitude to the end.
    {"--format gpx", R"({"EdLnG":"538.2"})", 1, kNothing,
     Is("Разность долгот больше 180°: план перехода не построен\n")},
    {"--format gpx", R"({"EdFnG":"10","EdLnG":"20","EdLnM":"0","EdFkG":"10","CBoxFkSN":1,"EdLkG":"160","EdLkM":"0"})",
     1, kNothing,
     Is("Начало и конец перехода диаметрально противоположны: через них проходит не одна ортодромия, маршрут не "
        "построен\n")},
    {"--format gpx", R"({"EdFkG":"42","CBoxFkSN":0,"EdLkG":"178","EdLkM":"12","CBoxLkEW":0})", 1, kNothing,
     Is("Расчёт на первой странице остановлен: недопустимая операция. Начало и конец перехода "
        "совпадают: маршрут не построен\n")},
    // Help and version on standard output.
    {"--help", "", 0,
     HoldsEach({"EdFnG", "CBoxLkEW", "limitLatitude", "speedKnots", "departureUtc", "spacing", "iso_time",
                "--format rtz", "--name", "--import FILE", "--output FILE, -o FILE", "--format=csv",
                "Exit status"}),
     kNothing},
    {"--version", "", 0, Is("kavinor-route " KAVINOR_VERSION "\n"), kNothing},
    // A request is read no further than 1 MiB: one of 1 MiB is planned, one a byte longer refused.
    {"--format csv", PaddedRequest(1048576), 0, StartsWith("name,lat,lon,course,distance_nm,total_nm\n"),
     kAnything},
    {"--format csv", PaddedRequest(1048577), 1, kNothing, Is(kOverlong)},
    // JSON lines come on standard input and are answered in JSON; --jobs goes only with them.
    {"--jsonl --import route.gpx", "{}\n", 1, kNothing,
     Is("{\"inputError\":\"--jsonl takes its requests from standard input: --import is refused beside it\"}\n")},
    {"--jsonl --format gpx", "{}\n", 1, kNothing,
     Is("{\"inputError\":\"--jsonl answers in JSON: --format gpx is refused beside it\"}\n")},
    {"--jobs 2", "{}\n", 1, kNothing, StartsWith("usage: kavinor-route")},
    {"--jsonl --jobs x", "{}\n", 1, kNothing, StartsWith("usage: kavinor-route")},
    {"--jsonl --jobs 1025", "{}\n", 1, kNothing, StartsWith("usage: kavinor-route")},
};

TEST(RouteTool, ExitCodesAndMessages)
{
    for (const ToolCase& c : kToolCases) {
        SCOPED_TRACE("kavinor-route " + c.arguments + " < " + c.input.substr(0, 200));
        const ToolRun run = RunTool(c.input, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        ExpectSaid(run.out, c.out, "standard output");
        ExpectSaid(run.err, c.err, "standard error");
    }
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

// A line that fills the bound and goes on is refused as a single request is, and the next line is
// answered.
TEST(RouteTool, JsonlRefusesALineLongerThanOneMebibyte)
{
    const ToolRun overlong = RunTool(std::string(1024 * 1024 + 1, ' ') + "x\n{}\n", "--jsonl");
    EXPECT_EQ(overlong.exitCode, 1);
    const std::vector<std::string> answers = Lines(overlong.out);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "{\"inputError\":\"request longer than 1048576 bytes\"}");
    EXPECT_TRUE(nlohmann::json::parse(answers[1]).contains("legs"));
}

// A full disk is a failure to report, after help and version too; a reader that has gone (head) is
// not.
TEST(RouteTool, WritesThatFail)
{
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

// A request is read no further than 1 MiB (the table holds one of 1 MiB and one a byte longer), so
// that a stream without end is refused at once and within a memory limit; input that cannot be read
// at all is said so.
TEST(RouteTool, RequestsLongerThanOneMebibyteOrUnreadableAreRefused)
{
    const std::string tool = "LC_ALL=C '" KAVINOR_ROUTE_EXE "'";
    const std::string limit = "ulimit -v 262144; ";
    // The limit leaves the tool room for a passage of its own.
    EXPECT_EQ(Capture("echo '{}' | (" + limit + tool + " --format csv | head -n 1)"), "name,lat,lon,course,distance_nm,total_nm\n");
    EXPECT_EQ(Capture("yes '{}' | (" + limit + tool + " 2>&1; echo $?)"), std::string(kOverlong) + "1\n");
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
TEST_F(RouteToolFiles, OutputFileIsWrittenWholeOrNotAtAll)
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
    const SailingPlan plan = Scheduled(Solve(kNorthPacific), 12.0, kNewYearsEve, 30.0);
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
                                              "waypointsOnLand", "coastlineData", "landLegs", "greatCircleLand"}));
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
TEST_F(RouteToolFiles, BothRtzFormsOfAVoyage)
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
        // The plan whole; the route files differ by the points' names, which only the file gives.
        const std::string format = "--format json";
        const ToolRun imported = RunTool(c.ownKeys, import + " " + format);
        const ToolRun given = RunTool(byKeys.dump(), format + " --name '" + c.name + "'");
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        ASSERT_EQ(given.exitCode, 0) << given.err;
        EXPECT_EQ(imported.err, given.err);
        EXPECT_EQ(imported.out, given.out);
    }
}

// The check's line on standard error when it finds a fault, before the plan's own word: a duplicate
// id leaves the voyage to be planned, two points that coincide do not. A degree of the equator or
// of a meridian is 60 miles by a rhumb line.
TEST_F(RouteToolFiles, ImportedRouteFaultsGoToStandardError)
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
         "Проверка маршрута: 3 плавания, самое длинное 120 миль (П2–Конец), самое короткое 60 миль (Начало–П1); "
         "id «1» повторяется у пунктов Начало и Конец\n"},
        {"coincident points",
         rtz({R"(id="1"><position lat="1" lon="0")", R"(id="2"><position lat="0" lon="0")",
              R"(id="3"><position lat="0" lon="1")", R"(id="4"><position lat="0" lon="1")",
              R"(id="5"><position lat="2" lon="1")"}),
         1,
         "Проверка маршрута: 4 плавания, самое длинное 120 миль (П3–Конец), самое короткое 0 миль (П2–П3); "
         "пункты П2 и П3 совпадают\nПункты рейса П2 и П3 совпадают: рейс не построен\n"},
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
TEST_F(RouteToolFiles, ImportedRouteNamedByNameElseByTheFile)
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

// Balboa, 8°50′ N 79°30′ W, to Yokohama, 35°20′ N 139°45′ E, limited at 45° N: the composite
// route is sailed, and each route in the answer carries its own land, every index counted in the
// list beside it. Both routes cross Central America and, near Japan, run inside land for legs on
// end, whose crossings are on the legs before them.
TEST(RouteTool, EachRouteInTheAnswerCarriesItsOwnLand)
{
    const ToolRun run = RunTool(R"({"EdFnG":"8","EdFnM":"50","CBoxFnSN":0,"EdLnG":"79","EdLnM":"30","CBoxLnEW":1,
        "EdFkG":"35","EdFkM":"20","CBoxFkSN":0,"EdLkG":"139","EdLkM":"45","CBoxLkEW":0,"EdNPts":"20",
        "limitLatitude":45})",
                                "--format json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json plan = nlohmann::json::parse(run.out);
    ASSERT_EQ(plan["composite"]["state"], "composite");
    EXPECT_EQ(plan["landLegs"], "composite.legs");
    // Waypoint 1 of the composite route, 15°05′ N 86°12′ W, lies in Honduras.
    EXPECT_EQ(plan["waypointsOnLand"], nlohmann::json::array({1, 3, 4, 5, 6}));
    EXPECT_EQ(plan["composite"]["waypointsOnLand"], plan["waypointsOnLand"]);
    EXPECT_EQ(plan["composite"]["crossesLand"], true);
    EXPECT_EQ(plan["greatCircleLand"]["crossesLand"], true);
    EXPECT_EQ(plan["greatCircleLand"]["waypointsOnLand"], nlohmann::json::array({3, 4, 5, 6}));
    for (const nlohmann::json* legs : {&plan["legs"], &plan["composite"]["legs"]}) {
        bool insideAStretch = false;
        for (const auto& leg : *legs) {
            ASSERT_TRUE(leg["overLand"].is_boolean()) << leg.dump();
            ASSERT_TRUE(leg["landCrossings"].is_array()) << leg.dump();
            if (!leg["landCrossings"].empty()) EXPECT_TRUE(leg["overLand"].get<bool>());
            if (leg["overLand"].get<bool>()) EXPECT_EQ(leg["nearestLandMiles"], 0.0);
            insideAStretch |= leg["overLand"].get<bool>() && leg["landCrossings"].empty();
        }
        EXPECT_TRUE(insideAStretch);
    }
}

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
            leg.erase("overLand");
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

const char* const kNameCutLine = "Название маршрута длиннее 256 символов: оставлены первые 256";

std::string GpxRouteNamed(const std::string& name)
{
    return "<gpx><rte><name>" + name + R"(</name><rtept lat="49.8" lon="-6"/><rtept lat="40.5" lon="-73.8"/></rte></gpx>)";
}

// A name longer than 256 characters, the file's or --name's, keeps its first 256, and a line on
// standard error says so; a name given over the file's says nothing of the file's.
TEST_F(RouteToolFiles, ALongNameOfTheFileOrTheCommandLineIsCutAndSaid)
{
    std::string longName;
    for (int k = 0; k < 300; ++k) longName += "Я";
    const std::string kept = longName.substr(0, 256 * std::string("Я").size());
    const std::string file = Path("long.gpx");
    WriteFile(file, GpxRouteNamed(longName));
    const struct {
        const char* what;
        std::string arguments;
        std::string name;
        bool said;
    } cases[] = {
        {"the file's", "--import '" + file + "'", kept, true},
        {"--name's", "--import '" + file + "' --name " + longName, kept, true},
        {"--name's without a file", "--name " + longName, kept, true},
        {"a short --name over the file's", "--import '" + file + "' --name Переход", "Переход", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = RunTool("{}", c.arguments + " --format gpx");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.err);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), kNameCutLine), c.said ? 1 : 0) << run.err;
        const std::string written = Path("named.gpx");
        WriteFile(written, run.out);
        EXPECT_EQ(XPath(written, "string(/*/*[local-name()='rte']/*[local-name()='name'])"), c.name);
    }
}

// A route zigzagging 150 times across the coast of Senegal and Mauritania: more than a hundred of
// its legs run over land. Standard error says the first 100 legs and points on land and counts the
// rest; the JSON keeps every crossing.
TEST_F(RouteToolFiles, ALongRouteOverLandSaysTheFirstHundredLinesAndCountsTheRest)
{
    std::string gpx = R"(<gpx><rte><rtept lat="14" lon="-20"/>)";
    for (int k = 0; k < 150; ++k)
        gpx += "<rtept lat=\"" + std::to_string(14 + 6.0 * k / 150) + "\" lon=\"" + (k % 2 ? "-20" : "-13") + "\"/>";
    WriteFile(Path("zigzag.gpx"), gpx + R"(<rtept lat="20.1" lon="-20"/></rte></gpx>)");
    const ToolRun json = RunTool("{}", "--import '" + Path("zigzag.gpx") + "' --format json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json plan = nlohmann::json::parse(json.out);
    // A line for each voyage leg whose waypoint legs enter land, and for each point on land.
    std::size_t legLines = 0, crossings = 0;
    for (const nlohmann::json& voyageLeg : plan["voyageLegs"]) {
        bool entersLand = false;
        const std::size_t first = voyageLeg["waypointLegs"][0], count = voyageLeg["waypointLegs"][1];
        for (std::size_t k = first; k < first + count; ++k) {
            crossings += plan["legs"][k]["landCrossings"].size();
            entersLand = entersLand || !plan["legs"][k]["landCrossings"].empty();
        }
        legLines += entersLand ? 1 : 0;
    }
    const std::size_t lines = legLines + plan["waypointsOnLand"].size();
    ASSERT_GT(lines, 110u);
    EXPECT_GT(crossings, legLines);

    const ToolRun run = RunTool("{}", "--import '" + Path("zigzag.gpx") + "' --format gpx");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> said;
    for (const std::string& line : Lines(run.err))
        if (line.rfind("Плавание ", 0) == 0 || line.rfind("Пункт ", 0) == 0 || line.rfind("И ещё ", 0) == 0)
            said.push_back(line);
    ASSERT_EQ(said.size(), 101u) << run.err;
    EXPECT_EQ(said.back(), "И ещё " + std::to_string(lines - 100) + " строк о суше");
}

// The first page's reports of its mathematics functions are the tool's own Russian lines among its
// notes, and its JSON gives them as the batch tool words them.
TEST(RouteTool, TheFirstPagesReportsAreSaidInTheToolsOwnWords)
{
    const char* const poleToPole = R"({"EdFnG":"90","EdFnM":"0","EdFkG":"90","EdFkM":"0","CBoxFkSN":1})";
    const char* const toThePole = R"({"EdFkG":"90","EdFkM":"0"})";
    const std::string said = "Первая страница: функция log — особая точка";
    for (const char* request : {poleToPole, toThePole}) {
        SCOPED_TRACE(request);
        const ToolRun run = RunTool(request, "--format json");
        EXPECT_EQ(run.exitCode, request == poleToPole ? 1 : 0) << run.err;
        EXPECT_EQ(run.err.find("SING error"), std::string::npos) << run.err;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), said);
        if (request == toThePole)
            EXPECT_EQ(nlohmann::json::parse(run.out)["notices"], nlohmann::json::array({"log: SING error"}));

        const ToolRun jsonl = RunTool(request, "--jsonl");
        EXPECT_EQ(jsonl.err, "");
        const nlohmann::json answer = nlohmann::json::parse(jsonl.out);
        EXPECT_EQ(answer["notes"][0], said);
        EXPECT_EQ(answer["notices"], nlohmann::json::array({"log: SING error"}));
    }
    // A passage that reports nothing has no notices.
    EXPECT_FALSE(nlohmann::json::parse(RunTool("{}", "--format json").out).contains("notices"));
}

}  // namespace
}  // namespace kavinor
