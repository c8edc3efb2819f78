#include "app/RoutePage.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

#include "app/ColumnsFillWidth.h"
#include "app/MessageBoxes.h"
#include "app/PlanPdfFile.h"
#include "app/PlanPrintProgress.h"
#include "app/PlanPrinter.h"
#include "app/TableCopying.h"
#include "calculation/Coordinates.h"
#include "plan/charted/ChartedPlan.h"
#include "coast/CoastTexts.h"
#include "coast/CoastlineLibrary.h"
#include "plan/land/LandReport.h"
#include "plan/texts/PlanTexts.h"
#include "platform/Conversions.h"
#include "print/CupsPrintSystem.h"
#include "routefiles/RouteCheck.h"
#include "routefiles/RouteImport.h"

namespace kavinor {

namespace {

// The warnings of land, and the legs table's rows that run over it.
constexpr const char* kLandWarningColour = "#C00000";
constexpr const char* kLandWarningBackground = "#FBE3E3";

// Wide enough for "89°59.99′ S", "179°59.99′ W", "31.12.2026 23:59" and the
// headers in the window's font; a wider page shares its room among them in these proportions.
const std::vector<int> kLegColumnWidths = {34, 110, 114, 50, 88, 74, 50, 100};
// As wide in all as the legs' columns: room for "Начало 49°50.00′ N 6°00.00′ W", the longer headers
// on two lines.
const std::vector<int> kVoyageLegColumnWidths = {170, 170, 74, 44, 64, 56, 42};

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Lines(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines) texts << Text(line);
    return texts.join(QLatin1Char('\n'));
}

// The next whole hour, UTC: when a passage planned now would sail.
QDateTime NextWholeHourUtc()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return QDateTime(now.date(), QTime(now.time().hour(), 0), Qt::UTC).addSecs(3600);
}

// The lines under the legs: as tall as their text at the page's width, but no taller than a third
// of the page, scrolled where they need more, so that the legs table keeps its rows in view
// however many lines a long route's check gives.
class LinesUnderTheLegs : public QScrollArea {
public:
    explicit LinesUnderTheLegs(QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab goes from the legs on to the pages; the wheel scrolls the lines.
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override
    {
        if (widget() == nullptr) return QScrollArea::sizeHint();
        const int height = widget()->heightForWidth(viewport()->width());
        const int wanted = height >= 0 ? height : widget()->sizeHint().height();
        const int room = parentWidget() ? std::max(parentWidget()->height() / 3, minimumSizeHint().height()) : wanted;
        return {width(), std::min(wanted, room)};
    }
    // Two lines at the least, with the bar to scroll the rest.
    QSize minimumSizeHint() const override { return {0, 2 * fontMetrics().lineSpacing()}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        // The lines wrap anew at another width, and want another height.
        if (event->size().width() != event->oldSize().width()) updateGeometry();
    }
};

// Prints under the progress dialog, which is gone before the keyboard goes back to the opener.
template <typename Printing>
auto UnderProgress(QPushButton& opener, const char* label, const Printing& print)
{
    const auto printed = [&] {
        PlanPrintProgress progress(opener, label);
        return print(progress.Progress());
    }();
    GiveFocusBack(opener);
    return printed;
}

bool AskPrinter(QPrinter& printer, QWidget& opener)
{
    QPrintDialog dialog(&printer, opener.window());
    return dialog.exec() == QDialog::Accepted;
}

// A line of the page that wraps at its width, found by tests and settings by its name.
QLabel* WrappedLabel(QWidget* parent, const char* name, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

}  // namespace

void LegsTableModel::SetLegs(std::vector<PlanLeg> legs, std::optional<PassageSchedule> schedule)
{
    beginResetModel();
    legs_ = std::move(legs);
    schedule_ = schedule;
    endResetModel();
}

int LegsTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || legs_.empty()) return 0;
    return static_cast<int>(legs_.size()) + 1;
}

int LegsTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kLegColumns; }

void LegsTableModel::SetLegsOverLand(std::vector<bool> overLand)
{
    overLand_ = std::move(overLand);
    if (rowCount() > 0) emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, kLegColumns - 1));
}

QVariant LegsTableModel::data(const QModelIndex& index, int role) const
{
    const std::size_t row = index.isValid() ? static_cast<std::size_t>(index.row()) : 0;
    const bool overLand = row > 0 && row <= overLand_.size() && overLand_[row - 1];
    if (overLand && role == Qt::ForegroundRole) return QColor(kLandWarningColour);
    if (overLand && role == Qt::BackgroundRole) return QColor(kLandWarningBackground);
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const std::string cell = LegRowTexts(legs_, schedule_, static_cast<std::size_t>(index.row()))
                                  [static_cast<std::size_t>(index.column())];
    // A cell with nothing to say holds nothing, as an empty cell of the grid does.
    if (cell.empty()) return {};
    return Text(cell);
}

QVariant LegsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kLegColumns) return {};
    return Text(LegsHeaderText(static_cast<LegColumn>(section)));
}

void VoyageLegsTableModel::SetPlan(const SailingPlan* plan)
{
    beginResetModel();
    plan_ = plan;
    endResetModel();
}

int VoyageLegsTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || plan_ == nullptr) return 0;
    return static_cast<int>(plan_->voyageLegs.size());
}

int VoyageLegsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kVoyageLegColumns;
}

QVariant VoyageLegsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || plan_ == nullptr) return {};
    const std::string cell = VoyageLegRowTexts(*plan_, static_cast<std::size_t>(index.row()))
                                 [static_cast<std::size_t>(index.column())];
    if (cell.empty()) return {};
    return Text(cell);
}

QVariant VoyageLegsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kVoyageLegColumns)
        return {};
    return Text(VoyageLegsHeaderText(static_cast<VoyageLegColumn>(section)));
}

RoutePage::RoutePage(QWidget* parent)
    : QWidget(parent), chooseFile_(AskSaveTarget), chooseOpenFile_(AskOpenSource), choosePrinter_(AskPrinter), printSystem_(&SystemPrintSystem())
{
    MakePassageLines();
    MakeInputs();
    MakeLegs();
    MakeButtons();
    LayOut();
    OrderTabs();
    Connect();
    ShowNoRoute(QString::fromUtf8(kNoPassageYet));
}

// The passage's note and its vertex, over the legs.
void RoutePage::MakePassageLines()
{
    noteLabel_ = WrappedLabel(this, "NoteLabel");
    noteLabel_->hide();

    vertexLabel_ = WrappedLabel(this, "VertexLabel");
}

// The limit, the speed, the departure and the spacing, as the navigator types them.
void RoutePage::MakeInputs()
{
    limitCheck_ = new QCheckBox(QString::fromUtf8(kLimitCheckText), this);
    limitCheck_->setObjectName("LimitCheck");
    limitDegrees_ = new QLineEdit(QStringLiteral("60"), this);
    limitDegrees_->setObjectName("EdLimitG");
    limitMinutes_ = new QLineEdit(QStringLiteral("0"), this);
    limitMinutes_->setObjectName("EdLimitM");
    for (QLineEdit* edit : {limitDegrees_, limitMinutes_}) edit->setFixedWidth(40);

    speed_ = new QLineEdit(QStringLiteral("12") + QString::fromStdString(DecimalSeparator()) + QStringLiteral("0"), this);
    speed_->setObjectName("EdSpeed");
    speed_->setFixedWidth(40);
    departure_ = new QDateTimeEdit(NextWholeHourUtc(), this);
    departure_->setObjectName("EdDeparture");
    departure_->setTimeSpec(Qt::UTC);
    departure_->setDisplayFormat(QString::fromUtf8(kDepartureFormat));
    departure_->setCalendarPopup(true);
    spacing_ = new QComboBox(this);
    spacing_->setObjectName("CBoxSpacing");
    for (const char* choice : kSpacingChoices) spacing_->addItem(QString::fromUtf8(choice));
    spacingStep_ = new QLineEdit(this);
    spacingStep_->setObjectName("EdSpacingStep");
    spacingStep_->setFixedWidth(48);
    spacingStep_->setEnabled(false);
}

// The status line, the legs and the lines under them.
void RoutePage::MakeLegs()
{
    statusLabel_ = WrappedLabel(this, "StatusLabel");
    landLabel_ = WrappedLabel(this, "LandLabel");
    landLabel_->setTextFormat(Qt::RichText);
    landLabel_->hide();
    landSummary_ = new QLabel(this);
    landSummary_->setObjectName("LandSummary");
    landSummary_->setStyleSheet(QStringLiteral("color: %1").arg(kLandWarningColour));
    landCheck_ = new LandCheckRunner(CoastlineLibrary::Configured(), this);

    checkLabel_ = WrappedLabel(this, "RouteCheckLabel");
    checkLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    checkLabel_->hide();

    // The voyage's own legs over the waypoint legs, shown only for a voyage.
    voyageLegsTable_ = new QTableView(this);
    voyageLegsTable_->setObjectName("VoyageLegsTable");
    voyageLegsTable_->setModel(&voyageLegs_);
    voyageLegsTable_->verticalHeader()->hide();
    voyageLegsTable_->verticalHeader()->setDefaultSectionSize(kLegRowHeight);
    voyageLegsTable_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    new ColumnsFillWidth(voyageLegsTable_, kVoyageLegColumnWidths);
    voyageLegsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    voyageLegsTable_->setTabKeyNavigation(false);
    voyageLegsTable_->hide();
    TableCopying::ForItemView(*voyageLegsTable_);

    legsTable_ = new QTableView(this);
    legsTable_->setObjectName("LegsTable");
    legsTable_->setModel(&legs_);
    legsTable_->verticalHeader()->hide();
    legsTable_->verticalHeader()->setDefaultSectionSize(kLegRowHeight);
    new ColumnsFillWidth(legsTable_, kLegColumnWidths);
    legsTable_->setMinimumHeight(legsTable_->horizontalHeader()->sizeHint().height() + kLegRowsInView * kLegRowHeight +
                                2 * legsTable_->frameWidth());
    legsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control, never from cell to cell.
    legsTable_->setTabKeyNavigation(false);
    TableCopying::ForItemView(*legsTable_);

    voyageTable_ = new VoyageTable(this);
    voyageTable_->setObjectName("VoyagePoints");
    tables_ = new QTabWidget(this);
    tables_->setObjectName("RouteTables");
    tables_->setDocumentMode(true);
    auto* legsPage = new QWidget(this);
    auto* legsLayout = new QVBoxLayout(legsPage);
    legsLayout->setContentsMargins(0, 0, 0, 0);
    legsLayout->setSpacing(2);
    legsLayout->addWidget(voyageLegsTable_);
    legsLayout->addWidget(legsTable_, 1);
    tables_->addTab(legsPage, QString::fromUtf8(kLegsTabText));
    tables_->addTab(voyageTable_, QString::fromUtf8(kVoyageTabText));
    tables_->setCornerWidget(landSummary_, Qt::TopRightCorner);

    totalsLabel_ = WrappedLabel(this, "TotalsLabel");
    totalsLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    sphereLabel_ = WrappedLabel(this, "SphereLabel", QString::fromUtf8(kLegsOnSphereText));
}

void RoutePage::MakeButtons()
{
    openButton_ = new QPushButton(QString::fromUtf8(kOpenButtonText), this);
    openButton_->setObjectName("OpenButton");
    openButton_->setAutoDefault(false);
    saveButton_ = new QPushButton(QString::fromUtf8(kSaveButtonText), this);
    saveButton_->setObjectName("SaveButton");
    saveButton_->setAutoDefault(false);
    pdfButton_ = new QPushButton(QString::fromUtf8(kPdfButtonText), this);
    pdfButton_->setObjectName("PdfButton");
    pdfButton_->setAutoDefault(false);
    printButton_ = new QPushButton(QString::fromUtf8(kPrintButtonText), this);
    printButton_->setObjectName("PrintButton");
    printButton_->setAutoDefault(false);
}

void RoutePage::LayOut()
{
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(limitCheck_);
    limitRow->addWidget(limitDegrees_);
    limitRow->addWidget(new QLabel(QStringLiteral("гр."), this));
    limitRow->addWidget(limitMinutes_);
    limitRow->addWidget(new QLabel(QStringLiteral("мин."), this));
    limitRow->addStretch();
    limitRow->addWidget(openButton_);
    limitRow->addWidget(saveButton_);
    limitRow->addWidget(pdfButton_);
    limitRow->addWidget(printButton_);

    auto* scheduleRow = new QHBoxLayout;
    scheduleRow->addWidget(new QLabel(QString::fromUtf8(kSpeedLabelText), this));
    scheduleRow->addWidget(speed_);
    scheduleRow->addSpacing(8);
    scheduleRow->addWidget(new QLabel(QString::fromUtf8(kDepartureLabelText), this));
    scheduleRow->addWidget(departure_);
    scheduleRow->addSpacing(8);
    scheduleRow->addWidget(new QLabel(QString::fromUtf8(kSpacingLabelText), this));
    scheduleRow->addWidget(spacing_);
    scheduleRow->addWidget(new QLabel(QStringLiteral("N"), this));
    scheduleRow->addWidget(spacingStep_);
    scheduleRow->addStretch();

    linesArea_ = new LinesUnderTheLegs(this);
    linesArea_->setObjectName("LinesArea");
    auto* lines = new QWidget;
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setSpacing(2);
    linesLayout->addWidget(landLabel_);
    linesLayout->addWidget(totalsLabel_);
    linesLayout->addWidget(sphereLabel_);
    linesLayout->addStretch();
    linesArea_->setWidget(lines);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 4, 6, 4);
    page->setSpacing(2);
    // The limit and the button first, where they stay whatever the lines below them say.
    page->addLayout(limitRow);
    page->addLayout(scheduleRow);
    page->addWidget(noteLabel_);
    page->addWidget(vertexLabel_);
    page->addWidget(statusLabel_);
    page->addWidget(checkLabel_);
    page->addWidget(tables_, 1);
    page->addWidget(linesArea_);
}

void RoutePage::OrderTabs()
{
    // Tab goes along the rows at the top as they read, then into the legs.
    QList<QWidget*> tabOrder = {limitCheck_, limitDegrees_, limitMinutes_, openButton_,  saveButton_,
                                pdfButton_,  printButton_,  speed_,        departure_,   spacing_,
                                spacingStep_, tables_,      voyageLegsTable_, legsTable_};
    tabOrder << voyageTable_->TabOrder();
    for (qsizetype i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void RoutePage::Connect()
{
    connect(landCheck_, &LandCheckRunner::Checked, this, &RoutePage::ShowLand);
    // The limit's figures mean nothing while no limit is asked for.
    for (QLineEdit* edit : {limitDegrees_, limitMinutes_}) {
        edit->setEnabled(false);
        connect(limitCheck_, &QCheckBox::toggled, edit, &QLineEdit::setEnabled);
    }
    connect(limitCheck_, &QCheckBox::toggled, this, [this] { Replan(); });
    connect(limitDegrees_, &QLineEdit::textChanged, this, [this] { if (limitCheck_->isChecked()) Replan(); });
    connect(limitMinutes_, &QLineEdit::textChanged, this, [this] { if (limitCheck_->isChecked()) Replan(); });
    connect(speed_, &QLineEdit::textChanged, this, [this] { Replan(); });
    connect(departure_, &QDateTimeEdit::dateTimeChanged, this, [this] { Replan(); });
    connect(spacing_, &QComboBox::currentIndexChanged, this, &RoutePage::SpacingChosen);
    connect(spacingStep_, &QLineEdit::textChanged, this, [this] {
        if (spacing_->currentIndex() != 0) Replan();
    });
    connect(openButton_, &QPushButton::clicked, this, &RoutePage::OpenRoute);
    connect(saveButton_, &QPushButton::clicked, this, &RoutePage::SaveRoute);
    connect(pdfButton_, &QPushButton::clicked, this, &RoutePage::SavePlanPdf);
    connect(printButton_, &QPushButton::clicked, this, &RoutePage::PrintPlan);
    // The voyage as edited is planned at once; the check of a route opened was of the route as it
    // came.
    connect(voyageTable_, &VoyageTable::VoyageChanged, this, [this] {
        checkLabel_->clear();
        checkLabel_->hide();
        viaPointsDropped_ = false;
        Replan();
    });
    connect(voyageTable_, &VoyageTable::VoyageChanged, this, &RoutePage::VoyageChanged);
    connect(voyageTable_, &VoyageTable::ReverseAsked, this, [this] {
        endsComeWithVoyage_ = true;
        emit ReverseVoyageAsked();
    });
}

void RoutePage::ShowPassage(const PassageOutcome& outcome)
{
    outcome_ = outcome;
    passage_ = outcome.passage;
    viaPointsDropped_ = false;
    const bool endsCameWithVoyage = std::exchange(endsComeWithVoyage_, false);
    if (!passage_) {
        voyageTable_->SetEnds(std::nullopt, std::nullopt);
        ShowNoRoute(QString::fromStdString(outcome.noPassage));
        return;
    }
    // The end as the first page has it, its longitude within -180 to 180.
    const GeoPosition end = passage_->greatCircle.End();
    voyageTable_->SetEnds(passage_->start, GeoPosition{end.latitude, ContinuousLongitude(end.longitude, 0.0)});
    const std::pair<GeoPosition, GeoPosition> ends{passage_->start, end};
    if (!endsCameWithVoyage) DropViaPointsOfOtherEnds(ends);
    voyageEnds_ = ends;
    Replan();
}

void RoutePage::DropViaPointsOfOtherEnds(const std::pair<GeoPosition, GeoPosition>& ends)
{
    const auto same = [](const GeoPosition& a, const GeoPosition& b) {
        return a.latitude == b.latitude && a.longitude == b.longitude;
    };
    if (!voyageEnds_) return;
    const bool startKept = same(voyageEnds_->first, ends.first);
    const bool endKept = same(voyageEnds_->second, ends.second);
    if (startKept && endKept) return;
    const Voyage& voyage = CurrentVoyage();
    const bool viaDropped = !voyage.via.empty();
    // A name from a file named the end it came with, and goes when that end is changed.
    Voyage kept = viaDropped ? Voyage{} : voyage;
    kept.startName = startKept ? voyage.startName : std::string();
    kept.endName = endKept ? voyage.endName : std::string();
    if (!viaDropped && kept.startName == voyage.startName && kept.endName == voyage.endName) return;
    {
        // Planned once, by the caller, with the line that says why.
        const QSignalBlocker quiet(voyageTable_);
        voyageTable_->SetVoyage(std::move(kept));
    }
    if (viaDropped) {
        checkLabel_->clear();
        checkLabel_->hide();
        viaPointsDropped_ = true;
    }
    emit VoyageChanged(CurrentVoyage());
}

QString RoutePage::StatusText() const { return statusLabel_->text(); }

void RoutePage::SpacingChosen(int kind)
{
    // Each kind keeps its own N: five degrees are no five miles.
    if (shownSpacing_ == static_cast<int>(WaypointSpacing::Kind::Degrees)) degreesStep_ = spacingStep_->text();
    if (shownSpacing_ == static_cast<int>(WaypointSpacing::Kind::Miles)) milesStep_ = spacingStep_->text();
    shownSpacing_ = kind;
    const QSignalBlocker quiet(spacingStep_);
    if (kind == static_cast<int>(WaypointSpacing::Kind::Degrees)) spacingStep_->setText(degreesStep_);
    else if (kind == static_cast<int>(WaypointSpacing::Kind::Miles)) spacingStep_->setText(milesStep_);
    else spacingStep_->clear();
    spacingStep_->setEnabled(kind != static_cast<int>(WaypointSpacing::Kind::AsTable));
    Replan();
}

TypedPlanInputs RoutePage::TypedInputs() const
{
    TypedPlanInputs typed;
    typed.limitAsked = limitCheck_->isChecked();
    typed.limitDegrees = limitDegrees_->text().toStdString();
    typed.limitMinutes = limitMinutes_->text().trimmed().toStdString();
    typed.speedKnots = speed_->text().toStdString();
    typed.departure = UtcTime{std::chrono::seconds{departure_->dateTime().toSecsSinceEpoch()}};
    typed.spacing = static_cast<WaypointSpacing::Kind>(spacing_->currentIndex());
    typed.spacingStep = spacingStep_->text().toStdString();
    return typed;
}

void RoutePage::Replan()
{
    if (!passage_) return;
    TypedPlanOutcome outcome = PlanTyped(*passage_, CurrentVoyage(), TypedInputs());
    if (viaPointsDropped_) outcome.statusLines.insert(outcome.statusLines.begin(), kViaPointsDroppedText);
    if (!outcome.plan) {
        ShowNoRoute(Lines(outcome.statusLines));
        return;
    }
    plan_ = std::move(outcome.plan);
    ShowPlan(outcome.statusLines);
}

QString RoutePage::LandText() const { return landLabel_->text(); }

QString RoutePage::LandSummaryText() const { return landSummary_->text(); }

bool RoutePage::CheckingLand() const { return landCheck_->Running(); }

void RoutePage::ShowLand(const PlanLandReport& report)
{
    if (!plan_) return;
    const SailingPlan& plan = *plan_;
    landLines_ = LandReportLines(plan, report);
    // The warnings in red; the nearest approach, or the lack of data, as the other lines read.
    const std::size_t warnings = LandWarningLines(plan, report).size();
    QStringList shown;
    for (std::size_t k = 0; k < landLines_.size(); ++k) {
        const QString line = Text(landLines_[k]).toHtmlEscaped();
        shown << (k < warnings ? QStringLiteral("<span style=\"color:%1\">%2</span>").arg(kLandWarningColour, line)
                               : line);
    }
    // The check is against the shoreline's data, not a chart, and the page says so beside it.
    if (report.coastlineData) shown << Text(kCoastlineNotAChartText).toHtmlEscaped();
    landLabel_->setText(shown.join(QStringLiteral("<br>")));
    landLabel_->setVisible(!landLines_.empty());
    landSummary_->setText(warnings > 0 ? QString::fromUtf8(kLandOnRouteText) : QString());
    legs_.SetLegsOverLand(LegsOverLand(report));
    emit LandCrossingsChanged(LandCrossingMarks(report));
}

void RoutePage::ShowPlan(const std::vector<std::string>& statusLines)
{
    const SailingPlan& plan = *plan_;
    noteLabel_->setText(Text(plan.note));
    noteLabel_->setVisible(!plan.note.empty());
    sphereLabel_->show();
    vertexLabel_->setText(Text(VertexLineText(plan.vertices, PositionBreaks::BetweenPositions)));
    statusLabel_->setText(Lines(statusLines));
    legs_.SetLegs(RouteLegs(plan), plan.schedule);
    voyageLegs_.SetPlan(&plan);
    voyageLegsTable_->setVisible(!plan.voyageLegs.empty());
    FitVoyageLegsTable();
    totalsLabel_->setText(Lines(PageTotalLines(plan)));
    for (QPushButton* button : {saveButton_, pdfButton_, printButton_}) button->setEnabled(true);
    ChartedPlan charted = ChartPlan(*outcome_, plan);
    if (viaPointsDropped_) charted.voyageNote = kViaPointsDroppedText;
    emit ChartedRouteChanged(charted);
    // After the chart has the route, so that its crossings go with it.
    landLines_.clear();
    legs_.SetLegsOverLand({});
    landLabel_->clear();
    landLabel_->hide();
    landSummary_->setText(QString::fromUtf8(kCheckingCoastText));
    landCheck_->Start(plan, passage_);
}

void RoutePage::ShowNoRoute(const QString& why)
{
    plan_.reset();
    noteLabel_->clear();
    noteLabel_->hide();
    sphereLabel_->hide();
    vertexLabel_->clear();
    statusLabel_->setText(why);
    landCheck_->Cancel();
    landLines_.clear();
    landLabel_->clear();
    landLabel_->hide();
    landSummary_->clear();
    legs_.SetLegsOverLand({});
    legs_.SetLegs({}, std::nullopt);
    voyageLegs_.SetPlan(nullptr);
    voyageLegsTable_->hide();
    totalsLabel_->clear();
    for (QPushButton* button : {saveButton_, pdfButton_, printButton_}) button->setEnabled(false);
    if (outcome_) emit ChartedRouteChanged({.passage = *outcome_, .voyageNote = viaPointsDropped_ ? kViaPointsDroppedText : ""});
}

QString RoutePage::RouteCheckText() const { return checkLabel_->text(); }

void RoutePage::FitVoyageLegsTable()
{
    // As many rows as the voyage has, up to a few; the rest scroll.
    const int rows = std::clamp(voyageLegs_.rowCount(), 1, kVoyageLegRowsInView);
    // The header on two lines, in the window's font.
    QHeaderView& header = *voyageLegsTable_->horizontalHeader();
    header.setMinimumHeight(2 * header.fontMetrics().lineSpacing() + 6);
    const int headerHeight = std::max(header.minimumHeight(), header.sizeHint().height());
    voyageLegsTable_->setFixedHeight(headerHeight + rows * kLegRowHeight + 2 * voyageLegsTable_->frameWidth());
}

void RoutePage::OpenRoute()
{
    const std::optional<QString> path = chooseOpenFile_(*openButton_);
    GiveFocusBack(*openButton_);
    if (!path) return;
    OpenedRoute route;
    if (const std::optional<std::string> failure = OpenRouteFile(*path, route)) {
        ShowErrorBox(*failure);
        GiveFocusBack(*openButton_);
        return;
    }
    const RouteCheck check = CheckRoute(route);
    OpenedVoyage opened = VoyageOfRoute(route, DecimalSeparator());
    // The first page's ends first, so that the via-points are planned between the route's own.
    endsComeWithVoyage_ = true;
    emit RouteOpened(opened);
    voyageTable_->SetVoyage(std::move(opened.voyage));
    // A name cut short is the file's own matter, said under the check of its legs.
    std::string checkText = RouteCheckLine(route, check);
    for (const std::string& line : NamesCutLines(route, true)) checkText += "\n" + line;
    checkLabel_->setText(Text(checkText));
    checkLabel_->show();
    // Saved again under the route's own name, as the route tool names it, or its file's when it
    // has none that can be written.
    const std::string name = OneLineRouteName(route.name);
    savedName_ = !name.empty() ? QString::fromStdString(name) : QFileInfo(*path).completeBaseName();
}

void RoutePage::SaveRoute() { SaveThroughDialog(*saveButton_, SaveMemory::Format()); }

void RoutePage::SavePlanPdf() { SaveThroughDialog(*pdfButton_, SaveFormat::Pdf); }

void RoutePage::SaveThroughDialog(QPushButton& opener, SaveFormat proposed)
{
    // Only a plan that was built is kept; the file itself says whether its name can be written.
    if (!plan_) return;
    const std::optional<SaveTarget> target = chooseFile_(opener, proposed, savedName_);
    // A window manager that focuses the window under the pointer leaves none active after a
    // dialog when the pointer is elsewhere.
    GiveFocusBack(opener);
    if (!target) return;
    // The route and the printed plan are named after the file they go to.
    const QString name = QFileInfo(target->path).completeBaseName();
    std::optional<std::string> failure;
    if (target->format == SaveFormat::Pdf) {
        PlanPrintout printout = Printout();
        printout.routeName = name;
        // The window paints while the plan is written: the plan printed is the one asked for.
        const SailingPlan plan = *plan_;
        const PlanPdfOutcome written = UnderProgress(opener, kWritingPdfText, [&](const PrintProgress& progress) {
            return WritePlanPdf(target->path, plan, printout, progress);
        });
        // Stopped by the navigator: no file, nothing to say, and the route keeps its name.
        if (written.stopped) return;
        failure = written.failure;
    } else {
        failure = SaveRouteFile(target->path, *plan_, RouteFormatOf(target->format));
    }
    if (failure) {
        ShowErrorBox(*failure);
        GiveFocusBack(opener);
        return;
    }
    SaveMemory::Remember(*target);
    savedName_ = name;
}

void RoutePage::PrintPlan()
{
    if (!plan_) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(savedName_);
    printer.setCreator(QStringLiteral("ZALT's KAVINOR"));
    const bool chosen = choosePrinter_(printer, *printButton_);
    GiveFocusBack(*printButton_);
    if (!chosen) return;
    // The window paints while the plan is printed: the plan printed is the one asked for.
    const SailingPlan plan = *plan_;
    // Printed to a file (the dialog's "Печать в файл"), the plan is written as "PDF…" writes it,
    // whole or not at all; for a printer it is written whole first and only then handed over.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const PrintJob job = PrintJobOf(printer);
    const PlanPdfOutcome printed = UnderProgress(*printButton_, kPrintingText, [&](const PrintProgress& progress) {
        return toFile ? WritePlanPdf(printer.outputFileName(), plan, Printout(), progress)
                      : PrintPlanOnPrinter(job, plan, Printout(), *printSystem_, progress);
    });
    // Stopped by the navigator: nothing printed, nothing to say.
    if (printed.failure) {
        ShowErrorBox(*printed.failure);
        GiveFocusBack(*printButton_);
    }
}

PlanPrintout RoutePage::Printout() const
{
    PlanPrintout printout{savedName_, passage_ ? FirstPageFiguresOf(*passage_) : std::nullopt, {}, landLines_,
                          legs_.LegsOverLandShown()};
    // The whole passage on the chart kind the chart page shows, whatever its zoom and pan.
    if (chart_ != nullptr && plan_)
        printout.chart = [chart = chart_->Fitted()](QPainter& painter, const QRectF& target) {
            chart.Paint(painter, target);
        };
    return printout;
}

}  // namespace kavinor
