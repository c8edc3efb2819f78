// The voyage on the charts, composed without widgets: its via-points marked and named apart from
// the waypoints' numbers, both charts fitted to the whole voyage, the gnomonic chart centred on its
// middle, and the first page's own passage kept under it.

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "../TypedPassages.h"
#include "chart/PassageTracks.h"
#include "render/PassageChartRenderer.h"

namespace kavinor {
namespace {

using Drawing = PassageChartRenderer::Drawing;
using Label = PassageChartRenderer::Label;
using Marker = PassageChartRenderer::Marker;

const QSizeF kChartSize(660, 300);

// A voyage's track as the planner will give it: the legs' own tracks end to end.
std::vector<GeoPosition> TrackThrough(const std::vector<PassageEnds>& legs)
{
    std::vector<GeoPosition> track;
    for (const PassageEnds& ends : legs) {
        const std::vector<ChartPoint> leg = GreatCircleTrack(PassageOf(ends, 5), 32);
        track.insert(track.end(), track.empty() ? leg.begin() : leg.begin() + 1, leg.end());
    }
    return track;
}

PassageChartRenderer ChartOf(const PassageEnds& passage, ChartProjection projection)
{
    PassageChartRenderer chart;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    chart.SetFont(font);
    chart.SetProjection(projection);
    PassageOutcome outcome;
    outcome.passage = PassageOf(passage, 5);
    chart.ShowPassage(outcome);
    return chart;
}

bool Inside(const QRectF& area, const PixelPoint& point)
{
    return point.x >= area.left() && point.x <= area.right() && point.y >= area.top() && point.y <= area.bottom();
}

// From the Equator at 0° by a detour through 30° N 30° E to the Equator at 60° E: the first page's
// passage runs along the Equator, the voyage far north of it.
const PassageEnds kEquator{0.0, 0.0, 0.0, 60.0};
const std::vector<GeoPosition> kDetourVia{{30.0, 30.0}};
const std::vector<PassageEnds> kDetourLegs{{0.0, 0.0, 30.0, 30.0}, {30.0, 30.0, 0.0, 60.0}};

TEST(VoyageChart, ViaPointsMarkedAndNamedApartFromTheWaypoints)
{
    for (const ChartProjection projection : {ChartProjection::Mercator, ChartProjection::Gnomonic}) {
        SCOPED_TRACE(projection == ChartProjection::Mercator ? "Mercator" : "gnomonic");
        PassageChartRenderer chart = ChartOf(kEquator, projection);
        chart.ShowVoyage(kDetourVia, TrackThrough(kDetourLegs));
        const Drawing drawing = chart.Compose(kChartSize);
        ASSERT_TRUE(drawing.passage.drawn) << drawing.statusText.toStdString();

        const auto via = std::find_if(drawing.markers.begin(), drawing.markers.end(),
                                      [](const Marker& marker) { return marker.kind == Marker::Kind::ViaPoint; });
        ASSERT_NE(via, drawing.markers.end());
        EXPECT_EQ(via->index, 0u);
        const auto name = std::find_if(drawing.labels.begin(), drawing.labels.end(),
                                       [](const Label& label) { return label.kind == Label::Kind::ViaPoint; });
        ASSERT_NE(name, drawing.labels.end());
        EXPECT_EQ(name->text, "П1");
        // Beside its square, not over it.
        EXPECT_LT(QLineF(name->box.center(), via->centre).length(), 40.0);
        EXPECT_FALSE(name->box.contains(via->centre));
        // The waypoints keep their own numbers.
        for (const Label& label : drawing.labels)
            if (label.kind == Label::Kind::Number) {
                EXPECT_FALSE(label.text.startsWith(QString::fromUtf8("П")));
            }
        EXPECT_TRUE(std::any_of(drawing.legendEntries.begin(), drawing.legendEntries.end(),
                                [](const PassageChartRenderer::LegendEntry& entry) { return entry.text == "Рейс"; }));
        // The legend says what the squares are.
        EXPECT_TRUE(std::any_of(drawing.legendEntries.begin(), drawing.legendEntries.end(),
                                [](const PassageChartRenderer::LegendEntry& entry) {
                                    return entry.square && entry.text == QString::fromUtf8("Пункт рейса");
                                }));

        // A new passage comes without the voyage.
        PassageOutcome outcome;
        outcome.passage = PassageOf(kEquator, 5);
        chart.ShowPassage(outcome);
        const Drawing again = chart.Compose(kChartSize);
        EXPECT_TRUE(again.passage.voyageTrack.empty());
        EXPECT_TRUE(std::none_of(again.markers.begin(), again.markers.end(),
                                 [](const Marker& marker) { return marker.kind == Marker::Kind::ViaPoint; }));
        EXPECT_TRUE(std::none_of(again.legendEntries.begin(), again.legendEntries.end(),
                                 [](const PassageChartRenderer::LegendEntry& entry) { return entry.square; }));
    }
}

TEST(VoyageChart, BothChartsFittedToTheWholeVoyage)
{
    for (const ChartProjection projection : {ChartProjection::Mercator, ChartProjection::Gnomonic}) {
        SCOPED_TRACE(projection == ChartProjection::Mercator ? "Mercator" : "gnomonic");
        PassageChartRenderer chart = ChartOf(kEquator, projection);
        // Fitted to the passage along the Equator, the detour's via-point lies off the chart.
        const Drawing passageOnly = [&] {
            PassageChartRenderer alone = chart;
            alone.ShowVoyage(kDetourVia, {});
            return alone.Compose(kChartSize);
        }();
        ASSERT_EQ(passageOnly.passage.viaPoints.size(), 1u);
        EXPECT_FALSE(passageOnly.passage.viaPoints[0]) << "no track, no voyage to fit to";

        chart.ShowVoyage(kDetourVia, TrackThrough(kDetourLegs));
        const Drawing drawing = chart.Compose(kChartSize);
        ASSERT_TRUE(drawing.passage.drawn);
        ASSERT_TRUE(drawing.passage.viaPoints[0]);
        EXPECT_TRUE(Inside(drawing.area, *drawing.passage.viaPoints[0]));
        ASSERT_FALSE(drawing.passage.voyageTrack.empty());
        for (const PixelPolyline& piece : drawing.passage.voyageTrack)
            for (const PixelPoint& point : piece) EXPECT_TRUE(Inside(drawing.area, point));
        // The via-point stands near the top of the chart, the Equator near its bottom.
        EXPECT_LT(drawing.passage.viaPoints[0]->y, drawing.area.height() * 0.2);
        ASSERT_TRUE(drawing.passage.start && drawing.passage.end);
        EXPECT_GT(drawing.passage.start->y, drawing.area.height() * 0.8);
        // The first page's great circle and rhumb line are still drawn.
        EXPECT_FALSE(drawing.passage.greatCircle.empty());
        EXPECT_FALSE(drawing.passage.rhumbLine.empty());
    }
}

TEST(VoyageChart, GnomonicChartCentredOnTheVoyagesMiddle)
{
    PassageChartRenderer chart = ChartOf(kEquator, ChartProjection::Gnomonic);
    EXPECT_NEAR(chart.Compose(kChartSize).passage.gnomonicCentre->latitude, 0.0, 1e-9);
    chart.ShowVoyage(kDetourVia, TrackThrough(kDetourLegs));
    const std::optional<ChartPoint> centre = chart.Compose(kChartSize).passage.gnomonicCentre;
    ASSERT_TRUE(centre);
    // The voyage is symmetric about 30° E; its middle lies between the Equator and the via-point.
    EXPECT_NEAR(centre->longitude, 30.0, 1e-9);
    EXPECT_GT(centre->latitude, 10.0);
    EXPECT_LT(centre->latitude, 30.0);

    // A voyage reaching more than 80° from its middle cannot be shown on the gnomonic chart.
    PassageChartRenderer far = ChartOf(kEquator, ChartProjection::Gnomonic);
    far.ShowVoyage({{0.0, 170.0}, {0.0, -100.0}},
                   TrackThrough({{0.0, 0.0, 0.0, 170.0}, {0.0, 170.0, 0.0, -100.0}, {0.0, -100.0, 0.0, 60.0}}));
    const Drawing refused = far.Compose(kChartSize);
    EXPECT_FALSE(refused.passage.drawn);
}

TEST(VoyageChart, VoyagePaintedOverThePassage)
{
    PassageChartRenderer chart = ChartOf(kEquator, ChartProjection::Mercator);
    chart.ShowVoyage(kDetourVia, TrackThrough(kDetourLegs));
    QImage image(kChartSize.toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    chart.Paint(painter, QRectF(QPointF(0, 0), kChartSize));
    painter.end();
    int voyagePixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) voyagePixels += QColor(image.pixel(x, y)) == kVoyageColour;
    EXPECT_GT(voyagePixels, 200);
}

}  // namespace
}  // namespace kavinor
