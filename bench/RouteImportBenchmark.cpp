// An RTZ of 1000 waypoints, each with its leg's geometryType, opened as the window opens one: read,
// checked, and laid down as the first page's fields and the voyage between them; and opened and
// planned as kavinor-route --import plans it, without the window.

#include <benchmark/benchmark.h>
#include <string>

#include "passage/Passage.h"
#include "plan/sailing/VoyagePlan.h"
#include "plan/typed/OpenedVoyage.h"
#include "routefiles/RouteCheck.h"
#include "routefiles/RouteImport.h"
#include "tools/route/RouteRequest.h"

namespace {

using namespace kavinor;

// Across the Pacific and back, great circles and rhumb lines in turn, as an ECDIS writes them.
std::string RtzOfWaypoints(int count)
{
    std::string rtz = R"(<?xml version="1.0" encoding="UTF-8"?>
<route xmlns="http://www.cirm.org/RTZ/1/0" version="1.0">
  <routeInfo routeName="Benchmark"/>
  <waypoints>
    <defaultWaypoint radius="0.5"><leg geometryType="Loxodrome"/></defaultWaypoint>
)";
    for (int k = 0; k < count; ++k) {
        const double latitude = -60 + 120.0 * k / count, longitude = -180 + 359.0 * ((k * 37) % count) / count;
        rtz += "    <waypoint id=\"" + std::to_string(k + 1) + "\" name=\"WP" + std::to_string(k + 1) +
               "\" radius=\"0.5\">\n      <position lat=\"" + std::to_string(latitude) + "\" lon=\"" +
               std::to_string(longitude) + "\"/>\n      <leg starboardXTD=\"0.1\" portsideXTD=\"0.1\" geometryType=\"" +
               (k % 2 ? "Orthodrome" : "Loxodrome") + "\"/>\n    </waypoint>\n";
    }
    return rtz + "  </waypoints>\n</route>\n";
}

void OpenRtz(benchmark::State& state)
{
    const std::string rtz = RtzOfWaypoints(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        OpenedRoute route;
        if (ReadRoute(rtz, route)) state.SkipWithError("the RTZ was refused");
        benchmark::DoNotOptimize(RouteCheckLine(route, CheckRoute(route)).size());
        benchmark::DoNotOptimize(VoyageOfRoute(route, ".").voyage.via.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtz.size()));
}

// The route laid into a request of the page's defaults (its count of points for each great-circle
// leg), the first page's click on its ends, and the voyage through its 998 via-points planned at 12
// knots from a departure.
void OpenAndPlanRtz(benchmark::State& state)
{
    const std::string rtz = RtzOfWaypoints(static_cast<int>(state.range(0)));
    std::size_t waypoints = 0;
    for (auto _ : state) {
        OpenedRoute route;
        if (ReadRoute(rtz, route)) state.SkipWithError("the RTZ was refused");
        benchmark::DoNotOptimize(RouteCheckLine(route, CheckRoute(route)).size());
        RouteRequest request = DefaultRouteRequest(".");
        request.speedKnots = 12.0;
        request.departure = UtcTime{};
        if (LayRouteIntoRequest(route, request)) state.SkipWithError("the voyage was refused");
        RouteRequestWindow window(request);
        const PassageOutcome outcome = WorkOutPassage(window);
        if (!outcome.passage) {
            state.SkipWithError("the first page made no passage");
            break;
        }
        const PlanOutcome planned = PlanVoyage(*outcome.passage, request.voyage,
                                               {request.limitLatitude, request.spacing, request.speedKnots, request.departure});
        if (!planned.plan) {
            state.SkipWithError("the voyage was not planned");
            break;
        }
        waypoints = planned.plan->legs.size() - 1;
        benchmark::DoNotOptimize(waypoints);
    }
    state.counters["waypoints"] = static_cast<double>(waypoints);
}

}  // namespace

BENCHMARK(OpenRtz)->Name("OpenRtz")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndPlanRtz)->Name("OpenAndPlanRtz")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
