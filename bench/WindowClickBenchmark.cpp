// The whole click of the calculate button in the window, as a navigator meets it: from the button
// to every page ready to paint, each page shown once after the click (the chart, the ellipsoid
// table, the route page, then the first page again) with its layouts done. The painting is left
// out of the timing, and timed on its own beside it: the same click with every page painted as
// it is shown. The window is the program's own, shown on Qt's offscreen platform; a box the click
// would raise is discarded. On the default passage and on the largest table the calculator
// allows and every tenfold size between, each until the route page's land lines are shown; the
// CPU time is the whole process's, the check's thread counted.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <benchmark/benchmark.h>

#include "app/MessageBoxes.h"
#include "app/Unit1.h"
#include "plan/land/LandReport.h"

namespace {

using namespace kavinor;

class DiscardedBoxes : public MessageBoxShower {
public:
    void Show(const MessageBoxRequest&) override {}
};

enum class Painting { Untimed, Timed };

// The page brought to the front with its layouts done; painted too when painting is timed.
void ShowPage(TForm1& form, int page, Painting painting)
{
    form.PageControl1->setCurrentIndex(page);
    if (painting == Painting::Timed)
        QApplication::processEvents();
    else
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Until the route page's check against the shoreline has told its lines, on its own thread when
// the plan is long: the click is not done before the navigator sees them.
void WaitForTheLandLines(const TForm1& form)
{
    const auto* summary = form.RoutePlanPage->findChild<QLabel*>(QStringLiteral("LandSummary"));
    while (summary->text() == QString::fromUtf8(kCheckingCoastText))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void ClickAndShowEveryPage(benchmark::State& state, Painting painting)
{
    DiscardedBoxes boxes;
    ScopedMessageBoxShower discarding(boxes);
    TForm1 form;
    form.show();
    form.EdNPts->setText(QString::number(state.range(0)));
    QApplication::processEvents();
    for (auto _ : state) {
        form.Button1->click();
        for (int page = 1; page < form.PageControl1->count(); ++page) ShowPage(form, page, painting);
        ShowPage(form, 0, painting);
        WaitForTheLandLines(form);
        if (painting == Painting::Untimed) {
            state.PauseTiming();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
}

}  // namespace

// The table's points from the default passage's 2 to the largest table, in steps of ten.
BENCHMARK_CAPTURE(ClickAndShowEveryPage, untimed, Painting::Untimed)
    ->Name("WindowClick")->Arg(2)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)
    ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ClickAndShowEveryPage, timed, Painting::Timed)
    ->Name("WindowClickPainted")->Arg(2)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)
    ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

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
