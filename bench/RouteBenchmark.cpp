// The sailing plan of the largest table the calculator allows, and that plan written as GPX; the
// Calculate command that hands over the table runs once, outside the timing.

#include <benchmark/benchmark.h>

#include "calculation/CalculateCommand.h"
#include "plan/SailingPlan.h"
#include "route/RouteFiles.h"
#include "route/RouteRequest.h"

namespace {

using namespace kavinor;

PassageSolution LargestTable()
{
    RouteRequest request = DefaultRouteRequest(".");
    request.editTexts[static_cast<int>(InputEdit::EdNPts)] = "100000";
    RouteRequestWindow window(request);
    return RunCalculateCommand(window);
}

void Plan(benchmark::State& state)
{
    const PassageSolution solution = LargestTable();
    for (auto _ : state) benchmark::DoNotOptimize(MakeSailingPlan(solution).legs.size());
}

void PlanAndGpx(benchmark::State& state)
{
    const PassageSolution solution = LargestTable();
    for (auto _ : state) benchmark::DoNotOptimize(RouteDocument(MakeSailingPlan(solution), RouteFormat::Gpx, "KAVINOR").size());
}

}  // namespace

BENCHMARK(Plan)->Name("SailingPlan/100000")->Unit(benchmark::kMillisecond);
BENCHMARK(PlanAndGpx)->Name("SailingPlanAndGpx/100000")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
