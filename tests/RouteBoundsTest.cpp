// Bounds on what a route file or a long route makes kavinor-route hold and say: a route's name cut
// at 256 characters, the land lines of a long route counted after the first 100, and the first
// page's reports of its mathematics functions in the tool's own words. The names expected are
// literal texts; the tool's GPX is read back by xmllint.

#include <sys/wait.h>

#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TypedPassages.h"
#include "plan/land/LandReport.h"
#include "plan/sailing/VoyagePlan.h"
#include "routefiles/RouteImport.h"

namespace kavinor {
namespace {

using Json = nlohmann::json;

// Repeats text the given number of times; a count of zero or less gives an empty string. Used to
// build names of multi-byte letters.
std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int k = 0; k < times; ++k) repeated += text;
    return repeated;
}

// The name is pasted in without escaping, so it may carry CDATA, entities or blanks that the
// reader must handle.
std::string GpxRoute(const std::string& name)
{
    return "<gpx><rte><name>" + name + R"(</name><rtept lat="1" lon="1"/><rtept lat="2" lon="2"/></rte></gpx>)";
}

// cut is the expected nameCut flag; name is the expected name after reading.
struct NameCase {
    const char* what;
    std::string file;
    std::string name;
    bool cut;
};

// The bound counts characters after the blanks around the name are trimmed. 300 Я (600 bytes) keep
// 256 letters (512 bytes). An emoji as the 256th character stays whole, and the Я after it goes.
// 250 a, ten blanks and b make 261 characters; the cut leaves six trailing blanks, which are then
// trimmed. CDATA and &amp; count as the characters they give, so 200 a and 56 of the 100 b fill
// the bound. The metadata name and an RTZ routeName are cut the same way.
TEST(RouteNameBound, ANameKeepsItsFirst256CharactersNeverPartOfOne)
{
    const std::string a255 = std::string(255, 'a');
    const NameCase cases[] = {
        {"300 letters", GpxRoute(std::string(300, 'a')), std::string(256, 'a'), true},
        {"exactly 256", GpxRoute(std::string(256, 'a')), std::string(256, 'a'), false},
        {"256 and blanks after", GpxRoute("  " + std::string(256, 'a') + " \n\t "), std::string(256, 'a'), false},
        {"blanks within, past the bound", GpxRoute(std::string(250, 'a') + "          b"), std::string(250, 'a'), true},
        {"two bytes a letter", GpxRoute(Repeated("Я", 300)), Repeated("Я", 256), true},
        {"four bytes at the bound", GpxRoute(a255 + "😀Я"), a255 + "😀", true},
        {"four bytes last", GpxRoute(a255 + "😀"), a255 + "😀", false},
        {"text in pieces", GpxRoute(std::string(200, 'a') + "<![CDATA[" + std::string(100, 'b') + "]]>&amp;"),
         std::string(200, 'a') + std::string(56, 'b'), true},
        {"the file's own name",
         "<gpx><metadata><name>" + Repeated("Ж", 257) + R"(</name></metadata><wpt lat="1" lon="1"/><wpt lat="2" lon="2"/></gpx>)",
         Repeated("Ж", 256), true},
        {"an RTZ routeName",
         R"(<route xmlns="http://www.cirm.org/RTZ/1/0" version="1.0"><routeInfo routeName=")" + Repeated("Ж", 300) +
             R"("/><waypoints><waypoint id="1"><position lat="1" lon="1"/></waypoint>)"
             R"(<waypoint id="2"><position lat="2" lon="2"/></waypoint></waypoints></route>)",
         Repeated("Ж", 256), true},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        OpenedRoute route;
        // ReadRoute gives no error text on success and fills route.
        ASSERT_EQ(ReadRoute(c.file, route), std::nullopt);
        EXPECT_EQ(route.name, c.name);
        EXPECT_EQ(route.nameCut, c.cut);
    }
}

// Point names from CSV and GPX are cut at 256 characters too, but nameCut stays false: it speaks
// only of the route's own name.
TEST(RouteNameBound, APointsNameIsCutAlike)
{
    const std::string csv = "lat,lon,name\n1,1," + Repeated("Я", 300) + "\n2,2,B\n";
    const std::string gpx = R"(<gpx><rte><rtept lat="1" lon="1"><name>)" + std::string(300, 'p') +
                            R"(</name></rtept><rtept lat="2" lon="2"/></rte></gpx>)";
    for (const auto& [file, name] : {std::pair{csv, Repeated("Я", 256)}, std::pair{gpx, std::string(256, 'p')}}) {
        OpenedRoute route;
        ASSERT_EQ(ReadRoute(file, route), std::nullopt);
        EXPECT_EQ(route.points.front().name, name);
        EXPECT_FALSE(route.nameCut);
    }
}

// CutRouteName cuts in place and returns whether it did; 256 a and an emoji make 257 characters,
// so the emoji is dropped whole.
TEST(RouteNameBound, CutRouteNameCountsCharactersNotBytes)
{
    const struct {
        std::string name, kept;
        bool cut;
    } cases[] = {
        {"", "", false},
        {Repeated("Я", 256), Repeated("Я", 256), false},
        {Repeated("Я", 257), Repeated("Я", 256), true},
        {std::string(256, 'a') + "😀", std::string(256, 'a'), true},
        {std::string(255, 'a') + "😀", std::string(255, 'a') + "😀", false},
    };
    for (const auto& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(CutRouteName(name), c.cut) << c.name;
        EXPECT_EQ(name, c.kept);
    }
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Splits on \n only, so a last line end adds no empty line and a \r stays in its line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// exitCode is −1 when the tool did not exit normally.
struct ToolRun {
    int exitCode;
    std::string out, err;
};

// The tool with these arguments and this standard input, in a folder of its own that also holds
// the files given.
ToolRun RunTool(const std::string& input, const std::string& arguments,
                const std::vector<std::pair<std::string, std::string>>& files = {})
{
    // The folder, with its out and err files, is removed when directory goes out of scope, after
    // both files have been read.
    QTemporaryDir directory;
    const std::string folder = directory.path().toStdString();
    for (const auto& [name, text] : files) WriteFile(folder + "/" + name, text);
    WriteFile(folder + "/in", input);
    // KAVINOR_ROUTE_EXE is joined to the literals at compile time. The folder and the tool are
    // quoted but the arguments are not, so the shell splits them at blanks. LC_ALL=C runs the tool
    // in the C locale.
    const std::string command = "cd '" + folder + "' && env LC_ALL=C '" KAVINOR_ROUTE_EXE "' " + arguments +
                                " < in > out 2> err";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder + "/out"), ReadFile(folder + "/err")};
}

// The GPX route's name as xmllint reads it.
std::string GpxName(const std::string& gpx)
{
    QTemporaryDir directory;
    const std::string file = directory.filePath("route.gpx").toStdString();
    WriteFile(file, gpx);
    // local-name() matches rte and name in whatever namespace the tool writes, and string() gives
    // their text with the entities decoded.
    const std::string command = "xmllint --xpath \"string(/*/*[local-name()='rte']/*[local-name()='name'])\" '" + file + "'";
    std::string name;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) name.append(buffer, read);
        pclose(pipe);
    }
    // Drops the line end that xmllint writes after the value; if popen fails, the name stays
    // empty.
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

// The tool's stderr line when it cuts a route name, compared whole.
const char* const kNameCutLine = "Название маршрута длиннее 256 символов: оставлены первые 256";

// The line is said once when the kept name was cut, whether the long name came from the file or
// from --name. A short --name replaces the file's long name, and then nothing is said.
TEST(RouteToolBounds, ALongNameOfTheFileOrTheCommandLineIsCutAndSaid)
{
    const std::string longName = Repeated("Я", 300);
    const struct {
        const char* what;
        std::string arguments;
        std::string name;
        bool said;
    } cases[] = {
        {"the file's", "--import route.gpx", Repeated("Я", 256), true},
        {"--name's", "--import route.gpx --name " + longName, Repeated("Я", 256), true},
        {"a short --name over the file's", "--import route.gpx --name Переход", "Переход", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = RunTool("", c.arguments + " --format gpx", {{"route.gpx", GpxRoute(longName)}});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.err);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), kNameCutLine), c.said ? 1 : 0) << run.err;
        EXPECT_EQ(GpxName(run.out), c.name);
    }
}

// A route zigzagging 150 times across the coast of Senegal and Mauritania: more than a hundred of
// its legs run over land.
std::string ZigzagOverTheCoast()
{
    // The route starts at 14, −20. Then come 150 points alternating between −13 (even k) and −20
    // while the latitude climbs from 14 by 6/150 a point. It ends at 20.1, −20, making 152 points
    // in all.
    std::string gpx = R"(<gpx><rte><rtept lat="14" lon="-20"/>)";
    for (int k = 0; k < 150; ++k)
        gpx += "<rtept lat=\"" + std::to_string(14 + 6.0 * k / 150) + "\" lon=\"" + (k % 2 ? "-20" : "-13") + "\"/>";
    return gpx + R"(<rtept lat="20.1" lon="-20"/></rte></gpx>)";
}

TEST(RouteToolBounds, ALongRouteOverLandSaysTheFirstHundredLinesAndCountsTheRest)
{
    // The JSON plan gives the count the bound is checked against. Each voyage leg points into legs
    // through waypointLegs, a pair of first index and count.
    const ToolRun json = RunTool("", "--import zigzag.gpx --format json", {{"zigzag.gpx", ZigzagOverTheCoast()}});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const Json plan = Json::parse(json.out);
    // A line for each voyage leg whose waypoint legs enter land, and for each point on land.
    std::size_t legLines = 0, crossings = 0;
    for (const Json& voyageLeg : plan["voyageLegs"]) {
        bool entersLand = false;
        const std::size_t first = voyageLeg["waypointLegs"][0], count = voyageLeg["waypointLegs"][1];
        for (std::size_t k = first; k < first + count; ++k) {
            crossings += plan["legs"][k]["landCrossings"].size();
            entersLand = entersLand || !plan["legs"][k]["landCrossings"].empty();
        }
        legLines += entersLand ? 1 : 0;
    }
    const std::size_t lines = legLines + plan["waypointsOnLand"].size();
    // Over 110 lines, so more than 100 must be said. More crossings than leg lines shows that a
    // voyage leg with several crossings still gets only one line.
    ASSERT_GT(lines, 110u);
    EXPECT_GT(crossings, lines - plan["waypointsOnLand"].size());

    // In the GPX run the land lines go to stderr: 100 leg or point lines, then one line counting
    // the rest, lines − 100.
    const ToolRun gpx = RunTool("", "--import zigzag.gpx --format gpx", {{"zigzag.gpx", ZigzagOverTheCoast()}});
    ASSERT_EQ(gpx.exitCode, 0) << gpx.err;
    const std::regex legOrPoint("(Плавание|Пункт) .*");
    std::vector<std::string> said;
    for (const std::string& line : Lines(gpx.err))
        if (std::regex_match(line, legOrPoint) || line.rfind("И ещё", 0) == 0) said.push_back(line);
    ASSERT_EQ(said.size(), 101u) << gpx.err;
    EXPECT_EQ(said.back(), "И ещё " + std::to_string(lines - 100) + " строк о суше");
}

// The lines of a plan of 150 legs whose first `legs` legs run over land and whose first `points`
// points lie on it, beside the first page's great circle over land and a start on land.
std::vector<std::string> LinesOfLegsAndPointsOnLand(std::size_t legs, std::size_t points)
{
    // The land report is built by hand on a planned passage, so the counts of legs and points over
    // land can be chosen exactly. The start and the first page's great circle add their own lines.
    const SailingPlan plan = *PlanVoyage(PassageOf(PassageEnds{10, -30, 20, -40}, 149), {}, {}).plan;
    PlanLandReport report;
    report.coastlineData = kLandCheckResolution;
    report.startOnLand = true;
    report.legs.resize(plan.legs.size());
    for (std::size_t k = 0; k < legs; ++k) report.crossings.push_back({plan.legs[k].from, plan.legs[k].to, k, k});
    for (std::size_t row = 1; row <= points; ++row) report.waypointsOnLand.push_back(row);
    report.firstPageGreatCircle = TrackLandCheck{{{plan.start, plan.end, 0, 0}}};
    // The two line builders must agree on the same report.
    EXPECT_EQ(LandReportLines(plan, report), LandWarningLines(plan, report));
    return LandWarningLines(plan, report);
}

// The lines as runs of their first words, "99 Плавание | 1 Ортодромия", the count of the rest
// whole.
std::string Shape(const std::vector<std::string>& lines)
{
    // Groups consecutive lines by their first word; a line starting "И ещё" is kept whole, since
    // it carries the count.
    std::string shape;
    for (std::size_t k = 0; k < lines.size();) {
        if (!shape.empty()) shape += " | ";
        if (lines[k].rfind("И ещё", 0) == 0) {
            shape += lines[k++];
            continue;
        }
        const std::string word = lines[k].substr(0, lines[k].find(' '));
        std::size_t run = 0;
        for (; k < lines.size() && lines[k].substr(0, lines[k].find(' ')) == word; ++k) ++run;
        shape += std::to_string(run) + " " + word;
    }
    return shape;
}

// Legs and points share one bound of 100, legs first. 90 legs leave room for 10 of 13 points, and
// 150 legs with 20 points say 100 legs and count 50 + 20 = 70. The start and great-circle lines
// stand outside the bound, and the count line follows the last leg or point line said.
TEST(LandLines, TheFirstHundredLegsAndPointsAreSaidTheRestCounted)
{
    const struct {
        std::size_t legs, points;
        const char* shape;
    } cases[] = {
        {99, 1, "1 Начало | 99 Плавание | 1 Ортодромия | 1 Пункт"},
        {100, 0, "1 Начало | 100 Плавание | 1 Ортодромия"},
        {101, 0, "1 Начало | 100 Плавание | И ещё 1 строка о суше | 1 Ортодромия"},
        {90, 13, "1 Начало | 90 Плавание | 1 Ортодромия | 10 Пункт | И ещё 3 строки о суше"},
        {150, 20, "1 Начало | 100 Плавание | И ещё 70 строк о суше | 1 Ортодромия"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.legs) + " legs, " + std::to_string(c.points) + " points");
        const std::vector<std::string> lines = LinesOfLegsAndPointsOnLand(c.legs, c.points);
        EXPECT_EQ(Shape(lines), c.shape);
        ASSERT_GT(lines.size(), 1u);
        // lines[1] is the first leg, from waypoint 0 to 1, since the start line comes first.
        EXPECT_EQ(lines[1].rfind("Плавание 0 → 1 проходит по суше: ", 0), 0u) << lines[1];
    }
}

// A passage to a pole makes the first page's log report a SING error. The tool says it on stderr
// in its own words, never the raw text, and keeps the raw text only in notices. Pole to pole exits
// 1 and to the pole exits 0. With --jsonl the said line goes into notes and stderr stays empty.
TEST(RouteToolBounds, TheFirstPagesReportsAreSaidInTheToolsOwnWords)
{
    const char* const poleToPole = R"({"EdFnG":"90","EdFnM":"0","EdFkG":"90","EdFkM":"0","CBoxFkSN":1})";
    const char* const toThePole = R"({"EdFkG":"90","EdFkM":"0"})";
    const std::string said = "Первая страница: функция log — особая точка";
    for (const char* request : {poleToPole, toThePole}) {
        SCOPED_TRACE(request);
        const ToolRun run = RunTool(request, "--format json");
        // request is compared as a pointer, matching the literal it was taken from.
        EXPECT_EQ(run.exitCode, request == poleToPole ? 1 : 0) << run.err;
        EXPECT_EQ(run.err.find("SING error"), std::string::npos) << run.err;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), said);
        if (request == toThePole) EXPECT_EQ(Json::parse(run.out)["notices"], Json::array({"log: SING error"}));

        const ToolRun jsonl = RunTool(request, "--jsonl");
        EXPECT_EQ(jsonl.err, "");
        const Json answer = Json::parse(jsonl.out);
        EXPECT_EQ(answer["notes"][0], said);
        EXPECT_EQ(answer["notices"], Json::array({"log: SING error"}));
    }
    // A passage that reports nothing has no notices.
    EXPECT_FALSE(Json::parse(RunTool("{}", "--format json").out).contains("notices"));
}

}  // namespace
}  // namespace kavinor
