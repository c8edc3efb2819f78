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

#include <QComboBox>
#include <QDateTimeEdit>
#include <QScrollArea>
#include <QTextBoundaryFinder>
#include <cmath>
#include <initializer_list>

#include "GuiTestSupport.h"
#include "platform/Conversions.h"
#include "texts/PositionTexts.h"
#include "texts/TimeTexts.h"

namespace kavinor {
namespace {

class RoutePageTest : public FormTest {
protected:
    RoutePage& Page() { return *form.RoutePlanPage; }
    int LegRows() { return Control<QTableView>(Page(), "LegsTable")->model()->rowCount(); }
    static QString Tenths(double value) { return QString::number(value, 'f', 1); }
    QString Cell(int row, int column)
    {
        const QAbstractItemModel& model = *Control<QTableView>(Page(), "LegsTable")->model();
        return model.data(model.index(row, column)).toString();
    }
    void LimitTo(const char* degrees, const char* minutes)
    {
        Control<QLineEdit>(Page(), "EdLimitG")->setText(degrees);
        Control<QLineEdit>(Page(), "EdLimitM")->setText(minutes);
        Control<QCheckBox>(Page(), "LimitCheck")->setChecked(true);
    }
};

TEST(LegsTableModel, ShortLegsShowAsManyDecimalsAsTheyNeedUpToThree)
{
    // Distance, then how it reads in the leg's cell and, as the running total, in the total's.
    const std::pair<double, const char*> cases[] = {
        {12.34, "12.3"}, {0.96, "1.0"}, {0.06, "0.1"},  {0.0499, "0.05"}, {0.004, "0.004"},
        {0.0096, "0.01"}, {0.0004, "0.000"}, {0.0, "0.0"}, {5234.6, "5234.6"},
    };
    std::vector<PlanLeg> legs;
    for (const auto& [distance, text] : cases) legs.push_back({{42, 178.2}, {42, 178.3}, 90.0, distance, distance});
    LegsTableModel model;
    model.SetLegs(legs, std::nullopt);
    for (int row = 1; row <= static_cast<int>(std::size(cases)); ++row) {
        const char* expected = cases[row - 1].second;
        EXPECT_EQ(model.data(model.index(row, 4), Qt::DisplayRole).toString(), expected) << row;
        EXPECT_EQ(model.data(model.index(row, 5), Qt::DisplayRole).toString(), expected) << row;
        EXPECT_EQ(model.data(model.index(row, 3), Qt::DisplayRole).toString(), "90.0") << row;
    }
    EXPECT_EQ(model.data(model.index(0, 5), Qt::DisplayRole).toString(), "0.0");
}

TEST_F(RoutePageTest, ThirdPageShowsTheLegsOfTheDefaultPassageAfterAClick)
{
    EXPECT_EQ(form.PageControl1->indexOf(&Page()), 2);
    EXPECT_EQ(form.PageControl1->tabText(2), "Маршрут");
    EXPECT_EQ(Control<QCheckBox>(Page(), "LimitCheck")->text(), "Ограничить широту");
    EXPECT_EQ(Control<QPushButton>(Page(), "SaveButton")->text(), "Сохранить маршрут…");
    EXPECT_EQ(Page().StatusText(), QStringLiteral("Маршрут появится после расчёта (кнопка «Считай!»)"));
    EXPECT_FALSE(Control<QPushButton>(Page(), "SaveButton")->isEnabled());

    Click();
    ASSERT_TRUE(boxes.shown.empty());
    ASSERT_TRUE(Page().CurrentPlan().has_value());
    // The start, the two points of the table, the end.
    ASSERT_EQ(LegRows(), 4);
    EXPECT_EQ(Cell(0, 1), "42°00.00′ N");
    EXPECT_EQ(Cell(1, 1), "24°54.39′ N");
    EXPECT_EQ(Cell(2, 2), "143°12.00′ W");
    EXPECT_EQ(Cell(3, 2), "123°54.00′ W");
    EXPECT_EQ(Cell(0, 3), "");
    const double total = Cell(3, 5).toDouble();
    // Rhumb-line legs between points of the great circle: a little over it, well under the rhumb line.
    EXPECT_GT(total, 5234.6);
    EXPECT_LT(total, 5256.9);
    EXPECT_TRUE(Control<QLabel>(Page(), "VertexLabel")->text().startsWith("Вершины ортодромии лежат вне перехода"));
    EXPECT_EQ(Page().StatusText(), "Широта не ограничена");
    QStringList headers;
    for (int column = 0; column < 6; ++column)
        headers << Control<QTableView>(Page(), "LegsTable")->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"№", "Широта", "Долгота", "Курс, °", "Плавание, мили", "Всего, мили"}));
    // The words agree with their figures: a fraction of a mile takes "мили".
    EXPECT_TRUE(Control<QLabel>(Page(), "TotalsLabel")->text().startsWith(
        QString("Ортодромия по точкам: сумма плаваний %1 мили, на %2 мили длиннее ортодромии; "
                "на шаре ортодромия короче локсодромии на %3 мили.\n")
                  .arg(Cell(3, 5), Tenths(Page().CurrentPlan()->legTotals.excessOverGreatCircle),
                       Tenths(Page().CurrentPlan()->greatCircleSaving))))
        << Control<QLabel>(Page(), "TotalsLabel")->text().toStdString();
    EXPECT_TRUE(Control<QPushButton>(Page(), "SaveButton")->isEnabled());
    EXPECT_TRUE(form.PassageChart->CurrentRoute()->compositeRoute.empty());
}

TEST_F(RoutePageTest, LimitThatBitesGivesTheCompositeRouteHereAndOnTheChart)
{
    // The vertex, 32 59.7' N, on the passage.
    Type(kNorthPacific);
    form.EdNPts->setText("10");
    Click();
    ASSERT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(Control<QLabel>(Page(), "VertexLabel")->text().contains("(на переходе)"));

    LimitTo("30", "0");
    const SailingPlan& plan = *Page().CurrentPlan();
    ASSERT_EQ(plan.composite.state, CompositeState::Composite);
    EXPECT_EQ(Page().StatusText(), QStringLiteral("Составное плавание: по ортодромии до ограничительной широты, по параллели, по ортодромии до конца"));
    // The start, the table's ten longitudes but 176 22' E, 0.2 degrees past the first touching
    // point, which merges into it, the two touching points, the end.
    ASSERT_EQ(LegRows(), 13);
    const auto touchRow = [&](std::size_t index) { return static_cast<int>(index) + 1; };
    for (const std::size_t index : {plan.composite.firstTouchIndex, plan.composite.secondTouchIndex})
        EXPECT_EQ(Cell(touchRow(index), 1), "30°00.00′ N") << index;
    EXPECT_EQ(Cell(touchRow(plan.composite.firstTouchIndex), 2),
              QString::fromStdString(LongitudeText(plan.composite.firstTouch.longitude)));
    for (const PlanPosition& waypoint : plan.composite.waypoints) EXPECT_LE(waypoint.latitude, 30.0);
    EXPECT_TRUE(Control<QLabel>(Page(), "TotalsLabel")->text().contains("Составное плавание"));
    ASSERT_FALSE(form.PassageChart->CurrentRoute()->compositeRoute.empty());
    for (const ChartPoint& point : form.PassageChart->CurrentRoute()->compositeRoute)
        EXPECT_LE(point.latitude, 30.0 + 1e-9);

    // A limit that does not bite, then none: the plain great circle, and no composite route drawn.
    Control<QLineEdit>(Page(), "EdLimitG")->setText("35");
    EXPECT_EQ(Page().CurrentPlan()->composite.state, CompositeState::GreatCircleStands);
    EXPECT_TRUE(form.PassageChart->CurrentRoute()->compositeRoute.empty());
    Control<QLineEdit>(Page(), "EdLimitG")->setText("30");
    Control<QCheckBox>(Page(), "LimitCheck")->setChecked(false);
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
    const QString kUnreadLimit =
        QStringLiteral("Ограничительная широта не прочитана: градусы и минуты должны быть числами");
    const QString kLimitOutOfRange = QStringLiteral("Ограничительная широта должна быть больше 0° и меньше 90°");
    struct Case {
        const char* degrees;
        const char* minutes;
        QString status;
    };
    const Case cases[] = {
        {"abc", "0", kUnreadLimit},
        {"30", "x", kUnreadLimit},
        {"1e400", "0", kUnreadLimit},
        {"90", "0", kLimitOutOfRange},
        {"0", "0", kLimitOutOfRange},
        {"40", "", QStringLiteral("Начало перехода лежит за ограничительной широтой: составное плавание не построено")},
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
    const QString why = "Расчёт закончился ошибкой: «4a» — не число. Маршрут не построен";
    EXPECT_EQ(Page().StatusText(), why);
    EXPECT_TRUE(Control<QLabel>(Page(), "VertexLabel")->text().isEmpty());
    EXPECT_TRUE(Control<QLabel>(Page(), "TotalsLabel")->text().isEmpty());
    EXPECT_FALSE(Control<QLabel>(Page(), "SphereLabel")->isVisibleTo(&Page()));
    EXPECT_FALSE(Control<QPushButton>(Page(), "SaveButton")->isEnabled());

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
    EXPECT_EQ(Control<QLabel>(Page(), "NoteLabel")->text(), "Расчёт на первой странице остановлен: деление на ноль. "
                                        "Маршрут рассчитан по началу и концу перехода");
    EXPECT_TRUE(Control<QLabel>(Page(), "NoteLabel")->isVisibleTo(&Page()));
    EXPECT_TRUE(Control<QLabel>(Page(), "VertexLabel")->text().startsWith("Вершина ортодромии лежит на переходе:"));
    // Each position held together by no-break spaces.
    EXPECT_TRUE(Control<QLabel>(Page(), "VertexLabel")->text().replace(QChar::Nbsp, ' ').contains("42°06.18′ N 42°30.00′ W (на переходе)"))
        << Control<QLabel>(Page(), "VertexLabel")->text().toStdString();
    EXPECT_TRUE(Control<QPushButton>(Page(), "SaveButton")->isEnabled());
    EXPECT_TRUE(Control<QLabel>(Page(), "SphereLabel")->isVisibleTo(&Page()));

    // Due east along the parallel under a limit of 37 degrees.
    LimitTo("37", "0");
    ASSERT_EQ(Page().CurrentPlan()->composite.state, CompositeState::Composite);
    for (int row = 2; row < LegRows() - 1; ++row) EXPECT_EQ(Cell(row, 3), "90.0") << row;

    // A click that the first page completes clears the note.
    form.EdFkG->setText("27");
    form.CBoxFkSN->setCurrentIndex(1);
    Click();
    EXPECT_TRUE(Control<QLabel>(Page(), "NoteLabel")->text().isEmpty());
    EXPECT_FALSE(Control<QLabel>(Page(), "NoteLabel")->isVisibleTo(&Page()));
}

// The arrival at a point: the departure and the miles from the start over the speed, to the second
// and then to the nearest minute, as a navigator rounds an ETA.
QString ExpectedArrival(const QDateTime& departure, double miles, double knots)
{
    const qint64 seconds = static_cast<qint64>(std::floor(miles / knots * 3600 + 0.5));
    return departure.addSecs(seconds + 30).toString("dd.MM.yyyy hh:mm");
}

TEST_F(RoutePageTest, TimesEnRouteAndArrivalsAcrossMidnightAndTheYearsEnd)
{
    // 60 N 0 E to 60 30' N 1 E, 10 points: about 40 miles, some three hours at 12 knots.
    form.EdFnG->setText("60");
    form.EdLnG->setText("0");
    form.EdLnM->setText("0");
    form.EdFkG->setText("60");
    form.EdFkM->setText("30");
    form.CBoxFkSN->setCurrentIndex(0);
    form.EdLkG->setText("1");
    form.EdLkM->setText("0");
    form.CBoxLkEW->setCurrentIndex(0);
    form.EdNPts->setText("10");
    Click();
    ASSERT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Control<QLineEdit>(Page(), "EdSpeed")->text(), "12.0");
    const QDateTime departure(QDate(2026, 12, 31), QTime(22, 30), Qt::UTC);
    Control<QDateTimeEdit>(Page(), "EdDeparture")->setDateTime(departure);
    ASSERT_EQ(LegRows(), 12);
    EXPECT_EQ(Control<QTableView>(Page(), "LegsTable")->model()->headerData(6, Qt::Horizontal).toString(), "В пути");
    EXPECT_EQ(Control<QTableView>(Page(), "LegsTable")->model()->headerData(7, Qt::Horizontal).toString(), "Прибытие (UTC)");

    for (const double knots : {12.0, 4.5}) {
        Control<QLineEdit>(Page(), "EdSpeed")->setText(QString::number(knots, 'f', 1));
        const std::vector<PlanLeg>& legs = RouteLegs(*Page().CurrentPlan());
        EXPECT_EQ(Cell(0, 6), "");
        EXPECT_EQ(Cell(0, 7), "31.12.2026 22:30");
        QStringList arrivals;
        for (int row = 1; row < LegRows(); ++row) {
            const PlanLeg& leg = legs[static_cast<std::size_t>(row - 1)];
            const int legMinutes = static_cast<int>(std::floor(leg.distance / knots * 60 + 0.5));
            EXPECT_EQ(Cell(row, 6), QString("%1:%2").arg(legMinutes / 60).arg(legMinutes % 60, 2, 10, QChar('0')))
                << row;
            arrivals << Cell(row, 7);
            EXPECT_EQ(Cell(row, 7), ExpectedArrival(departure, leg.runningTotal, knots)) << row;
        }
        // The passage runs into the new year.
        EXPECT_TRUE(arrivals.front().startsWith("31.12.2026")) << arrivals.front().toStdString();
        EXPECT_TRUE(arrivals.back().startsWith("01.01.2027")) << arrivals.back().toStdString();
        const double total = legs.back().runningTotal;
        const int minutes = static_cast<int>(std::floor(total / knots * 60 + 0.5));
        EXPECT_TRUE(Control<QLabel>(Page(), "TotalsLabel")->text().contains(
            QString("При %1 уз в пути %2, прибытие %3 UTC.")
                .arg(QString::number(knots, 'f', 1),
                     QString::fromStdString(TimeEnRouteText(minutes / 60.0)), arrivals.back())))
            << Control<QLabel>(Page(), "TotalsLabel")->text().toStdString();
    }
    EXPECT_EQ(Page().StatusText(), "Широта не ограничена");
}

TEST_F(RoutePageTest, DepartureDefaultsToTheNextWholeHourAndSpeedTakesTheWindowsSeparator)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime offered = Control<QDateTimeEdit>(Page(), "EdDeparture")->dateTime().toUTC();
    EXPECT_EQ(offered.time().minute(), 0);
    EXPECT_GT(offered, now.addSecs(-60));
    EXPECT_LE(offered, now.addSecs(3600));
    EXPECT_EQ(Control<QDateTimeEdit>(Page(), "EdDeparture")->displayFormat(), "dd.MM.yyyy hh:mm");

    const ScopedDecimalSeparator comma(",");
    RoutePage page;
    EXPECT_EQ(Control<QLineEdit>(page, "EdSpeed")->text(), "12,0");
    page.ShowPassage(PassageOfSolution(RunCalculateCommand(form)));
    Control<QLineEdit>(page, "EdSpeed")->setText("9,5");
    ASSERT_TRUE(page.CurrentPlan()->schedule.has_value());
    EXPECT_EQ(page.CurrentPlan()->schedule->SpeedKnots(), 9.5);
}

TEST_F(RoutePageTest, BadSpeedOrStepSaysSoAndKeepsTheRoute)
{
    Click();
    struct Case {
        const char* speed;
        int spacing;
        const char* step;
        QString line;
        bool times;
    };
    const QString badSpeed = QStringLiteral("Скорость не прочитана: время в пути не рассчитано");
    const QString speedRange = QStringLiteral("Скорость должна быть от 0.1 до 99.9 уз: время в пути не рассчитано");
    const QString badStep = QStringLiteral("Шаг точек маршрута не прочитан: точки маршрута как в таблице");
    const Case cases[] = {
        {"abc", 0, "", badSpeed, false},
        {"", 0, "", badSpeed, false},
        {"0", 0, "", speedRange, false},
        {"0.09", 0, "", speedRange, false},
        {"100", 0, "", speedRange, false},
        {"1e400", 0, "", badSpeed, false},
        {"99.9", 1, "x", badStep, true},
        {"0.1", 1, "0", "Шаг точек маршрута по долготе должен быть от 0.1° до 90°: точки маршрута как в таблице", true},
        {"12", 1, "91", "Шаг точек маршрута по долготе должен быть от 0.1° до 90°: точки маршрута как в таблице", true},
        {"12", 2, "0.05", "Шаг точек маршрута должен быть от 0.1 до 10800 миль: точки маршрута как в таблице", true},
        {"12", 2, "", badStep, true},
    };
    for (const Case& c : cases) {
        Control<QLineEdit>(Page(), "EdSpeed")->setText(c.speed);
        Control<QComboBox>(Page(), "CBoxSpacing")->setCurrentIndex(c.spacing);
        Control<QLineEdit>(Page(), "EdSpacingStep")->setText(c.step);
        EXPECT_EQ(Page().StatusText(), "Широта не ограничена\n" + c.line) << c.speed << " " << c.step;
        ASSERT_TRUE(Page().CurrentPlan().has_value()) << c.speed;
        EXPECT_EQ(LegRows(), 4) << c.speed << " " << c.step;
        EXPECT_EQ(Page().CurrentPlan()->schedule.has_value(), c.times) << c.speed;
        EXPECT_EQ(Cell(1, 7).isEmpty(), !c.times) << c.speed;
        EXPECT_TRUE(Control<QPushButton>(Page(), "SaveButton")->isEnabled());
        // What was typed stays.
        EXPECT_EQ(Control<QLineEdit>(Page(), "EdSpeed")->text(), c.speed);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RoutePageTest, WaypointsOnEveryFiveDegreesOrEveryThousandMiles)
{
    Click();
    // 178 12' E to 123 54' W: the meridians of 180 and 175 W to 125 W.
    Control<QComboBox>(Page(), "CBoxSpacing")->setCurrentIndex(1);
    EXPECT_EQ(Control<QLineEdit>(Page(), "EdSpacingStep")->text(), "5");
    ASSERT_EQ(LegRows(), 14);
    EXPECT_EQ(Cell(1, 2), "180°00.00′");
    for (int row = 2; row < 13; ++row)
        EXPECT_EQ(Cell(row, 2), QString("%1°00.00′ W").arg(180 - 5 * (row - 1))) << row;
    EXPECT_EQ(Page().StatusText(), "Широта не ограничена");
    // The chart page numbers the same waypoints.
    const auto& charted = form.PassageChart->CurrentRoute()->points;
    ASSERT_EQ(charted.size(), 12u);
    EXPECT_NEAR(charted[5].latitude, Page().CurrentPlan()->legs[5].to.latitude, 1e-12);

    // Every thousand miles along the great circle: five waypoints, the last leg the shorter.
    Control<QComboBox>(Page(), "CBoxSpacing")->setCurrentIndex(2);
    EXPECT_EQ(Control<QLineEdit>(Page(), "EdSpacingStep")->text(), "100");
    Control<QLineEdit>(Page(), "EdSpacingStep")->setText("1000");
    ASSERT_EQ(LegRows(), 7);
    for (int row = 1; row <= 5; ++row) {
        const double leg = Cell(row, 4).toDouble();
        // The rhumb line between two points of the great circle is a hair longer than its arc.
        EXPECT_GE(leg, 1000.0) << row;
        EXPECT_LT(leg, 1001.0) << row;
    }
    EXPECT_LT(Cell(6, 4).toDouble(), 1000.0);

    // Each kind keeps its N.
    Control<QComboBox>(Page(), "CBoxSpacing")->setCurrentIndex(1);
    EXPECT_EQ(Control<QLineEdit>(Page(), "EdSpacingStep")->text(), "5");
    Control<QComboBox>(Page(), "CBoxSpacing")->setCurrentIndex(2);
    EXPECT_EQ(Control<QLineEdit>(Page(), "EdSpacingStep")->text(), "1000");
    Control<QComboBox>(Page(), "CBoxSpacing")->setCurrentIndex(0);
    EXPECT_FALSE(Control<QLineEdit>(Page(), "EdSpacingStep")->isEnabled());
    EXPECT_EQ(LegRows(), 4);
    EXPECT_EQ(form.PassageChart->CurrentRoute()->points.size(), 2u);

    // The chart zoomed in keeps its view while the page's choices change; a click fits it afresh.
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    ShowActive();
    form.PassageChart->setFocus();
    QTest::keyClick(form.PassageChart, Qt::Key_Plus);
    const double zoom = form.PassageChart->Chart().View().zoom;
    ASSERT_GT(zoom, 1.0);
    Control<QComboBox>(Page(), "CBoxSpacing")->setCurrentIndex(1);
    Control<QLineEdit>(Page(), "EdSpeed")->setText("15");
    EXPECT_EQ(form.PassageChart->CurrentRoute()->points.size(), 12u);
    EXPECT_EQ(form.PassageChart->Chart().View().zoom, zoom);
    Click();
    EXPECT_EQ(form.PassageChart->Chart().View().zoom, 1.0);
    EXPECT_EQ(form.PassageChart->CurrentRoute()->points.size(), 12u);
}

TEST_F(RoutePageTest, RouteThePlanRefusesIsNotShownAndItsLineSaysWhy)
{
    // 10 N 0 E to 10 S 179 E: nearly half the Earth, more than 100000 waypoints at a tenth of a mile.
    form.EdFnG->setText("10");
    form.EdLnG->setText("0");
    form.EdLnM->setText("0");
    form.EdFkG->setText("10");
    form.CBoxFkSN->setCurrentIndex(1);
    form.EdLkG->setText("179");
    form.EdLkM->setText("0");
    form.CBoxLkEW->setCurrentIndex(0);
    Click();
    ASSERT_TRUE(Page().CurrentPlan().has_value());
    Control<QComboBox>(Page(), "CBoxSpacing")->setCurrentIndex(2);
    Control<QLineEdit>(Page(), "EdSpacingStep")->setText("0.1");
    EXPECT_FALSE(Page().CurrentPlan().has_value());
    EXPECT_TRUE(Page().StatusText().startsWith("Слишком много точек маршрута")) << Page().StatusText().toStdString();
    EXPECT_EQ(LegRows(), 0);
    EXPECT_FALSE(Control<QPushButton>(Page(), "SaveButton")->isEnabled());
    Control<QLineEdit>(Page(), "EdSpacingStep")->setText("100");
    EXPECT_TRUE(Page().CurrentPlan().has_value());
    EXPECT_TRUE(Control<QPushButton>(Page(), "SaveButton")->isEnabled());

    // An arrival after the last day a date can be written with four digits.
    Control<QDateTimeEdit>(Page(), "EdDeparture")->setDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 0), Qt::UTC));
    EXPECT_FALSE(Page().CurrentPlan().has_value());
    EXPECT_TRUE(Page().StatusText().startsWith("Прибытие позже 31.12.9999")) << Page().StatusText().toStdString();
    Control<QDateTimeEdit>(Page(), "EdDeparture")->setDateTime(QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_TRUE(Page().CurrentPlan().has_value());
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
    Control<QDateTimeEdit>(Page(), "EdDeparture")->setDateTime(QDateTime(QDate(2026, 12, 17), QTime(6, 0), Qt::UTC));
    QTest::mouseClick(Control<QPushButton>(Page(), "SaveButton"), Qt::LeftButton);
    EXPECT_TRUE(boxes.shown.empty());
    QFile gpx(choice.path);
    ASSERT_TRUE(gpx.open(QIODevice::ReadOnly));
    // Each point with its time, the start's the departure, as the page shows them.
    const QByteArray saved = gpx.readAll();
    EXPECT_EQ(saved.count("<rtept "), 4);
    EXPECT_EQ(saved.count("<time>"), 4);
    EXPECT_TRUE(saved.contains("<time>2026-12-17T06:00:00Z</time>"));
    // The file holds the seconds; the page rounds them to the minute.
    const qsizetype last = saved.lastIndexOf("<time>") + 6;
    QDateTime arrival = QDateTime::fromString(QString::fromUtf8(saved.mid(last, 20)), Qt::ISODate);
    ASSERT_TRUE(arrival.isValid()) << saved.mid(last, 20).toStdString();
    EXPECT_EQ(arrival.toUTC().addSecs(30).toString("dd.MM.yyyy hh:mm"), Cell(3, 7));

    // A folder that cannot be made: the box says why, and nothing is written.
    choice = {folder.filePath("passage.gpx/route.rtz"), SaveFormat::Rtz};
    QTest::mouseClick(Control<QPushButton>(Page(), "SaveButton"), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "ZALT'S KAVINOR v1.3");
    EXPECT_FALSE(boxes.shown[0].text.isEmpty());
    EXPECT_FALSE(QFile::exists(choice.path));

    // Return on a button of the page presses it, as Space does and as on the first page.
    choice = {folder.filePath("by-keyboard.rtz"), SaveFormat::Rtz};
    Control<QPushButton>(Page(), "SaveButton")->setFocus();
    QTest::keyClick(Control<QPushButton>(Page(), "SaveButton"), Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(choice.path));

    // A latitude beyond the pole, which the calculator takes: no route to save, and the page says why.
    form.EdFkG->setText("300");
    Click();
    ASSERT_TRUE(boxes.shown.size() == 1u) << "the calculator takes 300 S as 60 N";
    EXPECT_EQ(Page().StatusText(), "Широта начала или конца перехода за полюсом: план перехода не построен");
    EXPECT_FALSE(Control<QPushButton>(Page(), "SaveButton")->isEnabled());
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
        Control<QCheckBox>(Page(), "LimitCheck")->setFocus();
        QStringList walked;
        for (int step = 0; step < steps; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            const QString name = qobject_cast<QTabBar*>(focused) != nullptr ? focused->parentWidget()->objectName()
                                                                             : focused->objectName();
            // Within the departure Tab steps from the day to the month, the year, the hour and the minutes.
            if (walked.isEmpty() || walked.back() != name) walked << name;
        }
        return walked;
    };
    // The limit's fields are passed by while no limit is asked for.
    EXPECT_FALSE(Control<QLineEdit>(Page(), "EdLimitG")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(Page(), "EdLimitM")->isEnabled());
    // And so is N while the waypoints are those of the table.
    EXPECT_FALSE(Control<QLineEdit>(Page(), "EdSpacingStep")->isEnabled());
    EXPECT_EQ(walk(14), (QStringList{"OpenButton", "SaveButton", "PdfButton", "PrintButton", "EdSpeed", "EdDeparture", "CBoxSpacing",
                                     "RouteTables", "LegsTable", "PageControl1"}));
    Control<QCheckBox>(Page(), "LimitCheck")->setChecked(true);
    Control<QComboBox>(Page(), "CBoxSpacing")->setCurrentIndex(1);
    EXPECT_TRUE(Control<QLineEdit>(Page(), "EdLimitG")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(Page(), "EdLimitM")->isEnabled());
    EXPECT_EQ(walk(17), (QStringList{"EdLimitG", "EdLimitM", "OpenButton", "SaveButton", "PdfButton", "PrintButton", "EdSpeed",
                                     "EdDeparture", "CBoxSpacing", "EdSpacingStep", "RouteTables", "LegsTable",
                                     "PageControl1"}));
}

// Every place where a line may break lies outside each of the positions it holds.
void ExpectPositionsWhole(const QString& line, std::initializer_list<PlanPosition> positions)
{
    for (const PlanPosition& position : positions) {
        QString text = QString::fromStdString(PositionText(position.latitude, position.longitude));
        text.replace(' ', QChar::Nbsp);
        const qsizetype at = line.indexOf(text);
        ASSERT_GE(at, 0) << text.toStdString() << " in " << line.toStdString();
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
        breaks.toNextBoundary();
        for (qsizetype place = breaks.position(); place != -1; place = breaks.toNextBoundary())
            EXPECT_FALSE(place > at && place < at + text.size()) << line.left(place).toStdString();
    }
}

// Yokohama 35 27' N 139 39' E to San Francisco 37 48' N 122 25' W, 10 points, kept at or below
// 45 N, in the window at its designed size: eight legs in view, and the vertex line, which broke
// "S 10 гр." / "45.06 мин. E", breaking only between positions.
TEST_F(RoutePageTest, AtTheDesignedSizeEightLegsInViewAndPositionsWhole)
{
    Type(kYokohamaToSanFrancisco);
    Click();
    ASSERT_TRUE(boxes.shown.empty());
    LimitTo("45", "0");
    form.PageControl1->setCurrentWidget(&Page());
    ShowActive();
    ASSERT_EQ(form.size(), QSize(687, 360));
    const SailingPlan& plan = *Page().CurrentPlan();
    ASSERT_EQ(plan.composite.state, CompositeState::Composite);
    ASSERT_EQ(LegRows(), 13);
    const QTableView& table = *Control<QTableView>(Page(), "LegsTable");
    EXPECT_LE(table.rowViewportPosition(7) + table.rowHeight(7), table.viewport()->height());
    // The lines under the legs scroll where they do not fit, and take the room a larger window gives.
    const QScrollArea& lines = *Control<QScrollArea>(Page(), "LinesArea");
    EXPECT_GE(lines.height(), 2 * lines.fontMetrics().lineSpacing());
    form.resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_GE(lines.viewport()->height(), lines.widget()->heightForWidth(lines.viewport()->width()));

    const auto place = [](const GreatCircleVertex& vertex) { return PlanPosition{vertex.latitude, vertex.longitude}; };
    ExpectPositionsWhole(Control<QLabel>(Page(), "VertexLabel")->text(), {place(plan.vertices.northern), place(plan.vertices.southern)});
    ExpectPositionsWhole(Control<QLabel>(Page(), "TotalsLabel")->text(), {plan.composite.firstTouch, plan.composite.secondTouch});
}

// The page's own figures take a point or a comma whatever the window's separator; the first page
// keeps its own.
TEST_F(RoutePageTest, SpeedStepAndLimitTakeAPointOrACommaUnderAnyLocale)
{
    for (const char* separator : {".", ","}) {
        SCOPED_TRACE(separator);
        const ScopedDecimalSeparator locale(separator);
        RoutePage page;
        page.ShowPassage(PassageOfSolution(RunCalculateCommand(form)));
        for (const char* speed : {"12.5", "12,5"}) {
            Control<QLineEdit>(page, "EdSpeed")->setText(speed);
            ASSERT_TRUE(page.CurrentPlan()->schedule.has_value()) << speed << ": " << page.StatusText().toStdString();
            EXPECT_EQ(page.CurrentPlan()->schedule->SpeedKnots(), 12.5) << speed;
        }
        Control<QComboBox>(page, "CBoxSpacing")->setCurrentIndex(2);
        Control<QLineEdit>(page, "EdSpacingStep")->setText("2500,5");
        ASSERT_EQ(page.CurrentPlan()->spacing.kind, WaypointSpacing::Kind::Miles);
        EXPECT_EQ(page.CurrentPlan()->spacing.step, 2500.5);
        Control<QLineEdit>(page, "EdLimitG")->setText("30");
        Control<QLineEdit>(page, "EdLimitM")->setText("30,6");
        Control<QCheckBox>(page, "LimitCheck")->setChecked(true);
        EXPECT_NEAR(page.CurrentPlan()->composite.limitLatitude, 30.51, 1e-12);
        // Two separators are no number.
        Control<QLineEdit>(page, "EdSpeed")->setText("1,2.5");
        EXPECT_FALSE(page.CurrentPlan()->schedule.has_value());
        EXPECT_TRUE(page.StatusText().endsWith(QStringLiteral("Скорость не прочитана: время в пути не рассчитано")));
    }
    // The first page reads its fields with the window's separator alone.
    const ScopedDecimalSeparator point(".");
    form.EdFnM->setText("0,5");
    Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "'0,5' is not a valid floating point value.");
}

TEST_F(RoutePageTest, PageGrowsWithTheWindow)
{
    Click();
    form.PageControl1->setCurrentWidget(&Page());
    ShowActive();
    const QSize table = Control<QTableView>(Page(), "LegsTable")->size();
    form.resize(form.size() + QSize(300, 200));
    QCoreApplication::processEvents();
    // The width all to the table; the height to it but for what the wrapped lines above and below take.
    EXPECT_EQ(Control<QTableView>(Page(), "LegsTable")->width(), table.width() + 300);
    EXPECT_GT(Control<QTableView>(Page(), "LegsTable")->height(), table.height() + 150);
}

}  // namespace
}  // namespace kavinor
