#include "app/Unit1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QShortcut>
#include <utility>

#include "app/ApplicationTitle.h"
#include "app/ColumnsFillWidth.h"
#include "app/FormStyle.h"
#include "app/MessageBoxes.h"
#include "app/TableCopying.h"
#include "calculation/CalculateCommand.h"
#include "calculation/WindowDefaults.h"
#include "geodesy/EllipsoidComparison.h"
#include "passage/Passage.h"
#include "platform/Exceptions.h"
#include "platform/Conversions.h"

namespace kavinor {

TForm1* Form1 = nullptr;

namespace {

// Where the window was designed to stand on the screen, frame included.
constexpr QPoint kDesignedFramePosition(83, 115);

// The designed face where the machine has it, otherwise a sans-serif with Cyrillic letters at the
// same pixel height. Liberation Sans keeps the designed widths of the captions to a pixel;
// DejaVu Sans is Debian's default sans-serif.
QFont FormFont(const QString& designedFamily, int pixelSize)
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    for (const QString& family : {designedFamily, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}) {
        if (QFontDatabase::hasFamily(family) &&
            QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic)) {
            font.setFamily(family);
            break;
        }
    }
    font.setPixelSize(pixelSize);
    return font;
}

template <typename Widget, typename Name>
Widget* Control(const QObject& form, Name name)
{
    const std::string_view text = ControlName(name);
    return form.findChild<Widget*>(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), noticeSink_(ShowNoticeBox)
{
    setupUi(this);
    for (const InputEdit edit : kInputEdits) inputEdits_[static_cast<int>(edit)] = Control<QLineEdit>(*this, edit);
    for (const HemisphereList list : kHemisphereLists)
        hemisphereLists_[static_cast<int>(list)] = Control<QComboBox>(*this, list);
    for (const ResultField field : kResultFields) resultFields_[static_cast<int>(field)] = Control<QLineEdit>(*this, field);
    ApplyDescriptionBeyondUi();

    // The description selects no hemisphere and leaves the table's header empty.
    for (const HemisphereList list : kHemisphereLists)
        hemisphereLists_[static_cast<int>(list)]->setCurrentIndex(DefaultSelectedIndex(list));
    for (int column = 0; column < StringGridModel::kColumnCount; ++column)
        SGPointTable->SetCell(column, 0, std::string(kPointTableHeader[column]));
}

// What the form description holds but a .ui file cannot say: the frame's place on the screen,
// fonts in pixels, labels that size themselves to their captions, the designed look with its hint
// pause, and the button's click.
void TForm1::ApplyDescriptionBeyondUi()
{
    move(kDesignedFramePosition);

    // The sailing plan's page follows the chart; it lays itself out and fills the room it is given.
    RoutePlanPage = new RoutePage;
    RoutePlanPage->setObjectName(QStringLiteral("RoutePlanPage"));
    PageControl1->addTab(RoutePlanPage, QString::fromUtf8(RoutePage::kPageTitle));
    // The chart numbers the route's waypoints, wherever the route page puts them.
    connect(RoutePlanPage, &RoutePage::ChartedRouteChanged, PassageChart, &PassageChartView::ShowPlan);
    connect(RoutePlanPage, &RoutePage::LandCrossingsChanged, PassageChart, &PassageChartView::ShowLandCrossings);
    RoutePlanPage->SetChart(&PassageChart->Chart());
    // The voyage reversed sails from the first page's end to its start.
    connect(RoutePlanPage, &RoutePage::ReverseVoyageAsked, this, [this] {
        SwapStartAndEnd();
        DispatchEvent([this] { Button1Click(); });
    });
    // A route opened from a file: its ends typed into the first page, then the click; the route
    // page shows the voyage and what the check of the route found, from whichever page it was opened.
    connect(RoutePlanPage, &RoutePage::RouteOpened, this, [this](const OpenedVoyage& opened) {
        WriteOpenedEnds(opened);
        DispatchEvent([this] { Button1Click(); });
        PageControl1->setCurrentWidget(RoutePlanPage);
    });

    // Owned by the window, and so deleted after the controls that use it.
    auto* style = new FormStyle(QApplication::style()->name());
    style->setParent(this);
    setStyle(style);
    for (QWidget* control : findChildren<QWidget*>()) control->setStyle(style);

    setFont(FormFont(QStringLiteral("MS Sans Serif"), 11));
    SetUpChartPage();
    Label26->setFont(FormFont(QStringLiteral("Small Fonts"), 19));

    // A caption on one line sets its label's width, keeping the edge it is aligned to; a stand-in
    // font a pixel wider than the designed one must not clip it.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->wordWrap()) continue;
        QRect bounds = label->geometry();
        const int width = label->fontMetrics().horizontalAdvance(label->text());
        if (label->alignment().testFlag(Qt::AlignRight))
            bounds.setLeft(bounds.right() + 1 - width);
        else
            bounds.setWidth(width);
        label->setGeometry(bounds);
    }

    connect(Button1, &QPushButton::clicked, this, [this] { DispatchEvent([this] { Button1Click(); }); });
    // Every button of every page, the route page's and the chart's included.
    for (QPushButton* button : findChildren<QPushButton*>()) button->installEventFilter(this);

    // The pages take the room the window is given beyond its designed size; below it they keep
    // their size and the window scrolls.
    designedViewportSize_ = size();
    designedClientAreaSize_ = FormClientArea->size();
    designedPagesSize_ = PageControl1->size();
    FormScrollArea->viewport()->installEventFilter(this);

    // The taskbar names the application; the frame keeps the window's own caption.
    setWindowIconText(QString::fromUtf8(kApplicationTitle));
    ConnectKeyboard();
}

// Tab moves from control to control on every page, tables included, and the page-switching keys
// of Qt's tab widgets work wherever the focus is, even inside a table that would take them.
void TForm1::ConnectKeyboard()
{
    EllipsoidTable->setTabKeyNavigation(false);
    const std::pair<QKeySequence, int> pageKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [keys, step] : pageKeys) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { TurnPage(step); });
    }
    // The passage plan prints from every page, as soon as there is one.
    auto* print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this, [this] { DispatchEvent([this] { RoutePlanPage->PrintPlan(); }); });
    // A route file opens from every page too.
    auto* open = new QShortcut(QKeySequence::Open, this);
    connect(open, &QShortcut::activated, this, [this] { DispatchEvent([this] { RoutePlanPage->OpenRoute(); }); });
}

void TForm1::TurnPage(int step)
{
    const int pages = PageControl1->count();
    PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + pages) % pages);
}

void TForm1::Button1Click()
{
    // The first page keeps its failure; the other pages answer from the positions when the
    // arithmetic stopped it, and never keep the previous passage.
    CalculateThenShowPassage(*this, [this](const PassageOutcome& outcome) { ShowPassageOnOtherPages(outcome); });
}

void TForm1::ShowPassageOnOtherPages(const PassageOutcome& outcome)
{
    // A click fits both charts to the new passage; the route page's changes of waypoints after it
    // keep the navigator's zoom and pan. The route page hands the chart the passage with the
    // route's waypoints.
    PassageChart->FitPassage();
    RoutePlanPage->ShowPassage(outcome);
    if (!outcome.passage) {
        EllipsoidTable->clearContents();
        return;
    }
    const std::vector<ComparisonRow> rows = CompareWithEllipsoids(*outcome.passage);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const ComparisonRow& r = rows[static_cast<std::size_t>(row)];
        const std::string texts[] = {r.quantity,       r.firstPage,       r.sphere,
                                     r.wgs84.value,    r.wgs84.difference, r.wgs84.percent,
                                     r.krasovsky.value, r.krasovsky.difference, r.krasovsky.percent};
        for (int column = 0; column < static_cast<int>(std::size(texts)); ++column)
            EllipsoidTable->setItem(row, column, new QTableWidgetItem(QString::fromStdString(texts[column])));
    }
}

void TForm1::SetUpChartPage()
{
    // The quantity's name, the first page's figure, the sphere's, then each ellipsoid with its
    // differences from the sphere; wider in these shares when the page grows.
    new ColumnsFillWidth(EllipsoidTable, {172, 54, 54, 56, 50, 44, 94, 50, 44});
    TableCopying::ForItemView(*EllipsoidTable);
    // The chart chosen stays for every passage while the window lives.
    connect(RBGnomonic, &QRadioButton::toggled, this, [this](bool gnomonic) {
        PassageChart->SetProjection(gnomonic ? ChartProjection::Gnomonic : ChartProjection::Mercator);
    });
    // There is a chart to save once a passage is drawn.
    connect(SaveChartButton, &QPushButton::clicked, PassageChart, &PassageChartView::SaveChart);
    connect(PassageChart, &PassageChartView::RouteShown, SaveChartButton, &QPushButton::setEnabled);
}

void TForm1::SwapStartAndEnd()
{
    const std::pair<InputEdit, InputEdit> edits[] = {{InputEdit::EdFnG, InputEdit::EdFkG},
                                                     {InputEdit::EdFnM, InputEdit::EdFkM},
                                                     {InputEdit::EdLnG, InputEdit::EdLkG},
                                                     {InputEdit::EdLnM, InputEdit::EdLkM}};
    for (const auto& [start, end] : edits) {
        QLineEdit* from = inputEdits_[static_cast<int>(start)];
        QLineEdit* to = inputEdits_[static_cast<int>(end)];
        const QString text = from->text();
        from->setText(to->text());
        to->setText(text);
    }
    const std::pair<HemisphereList, HemisphereList> lists[] = {{HemisphereList::CBoxFnSN, HemisphereList::CBoxFkSN},
                                                               {HemisphereList::CBoxLnEW, HemisphereList::CBoxLkEW}};
    for (const auto& [start, end] : lists) {
        QComboBox* from = hemisphereLists_[static_cast<int>(start)];
        QComboBox* to = hemisphereLists_[static_cast<int>(end)];
        const int index = from->currentIndex();
        from->setCurrentIndex(to->currentIndex());
        to->setCurrentIndex(index);
    }
}

void TForm1::WriteOpenedEnds(const OpenedVoyage& opened)
{
    for (const FieldText& field : opened.fields)
        inputEdits_[static_cast<int>(field.edit)]->setText(QString::fromStdString(field.text));
    for (const HemisphereChoice& choice : opened.hemispheres)
        hemisphereLists_[static_cast<int>(choice.list)]->setCurrentIndex(choice.index);
}

std::string TForm1::EditText(InputEdit edit) const { return inputEdits_[static_cast<int>(edit)]->text().toStdString(); }

int TForm1::SelectedIndex(HemisphereList list) const { return hemisphereLists_[static_cast<int>(list)]->currentIndex(); }

void TForm1::SetFieldText(ResultField field, std::string_view text)
{
    QLineEdit* edit = resultFields_[static_cast<int>(field)];
    edit->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // A long value shows from its sign and first digits, not from its end.
    edit->setCursorPosition(0);
}

void TForm1::SetFieldHint(ResultField field, std::string_view hint)
{
    resultFields_[static_cast<int>(field)]->setToolTip(QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size())));
}

void TForm1::SetPointTableRowCount(int count) { SGPointTable->SetRowCount(count); }

void TForm1::SetPointTableCell(int column, int row, std::string_view text)
{
    SGPointTable->SetCell(column, row, text);
}

void TForm1::changeEvent(QEvent* event)
{
    // The desktop announces new regional settings: input texts take the new decimal separator.
    if (event->type() == QEvent::LocaleChange) SetDecimalSeparator(UserLocaleDecimalSeparator());
    QMainWindow::changeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FormScrollArea->viewport() && event->type() == QEvent::Resize) {
        const QSize viewport = static_cast<QResizeEvent*>(event)->size();
        const QSize extra = (viewport - designedViewportSize_).expandedTo(QSize(0, 0));
        FormClientArea->resize(designedClientAreaSize_ + extra);
        PageControl1->resize(designedPagesSize_ + extra);
    }
    // Enter presses the button that has the focus, as Space does; Enter anywhere else does nothing.
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            button->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace kavinor
