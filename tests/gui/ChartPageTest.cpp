// The chart page and the table's clipboard: fed by the same click as the first page.

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTableWidget>
#include <cmath>

#include "GuiTestSupport.h"

namespace kavinor {
namespace {

using ChartPageTest = FormTest;

TEST_F(ChartPageTest, FirstPageStaysTheOneShownAtStart)
{
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
    EXPECT_EQ(form.PageControl1->indexOf(form.TabSheet2), 1);
    EXPECT_FALSE(form.PassageChart->HasRoute());
    EXPECT_EQ(form.PassageChart->StatusText(), QString::fromUtf8(PassageChartView::kNoPassageYet));
}

TEST_F(ChartPageTest, ClickOnTheDefaultsDrawsThePassageAcross180AsOnePiece)
{
    Click();
    ASSERT_TRUE(boxes.shown.empty());
    ASSERT_TRUE(form.PassageChart->HasRoute());
    const auto& route = *form.PassageChart->CurrentRoute();
    ASSERT_GE(route.greatCircle.size(), 257u);
    EXPECT_DOUBLE_EQ(route.greatCircle.front().longitude, 178.2);
    EXPECT_NEAR(route.greatCircle.back().longitude, 236.1, 1e-9);
    EXPECT_NEAR(route.rhumbLine.back().longitude, 236.1, 1e-9);
    ASSERT_EQ(route.points.size(), 2u);
    EXPECT_NEAR(route.points[0].longitude, 197.5, 1e-9);

    // The page paints a route, not the status line.
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    ShowActive();
    const QImage picture = form.PassageChart->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(form.PassageChart->StatusText().isEmpty());

    // The ellipsoid table beside the sphere.
    ASSERT_NE(form.EllipsoidTable->item(0, 1), nullptr);
    EXPECT_EQ(form.EllipsoidTable->item(0, 1)->text(), "130.9165");
    EXPECT_EQ(form.EllipsoidTable->item(1, 1)->text(), "5234.63");
    for (int row = 0; row < 4; ++row)
        for (int column : {2, 3, 5, 6}) {
            ASSERT_NE(form.EllipsoidTable->item(row, column), nullptr);
            EXPECT_FALSE(form.EllipsoidTable->item(row, column)->text().isEmpty()) << row << "," << column;
        }
}

TEST_F(ChartPageTest, FailedClickLeavesNoStaleRoute)
{
    Click();
    ASSERT_TRUE(form.PassageChart->HasRoute());
    form.EdFkG->setText("42");
    form.CBoxFkSN->setCurrentIndex(0);
    Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_FALSE(form.PassageChart->HasRoute());
    EXPECT_EQ(form.PassageChart->StatusText(), QString::fromUtf8(PassageChartView::kCalculationFailed));
    EXPECT_EQ(form.EllipsoidTable->item(0, 2), nullptr);
    // The first page is as the failure left it.
    EXPECT_EQ(form.EdLsr->text(), "-152.850000");

    form.EdFkG->setText("27");
    form.CBoxFkSN->setCurrentIndex(1);
    Click();
    EXPECT_TRUE(form.PassageChart->HasRoute());
}

TEST_F(ChartPageTest, SelectedCellsGoToTheClipboardAsTabSeparatedLines)
{
    Click();
    ShowActive();
    form.SGPointTable->setFocus();
    // From row 1, column 1 across to column 2 and down to row 2.
    QTest::mouseClick(form.SGPointTable->viewport(), Qt::LeftButton, {}, form.SGPointTable->CellRect(1, 1).center());
    QTest::keyClick(form.SGPointTable, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(form.SGPointTable, Qt::Key_Down, Qt::ShiftModifier);
    const QString expected = QStringLiteral(" 24 гр. 54.39 мин. N\t162 гр. 30.00 мин. W\n"
                                            "  1 гр. 22.31 мин. S\t143 гр. 12.00 мин. W\n");
    EXPECT_EQ(form.SGPointTable->SelectionText(), expected);

    QApplication::clipboard()->clear();
    QTest::keyClick(form.SGPointTable, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), expected);

    QApplication::clipboard()->clear();
    QMenu* menu = form.SGPointTable->CreateContextMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), "Копировать");
    menu->actions().front()->trigger();
    delete menu;
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

}  // namespace
}  // namespace kavinor
