// The route files read back by readers we did not write (GPSBabel, xmllint), what is left on disk
// when a file is refused or cannot be written, and kavinor-route as a script runs it.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "batch/BatchSession.h"
#include "route/RouteFiles.h"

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

// One point as GPSBabel's unicsv writer gives it: No,Latitude,Longitude,Name[,Course].
struct ReadPoint {
    double latitude, longitude;
    std::string name, course;
};

std::vector<ReadPoint> ReadByGpsBabel(const std::string& arguments)
{
    const std::vector<std::string> lines = Lines(Capture("gpsbabel " + arguments + " -o unicsv -F - 2>&1"));
    std::vector<ReadPoint> points;
    if (lines.empty() || lines[0].rfind("No,Latitude,Longitude,Name", 0) != 0) {
        ADD_FAILURE() << "GPSBabel read nothing: " << (lines.empty() ? "" : lines[0]);
        return points;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i]);
        if (fields.size() < 4) continue;
        std::string name = fields[3];
        if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
        points.push_back({std::stod(fields[1]), std::stod(fields[2]), name, fields.size() > 4 ? fields[4] : ""});
    }
    return points;
}

std::string XPath(const std::string& file, const std::string& expression)
{
    std::string value = Capture("xmllint --xpath \"" + expression + "\" '" + file + "' 2>&1");
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

PassageSolution Solve(const std::string& line)
{
    BatchSession session(".");
    session.HandleLine(line);
    return RunCalculateCommand(session.Window());
}

// Over the 180th meridian, its vertex beyond 30 N: a composite route with a limit of 30.
const char* const kNorthPacific =
    R"({"EdFnG":"25","EdLnG":"140","EdLnM":"0","EdFkG":"20","CBoxFkSN":0,"EdLkG":"120","EdLkM":"0","EdNPts":"10"})";

// The route's points as the plan has them, start first.
std::vector<PlanPosition> PlanPoints(const SailingPlan& plan)
{
    std::vector<PlanPosition> points{RouteLegs(plan).front().from};
    for (const PlanLeg& leg : RouteLegs(plan)) points.push_back(leg.to);
    return points;
}

std::string PointName(std::size_t number)
{
    char name[16];
    std::snprintf(name, sizeof name, "%03zu", number);
    return name;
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
        EXPECT_EQ(read[k].name, PointName(k + 1));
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
    for (const char* line : {"{}", kNorthPacific}) {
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
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "name,lat,lon,course,distance_nm,total_nm");
    EXPECT_EQ(lines[1], "001,25.00000000,140.00000000,,0.000000,0.000000");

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
    plan.state = PlanState::Planned;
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

TEST_F(RouteFilesTest, RefusedRouteWritesNoFile)
{
    // 300 N, which the calculator takes as 60 S.
    const SailingPlan beyondPole = MakeSailingPlan(Solve(R"({"EdFnG":"300"})"));
    const struct {
        RouteFormat format;
        const char* name;
    } files[] = {{RouteFormat::Gpx, "route.gpx"}, {RouteFormat::Rtz, "route.rtz"}, {RouteFormat::Csv, "route.csv"}};
    for (const auto& [format, name] : files) {
        const QString file = QString::fromStdString(Path(name));
        EXPECT_EQ(SaveRouteFile(file, beyondPole, format),
                  "Широта начала или конца перехода лежит за полюсом: такой маршрут нельзя записать");
        EXPECT_TRUE(RouteDocument(beyondPole, format, "KAVINOR").empty());
    }
    const SailingPlan plan = MakeSailingPlan(Solve("{}"));
    EXPECT_EQ(RouteRefusal(plan, "line\nbreak"), "Имя маршрута содержит недопустимые символы: маршрут не записан");
    EXPECT_EQ(RouteRefusal(plan, "\xff"), "Имя маршрута содержит недопустимые символы: маршрут не записан");
    EXPECT_EQ(SaveRouteFile(QString::fromStdString(Path("tab\tname.gpx")), plan, RouteFormat::Gpx),
              "Имя маршрута содержит недопустимые символы: маршрут не записан");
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

struct ToolRun {
    int exitCode;
    std::string out, err;
};

ToolRun RunTool(const std::string& input, const std::string& arguments, const std::string& environment = "LC_ALL=C")
{
    QTemporaryDir directory;
    const std::string in = directory.filePath("in").toStdString();
    const std::string out = directory.filePath("out").toStdString();
    const std::string err = directory.filePath("err").toStdString();
    WriteFile(in, input);
    const std::string command = "env " + environment + " '" KAVINOR_ROUTE_EXE "' " + arguments + " < '" + in + "' > '" +
                                out + "' 2> '" + err + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

TEST(RouteTool, DefaultPassageAsGpxOfTwelvePoints)
{
    const ToolRun run = RunTool(R"({"EdNPts":"10"})", "--format gpx");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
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

TEST(RouteTool, LimitingLatitudeKeepsEveryWaypointAtOrBelowIt)
{
    std::string input = kNorthPacific;
    input.insert(1, R"("limitLatitude": 30, )");
    const ToolRun json = RunTool(input, "--format json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json plan = nlohmann::json::parse(json.out);
    EXPECT_EQ(plan["composite"]["state"], "composite");
    EXPECT_EQ(plan["vertex"]["text"], "Вершина ортодромии лежит на переходе");
    ASSERT_EQ(plan["composite"]["waypoints"].size(), 10u);
    for (const auto& waypoint : plan["composite"]["waypoints"]) EXPECT_LE(waypoint["lat"].get<double>(), 30.0);
    EXPECT_EQ(plan["composite"]["legs"].size(), 11u);
    EXPECT_EQ(plan["legs"].size(), 11u);
    EXPECT_GT(plan["totals"]["greatCircleSaving"].get<double>(), 0);

    const ToolRun csv = RunTool(input, "--format csv");
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const std::vector<std::string> lines = Lines(csv.out);
    ASSERT_EQ(lines.size(), 13u);
    for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_LE(std::stod(Fields(lines[k])[1]), 30.0) << lines[k];
    // The limit that does not bite is said so, and the great circle is written.
    input.replace(input.find("30"), 2, "35");
    const ToolRun stands = RunTool(input, "--format csv");
    EXPECT_EQ(stands.exitCode, 0);
    EXPECT_EQ(stands.err, "Ортодромия не выходит за ограничительную широту: плавание по ортодромии\n");
}

TEST(RouteTool, ExitCodesAndMessages)
{
    const struct {
        const char* input;
        const char* arguments;
        int exitCode;
        const char* err;
    } cases[] = {
        {R"({"EdFnG":"abc"})", "--format gpx", 2, "'abc' is not a valid floating point value.\n"},
        {R"({"EdNPts":"-1"})", "--format json", 2, "Floating point division by zero.\n"},
        {"{", "", 1, nullptr},
        {"[]", "", 1, "{\"inputError\":\"not a JSON object\"}\n"},
        {R"({"EdFnG":42})", "", 1, "{\"inputError\":\"EdFnG must be a string\"}\n"},
        {R"({"CBoxFnSN":4294967296})", "", 1, "{\"inputError\":\"CBoxFnSN must be a 32-bit integer\"}\n"},
        {R"({"limitLatitude":90})", "", 1,
         "{\"inputError\":\"limitLatitude must be a number of degrees above 0 and below 90\"}\n"},
        {R"({"limitLatitude":"30"})", "", 1,
         "{\"inputError\":\"limitLatitude must be a number of degrees above 0 and below 90\"}\n"},
        {R"({"Button1":true})", "", 1, "{\"inputError\":\"unknown key \\\"Button1\\\"\"}\n"},
        {"{}", "--format kml", 1, "usage: kavinor-route [--format gpx|rtz|csv|json] [--name NAME] < passage.json\n"},
        {"{}", "--name", 1, "usage: kavinor-route [--format gpx|rtz|csv|json] [--name NAME] < passage.json\n"},
        {"{}", "--format rtz --name \"$(printf 'a\\tb')\"", 1, "Имя маршрута содержит недопустимые символы: маршрут не записан\n"},
        {R"({"EdFnG":"300"})", "--format csv", 1,
         "Широта начала или конца перехода лежит за полюсом: такой маршрут нельзя записать\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.input, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.input << " " << c.arguments;
        EXPECT_EQ(run.out, "") << c.input << " " << c.arguments;
        if (c.err) EXPECT_EQ(run.err, c.err) << c.input;
        else EXPECT_EQ(run.err.rfind("{\"inputError\":\"not valid JSON: ", 0), 0u) << run.err;
    }
    // As JSON the plan that cannot be sailed says why.
    const ToolRun json = RunTool(R"({"EdFnG":"300"})", "--format json");
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(json.out)["state"], "latitudeBeyondPole");
}

TEST(RouteTool, CommaLocaleReadsCommasAndWritesPoints)
{
    const ToolRun run = RunTool(R"({"EdFnG":"42,5","EdNPts":"0"})", "--format csv --name 'Рейс 1'", "LC_ALL=ru_RU.UTF-8");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "001,42.50000000,178.20000000,,0.000000,0.000000");
    EXPECT_EQ(Fields(lines[2]).size(), 6u);
    EXPECT_EQ(lines[2].rfind("002,-27.00000000,-123.90000000,", 0), 0u);
}

}  // namespace
}  // namespace kavinor
