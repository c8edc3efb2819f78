// The table of intermediate points as a widget: its cells, fixed cells, scrolling and selection.

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/PointTable.h"
#include "GuiTestSupport.h"

namespace kavinor {
namespace {

// Each test builds a fresh table, 281 by 177 pixels, with its three header cells written into row
// 0; column 0 and row 0 are the fixed cells that the tests treat apart from the rest.
class PointTableTest : public testing::Test {
protected:
    PointTableTest()
    {
        // The frame takes 4 pixels each way, leaving the 277 by 173 viewport that every size below
        // is measured against.
        table.setGeometry(0, 0, 281, 177);
        // SetCell takes the column first and then the row, the same order CellRect and Fill use.
        table.SetCell(0, 0, "№");
        table.SetCell(1, 0, "Широта");
        table.SetCell(2, 0, "Долгота");
    }

    void Show()
    {
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    }

    // The colour a cell is filled with, taken clear of its text and edges.
    QColor Fill(int column, int row)
    {
        const QRect cell = table.CellRect(column, row);
        // The sample sits 3 pixels in from the cell's bottom-right corner, so it reads neither a
        // grid line nor header text; grab renders the viewport as it stands now.
        return table.viewport()->grab().toImage().pixelColor(cell.bottomRight() - QPoint(3, 3));
    }

    QPoint Centre(int column, int row) const { return table.CellRect(column, row).center(); }

    PointTable table;
};

TEST_F(PointTableTest, CellsKeepTheirDesignedSizesWithOneLineBetween)
{
    Show();
    EXPECT_EQ(table.viewport()->size(), QSize(277, 173));
    // Columns are 20, 127 and 127 wide and rows 24 high, each followed by a one-pixel line: column
    // 1 starts at 20 + 1 = 21, column 2 at 21 + 127 + 1 = 149, and row 1 at 24 + 1 = 25.
    EXPECT_EQ(table.CellRect(0, 0), QRect(0, 0, 20, 24));
    EXPECT_EQ(table.CellRect(1, 1), QRect(21, 25, 127, 24));
    EXPECT_EQ(table.CellRect(2, 1), QRect(149, 25, 127, 24));
    EXPECT_EQ(table.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // After construction there are two rows, the header row and one point row, and the header row
    // counts as fixed.
    EXPECT_EQ(table.Model().RowCount(), 2);
    EXPECT_EQ(table.Model().FixedRows(), 1);
}

TEST_F(PointTableTest, FixedCellsAreDrawnAsFixedUntilTheHeaderRowDrops)
{
    Show();
    const QColor fixed = table.palette().color(QPalette::Button);
    const QColor ordinary = table.palette().color(QPalette::Base);
    ASSERT_NE(fixed, ordinary);
    EXPECT_EQ(Fill(0, 0), fixed);
    EXPECT_EQ(Fill(2, 0), fixed);
    EXPECT_EQ(Fill(0, 1), fixed);
    EXPECT_EQ(Fill(2, 1), ordinary);

    // With only one row left, the header row stops being fixed: its cells turn ordinary except in
    // column 0, and the current cell moves into row 0.
    table.SetRowCount(1);
    EXPECT_EQ(table.Model().FixedRows(), 0);
    EXPECT_EQ(Fill(0, 0), fixed);
    EXPECT_EQ(Fill(2, 0), ordinary);
    EXPECT_EQ(table.CurrentCell(), QPoint(1, 0));

    // Growing the table again does not make the header row fixed again; its text stays on as an
    // ordinary cell.
    table.SetRowCount(3);
    EXPECT_EQ(table.Model().FixedRows(), 0);
    EXPECT_EQ(Fill(2, 0), ordinary);
    EXPECT_EQ(table.Model().Cell(1, 0), "Широта");
}

TEST_F(PointTableTest, FixedRowStaysInViewWhileTheRowsScroll)
{
    Show();
    table.SetRowCount(30);
    QCoreApplication::processEvents();
    QScrollBar* bar = table.verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->hasTracking());

    // Worked numbers: 173 viewport pixels less the header's 25 leave 148, room for five 25-pixel
    // rows, so the top row at the bottom of the scroll is 29 − 5 + 1 = 25.
    bar->setValue(bar->maximum());
    // Five whole rows fit below the header: the last of the 29 point rows is the fifth.
    EXPECT_EQ(table.TopRow(), 25);
    EXPECT_EQ(table.CellRect(1, 0), QRect(21, 0, 127, 24));
    // A row scrolled out of view gives an empty rectangle, while the fixed header keeps y 0.
    EXPECT_TRUE(table.CellRect(1, 1).isEmpty());
    EXPECT_LE(table.CellRect(1, 29).bottom(), table.viewport()->height());
    EXPECT_EQ(Fill(1, 0), table.palette().color(QPalette::Button));

    // Keys keep the current cell in view.
    table.setFocus();
    // Ctrl+Home lands on the first ordinary cell, column 1 of row 1, and scrolls back to the top.
    QTest::keyClick(&table, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(table.CurrentCell(), QPoint(1, 1));
    EXPECT_EQ(table.TopRow(), 1);
    QTest::keyClick(&table, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table.CurrentCell(), QPoint(2, 29));
    EXPECT_EQ(table.TopRow(), 25);

    // Fewer rows pull the view and the current cell back.
    table.SetRowCount(3);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    // Three rows fit whole, so the bar hides, and the current cell on row 29 is pulled back to row
    // 2, the last one left.
    EXPECT_EQ(table.TopRow(), 1);
    EXPECT_EQ(table.CurrentCell(), QPoint(2, 2));
}

TEST_F(PointTableTest, MouseAndShiftSelectARectangleOfOrdinaryCells)
{
    Show();
    table.SetRowCount(5);
    QWidget* cells = table.viewport();
    // Press, move and release make a drag, and the selection spans from the press cell to the
    // release cell.
    QTest::mousePress(cells, Qt::LeftButton, {}, Centre(1, 1));
    QTest::mouseMove(cells, Centre(2, 3));
    QTest::mouseRelease(cells, Qt::LeftButton, {}, Centre(2, 3));
    EXPECT_EQ(table.Selection(), QRect(QPoint(1, 1), QPoint(2, 3)));

    // A fixed cell takes no click.
    QTest::mouseClick(cells, Qt::LeftButton, {}, Centre(0, 2));
    // Neither the row-number column nor the header row changes the selection.
    QTest::mouseClick(cells, Qt::LeftButton, {}, Centre(2, 0));
    EXPECT_EQ(table.Selection(), QRect(QPoint(1, 1), QPoint(2, 3)));

    QTest::mouseClick(cells, Qt::LeftButton, {}, Centre(2, 2));
    EXPECT_EQ(table.Selection(), QRect(QPoint(2, 2), QPoint(2, 2)));
    // Shift-click extends from the last plain click at (2,2) to (1,4) and makes (1,4) current,
    // which is where the key steps below start.
    QTest::mouseClick(cells, Qt::LeftButton, Qt::ShiftModifier, Centre(1, 4));
    EXPECT_EQ(table.Selection(), QRect(QPoint(1, 2), QPoint(2, 4)));

    // Shift+Up moves the current cell to row 3 and keeps the anchor; plain Up then moves to (1,2)
    // and collapses the selection onto that cell.
    QTest::keyClick(&table, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(table.Selection(), QRect(QPoint(1, 2), QPoint(2, 3)));
    QTest::keyClick(&table, Qt::Key_Up);
    EXPECT_EQ(table.Selection(), QRect(QPoint(1, 2), QPoint(1, 2)));
}

// Counts the paint events a widget is given.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // The filter only counts; returning false lets every paint event go on to the viewport.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(PointTableTest, EveryWriteAfterAPaintIsPaintedAgain)
{
    Show();
    PaintCounter counter;
    table.viewport()->installEventFilter(&counter);
    QApplication::processEvents();
    // One repaint stands for many cells written before it is painted, and the next write after
    // the paint asks for another; a write while the table is hidden shows when it is shown.
    for (const char* text : {" 24 гр. 54.39 мин. N", " 25 гр. 0.00 мин. N"}) {
        const int before = counter.paints;
        table.SetCell(1, 1, text);
        table.SetCell(2, 1, text);
        QApplication::processEvents();
        // Two writes made before events run cost exactly one paint.
        EXPECT_EQ(counter.paints, before + 1) << text;
    }
    // A write while the table is hidden draws nothing; showing the table paints it.
    table.hide();
    table.SetCell(1, 1, " 26 гр. 0.00 мин. N");
    QApplication::processEvents();
    const int hidden = counter.paints;
    Show();
    QApplication::processEvents();
    EXPECT_GT(counter.paints, hidden);
    table.SetCell(1, 1, " 27 гр. 0.00 мин. N");
    // The count is read before events run because SetCell only schedules the repaint, which comes
    // once processEvents runs.
    const int shown = counter.paints;
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, shown + 1);
}

TEST_F(PointTableTest, TypingEditsNoCell)
{
    Show();
    table.SetCell(1, 1, " 24 гр. 54.39 мин. N");
    table.setFocus();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, Centre(1, 1));
    // A click, a double-click, typed digits, and F2, Return, Delete and Backspace neither open an
    // editor nor change any text.
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, Centre(1, 1));
    QTest::keyClicks(&table, "12");
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Backspace})
        QTest::keyClick(&table, key);
    EXPECT_EQ(table.Model().Cell(1, 1), " 24 гр. 54.39 мин. N");
    EXPECT_EQ(table.Model().Cell(2, 1), "");
    EXPECT_TRUE(table.findChildren<QLineEdit*>().isEmpty());
}

// The row numbers' column keeps its designed width while every number fits, and grows just
// enough for the widest one when it does not; the latitude column gives up the same room.
TEST(PointTableNumbers, FirstColumnFitsTheWidestRowNumber)
{
    // The recorder takes any message box the form raises and puts it in boxes.shown instead of
    // showing it.
    RecordingBoxes boxes;
    const ScopedMessageBoxShower recording(boxes);
    TForm1 form;
    const PointTable& table = *form.SGPointTable;
    const auto numberWidth = [&](const char* number) {
        return table.fontMetrics().horizontalAdvance(QString::fromLatin1(number));
    };
    struct Case {
        const char* points;
        const char* widestNumber;
    };
    // The widest row number equals the point count; running "2" after "100000" checks that the
    // column shrinks back to its designed width.
    for (const Case& c : {Case{"999", "999"}, Case{"100000", "100000"}, Case{"2", "2"}}) {
        form.EdNPts->setText(c.points);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        ASSERT_TRUE(boxes.shown.empty()) << c.points;
        const int needed = PointTable::kTextInset + numberWidth(c.widestNumber);
        // A widened column holds the inset on both sides of the number: needed plus one more
        // kTextInset.
        if (needed <= PointTable::kColumnWidths[0])
            EXPECT_EQ(table.ColumnWidth(0), PointTable::kColumnWidths[0]) << c.points;
        else
            EXPECT_EQ(table.ColumnWidth(0), needed + PointTable::kTextInset) << c.points;
        // Whatever column 0 gains comes out of column 1, so the two keep their designed sum and
        // column 2 is left alone.
        EXPECT_EQ(table.ColumnWidth(0) + table.ColumnWidth(1), PointTable::kColumnWidths[0] + PointTable::kColumnWidths[1]);
        EXPECT_EQ(table.ColumnWidth(2), PointTable::kColumnWidths[2]);
        EXPECT_EQ(table.CellRect(0, 1).width(), table.ColumnWidth(0));
    }
    // This checks that the 100000 case really takes the widened branch above.
    EXPECT_GT(numberWidth("100000") + PointTable::kTextInset, PointTable::kColumnWidths[0]);
}

}  // namespace
}  // namespace kavinor
