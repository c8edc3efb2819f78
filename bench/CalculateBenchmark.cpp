// The whole Calculate command, texts and table included, on the default passage and on the
// largest table the calculator allows.

#include <benchmark/benchmark.h>

#include "batch/BatchSession.h"
#include "calculation/CalculateCommand.h"
#include "calculation/IntermediatePoints.h"

namespace {

void RunCommand(benchmark::State& state, const char* pointCount)
{
    kavinor::BatchWindow window;
    window.SetEditText(kavinor::InputEdit::EdNPts, pointCount);
    for (auto _ : state) {
        kavinor::RunCalculateCommand(window);
        benchmark::DoNotOptimize(window.TakeEvents());
    }
}

void DefaultPassage(benchmark::State& state) { RunCommand(state, "2"); }

void LargestTable(benchmark::State& state) { RunCommand(state, "100000"); }

}  // namespace

BENCHMARK(DefaultPassage)->Unit(benchmark::kMicrosecond);
BENCHMARK(LargestTable)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
