#include "app/RoutePage.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "app/MessageBoxes.h"
#include "app/TableCopying.h"
#include "calculation/Coordinates.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "texts/AngleTexts.h"
#include "texts/MileTexts.h"

namespace kavinor {

namespace {

enum LegColumn { kNumber, kLatitude, kLongitude, kCourse, kDistance, kTotal, kLegColumns };

const char* const kLegHeaders[kLegColumns] = {"№", "Широта", "Долгота", "Курс, °", "Плавание, мили", "Всего, мили"};

// Courses to a tenth of a degree and distances to a tenth of a mile, as the navigator lays them
// off; the route files keep every digit.
QString Tenths(double value) { return QString::number(value, 'f', 1); }

QString PositionText(const PlanPosition& position)
{
    // In a sentence the degrees need no column: the texts lose their leading blanks.
    return QString::fromStdString(DegMinTextNS(position.latitude)).trimmed() + QLatin1Char(' ') +
           QString::fromStdString(DegMinTextEW(position.longitude)).trimmed();
}

// Both vertices with their places, the one on the passage marked.
QString VertexLine(const PlanVertices& vertices)
{
    QString line = QString::fromStdString(VertexText(vertices));
    if (vertices.alongMeridian || vertices.alongEquator) return line;
    const auto vertex = [](const GreatCircleVertex& v) {
        return PositionText({v.latitude, v.longitude}) + (v.onPassage ? QStringLiteral(" (на переходе)") : QString());
    };
    return line + QStringLiteral(": ") + vertex(vertices.northern) + QStringLiteral(" и ") + vertex(vertices.southern);
}

QString Miles(double distance, GrammaticalCase grammaticalCase = GrammaticalCase::Nominative)
{
    return QString::fromStdString(MilesText(distance, grammaticalCase));
}

}  // namespace

void LegsTableModel::SetLegs(std::vector<PlanLeg> legs)
{
    beginResetModel();
    legs_ = std::move(legs);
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
        case kLatitude: return QString::fromStdString(DegMinTextNS(start.latitude));
        case kLongitude: return QString::fromStdString(DegMinTextEW(start.longitude));
        case kTotal: return Tenths(0.0);
        default: return {};
        }
    }
    const PlanLeg& leg = legs_[static_cast<std::size_t>(row - 1)];
    switch (index.column()) {
    case kNumber: return QString::number(row);
    case kLatitude: return QString::fromStdString(DegMinTextNS(leg.to.latitude));
    case kLongitude: return QString::fromStdString(DegMinTextEW(leg.to.longitude));
    case kCourse: return leg.course ? Tenths(*leg.course) : QStringLiteral("—");
    case kDistance: return Tenths(leg.distance);
    case kTotal: return Tenths(leg.runningTotal);
    default: return {};
    }
}

QVariant LegsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kLegColumns) return {};
    return QString::fromUtf8(kLegHeaders[section]);
}

RoutePage::RoutePage(QWidget* parent) : QWidget(parent), chooseFile_(AskSaveTarget)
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

    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    StatusLabel->setWordWrap(true);

    LegsTable = new QTableView(this);
    LegsTable->setObjectName("LegsTable");
    LegsTable->setModel(&legs_);
    LegsTable->verticalHeader()->hide();
    LegsTable->verticalHeader()->setDefaultSectionSize(18);
    LegsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    LegsTable->horizontalHeader()->setSectionResizeMode(kNumber, QHeaderView::ResizeToContents);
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

    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(LimitCheck);
    limitRow->addWidget(EdLimitG);
    limitRow->addWidget(new QLabel(QStringLiteral("гр."), this));
    limitRow->addWidget(EdLimitM);
    limitRow->addWidget(new QLabel(QStringLiteral("мин."), this));
    limitRow->addStretch();
    limitRow->addWidget(SaveButton);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);
    // The limit and the button first, where they stay whatever the lines below them say.
    page->addLayout(limitRow);
    page->addWidget(NoteLabel);
    page->addWidget(VertexLabel);
    page->addWidget(StatusLabel);
    page->addWidget(LegsTable, 1);
    page->addWidget(TotalsLabel);
    page->addWidget(SphereLabel);

    // Tab goes along the top row as it reads, then into the legs.
    setTabOrder(LimitCheck, EdLimitG);
    setTabOrder(EdLimitG, EdLimitM);
    setTabOrder(EdLimitM, SaveButton);
    setTabOrder(SaveButton, LegsTable);

    // The limit's figures mean nothing while no limit is asked for.
    for (QLineEdit* edit : {EdLimitG, EdLimitM}) {
        edit->setEnabled(false);
        connect(LimitCheck, &QCheckBox::toggled, edit, &QLineEdit::setEnabled);
    }
    connect(LimitCheck, &QCheckBox::toggled, this, [this] { Replan(); });
    connect(EdLimitG, &QLineEdit::textChanged, this, [this] { if (LimitCheck->isChecked()) Replan(); });
    connect(EdLimitM, &QLineEdit::textChanged, this, [this] { if (LimitCheck->isChecked()) Replan(); });
    connect(SaveButton, &QPushButton::clicked, this, &RoutePage::SaveRoute);

    ShowNoRoute(QString::fromUtf8(kNoPassageYet));
}

void RoutePage::ShowPassage(const PassageOutcome& outcome)
{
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
        const double degrees = ParseFloatInput(EdLimitG->text().toStdString());
        const QString minutesText = EdLimitM->text().trimmed();
        const double minutes = minutesText.isEmpty() ? 0.0 : ParseFloatInput(minutesText.toStdString());
        return DegreesAndMinutes(degrees, minutes);
    } catch (const Exception&) {
        problem = QString::fromUtf8(kBadLimitText);
        return std::nullopt;
    }
}

void RoutePage::Replan()
{
    if (!passage_) return;
    QString limitProblem;
    // An unreadable limit keeps the great circle on the page and says why it is not limited.
    plan_ = MakeSailingPlan(*passage_, AskedLimit(limitProblem));
    ShowPlan();
    if (plan_ && !limitProblem.isEmpty()) StatusLabel->setText(limitProblem);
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
    legs_.SetLegs(RouteLegs(plan));

    QString totals = QStringLiteral("Ортодромия по точкам: сумма плаваний %1, на %2 длиннее ортодромии; "
                                    "ортодромия короче локсодромии на %3.")
                         .arg(Miles(plan.legTotals.sumOfLegs),
                              Miles(plan.legTotals.excessOverGreatCircle, GrammaticalCase::Accusative),
                              Miles(plan.greatCircleSaving, GrammaticalCase::Accusative));
    if (composite.state == CompositeState::Composite) {
        totals += QStringLiteral("\nСоставное плавание: ортодромия до %1 — %2, по параллели до %3 — %4, "
                                 "ортодромия до конца — %5; всего %6, сумма плаваний %7.")
                      .arg(PositionText(composite.firstTouch), Miles(composite.firstGreatCircleDistance),
                           PositionText(composite.secondTouch), Miles(composite.parallelDistance),
                           Miles(composite.secondGreatCircleDistance), Miles(composite.totalDistance),
                           Miles(composite.legTotals.sumOfLegs));
    }
    TotalsLabel->setText(totals);
    SaveButton->setEnabled(true);
    emit CompositeRouteChanged(CompositeRouteOf(plan));
}

void RoutePage::ShowNoRoute(const QString& why)
{
    plan_.reset();
    NoteLabel->clear();
    NoteLabel->hide();
    SphereLabel->hide();
    VertexLabel->clear();
    StatusLabel->setText(why);
    legs_.SetLegs({});
    TotalsLabel->clear();
    SaveButton->setEnabled(false);
    emit CompositeRouteChanged({});
}

void RoutePage::SaveRoute()
{
    // Only a plan that was built is kept; the file itself says whether its name can be written.
    if (!plan_) return;
    const std::optional<SaveTarget> target = chooseFile_(*SaveButton, SaveMemory::Format(), savedName_);
    // A window manager that focuses the window under the pointer leaves none active after a
    // dialog when the pointer is elsewhere.
    GiveFocusBack(*SaveButton);
    if (!target) return;
    if (const auto failure = SaveRouteFile(target->path, *plan_, RouteFormatOf(target->format))) {
        ShowErrorBox(*failure);
        GiveFocusBack(*SaveButton);
        return;
    }
    SaveMemory::Remember(*target);
    savedName_ = QFileInfo(target->path).completeBaseName();
}

}  // namespace kavinor
