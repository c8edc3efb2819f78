// The main window as it opens: its controls, captions, defaults, fonts, tab order and keys.

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>

#include "calculation/WindowDefaults.h"
#include "GuiTestSupport.h"

namespace kavinor {
namespace {

// One control's designed object name, the object name its parent widget must carry, and its
// rectangle in that parent's coordinates, compared with QWidget::geometry() exactly.
struct Placement {
    const char* name;
    const char* parent;
    QRect geometry;
};

// Each row here is checked by the placement test, so a new control gets its position checked by
// adding a row; a name with no matching widget ends the whole test at the ASSERT, leaving later
// rows unchecked.
const Placement kControls[] = {
    {"PageControl1", "FormClientArea", {8, 8, 673, 345}},
    {"GroupBox1", "TabSheet1", {0, 32, 177, 105}},
    {"GroupBox2", "TabSheet1", {184, 32, 177, 105}},
    {"GroupBox3", "TabSheet1", {368, 32, 297, 241}},
    {"EdFnG", "GroupBox1", {56, 40, 33, 21}},
    {"EdFnM", "GroupBox1", {96, 40, 25, 21}},
    {"EdLnG", "GroupBox1", {56, 72, 33, 21}},
    {"EdLnM", "GroupBox1", {96, 72, 25, 21}},
    {"CBoxLnEW", "GroupBox1", {128, 72, 41, 21}},
    {"CBoxFnSN", "GroupBox1", {128, 40, 41, 21}},
    {"EdFkG", "GroupBox2", {56, 40, 33, 21}},
    {"EdFkM", "GroupBox2", {96, 40, 25, 21}},
    {"CBoxFkSN", "GroupBox2", {128, 40, 41, 21}},
    {"EdLkG", "GroupBox2", {56, 72, 33, 21}},
    {"EdLkM", "GroupBox2", {96, 72, 25, 21}},
    {"CBoxLkEW", "GroupBox2", {128, 72, 41, 21}},
    {"EdNPts", "GroupBox3", {192, 16, 33, 21}},
    {"SGPointTable", "GroupBox3", {8, 48, 281, 177}},
    {"EdDL", "TabSheet1", {104, 144, 73, 21}},
    {"EdDF", "TabSheet1", {104, 168, 73, 21}},
    {"EdLsr", "TabSheet1", {104, 192, 73, 21}},
    {"EdX", "TabSheet1", {104, 216, 73, 21}},
    {"EdL0", "TabSheet1", {104, 240, 73, 21}},
    {"EdK0", "TabSheet1", {104, 264, 73, 21}},
    {"EdKort", "TabSheet1", {288, 144, 73, 21}},
    {"EdSort", "TabSheet1", {288, 168, 73, 21}},
    {"EdMP1", "TabSheet1", {288, 192, 73, 21}},
    {"EdMP2", "TabSheet1", {288, 216, 73, 21}},
    {"EdRMP", "TabSheet1", {288, 240, 73, 21}},
    {"EdKlok", "TabSheet1", {288, 264, 73, 21}},
    {"EdSlok", "TabSheet1", {288, 288, 73, 21}},
    {"Button1", "TabSheet1", {552, 284, 105, 25}},
};

// The two flags default to false, so most rows give only four fields; rightAligned picks which
// horizontal edge a one-line label must keep, and wordWrap makes the whole rectangle exact.
struct LabelDesign {
    const char* name;
    const char* parent;
    const char* caption;
    QRect geometry;
    bool rightAligned = false;
    bool wordWrap = false;
};

// Captions are UTF-8 literals turned into QString with fromUtf8 before comparing, so this file
// must stay UTF-8; the rows with both flags set are 26 pixels high, room for wrapped text.
const LabelDesign kLabels[] = {
    {"Label26", "TabSheet1", "Счичление координат судна при плавании по ортодромии и локсодромии", {8, 0, 640, 22}},
    {"Label11", "TabSheet1", "Разность долгот", {8, 144, 85, 13}},
    {"Label15", "TabSheet1", "Разность широт", {11, 168, 82, 13}},
    {"Label12", "TabSheet1", "Средняя долгота", {7, 192, 86, 13}},
    {"Label16", "TabSheet1", "X", {86, 216, 7, 13}},
    {"Label13", "TabSheet1", "Долгота нулевая", {6, 240, 87, 13}},
    {"Label14", "TabSheet1", "Курс нулевой", {25, 264, 68, 13}},
    {"Label23", "TabSheet1", "Всё в милях и градусах", {40, 296, 119, 13}},
    {"Label17", "TabSheet1", "Ортодромический курс", {182, 142, 95, 26}, true, true},
    {"Label22", "TabSheet1", "Длина ортодромии", {180, 171, 97, 13}, true},
    {"Label18", "TabSheet1", "МЧ1", {254, 192, 23, 13}},
    {"Label19", "TabSheet1", "МЧ2", {254, 216, 23, 13}},
    {"Label20", "TabSheet1", "РМЧ", {253, 240, 24, 13}},
    {"Label24", "TabSheet1", "Локсодромичес- кий курс", {194, 258, 87, 26}, true, true},
    {"Label21", "TabSheet1", "Длина локсодромии", {209, 283, 68, 26}, true, true},
    {"Label5", "GroupBox1", "град.", {56, 16, 26, 13}},
    {"Label6", "GroupBox1", "мин.", {96, 16, 23, 13}},
    {"Label7", "GroupBox1", "направл.", {128, 16, 45, 13}},
    {"Label1", "GroupBox1", "Широта", {12, 44, 38, 13}},
    {"Label2", "GroupBox1", "Долгота", {8, 72, 43, 13}},
    {"Label8", "GroupBox2", "град.", {56, 16, 26, 13}},
    {"Label9", "GroupBox2", "мин.", {96, 16, 23, 13}},
    {"Label10", "GroupBox2", "направл.", {128, 16, 45, 13}},
    {"Label3", "GroupBox2", "Широта", {8, 40, 38, 13}},
    {"Label4", "GroupBox2", "Долгота", {8, 72, 43, 13}},
    {"Label25", "GroupBox3", "Количество промежуточных точек", {12, 24, 173, 13}},
};

// Widgets are found by name anywhere under the form, so the parent check is what pins each one to
// its page or group box.
TEST_F(FormTest, ControlsStandWhereDesignedWithinTheirParents)
{
    // Shown and active first, so layouts have run and geometries are final before they are read.
    ShowActive();
    for (const Placement& control : kControls) {
        SCOPED_TRACE(control.name);
        const auto* widget = form.findChild<QWidget*>(control.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), control.parent);
        // Exact match: EdFnM, for example, must sit at (96, 40) in GroupBox1 and measure 25 x 21.
        EXPECT_EQ(widget->geometry(), control.geometry);
        // The page is smaller than the page control by its tabs and border: nothing may stick out.
        EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()));
    }
}

// No ShowActive here: titles and texts are read as the constructor left them.
TEST_F(FormTest, CaptionsReadAsDesigned)
{
    EXPECT_EQ(form.windowTitle(), "ZALT's KAVINOR - v1.4 release - 17.10.2001");
    // Asserted so the tabText calls below never ask for a page past the last.
    ASSERT_EQ(form.PageControl1->count(), 3);
    EXPECT_EQ(form.PageControl1->tabText(0), "Часть 1");
    EXPECT_EQ(form.PageControl1->tabText(1), "Карта");
    EXPECT_EQ(form.PageControl1->tabText(2), "Маршрут");
    // The form must open on its first page.
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
    EXPECT_EQ(form.GroupBox1->title(), "Начальные координаты");
    EXPECT_EQ(form.GroupBox2->title(), "Конечные координаты");
    EXPECT_EQ(form.GroupBox3->title(), "Промежуточные точки");
    EXPECT_EQ(form.Button1->text(), "Считай!");
}

// Unlike controls, one-line labels may grow to fit their caption, so only some of their designed
// rectangle is fixed.
TEST_F(FormTest, LabelsShowTheirWholeCaptionsWhereDesigned)
{
    ShowActive();
    for (const LabelDesign& design : kLabels) {
        SCOPED_TRACE(design.name);
        const auto* label = form.findChild<QLabel*>(design.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget()->objectName(), design.parent);
        EXPECT_EQ(label->text(), QString::fromUtf8(design.caption));
        EXPECT_EQ(label->wordWrap(), design.wordWrap);
        // Only the AlignRight bit is compared; vertical alignment is left unchecked.
        EXPECT_EQ(label->alignment().testFlag(Qt::AlignRight), design.rightAligned);
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
        const QRect& designed = design.geometry;
        const QFontMetrics metrics = label->fontMetrics();
        // Wrapped labels keep their designed rectangle exactly, and the caption wrapped to that
        // width must fit inside it.
        if (design.wordWrap) {
            EXPECT_EQ(label->geometry(), designed);
            // A height of 1000 leaves the text free to wrap at the designed width; the returned
            // height is what the wrapped lines need, which for Label17 must be at most 26.
            const QRect wrapped =
                metrics.boundingRect(QRect(0, 0, designed.width(), 1000), Qt::TextWordWrap, label->text());
            EXPECT_LE(wrapped.width(), designed.width());
            EXPECT_LE(wrapped.height(), designed.height());
        } else {
            // One line: the label takes its caption's width from the edge it is aligned to.
            EXPECT_EQ(label->y(), designed.y());
            // Height and top stay as designed even when the width grows.
            EXPECT_EQ(label->height(), designed.height());
            // A right-aligned label keeps its right edge and grows leftward: Label22 at x 180 and
            // width 97 has right() 276, since QRect::right() is x + width - 1, and that must stay
            // 276.
            if (design.rightAligned)
                EXPECT_EQ(label->geometry().right(), designed.right());
            else
                EXPECT_EQ(label->x(), designed.x());
            // Measured in the label's own font, so no letter of the caption is cut off.
            EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text()));
        }
    }
}

// Each result field's label is found by its caption text, not by its name, then checked against
// the edit named for the same field.
TEST_F(FormTest, EveryResultHasItsLabelBesideIt)
{
    for (const ResultField field : kResultFields) {
        const std::string_view caption = ResultFieldLabel(field);
        SCOPED_TRACE(std::string(caption));
        const QLabel* beside = nullptr;
        // There is no break, so if several labels carried the same caption the last one
        // findChildren returns would be kept.
        for (const QLabel* label : form.findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())))
                beside = label;
        ASSERT_NE(beside, nullptr);
        // ControlName's view is passed by data() alone, so this relies on it pointing at a
        // null-terminated name.
        const auto* edit = form.findChild<QLineEdit*>(QString::fromUtf8(ControlName(field).data()));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(beside->parentWidget(), edit->parentWidget());
        // Gap from the label's last pixel to the edit: with the designed rectangles, Label11 ends
        // at 8 + 85 - 1 = 92 and EdDL starts at 104, a gap of 12, inside the allowed 1 to 14.
        const int gap = edit->x() - beside->geometry().right();
        EXPECT_GT(gap, 0);
        EXPECT_LT(gap, 15);
        // Centres within 10 pixels: a 13-high label at y 144 centres at 150, a 21-high edit at y
        // 144 at 154, a difference of 4.
        EXPECT_LT(std::abs(beside->geometry().center().y() - edit->geometry().center().y()), 10);
    }
}

TEST_F(FormTest, OpensOnTheDefaultPassageWithEmptyResults)
{
    // The expected texts and indices come from the WindowDefaults helpers, so changing a default
    // there moves this test with it.
    for (const InputEdit edit : kInputEdits) EXPECT_EQ(form.EditText(edit), DefaultEditText(edit)) << ControlName(edit);
    for (const HemisphereList list : kHemisphereLists)
        EXPECT_EQ(form.SelectedIndex(list), DefaultSelectedIndex(list)) << ControlName(list);
    // The trailing space in "S " and "W " belongs to the item text; so the start lists open on
    // their first items and the end lists on their second.
    EXPECT_EQ(form.CBoxFnSN->currentText(), "N");
    EXPECT_EQ(form.CBoxLnEW->currentText(), "E");
    EXPECT_EQ(form.CBoxFkSN->currentText(), "S ");
    EXPECT_EQ(form.CBoxLkEW->currentText(), "W ");

    for (const ResultField field : kResultFields) {
        SCOPED_TRACE(std::string(ControlName(field)));
        const auto* edit = form.findChild<QLineEdit*>(QString::fromUtf8(ControlName(field).data()));
        ASSERT_NE(edit, nullptr);
        // Results start empty and read-only, with no tooltip text yet.
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_TRUE(edit->toolTip().isEmpty());
        // toolTipDuration is in milliseconds; the wake-up delay is read from the widget's style,
        // so a different style would change it.
        EXPECT_EQ(edit->toolTipDuration(), 2500);
        EXPECT_EQ(edit->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, edit), 500);
    }

    // One fixed header row plus a single empty data row.
    const StringGridModel& table = form.SGPointTable->Model();
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.FixedRows(), 1);
    for (int column = 0; column < StringGridModel::kColumnCount; ++column) {
        // Cell takes the column first, then the row.
        EXPECT_EQ(table.Cell(column, 0), kPointTableHeader[column]);
        EXPECT_EQ(table.Cell(column, 1), "");
    }
}

TEST_F(FormTest, HemisphereListsOfferTwoItemsToPickFrom)
{
    const std::pair<QComboBox*, QStringList> lists[] = {{form.CBoxFnSN, {"N", "S "}},
                                                        {form.CBoxLnEW, {"E", "W "}},
                                                        {form.CBoxFkSN, {"N", "S "}},
                                                        {form.CBoxLkEW, {"E", "W "}}};
    for (const auto& [list, items] : lists) {
        SCOPED_TRACE(list->objectName().toStdString());
        // Neither editable nor owning a line edit, so only the two items can ever be chosen.
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(list->lineEdit(), nullptr);
        EXPECT_EQ(list->maxVisibleItems(), 2);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->itemText(0), items[0]);
        EXPECT_EQ(list->itemText(1), items[1]);
    }

    ShowActive();
    form.CBoxFnSN->setFocus();
    // Letters matching neither item's first character leave the selection where it was.
    QTest::keyClicks(form.CBoxFnSN, "xyz");
    EXPECT_EQ(form.CBoxFnSN->currentText(), "N");
    // Up on the first item stays at index 0: the list does not wrap to its last item.
    QTest::keyClick(form.CBoxFnSN, Qt::Key_Up);
    EXPECT_EQ(form.CBoxFnSN->currentIndex(), 0);
    // The first Down selects "S "; the second has nowhere to go, so the result shows no wrap back
    // to "N".
    QTest::keyClick(form.CBoxFnSN, Qt::Key_Down);
    QTest::keyClick(form.CBoxFnSN, Qt::Key_Down);
    EXPECT_EQ(form.CBoxFnSN->currentText(), "S ");
}

TEST_F(FormTest, FontsKeepTheirDesignedPixelHeightsWithCyrillicLetters)
{
    const std::pair<QWidget*, int> samples[] = {{&form, 11}, {form.EdFnG, 11}, {form.Label25, 11},
                                                {form.Button1, 11}, {form.Label26, 19}};
    for (const auto& [widget, pixels] : samples) {
        SCOPED_TRACE(widget->objectName().toStdString());
        // QFontInfo reports the font actually matched, so the check is on what is drawn, not on
        // what was asked for.
        const QFontInfo used(widget->font());
        EXPECT_EQ(used.pixelSize(), pixels);
        // The matched family must list Cyrillic among its writing systems, or the captions could
        // not be drawn in it.
        EXPECT_TRUE(QFontDatabase::writingSystems(used.family()).contains(QFontDatabase::Cyrillic))
            << used.family().toStdString();
    }
}

TEST_F(FormTest, OpensWhereDesignedAndKeepsItsControlsWhenResized)
{
    // Position and size are checked before showing, as the constructor sets them.
    EXPECT_EQ(form.pos(), QPoint(83, 115));
    EXPECT_EQ(form.size(), QSize(687, 360));
    ShowActive();
    const QScrollArea* area = form.FormScrollArea;
    // Top-left corners of the page control and of the point table, both mapped into form
    // coordinates.
    const auto controlsAt = [&] {
        return std::pair(form.PageControl1->mapTo(&form, QPoint()), form.SGPointTable->mapTo(&form, QPoint()));
    };
    const auto designed = controlsAt();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());

    form.resize(1000, 700);
    // Lets the resize and the layout events it causes run before geometry is read.
    QCoreApplication::processEvents();
    // A larger window leaves the controls where they were and needs no scroll bars.
    EXPECT_EQ(controlsAt(), designed);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());

    // A window smaller than the content: the content keeps its size and both scroll bars appear,
    // while the controls' mapped positions stay unchanged.
    form.resize(400, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(controlsAt(), designed);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
}

// The tab bar stands for the page control it belongs to.
QString FocusedControl()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) return "(none)";
    // A page control's focus sits on its QTabBar child, which has no designed name, so the page
    // control's name is reported instead.
    if (qobject_cast<QTabBar*>(focused) != nullptr) return focused->parentWidget()->objectName();
    return focused->objectName();
}

TEST_F(FormTest, TabWalksTheControlsInTheirDesignedOrder)
{
    ShowActive();
    // After showing, the focus starts on the page control's tab bar.
    EXPECT_EQ(FocusedControl(), "PageControl1");
    // Not the on-screen order: EdLsr follows EdDL and Button1 comes between EdK0 and EdDF; 29 Tabs
    // walk the whole first page and come back to the tab bar.
    const QStringList expected = {"EdFnG",  "EdFnM",  "EdLnG",   "EdLnM", "CBoxLnEW", "CBoxFnSN",
                                  "EdFkG",  "EdFkM",  "CBoxFkSN", "EdLkG", "EdLkM",   "CBoxLkEW",
                                  "EdDL",   "EdLsr",  "EdL0",    "EdK0",  "Button1", "EdDF",
                                  "EdX",    "EdKort", "EdMP1",   "EdMP2", "EdRMP",   "EdSlok",
                                  "EdSort", "EdKlok", "SGPointTable", "EdNPts", "PageControl1"};
    QStringList walked;
    for (qsizetype step = 0; step < expected.size(); ++step) {
        // Tab goes to whichever widget holds the focus now, so a widget that keeps the focus shows
        // up as a repeated name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << FocusedControl();
    }
    EXPECT_EQ(walked, expected);
}

TEST_F(FormTest, EnterInAnEditStartsNothingButPressesTheFocusedButton)
{
    ShowActive();
    // Both the main Return key and the keypad Enter are tried in each edit.
    for (QLineEdit* edit : {form.EdFnG, form.EdFnM, form.EdLnG, form.EdLnM, form.EdFkG, form.EdFkM, form.EdLkG,
                            form.EdLkM, form.EdNPts, form.EdDL}) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter);
    }
    // The results stay empty, so no calculation ran from any edit.
    EXPECT_TRUE(form.EdDL->text().isEmpty());
    EXPECT_TRUE(form.EdSlok->text().isEmpty());
    // Neither default nor auto-default, which is why Return in an edit does not press the button.
    EXPECT_FALSE(form.Button1->isDefault());
    EXPECT_FALSE(form.Button1->autoDefault());

    form.Button1->setFocus();
    // With the focus on the button, Return presses it and the calculation runs on the default
    // passage.
    QTest::keyClick(form.Button1, Qt::Key_Return);
    EXPECT_EQ(form.EdSlok->text(), "5256.944875");
    // The fixture's recorder gets every box request; none may come from this calculation.
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace kavinor
