// The chart page and the table's clipboard: fed by the same click as the first page.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "../TypedPassages.h"
#include "GuiTestSupport.h"
#include "chart/GnomonicChart.h"
#include "sphere/SphereAngles.h"
#include "texts/PositionTexts.h"

namespace kavinor {
namespace {

class ChartPageTest : public FormTest {
protected:
    void ShowChartPage()
    {
        form.PageControl1->setCurrentWidget(form.TabSheet2);
        ShowActive();
    }
    void ExpectNothingHidden(const PassageChartView::Drawing& drawing);
    // As the window grows: the page control takes the room it is given.
    void GrowPageControlBy(int width, int height)
    {
        // As a person does: the window grows, and the pages with it.
        form.resize(form.size() + QSize(width, height));
        QApplication::processEvents();
    }
};

double DistanceFromLine(const QPointF& p, const PixelPoint& a, const PixelPoint& b)
{
    return std::fabs((b.x - a.x) * (p.y() - a.y) - (b.y - a.y) * (p.x() - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
}

QRectF MarkerRect(const PassageChartView::Marker& marker)
{
    return {marker.centre.x() - marker.radius, marker.centre.y() - marker.radius, 2 * marker.radius, 2 * marker.radius};
}

TEST_F(ChartPageTest, FirstPageStaysTheOneShownAtStart)
{
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
    EXPECT_EQ(form.PageControl1->indexOf(form.TabSheet2), 1);
    EXPECT_FALSE(form.PassageChart->HasRoute());
    EXPECT_EQ(form.PassageChart->StatusText(), QString::fromUtf8("Маршрут появится на карте после расчёта (кнопка «Считай!»)"));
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

    // The ellipsoid table: the first page's figures, then the sphere's beside the ellipsoids.
    ASSERT_NE(form.EllipsoidTable->item(0, 1), nullptr);
    EXPECT_EQ(form.EllipsoidTable->item(0, 1)->text(), "130.9165");
    EXPECT_EQ(form.EllipsoidTable->item(1, 1)->text(), "5234.63");
    EXPECT_EQ(form.EllipsoidTable->item(3, 1)->text(), "5256.94");
    for (int row = 0; row < 4; ++row)
        for (int column : {2, 3, 4, 6, 7}) {
            ASSERT_NE(form.EllipsoidTable->item(row, column), nullptr);
            EXPECT_FALSE(form.EllipsoidTable->item(row, column)->text().isEmpty()) << row << "," << column;
        }
}

// A letter in a field stops the click before the positions are read: no passage, and the chart
// says why in place of the drawing, with the box's text.
TEST_F(ChartPageTest, ClickThatLeavesNoPassageLeavesNoStaleRoute)
{
    Click();
    ASSERT_TRUE(form.PassageChart->HasRoute());
    form.EdFkG->setText("2x");
    Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_FALSE(form.PassageChart->HasRoute());
    const QString status = form.PassageChart->StatusText();
    EXPECT_EQ(boxes.shown[0].text, "'2x' is not a valid floating point value.");
    EXPECT_EQ(status, "Расчёт закончился ошибкой: «2x» — не число. Маршрут не построен");
    const auto drawing = form.PassageChart->Compose();
    EXPECT_FALSE(drawing.passage.drawn);
    EXPECT_EQ(drawing.statusBox, QRectF(QPointF(0, 0), form.PassageChart->DrawingSize()));
    EXPECT_EQ(form.EllipsoidTable->item(0, 2), nullptr);

    form.EdFkG->setText("27");
    Click();
    EXPECT_TRUE(form.PassageChart->HasRoute());
}

TEST_F(ChartPageTest, ProjectionChosenOnThePageIsKeptFromClickToClick)
{
    EXPECT_TRUE(form.RBMercator->isChecked());
    EXPECT_EQ(form.RBMercator->text(), "Меркатор");
    EXPECT_EQ(form.RBGnomonic->text(), "Гномоническая");
    EXPECT_EQ(form.PassageChart->Projection(), ChartProjection::Mercator);
    Click();
    form.RBGnomonic->click();
    EXPECT_EQ(form.PassageChart->Projection(), ChartProjection::Gnomonic);
    Click();
    EXPECT_EQ(form.PassageChart->Projection(), ChartProjection::Gnomonic);
    // A click that leaves no passage and a good one after it keep the choice as well.
    form.EdFkG->setText("2x");
    Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    ASSERT_FALSE(form.PassageChart->HasRoute());
    form.EdFkG->setText("27");
    Click();
    ASSERT_TRUE(form.PassageChart->HasRoute());
    EXPECT_TRUE(form.RBGnomonic->isChecked());
    EXPECT_EQ(form.PassageChart->Projection(), ChartProjection::Gnomonic);
    EXPECT_EQ(form.PassageChart->Compose().passage.greatCircle.size(), 1u);
    form.RBMercator->click();
    EXPECT_EQ(form.PassageChart->Projection(), ChartProjection::Mercator);
}

// Over the pole, 70 N 10 12 E to 60 N 170 54 W: all eight points lie beyond 85 degrees, where the
// Mercator chart ends.
TEST_F(ChartPageTest, HighLatitudePassageOnBothCharts)
{
    Type(kHighLatitudePassage);
    Click();
    ASSERT_TRUE(boxes.shown.empty());
    ShowChartPage();

    const auto mercator = form.PassageChart->Compose();
    EXPECT_EQ(form.PassageChart->StatusText(), "За краем карты (широта больше 85°): точек — 8");
    ASSERT_EQ(mercator.markers.size(), 2u);
    for (const auto& marker : mercator.markers) EXPECT_EQ(marker.kind, PassageChartView::Marker::Kind::End);
    for (const auto& label : mercator.labels) EXPECT_NE(label.kind, PassageChartView::Label::Kind::Number);
    // The rows past the 85th parallel first, then any columns beyond a turn of longitude.
    ASSERT_FALSE(mercator.passage.beyondTheChart.empty());
    EXPECT_EQ(mercator.passage.beyondTheChart.front().top, 0);
    const double edge = mercator.passage.beyondTheChart.front().bottom;
    for (const auto* lines : {&mercator.passage.greatCircle, &mercator.passage.rhumbLine})
        for (const PixelPolyline& piece : *lines)
            for (const PixelPoint& p : piece) EXPECT_GE(p.y, edge - 1e-6);

    form.RBGnomonic->click();
    const auto gnomonic = form.PassageChart->Compose();
    EXPECT_EQ(form.PassageChart->StatusText(), "");
    ASSERT_EQ(gnomonic.passage.greatCircle.size(), 1u);
    ASSERT_TRUE(gnomonic.passage.start && gnomonic.passage.end);
    ASSERT_EQ(gnomonic.passage.points.size(), 8u);
    for (const auto& point : gnomonic.passage.points) {
        ASSERT_TRUE(point);
        EXPECT_LE(DistanceFromLine({point->x, point->y}, *gnomonic.passage.start, *gnomonic.passage.end), 1.0);
    }
    EXPECT_GT(gnomonic.markers.size(), 2u);
}

// Every great circle through exactly opposite ends is half the Earth: the first page completes,
// but there is no one passage to draw, and both charts say why.
TEST_F(ChartPageTest, OppositeEndsShowWhyThereIsNoPassageOnBothCharts)
{
    Type(kAntipodes);
    Click();
    ASSERT_TRUE(boxes.shown.empty());
    ShowChartPage();
    EXPECT_FALSE(form.PassageChart->HasRoute());
    const QString why = QString::fromStdString(WorkOut(kAntipodes).noPassage);
    EXPECT_TRUE(why.contains("диаметрально противоположны")) << why.toStdString();
    for (QRadioButton* projection : {form.RBMercator, form.RBGnomonic}) {
        projection->click();
        EXPECT_EQ(form.PassageChart->StatusText(), why);
        const auto drawing = form.PassageChart->Compose();
        EXPECT_FALSE(drawing.passage.drawn);
        EXPECT_TRUE(drawing.markers.empty() && drawing.labels.empty());
    }
}

// Numbers, "Начало" and "Конец", and the degrees on the edges: each inside the chart, clear of
// its edge, over no marker, no other label, the legend or the status lines; the legend and the
// lines over no marker either, and the lines whole inside the chart, each end labelled.
void ChartPageTest::ExpectNothingHidden(const PassageChartView::Drawing& drawing)
{
    ASSERT_TRUE(drawing.passage.drawn);
    const QRectF chart = QRectF(form.PassageChart->rect());
    const QRectF clearOfTheEdge = chart.adjusted(2, 2, -3, -3);
    const bool status = !drawing.statusText.isEmpty();
    if (status) {
        EXPECT_TRUE(chart.contains(drawing.statusBox));
        EXPECT_FALSE(drawing.statusBox.intersects(drawing.legend));
        const QRectF text = QFontMetricsF(form.PassageChart->font())
                                .boundingRect(drawing.statusBox, Qt::AlignCenter | Qt::TextWordWrap, drawing.statusText);
        EXPECT_TRUE(drawing.statusBox.contains(text)) << drawing.statusText.toStdString();
    }
    for (const auto& marker : drawing.markers) {
        EXPECT_FALSE(drawing.legend.intersects(MarkerRect(marker)));
        if (status) {
            EXPECT_FALSE(drawing.statusBox.intersects(MarkerRect(marker)));
        }
    }
    int endLabels = 0;
    for (std::size_t i = 0; i < drawing.labels.size(); ++i) {
        const auto& label = drawing.labels[i];
        SCOPED_TRACE(label.text.toStdString());
        EXPECT_TRUE(clearOfTheEdge.contains(label.box));
        EXPECT_FALSE(label.box.intersects(drawing.legend));
        if (status) {
            EXPECT_FALSE(label.box.intersects(drawing.statusBox));
        }
        for (const auto& marker : drawing.markers) EXPECT_FALSE(label.box.intersects(MarkerRect(marker)));
        // Two labels 4 px apart at least, so that they never run together.
        const QRectF spaced = label.box.adjusted(-4, -4, 4, 4);
        for (std::size_t k = i + 1; k < drawing.labels.size(); ++k)
            EXPECT_FALSE(spaced.intersects(drawing.labels[k].box)) << drawing.labels[k].text.toStdString();
        if (label.kind == PassageChartView::Label::Kind::Endpoint) ++endLabels;
    }
    EXPECT_EQ(endLabels, int(drawing.passage.start.has_value()) + int(drawing.passage.end.has_value()));
}

// The passages the first page completes and those it stops on, whose line says so, at the
// designed size and in a larger window.
TEST_F(ChartPageTest, NoLabelHidesAMarkerOrAnotherLabel)
{
    TypedPassage thousandPoints = kDefaultPassage;
    thousandPoints.name = "default with 1000 points";
    thousandPoints.points = "1000";
    ShowChartPage();
    for (const QSize growth : {QSize(0, 0), QSize(427, 295)}) {
        GrowPageControlBy(growth.width(), growth.height());
        for (const TypedPassage& typed :
             {kDefaultPassage, kHighLatitudePassage, kSydneyToCallao, kEnglishChannel, thousandPoints, kAlongAParallel,
              kFromTheEquator, kAlongTheEquator, kAlongAMeridian, kOverTheNorthPole}) {
            Type(typed);
            Click();
            ASSERT_TRUE(form.PassageChart->HasRoute()) << typed.name;
            for (QRadioButton* projection : {form.RBMercator, form.RBGnomonic}) {
                projection->click();
                SCOPED_TRACE(std::string(typed.name) + ", " + projection->text().toStdString() + ", " +
                             std::to_string(form.PassageChart->width()));
                ExpectNothingHidden(form.PassageChart->Compose());
            }
        }
    }
}

// 37 N 76 W to 37 N 9 W: the first page stops on the parallel, the chart draws the passage
// worked out from its ends and says, with the box's text, that it was.
TEST_F(ChartPageTest, PassageAlongAParallelIsDrawnWithTheBoxText)
{
    Type(kAlongAParallel);
    Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Floating point division by zero.");
    ShowChartPage();
    ASSERT_TRUE(form.PassageChart->HasRoute());
    const QString line = QStringLiteral("Расчёт на первой странице остановлен: деление на ноль. "
                                        "Маршрут рассчитан по началу и концу перехода");
    for (QRadioButton* projection : {form.RBMercator, form.RBGnomonic}) {
        projection->click();
        SCOPED_TRACE(projection->text().toStdString());
        EXPECT_EQ(form.PassageChart->StatusText(), line);
        const auto drawing = form.PassageChart->Compose();
        ASSERT_TRUE(drawing.passage.drawn);
        EXPECT_EQ(drawing.passage.greatCircle.size(), 1u);
        ASSERT_EQ(drawing.passage.points.size(), 5u);
        int waypoints = 0;
        for (const auto& marker : drawing.markers) waypoints += marker.kind == PassageChartView::Marker::Kind::Waypoint;
        EXPECT_EQ(waypoints, 5);
        ExpectNothingHidden(drawing);
    }
    // The ellipsoid table compares the passage worked out from its ends.
    ASSERT_NE(form.EllipsoidTable->item(0, 2), nullptr);
}

// Up the meridian of 10 E from 80 N to 88 N: the first page stops, and the Mercator chart leaves
// the last point and the end beyond its edge. Both lines are said, one under the other.
TEST_F(ChartPageTest, PassageLineAndWhatLiesBeyondTheChartBothShow)
{
    const TypedPassage upTheMeridian{"up the meridian", "80", "0", 0, "10", "0", 0, "88", "0", 0, "10", "0", 0, "3"};
    Type(upTheMeridian);
    Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    ShowChartPage();
    const QString line = QString::fromStdString(WorkOut(upTheMeridian).passage.value().note);
    EXPECT_EQ(boxes.shown[0].text, "Invalid floating point operation.");
    EXPECT_TRUE(line.startsWith("Расчёт на первой странице остановлен: недопустимая операция.")) << line.toStdString();
    form.RBMercator->click();
    EXPECT_EQ(form.PassageChart->StatusText(), line + "\nЗа краем карты (широта больше 85°): точек — 1, конец");
    const auto mercator = form.PassageChart->Compose();
    EXPECT_GE(mercator.statusBox.height(), 2 * QFontMetricsF(form.PassageChart->font()).height());
    ExpectNothingHidden(mercator);
    form.RBGnomonic->click();
    EXPECT_EQ(form.PassageChart->StatusText(), line);
    ExpectNothingHidden(form.PassageChart->Compose());
}

TEST_F(ChartPageTest, ChartAndItsTableTakeTheRoomAsThePageGrows)
{
    ShowChartPage();
    const auto columnsFillTheTable = [&] {
        int total = 0;
        for (int column = 0; column < form.EllipsoidTable->columnCount(); ++column)
            total += form.EllipsoidTable->columnWidth(column);
        EXPECT_EQ(total, form.EllipsoidTable->viewport()->width());
        // The quantity's column keeps its share: 172 of the 618 designed pixels.
        EXPECT_NEAR(form.EllipsoidTable->columnWidth(0), 172.0 * total / 618, 1.0);
    };
    const QSize chart = form.PassageChart->size();
    const QSize table = form.EllipsoidTable->size();
    EXPECT_TRUE(form.TabSheet2->rect().contains(form.EllipsoidTable->geometry()));
    EXPECT_EQ(table.height(), 114);
    columnsFillTheTable();

    GrowPageControlBy(400, 300);
    EXPECT_EQ(form.PassageChart->size(), chart + QSize(400, 300));
    EXPECT_EQ(form.EllipsoidTable->size(), table + QSize(400, 0));
    EXPECT_TRUE(form.TabSheet2->rect().contains(form.EllipsoidTable->geometry()));
    columnsFillTheTable();
}

TEST_F(ChartPageTest, CompositeRouteOnBothChartsUntilTheNextPassage)
{
    Type(kHighLatitudePassage);
    Click();
    ShowChartPage();
    // Along 80 degrees north from 60 to 140 degrees east, as a sailing limited in latitude would
    // go; its middle lies beyond the Mercator chart.
    const CompositeChartRoute composite{
        {{70, 10.2}, {80, 60}, {86, 100}, {80, 140}, {60, 189.1}}, {{80, 60}, {86, 100}, {80, 140}}, 0, 2, std::nullopt};
    form.PassageChart->ShowCompositeRoute(composite);
    ASSERT_EQ(form.PassageChart->CurrentRoute()->compositeRoute.size(), composite.track.size());
    for (QRadioButton* projection : {form.RBMercator, form.RBGnomonic}) {
        projection->click();
        const auto drawing = form.PassageChart->Compose();
        // After the great circle and the rhumb line; the gnomonic chart shows the vertex by the
        // pole as well.
        ASSERT_GE(drawing.legendEntries.size(), 3u);
        EXPECT_EQ(drawing.legendEntries[2].text, QString::fromUtf8("Составное плавание"));
        EXPECT_FALSE(drawing.passage.compositeRoute.empty());
    }
    form.RBMercator->click();
    const auto mercator = form.PassageChart->Compose();
    ASSERT_EQ(mercator.passage.compositeRoute.size(), 2u);
    for (const PixelPolyline& piece : mercator.passage.compositeRoute)
        for (const PixelPoint& p : piece) EXPECT_GE(p.y, mercator.passage.beyondTheChart.front().bottom - 1e-6);

    Click();
    EXPECT_TRUE(form.PassageChart->CurrentRoute()->compositeRoute.empty());
    // The great circle, the rhumb line, the crosses where its tracks run over land and the
    // shoreline's word.
    EXPECT_EQ(form.PassageChart->Compose().legendEntries.size(), 4u);
    form.PassageChart->ShowCompositeRoute(composite);
    PassageOutcome none;
    none.noPassage = "Маршрут не построен";
    form.PassageChart->ShowPassage(none);
    EXPECT_FALSE(form.PassageChart->HasRoute());
    form.PassageChart->ShowCompositeRoute(composite);
    EXPECT_FALSE(form.PassageChart->HasRoute());
}

// The numbers on the chart, each that of a drawn waypoint (waypoint k has number k + 1) and
// placed beside its marker: no farther from it than the nearest places around it.
std::set<int> NumbersBesideTheirMarkers(const PassageChartView::Drawing& drawing)
{
    std::set<int> numbers;
    for (const auto& label : drawing.labels) {
        if (label.kind != PassageChartView::Label::Kind::Number) continue;
        // A range "3–5" is numbered by its first waypoint.
        const int number = label.text.section(QString::fromUtf8("–"), 0, 0).toInt();
        numbers.insert(number);
        const auto marker = std::find_if(drawing.markers.begin(), drawing.markers.end(), [&](const auto& m) {
            return m.kind != PassageChartView::Marker::Kind::End && int(m.index) + 1 == number;
        });
        if (number < 1 || std::size_t(number) > drawing.passage.points.size() || marker == drawing.markers.end()) {
            ADD_FAILURE() << "no waypoint drawn for " << number;
            continue;
        }
        const std::optional<PixelPoint>& place = drawing.passage.points[std::size_t(number) - 1];
        EXPECT_TRUE(place && marker->centre == QPointF(place->x, place->y)) << number;
        const QPointF c = marker->centre;
        const double dx = std::max({label.box.left() - c.x(), c.x() - label.box.right(), 0.0});
        const double dy = std::max({label.box.top() - c.y(), c.y() - label.box.bottom(), 0.0});
        EXPECT_LE(std::max(dx, dy), marker->radius + 3 + 1e-9) << number;
    }
    return numbers;
}

std::optional<std::size_t> VertexAt(const PixelPolyline& line, const QPointF& p)
{
    for (std::size_t i = 0; i < line.size(); ++i)
        if (std::hypot(line[i].x - p.x(), line[i].y - p.y()) <= 1e-6) return i;
    return std::nullopt;
}

// North Pacific, 25 N 140 E to 20 N 120 W with four points, limited to 30 N on the route page:
// both charts number the composite route's waypoints as the legs table does, each number beside
// its waypoint's marker, and mark the two touching points apart, where the first great circle
// meets the parallel and the second leaves it; without the limit the great circle's four
// waypoints are numbered again.
TEST_F(ChartPageTest, CompositeRouteIsNumberedAsTheLegsAndItsTouchingPointsMarked)
{
    Type(kNorthPacific);
    Click();
    ASSERT_TRUE(boxes.shown.empty());
    RoutePage& page = *form.RoutePlanPage;
    Control<QLineEdit>(page, "EdLimitG")->setText("30");
    Control<QLineEdit>(page, "EdLimitM")->setText("0");
    Control<QCheckBox>(page, "LimitCheck")->setChecked(true);
    const CompositeSailing& composite = page.CurrentPlan()->composite;
    ASSERT_EQ(composite.state, CompositeState::Composite);

    const std::vector<ChartPoint> waypoints = form.PassageChart->CurrentRoute()->compositeWaypoints;
    const QAbstractItemModel& legs = *Control<QTableView>(page, "LegsTable")->model();
    const auto cell = [&](int row, int column) { return legs.data(legs.index(row, column)).toString(); };
    // Four at the passage's steps and the two touching points; the start and the end about them.
    ASSERT_EQ(waypoints.size(), 6u);
    ASSERT_EQ(legs.rowCount(), 8);
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const int row = int(i) + 1;
        EXPECT_EQ(cell(row, 0), QString::number(row));
        EXPECT_EQ(cell(row, 1), QString::fromStdString(LatitudeText(waypoints[i].latitude))) << row;
        EXPECT_EQ(cell(row, 2), QString::fromStdString(LongitudeText(LongitudeInRange(waypoints[i].longitude)))) << row;
    }
    const std::size_t touching[] = {composite.firstTouchIndex, composite.secondTouchIndex};
    const PlanPosition touchingPlaces[] = {composite.firstTouch, composite.secondTouch};
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(waypoints[touching[t]].latitude, touchingPlaces[t].latitude);
        EXPECT_NEAR(LongitudeInRange(waypoints[touching[t]].longitude), touchingPlaces[t].longitude, 1e-9);
    }

    ShowChartPage();
    for (const QSize growth : {QSize(0, 0), QSize(427, 295)}) {
        GrowPageControlBy(growth.width(), growth.height());
        for (QRadioButton* projection : {form.RBMercator, form.RBGnomonic}) {
            projection->click();
            SCOPED_TRACE(projection->text().toStdString() + ", " + std::to_string(form.PassageChart->width()));
            const auto drawing = form.PassageChart->Compose();
            ExpectNothingHidden(drawing);
            const ProjectedPassage& chart = drawing.passage;
            ASSERT_EQ(chart.points.size(), waypoints.size());
            ASSERT_TRUE(chart.start && chart.end);

            std::vector<const PassageChartView::Marker*> touchingMarkers;
            for (const auto& marker : drawing.markers)
                if (marker.kind == PassageChartView::Marker::Kind::TouchingPoint) touchingMarkers.push_back(&marker);
            ASSERT_EQ(touchingMarkers.size(), 2u);
            const std::set<int> numbers = NumbersBesideTheirMarkers(drawing);
            for (int t = 0; t < 2; ++t) {
                EXPECT_EQ(touchingMarkers[t]->index, touching[t]);
                EXPECT_TRUE(numbers.count(int(touching[t]) + 1)) << touching[t];
            }

            if (projection == form.RBMercator) {
                // Longitude and isometric latitude scale alike, from the start: where each
                // waypoint and touching point belongs.
                const double scale = (chart.end->x - chart.start->x) / (240 - 140);
                const auto isometric = [](double latitude) { return std::log(std::tan(M_PI / 4 + latitude * M_PI / 360)); };
                const auto place = [&](const ChartPoint& p) {
                    return QPointF(chart.start->x + (ContinuousLongitude(p.longitude, 180) - 140) * scale,
                                   chart.start->y - (isometric(p.latitude) - isometric(25)) * 180 / M_PI * scale);
                };
                EXPECT_NEAR(chart.end->y, place({20, -120}).y(), 1e-6);
                for (std::size_t i = 0; i < waypoints.size(); ++i) {
                    EXPECT_NEAR(chart.points[i]->x, place(waypoints[i]).x(), 1e-6) << i;
                    EXPECT_NEAR(chart.points[i]->y, place(waypoints[i]).y(), 1e-6) << i;
                }
                for (int t = 0; t < 2; ++t) {
                    EXPECT_NEAR(touchingMarkers[t]->centre.x(), place(touchingPlaces[t]).x(), 1e-6);
                    EXPECT_NEAR(touchingMarkers[t]->centre.y(), place(touchingPlaces[t]).y(), 1e-6);
                }
            } else {
                // Each great circle of the route is straight: from the start to the first
                // touching point, and from the second to the end.
                ASSERT_EQ(chart.compositeRoute.size(), 1u);
                const PixelPolyline& route = chart.compositeRoute.front();
                const std::optional<std::size_t> first = VertexAt(route, touchingMarkers[0]->centre);
                const std::optional<std::size_t> second = VertexAt(route, touchingMarkers[1]->centre);
                ASSERT_TRUE(first && second);
                const PixelPoint firstTouch = route[*first], secondTouch = route[*second];
                for (std::size_t i = 0; i < route.size(); ++i) {
                    if (i <= *first) {
                        EXPECT_LE(DistanceFromLine({route[i].x, route[i].y}, *chart.start, firstTouch), 0.05) << i;
                    }
                    if (i >= *second) {
                        EXPECT_LE(DistanceFromLine({route[i].x, route[i].y}, secondTouch, *chart.end), 0.05) << i;
                    }
                }
                // Along the parallel between them the route bends away from a straight line.
                EXPECT_GT(DistanceFromLine({route[(*first + *second) / 2].x, route[(*first + *second) / 2].y},
                                           firstTouch, secondTouch),
                          0.5);
            }
        }
    }

    Control<QCheckBox>(page, "LimitCheck")->setChecked(false);
    ASSERT_TRUE(form.PassageChart->CurrentRoute()->compositeRoute.empty());
    const auto greatCircle = form.PassageChart->Compose();
    EXPECT_EQ(greatCircle.passage.points.size(), 4u);
    for (const auto& marker : greatCircle.markers)
        EXPECT_NE(marker.kind, PassageChartView::Marker::Kind::TouchingPoint);
    EXPECT_FALSE(NumbersBesideTheirMarkers(greatCircle).empty());
}

TEST_F(ChartPageTest, ADifferenceThatRoundsToZeroShowsWithoutASign)
{
    Click();
    ASSERT_NE(form.EllipsoidTable->item(0, 4), nullptr);
    EXPECT_EQ(form.EllipsoidTable->item(0, 4)->text(), "-0.1667");
    // A tenth of a minute west of the meridian the rhumb course on both ellipsoids lies a trace
    // below the sphere's.
    Type({"west of north", "10", "0", 0, "20", "0", 0, "30", "0", 0, "19", "59.9", 0, "0"});
    Click();
    EXPECT_EQ(form.EllipsoidTable->item(2, 4)->text(), "0.0000");
    EXPECT_EQ(form.EllipsoidTable->item(2, 7)->text(), "0.0000");
}

}  // namespace
}  // namespace kavinor
