#include "render/PassageChartRenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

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
constexpr double kTouchingPointRadius = 4.5;
constexpr double kEndpointRadius = 4.5;
// A waypoint closer than this to the last marker drawn shares it, the marker's number becoming
// a range, and markers closer than this to a numbered one share its number, so that what is
// drawn can be read; every point stays in the table.
constexpr double kMarkerSpacing = 6.0;
constexpr double kNumberSpacing = 18.0;
// Labels keep this far from the chart's edge; the legend and the note stand this far in.
constexpr double kEdgeClearance = 2.0;
constexpr double kBoxInset = 6.0;
// The status lines are centred in their box with this much room around them, and wrapped.
constexpr QSizeF kStatusPadding(8.0, 4.0);
constexpr int kStatusTextFlags = int(Qt::AlignCenter) | int(Qt::TextWordWrap);

std::vector<PassageChartRenderer::LegendEntry> LegendEntries(const PassageRoute& route)
{
    std::vector<PassageChartRenderer::LegendEntry> entries{
        {kGreatCircleColour, Qt::SolidLine, QString::fromUtf8(PassageChartRenderer::kGreatCircleLegend)},
        {kRhumbLineColour, Qt::DashLine, QString::fromUtf8(PassageChartRenderer::kRhumbLineLegend)},
    };
    if (!route.compositeRoute.empty())
        entries.push_back(
            {kCompositeRouteColour, Qt::DashDotLine, QString::fromUtf8(PassageChartRenderer::kCompositeRouteLegend)});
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
void PlaceLabel(LabelLayout& layout, PassageChartRenderer::Label::Kind kind,
                const QString& text, const std::vector<LabelBox>& candidates,
                std::vector<PassageChartRenderer::Label>& labels)
{
    if (const std::optional<LabelBox> box = layout.Place(candidates)) labels.push_back({kind, text, ToQt(*box)});
}

// "70°00′ N", "170°54′ W", to the hundredth of a minute where it has one.
QString DegreesAndMinutes(double degrees, char positive, char negative)
{
    const double hundredths = std::round(std::fabs(degrees) * 6000.0);
    const long whole = std::lround(std::floor(hundredths / 6000.0));
    const double minutes = (hundredths - static_cast<double>(whole) * 6000.0) / 100.0;
    const QString minuteText = minutes == std::floor(minutes)
                                   ? QStringLiteral("%1").arg(long(minutes), 2, 10, QLatin1Char('0'))
                                   : QStringLiteral("%1").arg(minutes, 5, 'f', 2, QLatin1Char('0'));
    return QStringLiteral("%1°%2′ %3").arg(whole).arg(minuteText).arg(QLatin1Char(degrees < 0.0 ? negative : positive));
}

QString PositionName(const GeoPosition& position)
{
    double longitude = std::remainder(position.longitude, 360.0);
    if (longitude == -180.0) longitude = 180.0;
    return DegreesAndMinutes(position.latitude, 'N', 'S') + QLatin1Char(' ') + DegreesAndMinutes(longitude, 'E', 'W');
}

}  // namespace

void PassageChartRenderer::ShowPassage(const PassageOutcome& outcome)
{
    if (outcome.passage) {
        route_ = RouteOf(*outcome.passage);
        passageLine_ = QString::fromStdString(outcome.passage->note);
        name_ = PositionName(outcome.passage->start) + QString::fromUtf8(" → ") +
                PositionName(outcome.passage->greatCircle.End());
    } else {
        route_.reset();
        passageLine_ = QString::fromStdString(outcome.noPassage);
        name_.clear();
    }
}

bool PassageChartRenderer::IsFitted() const
{
    const ChartView& view = View();
    return view.zoom == 1.0 && !view.centre;
}

void PassageChartRenderer::FitPassage() { views_.fill(ChartView{}); }

std::optional<std::pair<QRectF, AreaFit>> PassageChartRenderer::Frame(const QSizeF& size) const
{
    const Drawing drawing = Compose(size);
    if (!drawing.passage.drawn) return std::nullopt;
    return std::pair{drawing.chartArea, drawing.passage.frame};
}

void PassageChartRenderer::ZoomAbout(const QSizeF& size, const QPointF& pixel, double factor)
{
    if (!(factor > 0.0) || !std::isfinite(factor)) return;
    const auto frame = Frame(size);
    if (!frame) return;
    const auto& [area, fit] = *frame;
    const ProjectedPlace under{fit.originX + pixel.x() / fit.scale, fit.originY - pixel.y() / fit.scale};
    // The centre that keeps the place under the pointer at a scale.
    const auto centreAt = [&](double scale) {
        return ProjectedPlace{under.x + (area.width() / 2.0 - pixel.x()) / scale,
                              under.y - (area.height() / 2.0 - pixel.y()) / scale};
    };
    double scale = fit.scale * factor;
    SetView({scale / fit.fitScale, centreAt(scale)});
    // Where the chart stops the zoom, the place stays under the pointer at the scale it keeps.
    if (const auto kept = Frame(size); kept && kept->second.scale != scale) {
        scale = kept->second.scale;
        SetView({scale / fit.fitScale, centreAt(scale)});
    }
}

void PassageChartRenderer::PanBy(const QSizeF& size, const QPointF& offset)
{
    const auto frame = Frame(size);
    if (!frame) return;
    const auto& [area, fit] = *frame;
    SetView({fit.scale / fit.fitScale,
             ProjectedPlace{fit.originX + (area.width() / 2.0 - offset.x()) / fit.scale,
                            fit.originY - (area.height() / 2.0 - offset.y()) / fit.scale}});
}

void PassageChartRenderer::ShowCompositeRoute(CompositeChartRoute route)
{
    if (!route_) return;
    SetCompositeRoute(*route_, std::move(route));
}

void PassageChartRenderer::SetProjection(ChartProjection projection)
{
    projection_ = projection;
}

PassageChartRenderer::Drawing PassageChartRenderer::Compose(const QSizeF& size) const
{
    Drawing drawing;
    const QRectF area(0, 0, std::max(1.0, size.width()), std::max(1.0, size.height()));
    drawing.area = area;
    if (!route_) {
        drawing.statusText = passageLine_.isEmpty() ? QString::fromUtf8(kNoPassageYet) : passageLine_;
        drawing.statusBox = area;
        return drawing;
    }
    drawing.passage = ProjectPassage(*route_, projection_, area.width(), area.height(), View());
    // The passage's own line first, then what the chart leaves out.
    QStringList lines;
    for (const QString& line : {passageLine_, QString::fromStdString(drawing.passage.note)})
        if (!line.isEmpty()) lines << line;
    drawing.statusText = lines.join(QLatin1Char('\n'));
    if (!drawing.passage.drawn) {
        drawing.statusBox = area;
        return drawing;
    }

    QSizeF statusSize;
    if (!drawing.statusText.isEmpty()) {
        // A line longer than the chart is wide goes on under itself.
        const double widest = std::max(1.0, area.width() - 2 * kBoxInset - kStatusPadding.width());
        const QRectF text =
            QFontMetricsF(font_).boundingRect(QRectF(0, 0, widest, 0), kStatusTextFlags, drawing.statusText);
        statusSize = QSizeF(std::ceil(text.width()), std::ceil(text.height())) + kStatusPadding;
    }
    if (LayOut(drawing, area, statusSize)) return drawing;

    // No corner has room for the lines: the passage is fitted above a strip that holds them.
    Drawing fitted;
    fitted.area = area;
    fitted.statusText = drawing.statusText;
    const QRectF chartArea(area.topLeft(),
                           QSizeF(area.width(), std::max(1.0, area.height() - statusSize.height() - 2 * kBoxInset)));
    fitted.passage = ProjectPassage(*route_, projection_, chartArea.width(), chartArea.height(), View());
    LayOut(fitted, chartArea, {});
    fitted.statusBox = QRectF(QPointF(area.left() + kBoxInset, chartArea.bottom() + kBoxInset), statusSize);
    return fitted;
}

bool PassageChartRenderer::LayOut(Drawing& drawing, const QRectF& area, const QSizeF& statusSize) const
{
    drawing.chartArea = area;
    const ProjectedPassage& passage = drawing.passage;
    const QFontMetricsF metrics(font_);
    const double lineHeight = std::ceil(metrics.height());
    const auto textWidth = [&](const QString& text) { return std::ceil(metrics.horizontalAdvance(text)); };
    LabelLayout layout(ToLabelBox(area.adjusted(kEdgeClearance, kEdgeClearance, -kEdgeClearance, -kEdgeClearance)));

    for (const auto* track : {&passage.greatCircle, &passage.rhumbLine, &passage.compositeRoute}) layout.Avoid(*track);

    // Every marker is taken before any box or label is placed, so that none hides one. The
    // touching points are always marked; another waypoint is left out when it lies too close to
    // one of them or to the last marker drawn.
    const auto isTouching = [&](std::size_t index) {
        return std::find(passage.touchingPoints.begin(), passage.touchingPoints.end(), index) !=
               passage.touchingPoints.end();
    };
    std::vector<QPointF> touchingPlaces;
    for (const std::size_t index : passage.touchingPoints)
        if (passage.points[index]) touchingPlaces.push_back(ToQt(*passage.points[index]));
    // A waypoint that crowds the last marker drawn joins it, and the marker stands for the run
    // of waypoints it gathers, numbered as one range.
    std::optional<QPointF> lastMarker;
    for (std::size_t index = 0; index < passage.points.size(); ++index) {
        if (!passage.points[index]) continue;
        const QPointF p = ToQt(*passage.points[index]);
        const bool touching = isTouching(index);
        const auto tooClose = [&](const QPointF& other) { return QLineF(other, p).length() < kMarkerSpacing; };
        if (!touching && std::any_of(touchingPlaces.begin(), touchingPlaces.end(), tooClose)) continue;
        if (!touching && lastMarker && tooClose(*lastMarker)) {
            Marker& last = drawing.markers.back();
            if (last.kind == Marker::Kind::Waypoint && last.lastIndex + 1 == index) last.lastIndex = index;
            continue;
        }
        if (touching)
            drawing.markers.push_back({p, kTouchingPointRadius, Marker::Kind::TouchingPoint, index, index});
        else
            drawing.markers.push_back({p, kPointRadius, Marker::Kind::Waypoint, index, index});
        lastMarker = p;
    }
    for (const std::optional<PixelPoint>& end : {passage.start, passage.end})
        if (end) drawing.markers.push_back({ToQt(*end), kEndpointRadius, Marker::Kind::End, 0, 0});
    for (const Marker& marker : drawing.markers)
        layout.Take(MarkerBox({marker.centre.x(), marker.centre.y()}, marker.radius + 1));

    // The legend and the status lines each in the first corner they fit, the legend's from the
    // top right one and the lines' from the top left one; where every corner is taken, the
    // legend goes to the first, and the lines are left to the caller.
    const auto corners = [&](const QSizeF& size, bool fromTheLeft) {
        const double left = area.left() + kBoxInset;
        const double right = area.right() - kBoxInset - size.width();
        const double top = area.top() + kBoxInset;
        const double bottom = area.bottom() - kBoxInset - size.height();
        const double first = fromTheLeft ? left : right;
        const double second = fromTheLeft ? right : left;
        return std::vector<LabelBox>{{first, top, size.width(), size.height()},
                                     {second, top, size.width(), size.height()},
                                     {first, bottom, size.width(), size.height()},
                                     {second, bottom, size.width(), size.height()}};
    };
    drawing.legendEntries = LegendEntries(*route_);
    double legendTextWidth = 0;
    for (const LegendEntry& entry : drawing.legendEntries)
        legendTextWidth = std::max(legendTextWidth, textWidth(entry.text));
    const std::vector<LabelBox> legendPlaces =
        corners({legendTextWidth + 38, static_cast<double>(drawing.legendEntries.size()) * lineHeight + 8}, false);
    if (const std::optional<LabelBox> box = layout.Place(legendPlaces)) {
        drawing.legend = ToQt(*box);
    } else {
        layout.Take(legendPlaces.front());
        drawing.legend = ToQt(legendPlaces.front());
    }
    if (!statusSize.isEmpty()) {
        const std::optional<LabelBox> box = layout.Place(corners(statusSize, true));
        if (!box) return false;
        drawing.statusBox = ToQt(*box);
    }

    const struct {
        const std::optional<PixelPoint>& place;
        const char* text;
    } ends[] = {{passage.start, kStartLabel}, {passage.end, kEndLabel}};
    for (const auto& end : ends) {
        if (!end.place) continue;
        const QString text = QString::fromUtf8(end.text);
        PlaceLabel(layout, Label::Kind::Endpoint, text,
                   PlacesBesideMarker(*end.place, kEndpointRadius + 1, textWidth(text), lineHeight), drawing.labels);
    }

    // Waypoint k is numbered k, the start being 0, as the table or the legs name it; a number
    // beside its first marker covers the run of waypoints up to `lastIndex`.
    const auto placeNumber = [&](const Marker& marker, std::size_t lastIndex) {
        QString text = QString::number(marker.index + 1);
        if (lastIndex > marker.index) text += QString::fromUtf8("–") + QString::number(lastIndex + 1);
        std::vector<LabelBox> places =
            PlacesBesideMarker({marker.centre.x(), marker.centre.y()}, marker.radius + 1, textWidth(text), lineHeight);
        // A number far from its marker would name another point.
        places.resize(places.size() / 2);
        const std::size_t placed = drawing.labels.size();
        PlaceLabel(layout, Label::Kind::Number, text, places, drawing.labels);
        return drawing.labels.size() > placed;
    };
    // The touching points' numbers first, so that they find room. Then the waypoints: markers
    // too close together for a number each share the first one's, a range over all of them, so
    // that every marker is numbered as far as there is room; zoomed in, they come apart. Where the
    // range finds no room, the next marker tries it from there.
    for (const Marker& marker : drawing.markers)
        if (marker.kind == Marker::Kind::TouchingPoint) placeNumber(marker, marker.lastIndex);
    const auto isWaypoint = [&](std::size_t i) { return drawing.markers[i].kind == Marker::Kind::Waypoint; };
    for (std::size_t first = 0; first < drawing.markers.size(); ++first) {
        if (!isWaypoint(first)) continue;
        const Marker& marker = drawing.markers[first];
        std::size_t last = first;
        while (last + 1 < drawing.markers.size() && isWaypoint(last + 1) &&
               drawing.markers[last + 1].index == drawing.markers[last].lastIndex + 1 &&
               QLineF(marker.centre, drawing.markers[last + 1].centre).length() < kNumberSpacing)
            ++last;
        if (placeNumber(marker, drawing.markers[last].lastIndex)) first = last;
    }

    // Longitudes on the top and bottom edges, latitudes on the sides, of the columns the chart
    // is drawn in.
    const LabelBox shown{passage.shownLeft, 0.0, passage.shownRight - passage.shownLeft, area.height()};
    const auto placeGraticuleLabels = [&](const std::vector<GraticuleLine>& lines, const std::vector<AreaEdge>& edges) {
        for (const GraticuleLine& line : lines) {
            const QString text = QString::fromStdString(line.label);
            PlaceLabel(layout, Label::Kind::Graticule, text,
                       PlacesAlongEdges(line, edges, shown, textWidth(text), lineHeight), drawing.labels);
        }
    };
    placeGraticuleLabels(passage.meridians, {AreaEdge::Bottom, AreaEdge::Top});
    placeGraticuleLabels(passage.parallels, {AreaEdge::Left, AreaEdge::Right});
    return true;
}

void PassageChartRenderer::Paint(QPainter& painter, const QRectF& target) const
{
    Paint(painter, target, Compose(target.size()));
}

void PassageChartRenderer::Paint(QPainter& painter, const QRectF& target, const Drawing& drawing) const
{
    painter.save();
    painter.translate(target.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font_);
    const QRectF& area = drawing.area;
    painter.fillRect(area, kSea);
    painter.setPen(Qt::gray);
    painter.drawRect(area);
    if (!drawing.passage.drawn) {
        painter.setPen(Qt::black);
        painter.drawText(drawing.statusBox, kStatusTextFlags, drawing.statusText);
        painter.restore();
        return;
    }
    const ProjectedPassage& passage = drawing.passage;

    for (const ProjectedPassage::Band& band : passage.beyondTheChart)
        painter.fillRect(QRectF(band.left, band.top, band.right - band.left, band.bottom - band.top), kBeyondTheChart);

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
        const QPointF& c = marker.centre;
        const double r = marker.radius;
        switch (marker.kind) {
        case Marker::Kind::Waypoint:
            painter.setPen(QPen(kPointColour, 1));
            painter.setBrush(route_->compositeRoute.empty() ? kGreatCircleColour : kCompositeRouteColour);
            painter.drawEllipse(c, r, r);
            break;
        case Marker::Kind::TouchingPoint: {
            // A diamond: where the route meets the limiting parallel and where it leaves it.
            const QPointF corners[] = {{c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}};
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(kCompositeRouteColour);
            painter.drawPolygon(corners, 4);
            break;
        }
        case Marker::Kind::End:
            painter.setPen(QPen(Qt::black, 1.5));
            painter.setBrush(Qt::white);
            painter.drawEllipse(c, r, r);
            painter.setBrush(Qt::black);
            painter.drawEllipse(c, 1.5, 1.5);
            break;
        }
    }

    for (const Label& label : drawing.labels) {
        painter.setPen(label.kind == Label::Kind::Graticule ? Qt::darkGray : Qt::black);
        painter.drawText(label.box, Qt::AlignLeft | Qt::AlignVCenter, label.text);
    }

    const QFontMetricsF metrics(font_);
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

    if (drawing.chartArea.bottom() < area.bottom()) {
        painter.setPen(Qt::gray);
        painter.drawLine(QPointF(area.left(), drawing.chartArea.bottom()), QPointF(area.right(), drawing.chartArea.bottom()));
    }
    if (!drawing.statusText.isEmpty()) {
        painter.setPen(Qt::gray);
        painter.drawRect(drawing.statusBox);
        painter.setPen(Qt::black);
        painter.drawText(drawing.statusBox, kStatusTextFlags, drawing.statusText);
    }
    painter.restore();
}

double PassageChartRenderer::NameHeight() const { return std::ceil(QFontMetricsF(font_).height()) + 8.0; }

void PassageChartRenderer::PaintNamed(QPainter& painter, const QRectF& target) const
{
    const double nameHeight = NameHeight();
    painter.save();
    painter.fillRect(target, Qt::white);
    painter.setFont(font_);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(target.left() + kBoxInset, target.top(), target.width() - 2 * kBoxInset, nameHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, name_);
    painter.restore();
    Paint(painter, QRectF(target.left(), target.top() + nameHeight, target.width(), target.height() - nameHeight));
}

}  // namespace kavinor
