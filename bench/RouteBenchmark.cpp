// The sailing plan of the largest table the calculator allows, and that plan written as GPX; the
// Calculate command that hands over the table runs once, outside the timing. Beside them, the
// XML writer's own share: the same QXmlStreamWriter calls for as many points with constant texts
// into a device that only counts, what the GPX costs whatever the plan and the digits cost.

#include <QIODevice>
#include <QString>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>

#include "calculation/CalculateCommand.h"
#include "calculation/IntermediatePoints.h"
#include "plan/SailingPlan.h"
#include "route/RouteFiles.h"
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

}  // namespace

BENCHMARK(Plan)->Name("SailingPlan/100000")->Unit(benchmark::kMillisecond);
BENCHMARK(PlanAndGpx)->Name("SailingPlanAndGpx/100000")->Unit(benchmark::kMillisecond);
BENCHMARK(GpxWriterCalls)->Name("GpxWriterCallsOnly/100000")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
