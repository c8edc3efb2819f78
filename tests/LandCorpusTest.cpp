// A corpus of routes checked against the installed shoreline, held to the land lines and the land
// figures of routes-land.jsonl, written by the check as it stood before it was made faster: every
// line the same to the byte, every figure to the last bit. The six routes whose lines run past the
// first 100 legs and points on land keep those 100 and the line that counts the rest. The routes are those of
// land/routes.jsonl (make-routes.py). With KAVINOR_LAND_CORPUS_OUT set, the answers are written
// there instead, one line a route, in the fixture's form.

#include <gtest/gtest.h>

#include <QBuffer>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "coast/CoastlineLibrary.h"
#include "tools/route/PlanJson.h"
#include "tools/route/RouteRequest.h"
#include "tools/route/RouteWork.h"

namespace kavinor {
namespace {

using Json = nlohmann::json;

// The lines the route page shows, and the JSON's land fields: each sailed leg's crossings and
// nearest approach, and the route's own.
Json LandAnswer(const std::string& line)
{
    RouteRequest request = DefaultRouteRequest(".");
    if (auto problem = ReadRouteRequest(line, request)) return Json{{"inputError", *problem}};
    const WorkedRoute worked = WorkOutRoute(request, *CoastlineLibrary::Configured());
    if (!worked.plan) return Json{{"failure", worked.failure}};
    const SailingPlan& plan = *worked.plan;
    const PlanLandReport& land = worked.land;

    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePlanJson(plan, buffer, {&land}));
    const Json json = Json::parse(text.toStdString());
    const Json& sailed = json.contains("composite") && json["composite"].contains("legs") &&
                                 !json["composite"]["legs"].empty() && json["composite"]["legs"][0].contains("landCrossings")
                             ? json["composite"]["legs"]
                             : json["legs"];
    Json legs = Json::array();
    for (const Json& leg : sailed) legs.push_back(Json::array({leg["landCrossings"], leg["nearestLandMiles"]}));
    Json answer{{"lines", LandReportLines(plan, land)}, {"legs", legs}};
    for (const char* key : {"crossesLand", "nearestLandMiles", "startOnLand", "endOnLand", "waypointsOnLand", "coastlineData"})
        answer[key] = json[key];
    return answer;
}

std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LandCorpus, EveryRouteGivesTheLinesAndFiguresItGaveBefore)
{
    const std::vector<std::string> routes = Lines(KAVINOR_LAND_FIXTURES "/routes.jsonl");
    ASSERT_GT(routes.size(), 300u);
    if (const char* out = std::getenv("KAVINOR_LAND_CORPUS_OUT")) {
        std::ofstream answers(out);
        for (const std::string& route : routes) answers << LandAnswer(route).dump() << '\n';
        return;
    }
    const std::vector<std::string> expected = Lines(KAVINOR_LAND_FIXTURES "/routes-land.jsonl");
    ASSERT_EQ(expected.size(), routes.size());
    for (std::size_t k = 0; k < routes.size(); ++k) EXPECT_EQ(LandAnswer(routes[k]), Json::parse(expected[k])) << routes[k];
}

}  // namespace
}  // namespace kavinor
