// The sailing plan of the largest table the calculator allows, and that plan written as GPX; the
// Calculate command that hands over the table runs once, outside the timing. Beside them, the
// XML writer's own share: the same QXmlStreamWriter calls for as many points with constant texts
// into a device that only counts, what the GPX costs whatever the plan and the digits cost.

#include <QIODevice>
#include <cmath>
#include <optional>
#include <utility>
#include <QString>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>

#include "calculation/CalculateCommand.h"
#include "calculation/IntermediatePoints.h"
#include "coast/CoastlineLibrary.h"
#include "plan/land/LandReport.h"
#include "plan/sailing/SailingPlan.h"
#include "plan/sailing/VoyagePlan.h"
#include "routefiles/RouteFiles.h"
#include "tools/route/RouteRequest.h"

namespace {

using namespace kavinor;

Passage LargestTable()
{
    RouteRequest request = DefaultRouteRequest(".");
    request.editTexts[static_cast<int>(InputEdit::EdNPts)] = "100000";
    RouteRequestWindow window(request);
    return *PassageOfSolution(RunCalculateCommand(window)).passage;
}

void Plan(benchmark::State& state)
{
    const Passage passage = LargestTable();
    for (auto _ : state) benchmark::DoNotOptimize(MakeSailingPlan(passage).legs.size());
}

void PlanAndGpx(benchmark::State& state)
{
    const Passage passage = LargestTable();
    for (auto _ : state) benchmark::DoNotOptimize(RouteDocument(MakeSailingPlan(passage), RouteFormat::Gpx, "KAVINOR").size());
}

// A voyage of 100 via-points, zigzagging between 20 N and 50 N across the Pacific and on, its
// 101 great-circle legs each with 989 points as in the table: 99989 waypoints in all, the
// via-points among them, planned at two speeds from a departure, without the window.
void VoyageOfAHundredViaPoints(benchmark::State& state)
{
    RouteRequest request = DefaultRouteRequest(".");
    request.editTexts[static_cast<int>(InputEdit::EdNPts)] = "989";
    RouteRequestWindow window(request);
    const Passage passage = *PassageOfSolution(RunCalculateCommand(window)).passage;
    Voyage voyage;
    for (int k = 1; k <= 100; ++k) {
        voyage.via.push_back({k % 2 == 0 ? 20.0 : 50.0, std::remainder(178.2 + 3.0 * k, 360.0)});
        voyage.legs.push_back({LegSailing::GreatCircle, k % 3 == 0 ? std::optional(15.0) : std::nullopt});
    }
    const VoyageOptions options{std::nullopt, {}, 12.0, UtcTime{}};
    std::size_t waypoints = 0;
    for (auto _ : state) {
        const PlanOutcome outcome = PlanVoyage(passage, voyage, options);
        waypoints = outcome.plan ? outcome.plan->legs.size() - 1 : 0;
        benchmark::DoNotOptimize(waypoints);
    }
    state.counters["waypoints"] = static_cast<double>(waypoints);
}

class CountingDevice : public QIODevice {
public:
    CountingDevice() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 bytes = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        bytes += size;
        return size;
    }
};

void GpxWriterCalls(benchmark::State& state)
{
    const QString latitude = QStringLiteral("-27.00000000"), longitude = QStringLiteral("-123.90000000");
    const QString name = QStringLiteral("100002");
    for (auto _ : state) {
        CountingDevice device;
        QXmlStreamWriter xml(&device);
        xml.setAutoFormatting(true);
        xml.setAutoFormattingIndent(2);
        xml.writeStartDocument();
        xml.writeDefaultNamespace(QStringLiteral("http://www.topografix.com/GPX/1/1"));
        xml.writeStartElement(QStringLiteral("gpx"));
        xml.writeStartElement(QStringLiteral("rte"));
        for (int k = 0; k < kMaxIntermediatePoints + 2; ++k) {
            xml.writeStartElement(QStringLiteral("rtept"));
            xml.writeAttribute(QStringLiteral("lat"), latitude);
            xml.writeAttribute(QStringLiteral("lon"), longitude);
            xml.writeTextElement(QStringLiteral("name"), name);
            xml.writeEndElement();
        }
        xml.writeEndDocument();
        benchmark::DoNotOptimize(device.bytes);
    }
}

// The request's passage through as many table points as the argument, planned and checked against
// the intermediate shoreline as the route page and the route tool check it: each leg, each point,
// the first page's two tracks. The shoreline is read once, outside the timing.
void CheckPlannedPassageAgainstLand(benchmark::State& state, RouteRequest request)
{
    request.editTexts[static_cast<int>(InputEdit::EdNPts)] = std::to_string(state.range(0));
    RouteRequestWindow window(request);
    const Passage passage = *PassageOfSolution(RunCalculateCommand(window)).passage;
    const SailingPlan plan = MakeSailingPlan(passage);
    const CoastlineLibrary library(kInstalledCoastlineDirectory);
    library.At(kLandCheckResolution);
    for (auto _ : state) benchmark::DoNotOptimize(CheckPlanAgainstLand(library, plan, &passage).legs.size());
}

// Channel to New York, over Newfoundland, Cape Breton, Cape Cod and Long Island.
void PlanAgainstLand(benchmark::State& state)
{
    RouteRequest request = DefaultRouteRequest(".");
    const std::pair<InputEdit, const char*> typed[] = {
        {InputEdit::EdFnG, "49"}, {InputEdit::EdFnM, "50"}, {InputEdit::EdLnG, "6"},  {InputEdit::EdLnM, "0"},
        {InputEdit::EdFkG, "40"}, {InputEdit::EdFkM, "30"}, {InputEdit::EdLkG, "73"}, {InputEdit::EdLkM, "50"}};
    for (const auto& [edit, text] : typed) request.editTexts[static_cast<int>(edit)] = text;
    request.selectedIndices[static_cast<int>(HemisphereList::CBoxFnSN)] = 0;
    request.selectedIndices[static_cast<int>(HemisphereList::CBoxLnEW)] = 1;
    request.selectedIndices[static_cast<int>(HemisphereList::CBoxFkSN)] = 0;
    request.selectedIndices[static_cast<int>(HemisphereList::CBoxLkEW)] = 1;
    CheckPlannedPassageAgainstLand(state, std::move(request));
}

// The default passage's plan checked the same way: both its tracks keep to the sea, so that their
// nearest approach is sought along all of them.
void DefaultPassageAgainstLand(benchmark::State& state) { CheckPlannedPassageAgainstLand(state, DefaultRouteRequest(".")); }

}  // namespace

BENCHMARK(DefaultPassageAgainstLand)->Name("DefaultPassageAgainstLand")->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanAgainstLand)->Name("PlanAgainstLand")->RangeMultiplier(10)->Range(10, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(VoyageOfAHundredViaPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(Plan)->Name("SailingPlan/100000")->Unit(benchmark::kMillisecond);
BENCHMARK(PlanAndGpx)->Name("SailingPlanAndGpx/100000")->Unit(benchmark::kMillisecond);
BENCHMARK(GpxWriterCalls)->Name("GpxWriterCallsOnly/100000")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
