// Copying from the three tables: the point table, the legs and the ellipsoid table each put their
// selection on the clipboard as tab-separated lines, with the header row over whole rows.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>

#include "GuiTestSupport.h"
#include "app/TableCopying.h"

namespace kavinor {
namespace {

class TableCopyingTest : public FormTest {
protected:
    void SetUp() override
    {
        Click();
        ASSERT_TRUE(boxes.shown.empty());
        ShowActive();
    }

    // What the key puts on the clipboard from the table with the focus.
    QString CopiedByKey(QWidget& table)
    {
        QApplication::clipboard()->clear();
        QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    }
    QString CopiedByMenu(QWidget& table)
    {
        QApplication::clipboard()->clear();
        const auto* copying = table.findChild<TableCopying*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_NE(copying, nullptr);
        if (copying == nullptr) return QString();
        QMenu* menu = copying->CreateContextMenu();
        QStringList texts;
        for (QAction* action : menu->actions()) texts << action->text();
        EXPECT_EQ(texts, (QStringList{"Копировать", "Выделить всё"}));
        menu->actions().front()->trigger();
        delete menu;
        return QApplication::clipboard()->text();
    }
    void ShowPage(QWidget& page, QWidget& table)
    {
        form.PageControl1->setCurrentWidget(&page);
        table.setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &table);
    }
    static void Select(QAbstractItemView& view, int top, int left, int bottom, int right)
    {
        const QAbstractItemModel& model = *view.model();
        view.selectionModel()->select(QItemSelection(model.index(top, left), model.index(bottom, right)),
                                      QItemSelectionModel::ClearAndSelect);
        view.selectionModel()->setCurrentIndex(model.index(top, left), QItemSelectionModel::NoUpdate);
    }
};

TEST_F(TableCopyingTest, PointTableCopiesCellsOrWholeRowsUnderTheHeader)
{
    PointTable& table = *form.SGPointTable;
    ShowPage(*form.TabSheet1, table);
    const QString north = " 24 гр. 54.39 мин. N", south = "  1 гр. 22.31 мин. S";
    const QString west1 = "162 гр. 30.00 мин. W", west2 = "143 гр. 12.00 мин. W";
    // The latitudes of both points: cells only.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.CellRect(1, 1).center());
    QTest::keyClick(&table, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(CopiedByKey(table), north + "\n" + south + "\n");

    // Both positions of the first point: the row, numbered, under the header.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.CellRect(1, 1).center());
    QTest::keyClick(&table, Qt::Key_Right, Qt::ShiftModifier);
    const QString header = "№\tШирота\tДолгота\n";
    EXPECT_EQ(CopiedByKey(table), header + "1\t" + north + "\t" + west1 + "\n");
    EXPECT_EQ(CopiedByMenu(table), header + "1\t" + north + "\t" + west1 + "\n");

    QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(table.Selection(), QRect(QPoint(1, 1), QPoint(2, 2)));
    EXPECT_EQ(CopiedByKey(table), header + "1\t" + north + "\t" + west1 + "\n2\t" + south + "\t" + west2 + "\n");
    // The keyboard is left at the first point.
    EXPECT_EQ(table.CurrentCell(), QPoint(1, 1));
}

TEST_F(TableCopyingTest, LegsTableCopiesTheSelectionNotOneCell)
{
    QTableView& table = *Control<QTableView>(*form.RoutePlanPage, "LegsTable");
    ShowPage(*form.RoutePlanPage, table);
    const QAbstractItemModel& model = *table.model();
    const auto cell = [&](int row, int column) { return model.data(model.index(row, column)).toString(); };

    // Two legs' courses and distances.
    Select(table, 1, 3, 2, 4);
    EXPECT_EQ(CopiedByKey(table), cell(1, 3) + "\t" + cell(1, 4) + "\n" + cell(2, 3) + "\t" + cell(2, 4) + "\n");

    // Every row after Ctrl+A, under the header.
    QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
    const QStringList lines = CopiedByKey(table).split('\n');
    ASSERT_EQ(lines.size(), model.rowCount() + 2);
    QStringList header;
    for (int column = 0; column < model.columnCount(); ++column)
        header << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(lines[0], header.join('\t'));
    EXPECT_EQ(lines[1].split('\t').size(), model.columnCount());
    EXPECT_TRUE(lines[1].startsWith("0\t42°00.00′ N\t178°12.00′ E\t")) << lines[1].toStdString();
    EXPECT_TRUE(lines[4].startsWith("3\t27°00.00′ S\t123°54.00′ W\t")) << lines[4].toStdString();
    EXPECT_EQ(lines.back(), "");

    // Rows 1 and 3 alone, as a click with Ctrl picks them: both whole, in order, nothing between.
    table.selectionModel()->clearSelection();
    for (const int row : {3, 1})
        table.selectionModel()->select(model.index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QStringList picked = CopiedByMenu(table).split('\n');
    ASSERT_EQ(picked.size(), 4);
    EXPECT_EQ(picked[0], header.join('\t'));
    EXPECT_TRUE(picked[1].startsWith("1\t"));
    EXPECT_TRUE(picked[2].startsWith("3\t"));

    // Nothing selected: nothing copied, the clipboard kept.
    table.selectionModel()->clearSelection();
    QApplication::clipboard()->setText("kept");
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(TableCopyingTest, EllipsoidTableCopiesTheSelectionAndEverything)
{
    QTableWidget& table = *form.EllipsoidTable;
    ShowPage(*form.TabSheet2, table);
    // The distance on the sphere and on WGS-84 with the difference.
    Select(table, 1, 1, 1, 3);
    EXPECT_EQ(CopiedByKey(table),
              table.item(1, 1)->text() + "\t" + table.item(1, 2)->text() + "\t" + table.item(1, 3)->text() + "\n");

    QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
    const QStringList lines = CopiedByMenu(table).split('\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "Величина\tЧасть 1\tСфера\tWGS-84\tразн.\t%\tКрасовский 1940\tразн.\t%");
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(lines[row + 1].split('\t').size(), 9) << row;
        EXPECT_TRUE(lines[row + 1].startsWith(table.item(row, 0)->text() + "\t")) << row;
    }
}

}  // namespace
}  // namespace kavinor
