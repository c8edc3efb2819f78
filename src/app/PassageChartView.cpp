#include "app/PassageChartView.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "chart/MercatorChart.h"
#include "platform/Exceptions.h"

namespace kavinor {

namespace {

const QColor kSea(0xEA, 0xF3, 0xFA);
const QColor kGraticule(0xB8, 0xC8, 0xD8);
const QColor kGreatCircleColour(0x1F, 0x4E, 0xA8);
const QColor kRhumbLineColour(0xC0, 0x39, 0x2B);
const QColor kPointColour(0x20, 0x20, 0x20);

// Markers, numbers and graticule labels closer than this to the last one drawn are left out, so
// that what is drawn can be read; every point stays in the table.
constexpr double kMarkerSpacing = 6.0;
constexpr double kNumberSpacing = 18.0;
constexpr double kLabelGap = 6.0;

QPointF ToQt(const PixelPoint& p) { return {p.x, p.y}; }

QPainterPath Path(const MercatorChart& chart, const std::vector<ChartPoint>& track)
{
    QPainterPath path;
    for (std::size_t i = 0; i < track.size(); ++i) {
        const QPointF p = ToQt(chart.ToPixels(track[i]));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

void DrawGraticule(QPainter& painter, const MercatorChart& chart, const QRectF& area)
{
    painter.setPen(QPen(kGraticule, 1));
    const QFontMetrics metrics(painter.font());
    double nextLabelX = area.left();
    for (const GraticuleLine& meridian : chart.Meridians()) {
        const double x = chart.ToPixels({0, meridian.degrees}).x;
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        const QString label = QString::fromStdString(meridian.label);
        if (x + 2 < nextLabelX) continue;
        painter.setPen(Qt::darkGray);
        painter.drawText(QPointF(x + 2, area.bottom() - 3), label);
        painter.setPen(QPen(kGraticule, 1));
        nextLabelX = x + 2 + metrics.horizontalAdvance(label) + kLabelGap;
    }
    double lastLabelY = area.bottom() + metrics.height();
    for (const GraticuleLine& parallel : chart.Parallels()) {
        const double y = chart.ToPixels({parallel.degrees, chart.WestLongitude()}).y;
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        // A parallel at the top edge keeps its label below the line, inside the chart.
        const double labelY = y - 2 - metrics.ascent() < area.top() ? y + metrics.ascent() + 1 : y - 2;
        if (lastLabelY - labelY < metrics.height()) continue;
        painter.setPen(Qt::darkGray);
        painter.drawText(QPointF(area.left() + 3, labelY), QString::fromStdString(parallel.label));
        painter.setPen(QPen(kGraticule, 1));
        lastLabelY = labelY;
    }
}

void DrawLegend(QPainter& painter, const QRectF& area)
{
    const QFontMetrics metrics(painter.font());
    const QString great = QString::fromUtf8(PassageChartView::kGreatCircleLegend);
    const QString rhumb = QString::fromUtf8(PassageChartView::kRhumbLineLegend);
    const int textWidth = std::max(metrics.horizontalAdvance(great), metrics.horizontalAdvance(rhumb));
    const int lineHeight = metrics.height();
    const QRectF box(area.right() - textWidth - 44, area.top() + 6, textWidth + 38, 2 * lineHeight + 8);
    painter.setPen(Qt::gray);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRect(box);
    const auto entry = [&](int index, const QColor& colour, Qt::PenStyle style, const QString& text) {
        const double y = box.top() + 4 + lineHeight * (index + 0.5);
        painter.setPen(QPen(colour, 2, style));
        painter.drawLine(QPointF(box.left() + 6, y), QPointF(box.left() + 28, y));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(box.left() + 32, y + metrics.ascent() / 2.0 - 1), text);
    };
    entry(0, kGreatCircleColour, Qt::SolidLine, great);
    entry(1, kRhumbLineColour, Qt::DashLine, rhumb);
}

void DrawEndpoint(QPainter& painter, const MercatorChart& chart, const ChartPoint& point, const QString& label)
{
    const QPointF p = ToQt(chart.ToPixels(point));
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(p, 4.5, 4.5);
    painter.setBrush(Qt::black);
    painter.drawEllipse(p, 1.5, 1.5);
    painter.drawText(p + QPointF(7, -6), label);
}

}  // namespace

PassageChartView::PassageChartView(QWidget* parent) : QWidget(parent) {}

void PassageChartView::ShowPassage(const PassageSolution& solution)
{
    try {
        route_ = Route{GreatCircleTrack(solution), RhumbLineTrack(solution), IntermediatePointPositions(solution)};
        failed_ = false;
    } catch (const Exception&) {
        // A great circle the calculator cannot describe by its node is no route to draw.
        ShowFailure();
        return;
    }
    update();
}

void PassageChartView::ShowFailure()
{
    route_.reset();
    failed_ = true;
    update();
}

QString PassageChartView::StatusText() const
{
    if (route_) return {};
    return QString::fromUtf8(failed_ ? kCalculationFailed : kNoPassageYet);
}

void PassageChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(area, kSea);
    painter.setPen(Qt::gray);
    painter.drawRect(area);
    if (!route_) {
        painter.setPen(Qt::black);
        painter.drawText(area, Qt::AlignCenter, StatusText());
        return;
    }

    std::vector<ChartPoint> extent = route_->greatCircle;
    extent.insert(extent.end(), route_->rhumbLine.begin(), route_->rhumbLine.end());
    const MercatorChart chart(extent, area.width(), area.height());
    painter.save();
    painter.setClipRect(area);
    DrawGraticule(painter, chart, area);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kRhumbLineColour, 2, Qt::DashLine));
    painter.drawPath(Path(chart, route_->rhumbLine));
    painter.setPen(QPen(kGreatCircleColour, 2));
    painter.drawPath(Path(chart, route_->greatCircle));

    painter.setPen(QPen(kPointColour, 1));
    painter.setBrush(kGreatCircleColour);
    std::optional<QPointF> lastMarker, lastNumber;
    const auto farFrom = [](const std::optional<QPointF>& last, const QPointF& p, double spacing) {
        return !last || QLineF(*last, p).length() >= spacing;
    };
    for (std::size_t k = 1; k <= route_->points.size(); ++k) {
        const QPointF p = ToQt(chart.ToPixels(route_->points[k - 1]));
        if (!farFrom(lastMarker, p, kMarkerSpacing)) continue;
        painter.drawEllipse(p, 3, 3);
        lastMarker = p;
        if (!farFrom(lastNumber, p, kNumberSpacing)) continue;
        painter.drawText(p + QPointF(5, 12), QString::number(k));
        lastNumber = p;
    }

    DrawEndpoint(painter, chart, route_->rhumbLine.front(), QStringLiteral("Начало"));
    DrawEndpoint(painter, chart, route_->rhumbLine.back(), QStringLiteral("Конец"));
    painter.restore();
    DrawLegend(painter, area);
}

}  // namespace kavinor
