#include "app/PassageChartView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "chart/ChartLabels.h"

namespace kavinor {

namespace {

const QColor kSea(0xEA, 0xF3, 0xFA);
const QColor kGraticule(0xB8, 0xC8, 0xD8);
const QColor kBeyondTheChart(0xD4, 0xDA, 0xE0);
const QColor kGreatCircleColour(0x1F, 0x4E, 0xA8);
const QColor kRhumbLineColour(0xC0, 0x39, 0x2B);
const QColor kCompositeRouteColour(0x1E, 0x84, 0x49);
const QColor kPointColour(0x20, 0x20, 0x20);

constexpr double kPointRadius = 3.0;
constexpr double kEndpointRadius = 4.5;
// A marker closer than this to the last one drawn is left out, and a number closer than this to
// the last one drawn, so that what is drawn can be read; every point stays in the table.
constexpr double kMarkerSpacing = 6.0;
constexpr double kNumberSpacing = 18.0;
// Labels keep this far from the chart's edge; the legend and the note stand this far in.
constexpr double kEdgeClearance = 2.0;
constexpr double kBoxInset = 6.0;

std::vector<PassageChartView::LegendEntry> LegendEntries(const PassageRoute& route)
{
    std::vector<PassageChartView::LegendEntry> entries{
        {kGreatCircleColour, Qt::SolidLine, QString::fromUtf8(PassageChartView::kGreatCircleLegend)},
        {kRhumbLineColour, Qt::DashLine, QString::fromUtf8(PassageChartView::kRhumbLineLegend)},
    };
    if (!route.compositeRoute.empty())
        entries.push_back(
            {kCompositeRouteColour, Qt::DashDotLine, QString::fromUtf8(PassageChartView::kCompositeRouteLegend)});
    return entries;
}

QPointF ToQt(const PixelPoint& p) { return {p.x, p.y}; }
QRectF ToQt(const LabelBox& box) { return {box.left, box.top, box.width, box.height}; }
LabelBox ToLabelBox(const QRectF& rect) { return {rect.left(), rect.top(), rect.width(), rect.height()}; }

QPainterPath Path(const std::vector<PixelPolyline>& pieces)
{
    QPainterPath path;
    for (const PixelPolyline& piece : pieces)
        for (std::size_t i = 0; i < piece.size(); ++i) {
            if (i == 0)
                path.moveTo(ToQt(piece[i]));
            else
                path.lineTo(ToQt(piece[i]));
        }
    return path;
}

// The label placed at the first free candidate, or none.
void PlaceLabel(LabelLayout& layout, PassageChartView::Label::Kind kind,
                const QString& text, const std::vector<LabelBox>& candidates,
                std::vector<PassageChartView::Label>& labels)
{
    if (const std::optional<LabelBox> box = layout.Place(candidates)) labels.push_back({kind, text, ToQt(*box)});
}

}  // namespace

PassageChartView::PassageChartView(QWidget* parent) : QWidget(parent) {}

void PassageChartView::ShowPassage(const PassageOutcome& outcome)
{
    if (outcome.passage) {
        route_ = RouteOf(*outcome.passage);
        passageLine_ = QString::fromStdString(outcome.passage->note);
    } else {
        route_.reset();
        passageLine_ = QString::fromStdString(outcome.noPassage);
    }
    update();
}

void PassageChartView::ShowCompositeRoute(std::vector<ChartPoint> track)
{
    if (!route_) return;
    route_->compositeRoute = std::move(track);
    update();
}

void PassageChartView::SetProjection(ChartProjection projection)
{
    projection_ = projection;
    update();
}

QString PassageChartView::StatusText() const { return Compose().statusText; }

PassageChartView::Drawing PassageChartView::Compose() const
{
    Drawing drawing;
    const QRectF area(0, 0, std::max(1, width() - 1), std::max(1, height() - 1));
    if (!route_) {
        drawing.statusText = passageLine_.isEmpty() ? QString::fromUtf8(kNoPassageYet) : passageLine_;
        drawing.statusBox = area;
        return drawing;
    }
    drawing.passage = ProjectPassage(*route_, projection_, area.width(), area.height());
    // The passage's own line first, then what the chart leaves out.
    drawing.statusText = passageLine_;
    if (!drawing.passage.note.empty())
        drawing.statusText += (drawing.statusText.isEmpty() ? QString() : QStringLiteral("; ")) +
                              QString::fromStdString(drawing.passage.note);
    if (!drawing.passage.drawn) {
        drawing.statusBox = area;
        return drawing;
    }

    const QFontMetricsF metrics(font());
    const double lineHeight = std::ceil(metrics.height());
    const auto textWidth = [&](const QString& text) { return std::ceil(metrics.horizontalAdvance(text)); };
    LabelLayout layout(ToLabelBox(area.adjusted(kEdgeClearance, kEdgeClearance, -kEdgeClearance, -kEdgeClearance)));

    for (const auto* track : {&drawing.passage.greatCircle, &drawing.passage.rhumbLine, &drawing.passage.compositeRoute})
        layout.Avoid(*track);

    // Every marker is taken before any box or label is placed, so that none hides one.
    std::vector<std::size_t> drawnRows;
    std::optional<QPointF> lastMarker;
    for (std::size_t row = 0; row < drawing.passage.points.size(); ++row) {
        const std::optional<PixelPoint>& point = drawing.passage.points[row];
        if (!point) continue;
        const QPointF p = ToQt(*point);
        if (lastMarker && QLineF(*lastMarker, p).length() < kMarkerSpacing) continue;
        drawing.markers.push_back({p, kPointRadius, false});
        drawnRows.push_back(row);
        lastMarker = p;
    }
    for (const std::optional<PixelPoint>& end : {drawing.passage.start, drawing.passage.end})
        if (end) drawing.markers.push_back({ToQt(*end), kEndpointRadius, true});
    for (const Marker& marker : drawing.markers)
        layout.Take(MarkerBox({marker.centre.x(), marker.centre.y()}, marker.radius + 1));

    // The legend and the note each in the first corner they fit, the legend's from the top right
    // one and the note's from the top left one; where every corner is taken, the first.
    const auto corners = [&](double width, double height, bool fromTheLeft) {
        const double left = area.left() + kBoxInset;
        const double right = area.right() - kBoxInset - width;
        const double top = area.top() + kBoxInset;
        const double bottom = area.bottom() - kBoxInset - height;
        const double first = fromTheLeft ? left : right;
        const double second = fromTheLeft ? right : left;
        return std::vector<LabelBox>{{first, top, width, height},
                                     {second, top, width, height},
                                     {first, bottom, width, height},
                                     {second, bottom, width, height}};
    };
    const auto placeBox = [&](const std::vector<LabelBox>& places) {
        if (const std::optional<LabelBox> box = layout.Place(places)) return ToQt(*box);
        layout.Take(places.front());
        return ToQt(places.front());
    };
    drawing.legendEntries = LegendEntries(*route_);
    double legendTextWidth = 0;
    for (const LegendEntry& entry : drawing.legendEntries)
        legendTextWidth = std::max(legendTextWidth, textWidth(entry.text));
    drawing.legend = placeBox(corners(legendTextWidth + 38,
                                      static_cast<double>(drawing.legendEntries.size()) * lineHeight + 8, false));
    if (!drawing.statusText.isEmpty())
        drawing.statusBox = placeBox(corners(textWidth(drawing.statusText) + 8, lineHeight + 4, true));

    const struct {
        const std::optional<PixelPoint>& place;
        const char* text;
    } ends[] = {{drawing.passage.start, kStartLabel}, {drawing.passage.end, kEndLabel}};
    for (const auto& end : ends) {
        if (!end.place) continue;
        const QString text = QString::fromUtf8(end.text);
        PlaceLabel(layout, Label::Kind::Endpoint, text,
                   PlacesBesideMarker(*end.place, kEndpointRadius + 1, textWidth(text), lineHeight), drawing.labels);
    }

    std::optional<QPointF> lastNumber;
    for (std::size_t i = 0; i < drawnRows.size(); ++i) {
        const QPointF p = drawing.markers[i].centre;
        if (lastNumber && QLineF(*lastNumber, p).length() < kNumberSpacing) continue;
        const QString text = QString::number(drawnRows[i] + 1);
        std::vector<LabelBox> places = PlacesBesideMarker({p.x(), p.y()}, kPointRadius + 1, textWidth(text), lineHeight);
        // A number far from its marker would name another point.
        places.resize(places.size() / 2);
        const std::size_t placed = drawing.labels.size();
        PlaceLabel(layout, Label::Kind::Number, text, places, drawing.labels);
        if (drawing.labels.size() > placed) lastNumber = p;
    }

    const auto placeGraticuleLabels = [&](const std::vector<GraticuleLine>& lines, const std::vector<AreaEdge>& edges) {
        for (const GraticuleLine& line : lines) {
            const QString text = QString::fromStdString(line.label);
            PlaceLabel(layout, Label::Kind::Graticule, text,
                       PlacesAlongEdges(line, edges, area.width(), area.height(), textWidth(text), lineHeight),
                       drawing.labels);
        }
    };
    placeGraticuleLabels(drawing.passage.meridians, {AreaEdge::Bottom, AreaEdge::Top, AreaEdge::Left, AreaEdge::Right});
    placeGraticuleLabels(drawing.passage.parallels, {AreaEdge::Left, AreaEdge::Right, AreaEdge::Bottom, AreaEdge::Top});
    return drawing;
}

void PassageChartView::paintEvent(QPaintEvent*)
{
    const Drawing drawing = Compose();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(area, kSea);
    painter.setPen(Qt::gray);
    painter.drawRect(area);
    if (!drawing.passage.drawn) {
        painter.setPen(Qt::black);
        painter.drawText(drawing.statusBox, Qt::AlignCenter, drawing.statusText);
        return;
    }
    const ProjectedPassage& passage = drawing.passage;

    for (const ProjectedPassage::Band& band : passage.beyondTheChart)
        painter.fillRect(QRectF(area.left(), band.top, area.width(), band.bottom - band.top), kBeyondTheChart);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kGraticule, 1));
    for (const auto* lines : {&passage.meridians, &passage.parallels})
        for (const GraticuleLine& line : *lines) painter.drawPath(Path(line.pieces));

    painter.setPen(QPen(kRhumbLineColour, 2, Qt::DashLine));
    painter.drawPath(Path(passage.rhumbLine));
    painter.setPen(QPen(kGreatCircleColour, 2));
    painter.drawPath(Path(passage.greatCircle));
    painter.setPen(QPen(kCompositeRouteColour, 2, Qt::DashDotLine));
    painter.drawPath(Path(passage.compositeRoute));

    for (const Marker& marker : drawing.markers) {
        if (!marker.isEnd) {
            painter.setPen(QPen(kPointColour, 1));
            painter.setBrush(kGreatCircleColour);
            painter.drawEllipse(marker.centre, marker.radius, marker.radius);
            continue;
        }
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(marker.centre, marker.radius, marker.radius);
        painter.setBrush(Qt::black);
        painter.drawEllipse(marker.centre, 1.5, 1.5);
    }

    for (const Label& label : drawing.labels) {
        painter.setPen(label.kind == Label::Kind::Graticule ? Qt::darkGray : Qt::black);
        painter.drawText(label.box, Qt::AlignLeft | Qt::AlignVCenter, label.text);
    }

    const QFontMetricsF metrics(font());
    painter.setPen(Qt::gray);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRect(drawing.legend);
    const std::vector<LegendEntry>& entries = drawing.legendEntries;
    const double lineHeight = std::ceil(metrics.height());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double y = drawing.legend.top() + 4 + lineHeight * (static_cast<double>(i) + 0.5);
        painter.setPen(QPen(entries[i].colour, 2, entries[i].style));
        painter.drawLine(QPointF(drawing.legend.left() + 6, y), QPointF(drawing.legend.left() + 28, y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(drawing.legend.left() + 32, y - lineHeight / 2, drawing.legend.width() - 32, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, entries[i].text);
    }

    if (!drawing.statusText.isEmpty()) {
        painter.setPen(Qt::gray);
        painter.drawRect(drawing.statusBox);
        painter.setPen(Qt::black);
        painter.drawText(drawing.statusBox, Qt::AlignCenter, drawing.statusText);
    }
}

}  // namespace kavinor
