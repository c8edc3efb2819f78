// The sailing plan checked against the installed intermediate shoreline, and the lines that warn.
// The positions expected were read off the data (the coast tests' own, from the file's points
// decoded by a reader of its own), to a tenth of a degree where the report names them.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TypedPassages.h"
#include "plan/land/LandReport.h"
#include "plan/sailing/VoyagePlan.h"

namespace kavinor {
namespace {

constexpr double kReportTolerance = 0.1;

const CoastlineLibrary& Installed()
{
    static const CoastlineLibrary library(kInstalledCoastlineDirectory);
    return library;
}

// 10 points of the table between the ends, as the first page holds them.
Passage Between(double fromLat, double fromLon, double toLat, double toLon)
{
    return PassageOf(PassageEnds{fromLat, fromLon, toLat, toLon}, 10);
}

const Passage& ChannelToNewYork()
{
    static const Passage passage = Between(49.0 + 50.0 / 60, -6.0, 40.5, -(73.0 + 50.0 / 60));
    return passage;
}

struct Checked {
    SailingPlan plan;
    PlanLandReport report;
    std::vector<std::string> lines;
};

Checked Check(const Passage& passage, const Voyage& voyage = {})
{
    Checked checked{*PlanVoyage(passage, voyage, {}).plan, {}, {}};
    checked.report = CheckPlanAgainstLand(Installed(), checked.plan, &passage);
    checked.lines = LandReportLines(checked.plan, checked.report);
    return checked;
}

bool OnAStretch(const std::vector<LandStretch>& crossings, const GeoPosition& place)
{
    return std::any_of(crossings.begin(), crossings.end(), [&](const LandStretch& s) {
        return place.latitude >= std::min(s.enter.latitude, s.leave.latitude) - kReportTolerance &&
               place.latitude <= std::max(s.enter.latitude, s.leave.latitude) + kReportTolerance &&
               place.longitude >= std::min(s.enter.longitude, s.leave.longitude) - kReportTolerance &&
               place.longitude <= std::max(s.enter.longitude, s.leave.longitude) + kReportTolerance;
    });
}

std::size_t CountMatching(const std::vector<std::string>& lines, const std::string& pattern)
{
    const std::regex re(pattern);
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return std::regex_match(line, re); }));
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(LandReport, ChannelToNewYorkWarnsOfEachLegOverLandAndOfTheFirstPagesGreatCircle)
{
    const Checked c = Check(ChannelToNewYork());
    ASSERT_EQ(c.report.coastlineData, CoastResolution::Intermediate);
    ASSERT_TRUE(c.report.CrossesLand());
    EXPECT_EQ(c.report.nearestLandMiles, 0.0);
    for (const GeoPosition& landfall : {GeoPosition{48.2, -54.0}, GeoPosition{46.3, -60.4}, GeoPosition{42.1, -70.8},
                                        GeoPosition{41.0, -72.9}})
        EXPECT_TRUE(OnAStretch(c.report.crossings, landfall)) << landfall.latitude << " " << landfall.longitude;
    // Every crossing is its leg's, the legs numbered as the legs table's rows.
    std::size_t perLeg = 0;
    for (const LegLand& leg : c.report.legs) perLeg += leg.crossings.size();
    EXPECT_EQ(perLeg, c.report.crossings.size());
    const std::string position = R"(\d+°\d\d\.\d\d′ [NS] \d+°\d\d\.\d\d′ [EW])";
    EXPECT_GE(CountMatching(c.lines, "Плавание \\d+ → \\d+ проходит по суше: " + position + " — " + position +
                                         ", \\d+ (раз|раза)"),
              3u)
        << Joined(c.lines);
    // The great circle first runs over the Scillies (49.897 N 6.349 W) and last leaves Long
    // Island's shore at 40.588 N 73.670 W.
    EXPECT_EQ(CountMatching(c.lines, "Ортодромия первой страницы проходит по суше: 49°5\\d\\.\\d\\d′ N 6°2\\d\\.\\d\\d′ W — "
                                     "40°3\\d\\.\\d\\d′ N 73°(39|40)\\.\\d\\d′ W, \\d+ (раз|раза)"),
              1u)
        << Joined(c.lines);
    EXPECT_EQ(CountMatching(c.lines, "Суша не ближе.*"), 0u);
    EXPECT_TRUE(LandReportWarns(c.report));
    EXPECT_FALSE(LandCrossingMarks(c.report).empty());
}

TEST(LandReport, PanamaToYokohamaRunsOverCentralAmerica)
{
    const Checked c = Check(Between(8.5, -79.3, 34.9, 139.8));
    EXPECT_FALSE(c.report.startOnLand);
    EXPECT_FALSE(c.report.endOnLand);
    ASSERT_TRUE(c.report.CrossesLand());
    EXPECT_TRUE(OnAStretch(c.report.crossings, {14.5, -84.2})) << Joined(c.lines);
    EXPECT_EQ(c.report.crossings.front().enterLeg, 0u);
}

TEST(LandReport, CapeTownToMelbourneFromTheSeaWarnsOnlyOfTheFirstPagesRhumbLine)
{
    const Checked c = Check(Between(-34.3, 18.3, -38.6, 144.6));
    EXPECT_FALSE(c.report.CrossesLand()) << Joined(c.lines);
    ASSERT_TRUE(c.report.firstPageGreatCircle);
    EXPECT_FALSE(c.report.firstPageGreatCircle->CrossesLand());
    ASSERT_TRUE(c.report.firstPageRhumbLine);
    const std::vector<LandStretch>& rhumb = c.report.firstPageRhumbLine->crossings;
    EXPECT_TRUE(OnAStretch(rhumb, {-34.3, 19.2}));
    // Victoria from 38.539 S 142.746 E to Cape Otway, as the data has it.
    EXPECT_TRUE(OnAStretch(rhumb, {-38.55, 142.8}));
    EXPECT_EQ(CountMatching(c.lines, "Локсодромия первой страницы проходит по суше: 34°18\\.\\d\\d′ S 18°2\\d\\.\\d\\d′ E — "
                                     "38°3\\d\\.\\d\\d′ S 14[34]°\\d\\d\\.\\d\\d′ E, 5 раз"),
              1u)
        << Joined(c.lines);
    // The legs keep to the sea, and the line says how close they come and on which leg.
    ASSERT_TRUE(c.report.nearestLandMiles && c.report.nearestLeg);
    EXPECT_GT(*c.report.nearestLandMiles, 0.0);
    EXPECT_EQ(c.report.legs[*c.report.nearestLeg].nearestLandMiles, c.report.nearestLandMiles);
    EXPECT_EQ(CountMatching(c.lines, "Суша не ближе [0-9.]+ (миля|мили|миль): плавание \\d+ → \\d+"), 1u)
        << Joined(c.lines);
    EXPECT_EQ(c.lines.size(), 2u) << Joined(c.lines);
}

TEST(LandReport, TheDefaultPassagesTracksKeepToTheSeaButItsSecondLegCrossesNiihau)
{
    const Checked c = Check(PassageOf(kDefaultPassage));
    ASSERT_TRUE(c.report.firstPageGreatCircle && c.report.firstPageRhumbLine);
    EXPECT_FALSE(c.report.firstPageGreatCircle->CrossesLand());
    EXPECT_FALSE(c.report.firstPageRhumbLine->CrossesLand());
    // The rhumb line from the first waypoint to the second runs over Niihau (21.8 to 22.0 N,
    // 160.05 to 160.25 W).
    ASSERT_EQ(c.report.crossings.size(), 1u) << Joined(c.lines);
    EXPECT_TRUE(OnAStretch(c.report.crossings, {21.9, -160.15}));
    EXPECT_EQ(c.lines, std::vector<std::string>{"Плавание 1 → 2 проходит по суше: 21°55.56′ N 160°11.20′ W — "
                                                "21°52.15′ N 160°08.58′ W, 1 раз"});
}

TEST(LandReport, AViaPointOnLandIsNamedAndOneAtSeaIsNot)
{
    Voyage voyage;
    voyage.via = {{48.85, 2.35}, {45.0, -30.0}};
    voyage.legs = {VoyageLeg{LegSailing::RhumbLine}, VoyageLeg{}, VoyageLeg{}};
    const Checked c = Check(ChannelToNewYork(), voyage);
    const auto onLand = [&](std::size_t row) {
        return std::count(c.report.waypointsOnLand.begin(), c.report.waypointsOnLand.end(), row) == 1;
    };
    EXPECT_TRUE(onLand(c.plan.voyageLegs[1].firstLeg)) << Joined(c.lines);
    EXPECT_FALSE(onLand(c.plan.voyageLegs[2].firstLeg)) << Joined(c.lines);
    EXPECT_EQ(CountMatching(c.lines, "Пункт П1 на суше: 48°51\\.00′ N 2°21\\.00′ E"), 1u) << Joined(c.lines);
    EXPECT_EQ(CountMatching(c.lines, "Пункт П2.*"), 0u);
    // The voyage's legs are named by its points: the rhumb line to Paris runs over Brittany or
    // Normandy, the leg from the open Atlantic over Newfoundland.
    EXPECT_EQ(CountMatching(c.lines, "Плавание Начало → П1 проходит по суше: .*"), 1u) << Joined(c.lines);
    EXPECT_EQ(CountMatching(c.lines, "Плавание П2 → Конец проходит по суше: .*"), 1u) << Joined(c.lines);
}

TEST(LandReport, AStartUpARiverIsSaidAndLeftOutUpToTheSea)
{
    // From a berth at Rotterdam, which the data's shore closes, to the North Sea.
    const Checked c = Check(Between(51.905, 4.48, 53.0, 3.0));
    EXPECT_TRUE(c.report.startOnLand);
    EXPECT_FALSE(c.report.endOnLand);
    EXPECT_FALSE(c.report.CrossesLand()) << Joined(c.lines);
    EXPECT_TRUE(c.report.waypointsOnLand.empty()) << Joined(c.lines);
    ASSERT_FALSE(c.lines.empty());
    EXPECT_EQ(c.lines.front(), "Начало на суше по данным береговой линии");
    EXPECT_EQ(CountMatching(c.lines, "Суша не ближе .*"), 1u) << Joined(c.lines);
}

TEST(LandReport, WithoutTheIntermediateFileTheLinesSayWhatWasChecked)
{
    std::string folder = (std::filesystem::temp_directory_path() / "kavinor-no-coast-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const CoastlineLibrary library(folder);
    const Passage& passage = ChannelToNewYork();
    const SailingPlan plan = *PlanVoyage(passage, {}, {}).plan;
    const PlanLandReport report = CheckPlanAgainstLand(library, plan, &passage);
    EXPECT_FALSE(report.coastlineData);
    EXPECT_FALSE(LandReportWarns(report));
    EXPECT_TRUE(LandCrossingMarks(report).empty());
    EXPECT_EQ(LandReportLines(plan, report),
              std::vector<std::string>{"Нет данных береговой линии: суша не показана и не проверена"});
    EXPECT_TRUE(LandWarningLines(plan, report).empty());
    EXPECT_EQ(CoastlineDataLine(report),
              "Нет данных береговой линии: суша не показана и не проверена (no file " + folder + "/binned_GSHHS_i.nc)");

    // The crude file alone: the route page's lines and the paper's say first which data was
    // checked, and why not the intermediate.
    std::filesystem::copy_file(std::string(kInstalledCoastlineDirectory) + "/binned_GSHHS_c.nc", folder + "/binned_GSHHS_c.nc");
    const CoastlineLibrary crude(folder);
    const PlanLandReport coarse = CheckPlanAgainstLand(crude, plan, &passage);
    ASSERT_EQ(coarse.coastlineData, CoastResolution::Crude);
    const std::string coarser = "Суша проверена по данным «crude», не «intermediate» (no file " + folder + "/binned_GSHHS_i.nc)";
    EXPECT_EQ(LandReportLines(plan, coarse).front(), coarser);
    EXPECT_EQ(LandWarningLines(plan, coarse).front(), coarser);
    std::filesystem::remove_all(folder);
}

TEST(LandReport, ACancelledCheckSaysSo)
{
    const Passage& passage = ChannelToNewYork();
    const SailingPlan plan = *PlanVoyage(passage, {}, {}).plan;
    const std::atomic<bool> cancel{true};
    EXPECT_TRUE(CheckPlanAgainstLand(Installed(), plan, &passage, &cancel).cancelled);
}

// The lines of a plan of 150 legs whose first `legs` legs run over land and whose first `points`
// points lie on it, beside the first page's great circle over land and a start on land.
std::vector<std::string> LinesOfLegsAndPointsOnLand(std::size_t legs, std::size_t points)
{
    const SailingPlan plan = *PlanVoyage(PassageOf(PassageEnds{10, -30, 20, -40}, 149), {}, {}).plan;
    PlanLandReport report;
    report.coastlineData = kLandCheckResolution;
    report.startOnLand = true;
    report.legs.resize(plan.legs.size());
    for (std::size_t k = 0; k < legs; ++k) report.crossings.push_back({plan.legs[k].from, plan.legs[k].to, k, k});
    for (std::size_t row = 1; row <= points; ++row) report.waypointsOnLand.push_back(row);
    report.firstPageGreatCircle = TrackLandCheck{{{plan.start, plan.end, 0, 0}}};
    EXPECT_EQ(LandReportLines(plan, report), LandWarningLines(plan, report));
    return LandWarningLines(plan, report);
}

// The lines as runs of their first words, "99 Плавание | 1 Ортодромия", the count of the rest
// whole.
std::string Shape(const std::vector<std::string>& lines)
{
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
        EXPECT_EQ(lines[1].rfind("Плавание 0 → 1 проходит по суше: ", 0), 0u) << lines[1];
    }
}

}  // namespace
}  // namespace kavinor
