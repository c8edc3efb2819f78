// The whole click of the calculate button in the window, as a navigator meets it: from the button
// to every page ready, each page shown once after the click and painted (the first page, the
// chart, the ellipsoid table, the route page), then the first page again. The window is the
// program's own, shown on Qt's offscreen platform; a box the click would raise is recorded, not
// shown. On the default passage and on the largest table the calculator allows.

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <benchmark/benchmark.h>

#include "app/MessageBoxes.h"
#include "app/Unit1.h"

namespace {

using namespace kavinor;

class DiscardedBoxes : public MessageBoxShower {
public:
    void Show(const MessageBoxRequest&) override {}
};

void ShowPage(TForm1& form, int page)
{
    form.PageControl1->setCurrentIndex(page);
    QApplication::processEvents();
}

void ClickAndShowEveryPage(benchmark::State& state, const char* pointCount)
{
    DiscardedBoxes boxes;
    ScopedMessageBoxShower discarding(boxes);
    TForm1 form;
    form.show();
    form.EdNPts->setText(QString::fromLatin1(pointCount));
    QApplication::processEvents();
    for (auto _ : state) {
        form.Button1->click();
        QApplication::processEvents();
        for (int page = 1; page < form.PageControl1->count(); ++page) ShowPage(form, page);
        ShowPage(form, 0);
    }
}

void DefaultPassage(benchmark::State& state) { ClickAndShowEveryPage(state, "2"); }

void LargestTable(benchmark::State& state) { ClickAndShowEveryPage(state, "100000"); }

}  // namespace

BENCHMARK(DefaultPassage)->Name("WindowClick/2")->Unit(benchmark::kMillisecond);
BENCHMARK(LargestTable)->Name("WindowClick/100000")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Headless unless told otherwise, as the window's tests run.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static char programName[] = "kavinor_window_bench";
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    QApplication application(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
