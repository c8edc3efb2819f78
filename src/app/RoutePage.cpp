#include "app/RoutePage.h"

#include <QCheckBox>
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
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <chrono>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "app/ColumnsFillWidth.h"
#include "app/MessageBoxes.h"
#include "app/PlanPdfFile.h"
#include "app/PlanPrintProgress.h"
#include "app/TableCopying.h"
#include "calculation/Coordinates.h"
#include "chartedplan/ChartedPlan.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "texts/MileTexts.h"
#include "texts/PositionTexts.h"
#include "texts/TimeTexts.h"

namespace kavinor {

namespace {

enum LegColumn { kNumber, kLatitude, kLongitude, kCourse, kDistance, kTotal, kLegTime, kArrival, kLegColumns };

const char* const kLegHeaders[kLegColumns] = {"№",           "Широта",      "Долгота", "Курс, °",
                                              "Плавание, мили", "Всего, мили", "В пути",  "Прибытие (UTC)"};
// Wide enough for "89°59.99′ S", "179°59.99′ W", "31.12.2026 23:59" and the
// headers in the window's font; a wider page shares its room among them in these proportions.
const std::vector<int> kLegColumnWidths = {34, 110, 114, 50, 88, 74, 50, 100};

QString ClockCell(UtcTime time) { return QString::fromStdString(ClockText(time)); }

// The next whole hour, UTC: when a passage planned now would sail.
QDateTime NextWholeHourUtc()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return QDateTime(now.date(), QTime(now.time().hour(), 0), Qt::UTC).addSecs(3600);
}

// Courses to a tenth of a degree and distances to a tenth of a mile, as the navigator lays them
// off; the route files keep every digit.
QString Tenths(double value) { return QString::number(value, 'f', 1); }

QString LegMiles(double distance) { return QString::fromStdString(LegMilesText(distance)); }

// A position in a line keeps its degrees, minutes and hemisphere together: where the page is too
// narrow for the line, it breaks between positions, never inside one.
QString KeepingPositionsWhole(QString line, std::initializer_list<PlanPosition> positions)
{
    for (const PlanPosition& position : positions) {
        const QString text = QString::fromStdString(PositionText(position.latitude, position.longitude));
        QString whole = text;
        whole.replace(QLatin1Char(' '), QChar::Nbsp);
        line.replace(text, whole);
    }
    return line;
}

QString VertexLine(const PlanVertices& vertices)
{
    const auto place = [](const GreatCircleVertex& vertex) { return PlanPosition{vertex.latitude, vertex.longitude}; };
    return KeepingPositionsWhole(QString::fromStdString(VertexLineText(vertices)),
                                 {place(vertices.northern), place(vertices.southern)});
}

QString Miles(double distance) { return QString::fromStdString(MilesText(distance)); }

// The page's own figures (the limit, the speed, the step) are no part of the first page's design:
// they take "." or "," for the decimal point, and the window's own separator too, whatever the
// locale says.
double PageFigure(const QString& text)
{
    std::string figure = text.toStdString();
    for (const std::string& separator : {DecimalSeparator(), std::string(",")})
        for (std::size_t at = figure.find(separator); !separator.empty() && at != std::string::npos;
             at = figure.find(separator, at + 1))
            figure.replace(at, separator.size(), ".");
    return ParseFloatInput(figure, ".");
}

// The lines under the legs: as tall as their text at the page's width, scrolled where the page has
// less room than that, so that the legs table keeps its rows in view.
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
        return {width(), height >= 0 ? height : widget()->sizeHint().height()};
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

QVariant LegsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const int row = index.row();
    if (row == 0) {
        const PlanPosition& start = legs_.front().from;
        switch (index.column()) {
        case kNumber: return QStringLiteral("0");
        case kLatitude: return QString::fromStdString(LatitudeText(start.latitude));
        case kLongitude: return QString::fromStdString(LongitudeText(start.longitude));
        case kTotal: return Tenths(0.0);
        case kArrival:
            if (schedule_ && schedule_->Departure()) return ClockCell(*schedule_->Departure());
            return {};
        default: return {};
        }
    }
    const PlanLeg& leg = legs_[static_cast<std::size_t>(row - 1)];
    switch (index.column()) {
    case kNumber: return QString::number(row);
    case kLatitude: return QString::fromStdString(LatitudeText(leg.to.latitude));
    case kLongitude: return QString::fromStdString(LongitudeText(leg.to.longitude));
    case kCourse: return leg.course ? Tenths(*leg.course) : QStringLiteral("—");
    case kDistance: return LegMiles(leg.distance);
    case kTotal: return LegMiles(leg.runningTotal);
    case kLegTime:
        if (schedule_) return QString::fromStdString(LegTimeText(schedule_->Hours(leg.distance)));
        return {};
    case kArrival:
        if (schedule_)
            if (const std::optional<UtcTime> arrival = schedule_->TimeAt(leg.runningTotal)) return ClockCell(*arrival);
        return {};
    default: return {};
    }
}

QVariant LegsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kLegColumns) return {};
    return QString::fromUtf8(kLegHeaders[section]);
}

RoutePage::RoutePage(QWidget* parent) : QWidget(parent), chooseFile_(AskSaveTarget), choosePrinter_(AskPrinter)
{
    NoteLabel = new QLabel(this);
    NoteLabel->setObjectName("NoteLabel");
    NoteLabel->setWordWrap(true);
    NoteLabel->hide();

    VertexLabel = new QLabel(this);
    VertexLabel->setObjectName("VertexLabel");
    VertexLabel->setWordWrap(true);

    LimitCheck = new QCheckBox(QString::fromUtf8(kLimitCheckText), this);
    LimitCheck->setObjectName("LimitCheck");
    EdLimitG = new QLineEdit(QStringLiteral("60"), this);
    EdLimitG->setObjectName("EdLimitG");
    EdLimitM = new QLineEdit(QStringLiteral("0"), this);
    EdLimitM->setObjectName("EdLimitM");
    for (QLineEdit* edit : {EdLimitG, EdLimitM}) edit->setFixedWidth(40);

    EdSpeed = new QLineEdit(QStringLiteral("12") + QString::fromStdString(DecimalSeparator()) + QStringLiteral("0"), this);
    EdSpeed->setObjectName("EdSpeed");
    EdSpeed->setFixedWidth(40);
    EdDeparture = new QDateTimeEdit(NextWholeHourUtc(), this);
    EdDeparture->setObjectName("EdDeparture");
    EdDeparture->setTimeSpec(Qt::UTC);
    EdDeparture->setDisplayFormat(QString::fromUtf8(kDepartureFormat));
    EdDeparture->setCalendarPopup(true);
    CBoxSpacing = new QComboBox(this);
    CBoxSpacing->setObjectName("CBoxSpacing");
    for (const char* choice : kSpacingChoices) CBoxSpacing->addItem(QString::fromUtf8(choice));
    EdSpacingStep = new QLineEdit(this);
    EdSpacingStep->setObjectName("EdSpacingStep");
    EdSpacingStep->setFixedWidth(48);
    EdSpacingStep->setEnabled(false);

    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    StatusLabel->setWordWrap(true);

    LegsTable = new QTableView(this);
    LegsTable->setObjectName("LegsTable");
    LegsTable->setModel(&legs_);
    LegsTable->verticalHeader()->hide();
    LegsTable->verticalHeader()->setDefaultSectionSize(kLegRowHeight);
    new ColumnsFillWidth(LegsTable, kLegColumnWidths);
    LegsTable->setMinimumHeight(LegsTable->horizontalHeader()->sizeHint().height() + kLegRowsInView * kLegRowHeight +
                                2 * LegsTable->frameWidth());
    LegsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control, never from cell to cell.
    LegsTable->setTabKeyNavigation(false);
    TableCopying::ForItemView(*LegsTable);

    TotalsLabel = new QLabel(this);
    TotalsLabel->setObjectName("TotalsLabel");
    TotalsLabel->setWordWrap(true);
    TotalsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    SphereLabel = new QLabel(QString::fromUtf8(kLegsOnSphereText), this);
    SphereLabel->setObjectName("SphereLabel");
    SphereLabel->setWordWrap(true);

    SaveButton = new QPushButton(QString::fromUtf8(kSaveButtonText), this);
    SaveButton->setObjectName("SaveButton");
    SaveButton->setAutoDefault(false);
    PdfButton = new QPushButton(QString::fromUtf8(kPdfButtonText), this);
    PdfButton->setObjectName("PdfButton");
    PdfButton->setAutoDefault(false);
    PrintButton = new QPushButton(QString::fromUtf8(kPrintButtonText), this);
    PrintButton->setObjectName("PrintButton");
    PrintButton->setAutoDefault(false);

    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(LimitCheck);
    limitRow->addWidget(EdLimitG);
    limitRow->addWidget(new QLabel(QStringLiteral("гр."), this));
    limitRow->addWidget(EdLimitM);
    limitRow->addWidget(new QLabel(QStringLiteral("мин."), this));
    limitRow->addStretch();
    limitRow->addWidget(SaveButton);
    limitRow->addWidget(PdfButton);
    limitRow->addWidget(PrintButton);

    auto* scheduleRow = new QHBoxLayout;
    scheduleRow->addWidget(new QLabel(QString::fromUtf8(kSpeedLabelText), this));
    scheduleRow->addWidget(EdSpeed);
    scheduleRow->addSpacing(8);
    scheduleRow->addWidget(new QLabel(QString::fromUtf8(kDepartureLabelText), this));
    scheduleRow->addWidget(EdDeparture);
    scheduleRow->addSpacing(8);
    scheduleRow->addWidget(new QLabel(QString::fromUtf8(kSpacingLabelText), this));
    scheduleRow->addWidget(CBoxSpacing);
    scheduleRow->addWidget(new QLabel(QStringLiteral("N"), this));
    scheduleRow->addWidget(EdSpacingStep);
    scheduleRow->addStretch();

    LinesArea = new LinesUnderTheLegs(this);
    LinesArea->setObjectName("LinesArea");
    auto* lines = new QWidget;
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setSpacing(2);
    linesLayout->addWidget(TotalsLabel);
    linesLayout->addWidget(SphereLabel);
    linesLayout->addStretch();
    LinesArea->setWidget(lines);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 4, 6, 4);
    page->setSpacing(2);
    // The limit and the button first, where they stay whatever the lines below them say.
    page->addLayout(limitRow);
    page->addLayout(scheduleRow);
    page->addWidget(NoteLabel);
    page->addWidget(VertexLabel);
    page->addWidget(StatusLabel);
    page->addWidget(LegsTable, 1);
    page->addWidget(LinesArea);

    // Tab goes along the rows at the top as they read, then into the legs.
    QWidget* const tabOrder[] = {LimitCheck, EdLimitG,    EdLimitM,    SaveButton,    PdfButton, PrintButton,
                                 EdSpeed,    EdDeparture, CBoxSpacing, EdSpacingStep, LegsTable};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The limit's figures mean nothing while no limit is asked for.
    for (QLineEdit* edit : {EdLimitG, EdLimitM}) {
        edit->setEnabled(false);
        connect(LimitCheck, &QCheckBox::toggled, edit, &QLineEdit::setEnabled);
    }
    connect(LimitCheck, &QCheckBox::toggled, this, [this] { Replan(); });
    connect(EdLimitG, &QLineEdit::textChanged, this, [this] { if (LimitCheck->isChecked()) Replan(); });
    connect(EdLimitM, &QLineEdit::textChanged, this, [this] { if (LimitCheck->isChecked()) Replan(); });
    connect(EdSpeed, &QLineEdit::textChanged, this, [this] { Replan(); });
    connect(EdDeparture, &QDateTimeEdit::dateTimeChanged, this, [this] { Replan(); });
    connect(CBoxSpacing, &QComboBox::currentIndexChanged, this, &RoutePage::SpacingChosen);
    connect(EdSpacingStep, &QLineEdit::textChanged, this, [this] {
        if (CBoxSpacing->currentIndex() != 0) Replan();
    });
    connect(SaveButton, &QPushButton::clicked, this, &RoutePage::SaveRoute);
    connect(PdfButton, &QPushButton::clicked, this, &RoutePage::SavePlanPdf);
    connect(PrintButton, &QPushButton::clicked, this, &RoutePage::PrintPlan);

    ShowNoRoute(QString::fromUtf8(kNoPassageYet));
}

void RoutePage::ShowPassage(const PassageOutcome& outcome)
{
    outcome_ = outcome;
    passage_ = outcome.passage;
    if (!passage_) {
        ShowNoRoute(QString::fromStdString(outcome.noPassage));
        return;
    }
    Replan();
}

QString RoutePage::StatusText() const { return StatusLabel->text(); }

std::optional<double> RoutePage::AskedLimit(QString& problem) const
{
    if (!LimitCheck->isChecked()) return std::nullopt;
    try {
        const double degrees = PageFigure(EdLimitG->text());
        const QString minutesText = EdLimitM->text().trimmed();
        const double minutes = minutesText.isEmpty() ? 0.0 : PageFigure(minutesText);
        return DegreesAndMinutes(degrees, minutes);
    } catch (const Exception&) {
        problem = QString::fromUtf8(kBadLimitText);
        return std::nullopt;
    }
}

void RoutePage::SpacingChosen(int kind)
{
    // Each kind keeps its own N: five degrees are no five miles.
    if (shownSpacing_ == static_cast<int>(WaypointSpacing::Kind::Degrees)) degreesStep_ = EdSpacingStep->text();
    if (shownSpacing_ == static_cast<int>(WaypointSpacing::Kind::Miles)) milesStep_ = EdSpacingStep->text();
    shownSpacing_ = kind;
    const QSignalBlocker quiet(EdSpacingStep);
    if (kind == static_cast<int>(WaypointSpacing::Kind::Degrees)) EdSpacingStep->setText(degreesStep_);
    else if (kind == static_cast<int>(WaypointSpacing::Kind::Miles)) EdSpacingStep->setText(milesStep_);
    else EdSpacingStep->clear();
    EdSpacingStep->setEnabled(kind != static_cast<int>(WaypointSpacing::Kind::AsTable));
    Replan();
}

WaypointSpacing RoutePage::AskedSpacing(QStringList& problems) const
{
    WaypointSpacing spacing;
    spacing.kind = static_cast<WaypointSpacing::Kind>(CBoxSpacing->currentIndex());
    if (spacing.kind == WaypointSpacing::Kind::AsTable) return spacing;
    try {
        spacing.step = PageFigure(EdSpacingStep->text());
    } catch (const Exception&) {
        problems << QString::fromUtf8(kBadStepText);
        return {};
    }
    if (const auto refusal = SpacingStepRefusal(spacing)) {
        problems << QString::fromStdString(*refusal) + QString::fromUtf8(kStepFallbackText);
        return {};
    }
    return spacing;
}

std::optional<PassageSchedule> RoutePage::AskedSchedule(QStringList& problems) const
{
    double speed = 0;
    try {
        speed = PageFigure(EdSpeed->text());
    } catch (const Exception&) {
        problems << QString::fromUtf8(kBadSpeedText);
        return std::nullopt;
    }
    const UtcTime departure{std::chrono::seconds{EdDeparture->dateTime().toSecsSinceEpoch()}};
    std::optional<PassageSchedule> schedule = PassageSchedule::AtSpeed(speed, departure);
    if (!schedule) problems << QString::fromUtf8(kSpeedRangeText);
    return schedule;
}

void RoutePage::Replan()
{
    if (!passage_) return;
    QString limitProblem;
    QStringList problems;
    // An unreadable limit keeps the great circle on the page and says why it is not limited; an
    // unreadable speed keeps the route without times, an unreadable step the table's points.
    const PlanOptions options{AskedLimit(limitProblem), AskedSpacing(problems), AskedSchedule(problems)};
    PlanOutcome outcome = PlanPassage(*passage_, options);
    if (!outcome.plan) {
        ShowNoRoute(QString::fromStdString(outcome.refusal));
        return;
    }
    plan_ = std::move(outcome.plan);
    ShowPlan();
    if (!limitProblem.isEmpty()) StatusLabel->setText(limitProblem);
    if (!problems.isEmpty()) StatusLabel->setText(StatusLabel->text() + QLatin1Char('\n') + problems.join(QLatin1Char('\n')));
}

void RoutePage::ShowPlan()
{
    const SailingPlan& plan = *plan_;
    NoteLabel->setText(QString::fromStdString(plan.note));
    NoteLabel->setVisible(!plan.note.empty());
    SphereLabel->show();
    VertexLabel->setText(VertexLine(plan.vertices));
    const CompositeSailing& composite = plan.composite;
    StatusLabel->setText(QString::fromStdString(CompositeStateText(composite.state)));
    legs_.SetLegs(RouteLegs(plan), plan.schedule);

    QString totals = QString::fromStdString(GreatCircleLegsText(plan));
    if (composite.state == CompositeState::Composite) {
        const QString parts = KeepingPositionsWhole(QString::fromStdString(CompositePartsText(composite)),
                                                    {composite.firstTouch, composite.secondTouch});
        totals += QStringLiteral("\nСоставное плавание: %1, сумма плаваний %2.")
                      .arg(parts, Miles(composite.legTotals.sumOfLegs));
    }
    if (plan.schedule) {
        const double hours = plan.schedule->Hours(RouteMiles(plan));
        totals += QStringLiteral("\nПри %1 уз в пути %2")
                      .arg(QString::fromStdString(KnotsText(plan.schedule->SpeedKnots())),
                           QString::fromStdString(TimeEnRouteText(hours)));
        if (const std::optional<UtcTime> arrival = plan.schedule->TimeAt(RouteMiles(plan)))
            totals += QStringLiteral(", прибытие %1 UTC").arg(ClockCell(*arrival));
        totals += QLatin1Char('.');
    }
    TotalsLabel->setText(totals);
    for (QPushButton* button : {SaveButton, PdfButton, PrintButton}) button->setEnabled(true);
    emit ChartedRouteChanged(WithPlanWaypoints(*outcome_, plan), CompositeRouteOf(plan));
}

void RoutePage::ShowNoRoute(const QString& why)
{
    plan_.reset();
    NoteLabel->clear();
    NoteLabel->hide();
    SphereLabel->hide();
    VertexLabel->clear();
    StatusLabel->setText(why);
    legs_.SetLegs({}, std::nullopt);
    TotalsLabel->clear();
    for (QPushButton* button : {SaveButton, PdfButton, PrintButton}) button->setEnabled(false);
    if (outcome_) emit ChartedRouteChanged(*outcome_, {});
}

void RoutePage::SaveRoute() { SaveThroughDialog(*SaveButton, SaveMemory::Format()); }

void RoutePage::SavePlanPdf() { SaveThroughDialog(*PdfButton, SaveFormat::Pdf); }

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
    const bool chosen = choosePrinter_(printer, *PrintButton);
    GiveFocusBack(*PrintButton);
    if (!chosen) return;
    // The window paints while the plan is printed: the plan printed is the one asked for.
    const SailingPlan plan = *plan_;
    // Printed to a file (the dialog's "Печать в файл"), the plan is written as "PDF…" writes it,
    // whole or not at all.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const PlanPdfOutcome written = UnderProgress(*PrintButton, kPrintingText, [&](const PrintProgress& progress) {
            return WritePlanPdf(printer.outputFileName(), plan, Printout(), progress);
        });
        if (written.failure) {
            ShowErrorBox(*written.failure);
            GiveFocusBack(*PrintButton);
        }
        return;
    }
    bool stopped = false, withdrawn = false;
    int pagesSent = 0;
    const std::optional<int> printed = UnderProgress(*PrintButton, kPrintingText, [&](const PrintProgress& progress) {
        return PrintPassagePlan(printer, plan, Printout(), [&](int pagesPrinted, int pageCount) {
            stopped = !progress(pagesPrinted, pageCount);
            // A job stopped half-way is withdrawn from the printer, where its print system can.
            if (stopped) {
                pagesSent = pagesPrinted;
                withdrawn = printer.abort();
            }
            return !stopped;
        });
    });
    if (stopped && withdrawn) return;
    if (stopped || !printed) {
        // A print system that cannot withdraw a job (CUPS under Qt) prints what it was given.
        ShowErrorBox(stopped ? QString::fromUtf8(kPrintNotWithdrawnText).arg(pagesSent).toStdString() : kPrintFailedText);
        GiveFocusBack(*PrintButton);
    }
}

PlanPrintout RoutePage::Printout() const
{
    PlanPrintout printout{savedName_, passage_ ? FirstPageFiguresOf(*passage_) : std::nullopt, {}};
    // The whole passage on the chart kind the chart page shows, whatever its zoom and pan.
    if (chart_ != nullptr && plan_)
        printout.chart = [chart = chart_->Fitted()](QPainter& painter, const QRectF& target) {
            chart.Paint(painter, target);
        };
    return printout;
}

}  // namespace kavinor
