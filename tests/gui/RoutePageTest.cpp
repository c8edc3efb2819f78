// The page "Маршрут": fed by the same click as the first page, worked out again when the limiting
// latitude changes, and the route saved through a chosen file.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>

#include "GuiTestSupport.h"
#include "texts/AngleTexts.h"

namespace kavinor {
namespace {

class RoutePageTest : public FormTest {
protected:
    RoutePage& Page() { return *form.RoutePlanPage; }
    int LegRows() { return Page().LegsTable->model()->rowCount(); }
    static QString Tenths(double value) { return QString::number(value, 'f', 1); }
    QString Cell(int row, int column)
    {
        const QAbstractItemModel& model = *Page().LegsTable->model();
        return model.data(model.index(row, column)).toString();
    }
    // Over the 180th meridian, 25 N 140 E to 20 N 120 W: the vertex, 32 59.7' N, on the passage.
    void TypeNorthPacific()
    {
        form.EdFnG->setText("25");
        form.EdLnG->setText("140");
        form.EdLnM->setText("0");
        form.EdFkG->setText("20");
        form.CBoxFkSN->setCurrentIndex(0);
        form.EdLkG->setText("120");
        form.EdLkM->setText("0");
    }
    void LimitTo(const char* degrees, const char* minutes)
    {
        Page().EdLimitG->setText(degrees);
        Page().EdLimitM->setText(minutes);
        Page().LimitCheck->setChecked(true);
    }
};

TEST_F(RoutePageTest, ThirdPageShowsTheLegsOfTheDefaultPassageAfterAClick)
{
    EXPECT_EQ(form.PageControl1->indexOf(&Page()), 2);
    EXPECT_EQ(form.PageControl1->tabText(2), "Маршрут");
    EXPECT_EQ(Page().LimitCheck->text(), "Ограничить широту");
    EXPECT_EQ(Page().SaveButton->text(), "Сохранить маршрут…");
    EXPECT_EQ(Page().StatusText(), QString::fromUtf8(RoutePage::kNoPassageYet));
    EXPECT_FALSE(Page().SaveButton->isEnabled());

    Click();
    ASSERT_TRUE(boxes.shown.empty());
    ASSERT_TRUE(Page().CurrentPlan().has_value());
    // The start, the two points of the table, the end.
    ASSERT_EQ(LegRows(), 4);
    EXPECT_EQ(Cell(0, 1), " 42 гр. 0.00 мин. N");
    EXPECT_EQ(Cell(1, 1), form.SGPointTable->Model().Cell(1, 1).c_str());
    EXPECT_EQ(Cell(2, 2), form.SGPointTable->Model().Cell(2, 2).c_str());
    EXPECT_EQ(Cell(3, 2), "123 гр. 54.00 мин. W");
    EXPECT_EQ(Cell(0, 3), "");
    const double total = Cell(3, 5).toDouble();
    // Rhumb-line legs between points of the great circle: a little over it, well under the rhumb line.
    EXPECT_GT(total, 5234.6);
    EXPECT_LT(total, 5256.9);
    EXPECT_TRUE(Page().VertexLabel->text().startsWith("Вершины ортодромии лежат вне перехода"));
    EXPECT_EQ(Page().StatusText(), "Широта не ограничена");
    QStringList headers;
    for (int column = 0; column < 6; ++column)
        headers << Page().LegsTable->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"№", "Широта", "Долгота", "Курс, °", "Плавание, мили", "Всего, мили"}));
    // The words agree with their figures: a fraction of a mile takes "мили".
    EXPECT_EQ(Page().TotalsLabel->text(),
              QString("Ортодромия по точкам: сумма плаваний %1 мили, на %2 мили длиннее ортодромии; "
                      "ортодромия короче локсодромии на %3 мили.")
                  .arg(Cell(3, 5), Tenths(Page().CurrentPlan()->legTotals.excessOverGreatCircle),
                       Tenths(Page().CurrentPlan()->greatCircleSaving)));
    EXPECT_TRUE(Page().SaveButton->isEnabled());
    EXPECT_TRUE(form.PassageChart->CurrentRoute()->compositeRoute.empty());
}

TEST_F(RoutePageTest, LimitThatBitesGivesTheCompositeRouteHereAndOnTheChart)
{
    TypeNorthPacific();
    form.EdNPts->setText("10");
    Click();
    ASSERT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(Page().VertexLabel->text().contains("(на переходе)"));

    LimitTo("30", "0");
    const SailingPlan& plan = *Page().CurrentPlan();
    ASSERT_EQ(plan.composite.state, CompositeState::Composite);
    EXPECT_EQ(Page().StatusText(), QString::fromStdString(CompositeStateText(CompositeState::Composite)));
    // The start, ten waypoints at the table's longitudes, the two touching points, the end.
    ASSERT_EQ(LegRows(), 14);
    const auto touchRow = [&](std::size_t index) { return static_cast<int>(index) + 1; };
    for (const std::size_t index : {plan.composite.firstTouchIndex, plan.composite.secondTouchIndex})
        EXPECT_EQ(Cell(touchRow(index), 1), " 30 гр. 0.00 мин. N") << index;
    EXPECT_EQ(Cell(touchRow(plan.composite.firstTouchIndex), 2),
              QString::fromStdString(DegMinTextEW(plan.composite.firstTouch.longitude)));
    for (const PlanPosition& waypoint : plan.composite.waypoints) EXPECT_LE(waypoint.latitude, 30.0);
    EXPECT_TRUE(Page().TotalsLabel->text().contains("Составное плавание"));
    ASSERT_FALSE(form.PassageChart->CurrentRoute()->compositeRoute.empty());
    for (const ChartPoint& point : form.PassageChart->CurrentRoute()->compositeRoute)
        EXPECT_LE(point.latitude, 30.0 + 1e-9);

    // A limit that does not bite, then none: the plain great circle, and no composite route drawn.
    Page().EdLimitG->setText("35");
    EXPECT_EQ(Page().CurrentPlan()->composite.state, CompositeState::GreatCircleStands);
    EXPECT_TRUE(form.PassageChart->CurrentRoute()->compositeRoute.empty());
    Page().EdLimitG->setText("30");
    Page().LimitCheck->setChecked(false);
    EXPECT_EQ(Page().CurrentPlan()->composite.state, CompositeState::NotAsked);
    EXPECT_TRUE(form.PassageChart->CurrentRoute()->compositeRoute.empty());

    // The limit stays set for the next click.
    LimitTo("30", "0");
    Click();
    EXPECT_EQ(Page().CurrentPlan()->composite.state, CompositeState::Composite);
    EXPECT_FALSE(form.PassageChart->CurrentRoute()->compositeRoute.empty());
}

TEST_F(RoutePageTest, UnreadableOrOutOfRangeLimitSaysSoAndKeepsTheGreatCircle)
{
    Click();
    struct Case {
        const char* degrees;
        const char* minutes;
        QString status;
    };
    const Case cases[] = {
        {"abc", "0", QString::fromUtf8(RoutePage::kBadLimitText)},
        {"30", "x", QString::fromUtf8(RoutePage::kBadLimitText)},
        {"1e400", "0", QString::fromUtf8(RoutePage::kBadLimitText)},
        {"90", "0", QString::fromStdString(CompositeStateText(CompositeState::InvalidLimit))},
        {"0", "0", QString::fromStdString(CompositeStateText(CompositeState::InvalidLimit))},
        {"40", "", QString::fromStdString(CompositeStateText(CompositeState::StartBeyondLimit))},
    };
    for (const Case& c : cases) {
        LimitTo(c.degrees, c.minutes);
        EXPECT_EQ(Page().StatusText(), c.status) << c.degrees << " " << c.minutes;
        ASSERT_TRUE(Page().CurrentPlan().has_value()) << c.degrees;
        EXPECT_EQ(LegRows(), 4) << c.degrees;
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(RoutePageTest, FailedClickLeavesNoStaleRouteAndSaysWhy)
{
    Click();
    ASSERT_EQ(LegRows(), 4);
    form.EdFkG->setText("4a");
    Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_FALSE(Page().CurrentPlan().has_value());
    EXPECT_EQ(LegRows(), 0);
    const QString why = "Расчёт закончился ошибкой «'4a' is not a valid floating point value.»: маршрут не построен";
    EXPECT_EQ(Page().StatusText(), why);
    EXPECT_TRUE(Page().VertexLabel->text().isEmpty());
    EXPECT_TRUE(Page().TotalsLabel->text().isEmpty());
    EXPECT_FALSE(Page().SphereLabel->isVisibleTo(&Page()));
    EXPECT_FALSE(Page().SaveButton->isEnabled());

    // Setting a limit after the failure brings nothing back.
    LimitTo("30", "0");
    EXPECT_FALSE(Page().CurrentPlan().has_value());
    EXPECT_EQ(Page().StatusText(), why);
}

TEST_F(RoutePageTest, PassageAlongAParallelIsWorkedOutFromItsEnds)
{
    // 37 N 76 W to 37 N 9 W: the first page divides by the sine of zero.
    form.EdFnG->setText("37");
    form.EdLnG->setText("76");
    form.EdLnM->setText("0");
    form.CBoxLnEW->setCurrentIndex(1);
    form.EdFkG->setText("37");
    form.CBoxFkSN->setCurrentIndex(0);
    form.EdLkG->setText("9");
    form.EdLkM->setText("0");
    form.EdNPts->setText("5");
    Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Floating point division by zero.");
    ASSERT_TRUE(Page().CurrentPlan().has_value());
    EXPECT_EQ(LegRows(), 7);
    EXPECT_EQ(Page().NoteLabel->text(), "Расчёт на первой странице остановлен «Floating point division by zero.»: "
                                        "маршрут рассчитан по началу и концу перехода");
    EXPECT_TRUE(Page().NoteLabel->isVisibleTo(&Page()));
    EXPECT_TRUE(Page().VertexLabel->text().startsWith("Вершина ортодромии лежит на переходе:"));
    EXPECT_TRUE(Page().VertexLabel->text().contains("42 гр. 6.18 мин. N 42 гр. 30.00 мин. W (на переходе)"))
        << Page().VertexLabel->text().toStdString();
    EXPECT_TRUE(Page().SaveButton->isEnabled());
    EXPECT_TRUE(Page().SphereLabel->isVisibleTo(&Page()));

    // Due east along the parallel under a limit of 37 degrees.
    LimitTo("37", "0");
    ASSERT_EQ(Page().CurrentPlan()->composite.state, CompositeState::Composite);
    for (int row = 2; row < LegRows() - 1; ++row) EXPECT_EQ(Cell(row, 3), "90.0") << row;

    // A click that the first page completes clears the note.
    form.EdFkG->setText("27");
    form.CBoxFkSN->setCurrentIndex(1);
    Click();
    EXPECT_TRUE(Page().NoteLabel->text().isEmpty());
    EXPECT_FALSE(Page().NoteLabel->isVisibleTo(&Page()));
}

TEST_F(RoutePageTest, SavesTheChosenFileOrSaysWhyNot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    int chosen = 0;
    SaveTarget choice{folder.filePath("passage.gpx"), SaveFormat::Gpx};
    Page().SetFileChooser([&](QWidget&, SaveFormat, const QString&) {
        ++chosen;
        return std::optional<SaveTarget>(choice);
    });
    Click();
    QTest::mouseClick(Page().SaveButton, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown.empty());
    QFile gpx(choice.path);
    ASSERT_TRUE(gpx.open(QIODevice::ReadOnly));
    EXPECT_EQ(gpx.readAll().count("<rtept "), 4);

    // A folder that cannot be made: the box says why, and nothing is written.
    choice = {folder.filePath("passage.gpx/route.rtz"), SaveFormat::Rtz};
    QTest::mouseClick(Page().SaveButton, Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "ZALT'S KAVINOR v1.3");
    EXPECT_FALSE(boxes.shown[0].text.isEmpty());
    EXPECT_FALSE(QFile::exists(choice.path));

    // A latitude beyond the pole, which the calculator takes: no route to save, and the page says why.
    form.EdFkG->setText("300");
    Click();
    ASSERT_TRUE(boxes.shown.size() == 1u) << "the calculator takes 300 S as 60 N";
    EXPECT_EQ(Page().StatusText(), "Широта начала или конца перехода за полюсом: план перехода не построен");
    EXPECT_FALSE(Page().SaveButton->isEnabled());
    const int chosenBefore = chosen;
    Page().SaveRoute();
    EXPECT_EQ(chosen, chosenBefore);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(RoutePageTest, TabWalksThePageAndLeavesTheLegs)
{
    Click();
    form.PageControl1->setCurrentWidget(&Page());
    ShowActive();
    const auto walk = [&](int steps) {
        Page().LimitCheck->setFocus();
        QStringList walked;
        for (int step = 0; step < steps; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            walked << (qobject_cast<QTabBar*>(focused) != nullptr ? focused->parentWidget()->objectName()
                                                                  : focused->objectName());
        }
        return walked;
    };
    // The limit's fields are passed by while no limit is asked for.
    EXPECT_FALSE(Page().EdLimitG->isEnabled());
    EXPECT_FALSE(Page().EdLimitM->isEnabled());
    EXPECT_EQ(walk(3), (QStringList{"SaveButton", "LegsTable", "PageControl1"}));
    Page().LimitCheck->setChecked(true);
    EXPECT_TRUE(Page().EdLimitG->isEnabled());
    EXPECT_TRUE(Page().EdLimitM->isEnabled());
    EXPECT_EQ(walk(5), (QStringList{"EdLimitG", "EdLimitM", "SaveButton", "LegsTable", "PageControl1"}));
}

TEST_F(RoutePageTest, PageGrowsWithTheWindow)
{
    Click();
    form.PageControl1->setCurrentWidget(&Page());
    ShowActive();
    const QSize table = Page().LegsTable->size();
    form.resize(form.size() + QSize(300, 200));
    QCoreApplication::processEvents();
    // The width all to the table; the height to it but for what the wrapped lines above and below take.
    EXPECT_EQ(Page().LegsTable->width(), table.width() + 300);
    EXPECT_GT(Page().LegsTable->height(), table.height() + 150);
}

}  // namespace
}  // namespace kavinor
