#pragma once
// The page "Маршрут": the passage as the navigator plans it, worked out again after every click of
// the calculate button and whenever the limit, the speed, the departure or the waypoints' spacing
// changes. It shows the great circle's vertex, the choice of a limiting latitude (degrees and
// minutes, in either hemisphere), the speed in knots (0.1 to 99.9), the departure (UTC, to the
// minute), where the waypoints lie (as in the table, on every N degrees of longitude, every N
// miles), the rhumb-line legs from the start through the waypoints to the end with their times,
// arrivals and totals, saves the route as GPX, RTZ or CSV with its times, and prints the passage
// plan on a printer or to a PDF file, with the chart as the chart page shows it, a dialog showing
// the pages written and letting the navigator stop; a printer is handed the plan only once it is
// whole, so that a stopped plan prints nothing. The page's figures take "." or "," as the
// decimal point under any locale. At the designed size the legs table keeps eight rows in view
// and the lines under it scroll; a position in a line never breaks across two. The chart page
// numbers the route's waypoints as the legs do. When the first page stopped and the passage was
// worked out from its ends, a line says so; after a click that leaves no passage it shows no
// route, only the line saying why.
// The voyage's via-points and legs are edited in the table "Пункты рейса" (VoyageTable.h), beside
// the legs table under a tab of its own; the voyage is planned again after every edit, from the
// first page's start through the via-points to its end. With via-points (or a rhumb-line leg) a
// table over the legs has a row per voyage leg, and the totals, times and arrival are the whole
// voyage's. "Открыть маршрут…" (Ctrl+O) opens a GPX, RTZ or CSV route: its ends go into the first
// page's fields and the click is run, the points between become the via-points, the route keeps
// its name, and a line says what the check of the route found; a file refused says why in a box,
// and nothing on the page changes.
// A speed or a step that cannot be read or is out of range keeps the route without times or with
// the table's points, and a line says so; a route the plan refuses (too many waypoints, an arrival
// after the year 9999) is not shown, and its line says why.
// The check against the shoreline (LandReport.h) speaks first under the legs, its warnings in red,
// and beside the tabs over the legs a red line says there is land on the route, or "Проверка
// берега…" while a long route is checked off the window's thread (so the designed size keeps its
// rows of legs in view); the legs that run over land are marked in the table, the chart marks
// each crossing, and the printed plan carries the lines.

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "app/LandCheckRunner.h"
#include "app/PassageChartView.h"
#include "passage/Passage.h"
#include "chart/PassageTracks.h"
#include "plan/charted/ChartedPlan.h"
#include "plan/sailing/SailingPlan.h"
#include "plan/typed/RoutePlanner.h"
#include "print/PassagePlanDocument.h"
#include "print/PrintSystem.h"
#include "render/PassageChartRenderer.h"
#include "app/SaveFileDialog.h"
#include "app/VoyageTable.h"
#include "plan/sailing/Voyage.h"
#include "plan/typed/OpenedVoyage.h"
#include "routefiles/RouteFiles.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableView;

namespace kavinor {

// The legs as rows, each cell as the plan's texts write it (PlanTexts.h): row 0 is the start, row k
// the end of leg k; a cell with nothing to say holds nothing.
class LegsTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetLegs(std::vector<PlanLeg> legs, std::optional<PassageSchedule> schedule);
    // The legs that run over land, leg k's row k + 1 in red on pink; none until they are known.
    void SetLegsOverLand(std::vector<bool> overLand);
    const std::vector<bool>& LegsOverLandShown() const { return overLand_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<PlanLeg> legs_;
    std::optional<PassageSchedule> schedule_;
    std::vector<bool> overLand_;
};

// The voyage's own legs as rows, each cell as the plan's texts write it (VoyageLegRowTexts); no
// rows for the first page's passage.
class VoyageLegsTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // The plan shown, kept by the page while the model shows it; none for no rows.
    void SetPlan(const SailingPlan* plan);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const SailingPlan* plan_ = nullptr;
};

// Which printer: the platform's print dialog by default; false when the user cancels.
using PrinterChooser = std::function<bool(QPrinter& printer, QWidget& opener)>;

class RoutePage : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kPageTitle = "Маршрут";
    static constexpr const char* kNoPassageYet = "Маршрут появится после расчёта (кнопка «Считай!»)";
    static constexpr const char* kLimitCheckText = "Ограничить широту";
    static constexpr const char* kSaveButtonText = "Сохранить маршрут…";
    static constexpr const char* kOpenButtonText = "Открыть маршрут…";
    static constexpr const char* kPrintButtonText = "Печать…";
    static constexpr const char* kPdfButtonText = "PDF…";
    // The progress of the printed plan, page %1 of %2.
    static constexpr const char* kPrintingText = "План перехода печатается: страница %1 из %2";
    static constexpr const char* kWritingPdfText = "План перехода записывается в PDF: страница %1 из %2";
    static constexpr const char* kSpeedLabelText = "Скорость, уз";
    static constexpr const char* kDepartureLabelText = "Отход (UTC)";
    static constexpr const char* kSpacingLabelText = "Точки маршрута";
    // The choices of "Точки маршрута", in the order of WaypointSpacing::Kind.
    static constexpr const char* kSpacingChoices[] = {"как в таблице", "через N° долготы", "через N миль"};
    static constexpr const char* kDepartureFormat = "dd.MM.yyyy hh:mm";
    // The tabs over the legs table and the voyage's table.
    static constexpr const char* kLegsTabText = "Путевые точки";
    static constexpr const char* kVoyageTabText = "Пункты рейса";
    // The voyage legs' rows the table over the legs keeps in view before it scrolls.
    static constexpr int kVoyageLegRowsInView = 4;
    // The legs' rows, as tall as the voyage's points', and how many of them the table keeps in
    // view at the least.
    static constexpr int kLegRowHeight = VoyageTable::kRowHeight;
    static constexpr int kLegRowsInView = 8;

    explicit RoutePage(QWidget* parent = nullptr);

    void ShowPassage(const PassageOutcome& outcome);

    // The plan shown; empty before the first click and after one that leaves no passage.
    const std::optional<SailingPlan>& CurrentPlan() const { return plan_; }
    // The line that says why there is no route, or what the limiting latitude does.
    QString StatusText() const;
    // The lines of the check against the shoreline as shown, the warnings in red, as rich text.
    QString LandText() const;
    // Beside the tabs: that there is land on the route, "Проверка берега…" while the check runs.
    QString LandSummaryText() const;
    // Whether the check of the plan shown is still running.
    bool CheckingLand() const;

    void SetFileChooser(SaveTargetChooser chooser) { chooseFile_ = std::move(chooser); }
    void SetOpenFileChooser(OpenSourceChooser chooser) { chooseOpenFile_ = std::move(chooser); }
    void SetPrinterChooser(PrinterChooser chooser) { choosePrinter_ = std::move(chooser); }
    // Where a plan for a printer goes once it is whole: the system's CUPS by default.
    void SetPrintSystem(PrintSystem& printSystem) { printSystem_ = &printSystem; }
    // The chart page's chart, which the printed plan draws on the kind shown, fitted to the whole
    // passage.
    void SetChart(const PassageChartRenderer* chart) { chart_ = chart; }
    // The plan as it goes to paper: its name, the first page's figures and the chart.
    PlanPrintout Printout() const;
    // The route's name: the file's name it was last saved under, without the extension, or the
    // name of the route last opened (its file's name when it has none), else "KAVINOR".
    QString RouteName() const { return savedName_; }
    // The voyage as the table "Пункты рейса" holds it: no via-points until the navigator adds some.
    const Voyage& CurrentVoyage() const { return voyageTable_->CurrentVoyage(); }
    // The voyage's via-points and legs in place of the table's, as VoyageTable::SetVoyage.
    void SetVoyage(Voyage voyage) { voyageTable_->SetVoyage(std::move(voyage)); }
    VoyageTable& VoyagePoints() const { return *voyageTable_; }
    // What the check of the route last opened found; empty before one and after an edit.
    QString RouteCheckText() const;

signals:
    // The route as the chart should show it: the passage numbered by the route's waypoints
    // wherever the spacing put them (the composite route's own when the limit bites), the
    // composite route and the voyage over it; the passage as the click gave it, alone, when no
    // route is shown.
    void ChartedRouteChanged(const ChartedPlan& charted);
    // Where the route's tracks enter and leave land, once the check is done; empty before then.
    void LandCrossingsChanged(const std::vector<GeoPosition>& crossings);
    // The voyage after every edit of its table, a reversal included.
    void VoyageChanged(const Voyage& voyage);
    // "Обратный рейс": the via-points are reversed; the first page's start and end are to change
    // places and the passage to be worked out again.
    void ReverseVoyageAsked();
    // A route opened from a file: the first page's fields and hemispheres are to be written as it
    // says and the click run; the page then takes its via-points and legs.
    void RouteOpened(const OpenedVoyage& opened);

public slots:
    void SaveRoute();
    void OpenRoute();
    void SavePlanPdf();
    void PrintPlan();

private:
    // The page built in steps, in the order its controls are made.
    void MakePassageLines();
    void MakeInputs();
    void MakeLegs();
    void MakeButtons();
    void LayOut();
    void OrderTabs();
    void Connect();

    // The plan anew from the inputs as typed.
    void Replan();
    // The via-points go when the passage's start or end is not the one they were laid between:
    // the navigator changed it by hand (a reversal and a route opened change it with the voyage).
    // So does the name the start or the end came with from a file, when that end is changed.
    void DropViaPointsOfOtherEnds(const std::pair<GeoPosition, GeoPosition>& ends);
    TypedPlanInputs TypedInputs() const;
    void SpacingChosen(int kind);
    void ShowPlan(const std::vector<std::string>& statusLines);
    void ShowNoRoute(const QString& why);
    void FitVoyageLegsTable();
    void ShowLand(const PlanLandReport& report);
    // The dialog, then the file in the format chosen, then the keyboard back to the opener.
    void SaveThroughDialog(QPushButton& opener, SaveFormat proposed);

    // The page's controls, each named (objectName) as the window's other controls are.
    // The passage's note: empty unless the first page stopped.
    QLabel* noteLabel_ = nullptr;
    QLabel* vertexLabel_ = nullptr;
    QCheckBox* limitCheck_ = nullptr;
    QLineEdit* limitDegrees_ = nullptr;
    QLineEdit* limitMinutes_ = nullptr;
    QLineEdit* speed_ = nullptr;
    QDateTimeEdit* departure_ = nullptr;
    QComboBox* spacing_ = nullptr;
    // N of the spacing: degrees or miles as chosen, each kept while the other is chosen.
    QLineEdit* spacingStep_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    // The check against the shoreline: its lines, the warnings in red, and beside the tabs that
    // there is land on the route, or that the check runs.
    QLabel* landLabel_ = nullptr;
    QLabel* landSummary_ = nullptr;
    LandCheckRunner* landCheck_ = nullptr;
    std::vector<std::string> landLines_;
    QTableView* legsTable_ = nullptr;
    QTableView* voyageLegsTable_ = nullptr;
    QLabel* checkLabel_ = nullptr;
    // The legs table and the voyage's, a tab each.
    QTabWidget* tables_ = nullptr;
    VoyageTable* voyageTable_ = nullptr;
    // The lines under the legs, scrolled where the page is too low for them all.
    QScrollArea* linesArea_ = nullptr;
    QLabel* totalsLabel_ = nullptr;
    // That the legs are sailed on the sphere of the great circle.
    QLabel* sphereLabel_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* pdfButton_ = nullptr;
    QPushButton* printButton_ = nullptr;

    std::optional<PassageOutcome> outcome_;
    std::optional<Passage> passage_;
    std::optional<SailingPlan> plan_;
    LegsTableModel legs_;
    VoyageLegsTableModel voyageLegs_;
    SaveTargetChooser chooseFile_;
    OpenSourceChooser chooseOpenFile_;
    PrinterChooser choosePrinter_;
    PrintSystem* printSystem_;
    const PassageChartRenderer* chart_ = nullptr;
    // The step typed for each kind of spacing, the degrees' and the miles'.
    QString degreesStep_ = QStringLiteral("5");
    QString milesStep_ = QStringLiteral("100");
    int shownSpacing_ = 0;
    QString savedName_ = QStringLiteral("KAVINOR");
    // The start and the end the voyage's via-points were laid between.
    std::optional<std::pair<GeoPosition, GeoPosition>> voyageEnds_;
    // The next passage's ends come with the voyage: it was reversed or opened.
    bool endsComeWithVoyage_ = false;
    // The via-points were dropped with the passage they belonged to; said until the voyage is
    // edited or the next passage comes.
    bool viaPointsDropped_ = false;
};

}  // namespace kavinor
