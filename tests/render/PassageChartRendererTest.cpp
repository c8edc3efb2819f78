// The passage's chart as the renderer composes it, without widgets: every waypoint numbered
// beside crowds of ends and touching points, the gnomonic chart's reach, the limiting parallel
// and the vertex, the Mercator chart's scale bar and numbers kept off the tracks.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../TypedPassages.h"
#include "chart/ChartLabels.h"
#include "plan/charted/ChartedPlan.h"
#include "plan/sailing/SailingPlan.h"
#include "render/PassageChartRenderer.h"

namespace kavinor {
namespace {

const QColor kLand(0xF0, 0xE0, 0xB0);

using Drawing = PassageChartRenderer::Drawing;
using Label = PassageChartRenderer::Label;
using Marker = PassageChartRenderer::Marker;

// The chart page's drawing in the window at its designed size (above the line that reads the
// pointer's position), in the window's 11 px font.
const QSizeF kDesignedChartSize(660, 152);

inline constexpr TypedPassage kYokohamaToSanFrancisco{
    "Yokohama to San Francisco", "35", "27", 0, "139", "39", 0, "37", "48", 0, "122", "25", 1, "10"};
inline constexpr TypedPassage kCapeTownToMelbourne{
    "Cape Town to Melbourne", "33", "55", 1, "18", "25", 0, "38", "05", 1, "144", "55", 0, "20"};
inline constexpr TypedPassage kVladivostokToPetropavlovsk{
    "Vladivostok to Petropavlovsk", "43", "05", 0, "131", "53", 0, "53", "00", 0, "158", "40", 0, "5"};

TypedPassage WithPoints(TypedPassage passage, const char* points)
{
    passage.points = points;
    return passage;
}

// The chart as the route page gives it: the plan's waypoints, its composite route and limit.
PassageChartRenderer ChartOf(const TypedPassage& typed, const PlanOptions& options = {})
{
    const PassageOutcome outcome = WorkOut(typed);
    const SailingPlan plan = PlanPassage(*outcome.passage, options).plan.value();
    PassageChartRenderer chart;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    chart.SetFont(font);
    chart.ShowPlan(ChartPlan(outcome, plan));
    return chart;
}

PlanOptions LimitedTo(double latitude) { return {latitude, {}, std::nullopt}; }

std::vector<std::pair<int, int>> NumberRanges(const Drawing& drawing)
{
    std::vector<std::pair<int, int>> ranges;
    for (const Label& label : drawing.labels) {
        if (label.kind != Label::Kind::Number) continue;
        const QStringList ends = label.text.split(QString::fromUtf8("–"));
        ranges.emplace_back(ends.front().toInt(), ends.back().toInt());
    }
    return ranges;
}

// The waypoints the chart shows (numbered k, the start being 0) that no number names.
std::vector<int> Unnumbered(const Drawing& drawing)
{
    const auto ranges = NumberRanges(drawing);
    std::vector<int> left;
    for (std::size_t index = 0; index < drawing.passage.points.size(); ++index) {
        if (!drawing.passage.points[index]) continue;
        const int number = int(index) + 1;
        if (std::none_of(ranges.begin(), ranges.end(),
                         [&](const auto& r) { return r.first <= number && number <= r.second; }))
            left.push_back(number);
    }
    return left;
}

struct NumberingCase {
    const char* name;
    TypedPassage passage;
    PlanOptions options;
};

// Waypoints that crowd a touching point's diamond or an end's marker share a range with them, and
// no number goes missing: Yokohama at 45° N lost 5 beside diamond 6, Cape Town at 50° S lost 15,
// the defaults with 200 points 1–17 and 191–200, with 100000 points 1–8192.
TEST(PassageChartRenderer, EveryWaypointIsNumberedBesideCrowdedEndsAndTouchingPoints)
{
    const NumberingCase cases[] = {
        {"Yokohama at 45 N", kYokohamaToSanFrancisco, LimitedTo(45)},
        {"Cape Town at 50 S", kCapeTownToMelbourne, LimitedTo(50)},
        {"defaults, 200 points", WithPoints(kDefaultPassage, "200"), {}},
        {"defaults, 100000 points", WithPoints(kDefaultPassage, "100000"), {}},
    };
    for (const NumberingCase& c : cases)
        for (const ChartProjection projection : {ChartProjection::Mercator, ChartProjection::Gnomonic}) {
            PassageChartRenderer chart = ChartOf(c.passage, c.options);
            chart.SetProjection(projection);
            const Drawing drawing = chart.Compose(kDesignedChartSize);
            SCOPED_TRACE(std::string(c.name) + (projection == ChartProjection::Mercator ? ", Mercator" : ", gnomonic"));
            ASSERT_TRUE(drawing.passage.drawn);
            EXPECT_EQ(Unnumbered(drawing), std::vector<int>{});
            for (const Label& label : drawing.labels)
                for (const Marker& marker : drawing.markers) {
                    const QRectF box(marker.centre - QPointF(marker.radius, marker.radius),
                                     QSizeF(2 * marker.radius, 2 * marker.radius));
                    EXPECT_FALSE(label.box.intersects(box)) << label.text.toStdString();
                }
        }
}

const Label* FindLabel(const Drawing& drawing, Label::Kind kind)
{
    const auto found = std::find_if(drawing.labels.begin(), drawing.labels.end(),
                                    [&](const Label& label) { return label.kind == kind; });
    return found == drawing.labels.end() ? nullptr : &*found;
}

double DistanceToPolyline(const QPointF& p, const PixelPolyline& line)
{
    double least = INFINITY;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const QPointF a(line[i - 1].x, line[i - 1].y);
        const QPointF b(line[i].x, line[i].y);
        const QPointF ab = b - a;
        const double t = std::clamp(QPointF::dotProduct(p - a, ab) / std::max(QPointF::dotProduct(ab, ab), 1e-12), 0.0, 1.0);
        least = std::min(least, QLineF(p, a + t * ab).length());
    }
    return least;
}

// The least distance from a track to a box, the track sampled every tenth of a pixel.
double DistanceToBox(const std::vector<PixelPolyline>& track, const QRectF& box)
{
    double least = INFINITY;
    for (const PixelPolyline& piece : track)
        for (std::size_t i = 1; i < piece.size(); ++i) {
            const QPointF a(piece[i - 1].x, piece[i - 1].y);
            const QPointF b(piece[i].x, piece[i].y);
            const int steps = std::max(1, int(std::ceil(QLineF(a, b).length() * 10)));
            for (int k = 0; k <= steps; ++k) {
                const QPointF p = a + (b - a) * (double(k) / steps);
                const double dx = std::max({box.left() - p.x(), p.x() - box.right(), 0.0});
                const double dy = std::max({box.top() - p.y(), p.y() - box.bottom(), 0.0});
                least = std::min(least, std::hypot(dx, dy));
            }
        }
    return least;
}

// ln tan(45° + latitude / 2), the Mercator chart's ordinate on the sphere.
double Isometric(double latitude) { return std::log(std::tan(std::numbers::pi / 4 + latitude * std::numbers::pi / 360)); }

// The parallel's pixel row on the Mercator chart, from two of its graticule's parallels.
double RowOfLatitude(const Drawing& drawing, double latitude)
{
    const GraticuleLine& a = drawing.passage.parallels.front();
    const GraticuleLine& b = drawing.passage.parallels.back();
    const double ya = a.pieces.front().front().y;
    const double yb = b.pieces.front().front().y;
    return ya + (yb - ya) * (Isometric(latitude) - Isometric(a.degrees)) / (Isometric(b.degrees) - Isometric(a.degrees));
}

// Yokohama to San Francisco at 45° N and Cape Town to Melbourne at 50° S: the limit dashed
// across the chart with its label at an edge, the great circle's vertex a triangle on it, both
// named in the legend; on both charts. The vertices' latitudes are GeographicLib's, from the
// initial course of its great circle on the sphere (Clairaut).
TEST(PassageChartRenderer, LimitingParallelAndVertexDrawnAndNamed)
{
    const struct {
        const char* name;
        TypedPassage passage;
        double limit;
        const char* limitText;
        const char* vertexText;
    } cases[] = {
        {"Yokohama at 45 N", kYokohamaToSanFrancisco, 45, "Предел 45°00′ N", "Вершина 48°35′ N"},
        {"Cape Town at 50 S", kCapeTownToMelbourne, -50, "Предел 50°00′ S", "Вершина 58°18′ S"},
    };
    for (const auto& c : cases)
        for (const ChartProjection projection : {ChartProjection::Mercator, ChartProjection::Gnomonic}) {
            SCOPED_TRACE(std::string(c.name) + (projection == ChartProjection::Mercator ? ", Mercator" : ", gnomonic"));
            PassageChartRenderer chart = ChartOf(c.passage, LimitedTo(std::fabs(c.limit)));
            chart.SetProjection(projection);
            const Drawing drawing = chart.Compose(kDesignedChartSize);
            ASSERT_TRUE(drawing.passage.limit);
            EXPECT_EQ(drawing.passage.limit->degrees, c.limit);

            const Label* limit = FindLabel(drawing, Label::Kind::Limit);
            ASSERT_TRUE(limit);
            EXPECT_EQ(limit->text.toStdString(), c.limitText);
            // Beside its line, where it meets an edge or a few lines' heights along it.
            const QRectF& area = drawing.chartArea;
            const double fromAnEdge = std::min({limit->box.left() - area.left(), area.right() - limit->box.right(),
                                                limit->box.top() - area.top(), area.bottom() - limit->box.bottom()});
            EXPECT_LT(fromAnEdge, 4 * limit->box.height());
            EXPECT_LT(DistanceToBox(drawing.passage.limit->pieces, limit->box), 6.0);
            if (projection == ChartProjection::Mercator) {
                for (const PixelPolyline& piece : drawing.passage.limit->pieces)
                    for (const PixelPoint& p : piece) EXPECT_NEAR(p.y, RowOfLatitude(drawing, c.limit), 0.01);
            }

            const auto vertex = std::find_if(drawing.markers.begin(), drawing.markers.end(),
                                             [](const Marker& m) { return m.kind == Marker::Kind::Vertex; });
            ASSERT_NE(vertex, drawing.markers.end());
            ASSERT_EQ(drawing.passage.greatCircle.size(), 1u);
            EXPECT_LT(DistanceToPolyline(vertex->centre, drawing.passage.greatCircle.front()), 0.5);
            const Label* vertexLabel = FindLabel(drawing, Label::Kind::Vertex);
            ASSERT_TRUE(vertexLabel);
            EXPECT_EQ(vertexLabel->text.toStdString(), c.vertexText);

            std::set<QString> legend;
            for (const auto& entry : drawing.legendEntries) legend.insert(entry.text);
            EXPECT_TRUE(legend.count(QString::fromUtf8("Предельная параллель")));
            EXPECT_TRUE(legend.count(QString::fromUtf8("Вершина ортодромии")));
        }

    // Without a limit there is none to draw; a passage whose vertex lies beyond its ends marks
    // none.
    const Drawing plain = ChartOf(kDefaultPassage).Compose(kDesignedChartSize);
    EXPECT_FALSE(plain.passage.limit);
    EXPECT_FALSE(FindLabel(plain, Label::Kind::Limit));
    EXPECT_EQ(plain.legendEntries.size(), 2u);
}

// The bar on the Mercator chart is a round figure of miles, as long as that many miles of the
// parallel through the chart's middle (a degree of longitude being 60 cos(latitude) miles on the
// sphere); the gnomonic chart, whose scale changes across it, has none.
TEST(PassageChartRenderer, ScaleBarInMilesAtTheLatitudeOfTheMiddle)
{
    for (const TypedPassage& typed : {kYokohamaToSanFrancisco, kCapeTownToMelbourne, kDefaultPassage}) {
        SCOPED_TRACE(typed.name);
        PassageChartRenderer chart = ChartOf(typed);
        const Drawing drawing = chart.Compose(kDesignedChartSize);
        ASSERT_TRUE(drawing.scaleBar);
        const auto& bar = *drawing.scaleBar;
        const double power = std::pow(10.0, std::floor(std::log10(bar.miles)));
        const double figure = bar.miles / power;
        EXPECT_TRUE(figure == 1 || figure == 2 || figure == 5) << bar.miles;
        EXPECT_EQ(bar.text, QString::number(bar.miles) + QString::fromUtf8(" миль"));

        const GraticuleLine& west = drawing.passage.meridians.front();
        const GraticuleLine& east = drawing.passage.meridians.back();
        const double pixelsPerDegree =
            (east.pieces.front().front().x - west.pieces.front().front().x) / (east.degrees - west.degrees);
        // The latitude of the middle row, from the isometric latitudes of two parallels.
        const GraticuleLine& a = drawing.passage.parallels.front();
        const GraticuleLine& b = drawing.passage.parallels.back();
        const double ya = a.pieces.front().front().y;
        const double yb = b.pieces.front().front().y;
        const double middle = drawing.chartArea.height() / 2;
        const double isometric = Isometric(a.degrees) + (middle - ya) / (yb - ya) * (Isometric(b.degrees) - Isometric(a.degrees));
        const double latitude = 2 * std::atan(std::exp(isometric)) * 180 / std::numbers::pi - 90;
        const double milesPerDegree = 60 * std::cos(latitude * std::numbers::pi / 180);
        EXPECT_NEAR(bar.length, bar.miles / milesPerDegree * pixelsPerDegree, 0.01);
        EXPECT_TRUE(drawing.chartArea.contains(bar.box));
        EXPECT_GE(bar.box.width(), bar.length);

        chart.SetProjection(ChartProjection::Gnomonic);
        EXPECT_FALSE(chart.Compose(kDesignedChartSize).scaleBar);
    }
}

// Vladivostok to Petropavlovsk every 100 miles, as the printed plan draws it (678.64 x 335.75
// pixels of 1/96 inch) in the window's face and in the tool's: no number lies on a track, within
// a pen's width and a pixel, while there is room beside its marker ("6" and "7" lay on the rhumb
// line on paper, "12" on it from the window).
TEST(PassageChartRenderer, NumbersKeepOffTheTracks)
{
    const PlanOptions everyHundredMiles{std::nullopt, {WaypointSpacing::Kind::Miles, 100}, std::nullopt};
    for (const char* face : {"Liberation Sans", "DejaVu Sans"})
        for (const ChartProjection projection : {ChartProjection::Mercator, ChartProjection::Gnomonic}) {
            SCOPED_TRACE(std::string(face) + (projection == ChartProjection::Mercator ? ", Mercator" : ", gnomonic"));
            PassageChartRenderer chart = ChartOf(kVladivostokToPetropavlovsk, everyHundredMiles);
            QFont font{QString::fromUtf8(face)};
            font.setPixelSize(11);
            chart.SetFont(font);
            chart.SetProjection(projection);
            const Drawing drawing = chart.Compose(QSizeF(678.64, 335.752));
            EXPECT_EQ(Unnumbered(drawing), std::vector<int>{});
            for (const Label& label : drawing.labels) {
                if (label.kind != Label::Kind::Number) continue;
                for (const auto* track : {&drawing.passage.greatCircle, &drawing.passage.rhumbLine})
                    EXPECT_GE(DistanceToBox(*track, label.box), 2.0) << label.text.toStdString();
            }
        }
}

// A layer under the tracks, as land will be: it covers the sea, and the great circle is drawn
// over it.
TEST(PassageChartRenderer, LayersGoUnderTheTracks)
{
    class Flood : public ChartLayer {
    public:
        void Paint(QPainter& painter, const ChartDrawing&) const override
        {
            painter.fillRect(QRectF(0, 0, 1000, 1000), kLand);
        }
    };
    PassageChartRenderer chart = ChartOf(kDefaultPassage);
    chart.SetLayersUnderTracks({std::make_shared<Flood>()});
    QImage picture(kDesignedChartSize.toSize(), QImage::Format_RGB32);
    QPainter painter(&picture);
    const Drawing drawing = chart.Compose(kDesignedChartSize);
    chart.Paint(painter, QRectF(QPointF(0, 0), kDesignedChartSize), drawing);
    painter.end();

    const PixelPolyline& track = drawing.passage.greatCircle.front();
    const PixelPoint middle = track[track.size() / 2];
    EXPECT_NE(picture.pixelColor(int(middle.x), int(middle.y)), kLand);
    EXPECT_EQ(picture.pixelColor(1, int(kDesignedChartSize.height()) / 2), kLand);
}

}  // namespace
}  // namespace kavinor
