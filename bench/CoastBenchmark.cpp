// The shoreline at work: the intermediate file read and indexed; the check of the Channel to New
// York great circle through 1000 and through 100000 points, and of the Cape Town to Melbourne
// great circle, which keeps to the sea, so that its nearest approach is sought along all of it;
// and the default passage's chart painted with land at the window's chart size.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

#include "../tests/TypedPassages.h"
#include "coast/CoastlineLibrary.h"
#include "coast/LandCheck.h"
#include "render/CoastChartLayer.h"
#include "render/PassageChartRenderer.h"
#include "sphere/GreatCircleArc.h"

namespace {

using namespace kavinor;

std::vector<GeoPosition> GreatCircle(const GeoPosition& from, const GeoPosition& to, int steps)
{
    return GreatCircleArc::Between(from, to, std::remainder(to.longitude - from.longitude, 360.0))->DrawingPoints(steps);
}

const GeoPosition kChannel{49.0 + 50.0 / 60.0, -6.0};
const GeoPosition kNewYork{40.5, -(73.0 + 50.0 / 60.0)};

std::shared_ptr<const Coastline> Intermediate()
{
    static const auto coast = CoastlineLibrary(kInstalledCoastlineDirectory).At(CoastResolution::Intermediate);
    return coast;
}

void LoadIntermediate(benchmark::State& state)
{
    const std::string path = std::string(kInstalledCoastlineDirectory) + "/binned_GSHHS_i.nc";
    for (auto _ : state) benchmark::DoNotOptimize(Coastline::Load(path, CoastResolution::Intermediate).coastline);
}

void CheckTrack(benchmark::State& state, const std::vector<GeoPosition>& track)
{
    const auto coast = Intermediate();
    for (auto _ : state) benchmark::DoNotOptimize(CheckTrackAgainstLand(*coast, track).crossings.size());
}

void ChannelToNewYork1000(benchmark::State& state) { CheckTrack(state, GreatCircle(kChannel, kNewYork, 1000)); }
void ChannelToNewYork100000(benchmark::State& state) { CheckTrack(state, GreatCircle(kChannel, kNewYork, 100000)); }
void CapeTownToMelbourneAtSea1000(benchmark::State& state)
{
    CheckTrack(state, GreatCircle({-34.3, 18.3}, {-38.6, 144.6}, 1000));
}

// The chart page's drawing in the window at its designed size.
void DefaultPassageChartWithLand(benchmark::State& state)
{
    PassageChartRenderer chart;
    chart.ShowPassage(WorkOut(kDefaultPassage));
    chart.SetLayersUnderTracks({std::make_shared<CoastChartLayer>(std::make_shared<const CoastlineLibrary>(kInstalledCoastlineDirectory))});
    const QSizeF size(660, 152);
    QImage picture(size.toSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&picture);
        chart.Paint(painter, QRectF(QPointF(0, 0), size));
    }
}

}  // namespace

BENCHMARK(LoadIntermediate)->Unit(benchmark::kMillisecond);
BENCHMARK(ChannelToNewYork1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ChannelToNewYork100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CapeTownToMelbourneAtSea1000)->Unit(benchmark::kMillisecond);
BENCHMARK(DefaultPassageChartWithLand)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
