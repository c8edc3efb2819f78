/*
 * Keeps one passage's route, its notes and a separate view for each chart kind, and turns them
 * into pictures. Compose projects the route for a size, gathers the status lines and the layers'
 * legend entries, and lays out the chart, falling back to a strip under the chart when no corner
 * holds the lines. Paint draws a composed drawing bottom-up: sea, the grey beyond the chart, the
 * layers clipped to the chart area, graticule, limit, tracks, markers, crosses, labels, scale bar,
 * legend and status. Zooming and panning go through Frame, which composes afresh to map pixels to
 * projected places. The Show calls after ShowPassage work on its route, so they must follow it.
 */
#include "render/PassageChartRenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "render/ChartLayout.h"

namespace kavinor {

namespace {

const QColor kSea(0xEA, 0xF3, 0xFA);
const QColor kGraticule(0xB8, 0xC8, 0xD8);
const QColor kBeyondTheChart(0xD4, 0xDA, 0xE0);
const QColor kPointColour(0x20, 0x20, 0x20);

// An oblique cross, over whatever lies under it.
void PaintCross(QPainter& painter, const QPointF& c, double r)
{
    // Each diagonal is drawn twice, first 4 px wide in white and then 2 px wide in the crossing
    // colour, leaving a 1 px white halo on each side that keeps the cross readable over land, sea
    // or track; the pen is left in the crossing colour.
    painter.setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::RoundCap));
    for (int pass = 0; pass < 2; ++pass) {
        painter.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
        painter.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
        painter.setPen(QPen(kLandCrossingColour, 2.0, Qt::SolidLine, Qt::RoundCap));
    }
}

// The vertex's triangle, pointing up.
QPolygonF Triangle(const QPointF& centre, double radius)
{
    // Apex a radius above the centre, base 0.8 radius below it and two radii wide: radius 6 at
    // (10, 10) gives (10, 4), (16, 14.8) and (4, 14.8).
    return QPolygonF({QPointF(centre.x(), centre.y() - radius), QPointF(centre.x() + radius, centre.y() + radius * 0.8),
                      QPointF(centre.x() - radius, centre.y() + radius * 0.8)});
}

QPointF ToQt(const PixelPoint& p) { return {p.x, p.y}; }

// Each polyline starts its own subpath with moveTo, so pieces cut at a chart edge or the 180th
// meridian are never joined across the gap; an empty piece adds nothing and a one-point piece only
// moves.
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

// "70°00′ N", "170°54′ W", to the hundredth of a minute where it has one.
QString AngleToTheHundredthOfAMinute(double degrees, char positive, char negative)
{
    // Rounding to hundredths of a minute before splitting lets the minutes carry into the degree:
    // 69.999999 gives 420000 hundredths, hence 70°00′, never 69°60′. 45.12345 gives 270741, 45
    // whole degrees and 7.41 minutes, written "07.41"; 170.9 gives 54.00, written "54".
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
    // std::remainder brings any longitude into -180 to 180 (190 becomes -170, "170°00′ W"), but it
    // can give -180, as for 540; that is turned to 180 so the meridian is always named east.
    double longitude = std::remainder(position.longitude, 360.0);
    if (longitude == -180.0) longitude = 180.0;
    return AngleToTheHundredthOfAMinute(position.latitude, 'N', 'S') + QLatin1Char(' ') +
           AngleToTheHundredthOfAMinute(longitude, 'E', 'W');
}

}  // namespace

// A layer without a legend of its own adds no entries to the drawing's legend.
std::vector<ChartLegendEntry> ChartLayer::LegendEntries() const { return {}; }

// The voyage note is cleared here and ShowPlan sets it again only after this call, so a plain new
// passage never shows the previous voyage's note. The views are not touched.
void PassageChartRenderer::ShowPassage(const PassageOutcome& outcome)
{
    voyageNote_.clear();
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

// Fitted means no zoom and no centre of the navigator's own; FitPassage resets both charts' views,
// not only the one shown.
bool PassageChartRenderer::IsFitted() const
{
    const ChartView& view = View();
    return view.zoom == 1.0 && !view.centre;
}

void PassageChartRenderer::FitPassage() { views_.fill(ChartView{}); }

// The copy carries the route, layers and font; only its views are reset, so the chart page keeps
// its zoom while the printed plan is fitted.
PassageChartRenderer PassageChartRenderer::Fitted() const
{
    PassageChartRenderer fitted = *this;
    fitted.FitPassage();
    return fitted;
}

// Composing the whole drawing gives the same chart area and fit that Paint uses at this size, so
// pixel arithmetic in ZoomAbout and PanBy matches what is on screen. No frame when nothing is
// drawn.
std::optional<std::pair<QRectF, AreaFit>> PassageChartRenderer::Frame(const QSizeF& size) const
{
    const Drawing drawing = Compose(size);
    if (!drawing.passage.drawn) return std::nullopt;
    return std::pair{drawing.chartArea, drawing.passage.frame};
}

void PassageChartRenderer::ZoomAbout(const QSizeF& size, const QPointF& pixel, double factor)
{
    // The negated comparison also rejects NaN; zero, negative and infinite factors are ignored as
    // well.
    if (!(factor > 0.0) || !std::isfinite(factor)) return;
    const auto frame = Frame(size);
    if (!frame) return;
    const auto& [area, fit] = *frame;
    // Pixel to projected place: x grows with the pixel, y shrinks because pixels run downward.
    // With originX 100 and scale 2, pixel x 50 lies at 125.
    const ProjectedPlace under{fit.originX + pixel.x() / fit.scale, fit.originY - pixel.y() / fit.scale};
    // The centre that keeps the place under the pointer at a scale.
    const auto centreAt = [&](double scale) {
        // Width 800, pointer at x 200, scale 4 and the place at 125 give a centre at 125 + (400 −
        // 200) / 4 = 175.
        return ProjectedPlace{under.x + (area.width() / 2.0 - pixel.x()) / scale,
                              under.y - (area.height() / 2.0 - pixel.y()) / scale};
    };
    double scale = fit.scale * factor;
    // The view's zoom is relative to the fitting scale, so zoom 1 is the fitted chart: fit scale 2
    // times factor 1.5 over a fitting scale of 1 stores zoom 3.
    SetView({scale / fit.fitScale, centreAt(scale)});
    // Where the chart stops the zoom, the place stays under the pointer at the scale it keeps.
    const double kept = ProjectPassage(*route_, projection_, area.width(), area.height(), View()).frame.scale;
    if (kept != scale) SetView({kept / fit.fitScale, centreAt(kept)});
}

void PassageChartRenderer::PanBy(const QSizeF& size, const QPointF& offset)
{
    const auto frame = Frame(size);
    if (!frame) return;
    const auto& [area, fit] = *frame;
    // The new centre is the place now half the area away from the offset, at the current scale: a
    // drag of 10 px to the right moves the centre 10 / scale units to the left, so the chart
    // follows the pointer.
    SetView({fit.scale / fit.fitScale,
             ProjectedPlace{fit.originX + (area.width() / 2.0 - offset.x()) / fit.scale,
                            fit.originY - (area.height() / 2.0 - offset.y()) / fit.scale}});
}

void PassageChartRenderer::ShowCompositeRoute(CompositeChartRoute route)
{
    // Without a passage the route is dropped, so nothing is waiting for the next passage.
    if (!route_) return;
    SetCompositeRoute(*route_, std::move(route));
}

void PassageChartRenderer::ShowVoyage(const std::vector<GeoPosition>& viaPoints, const std::vector<GeoPosition>& track)
{
    if (!route_) return;
    SetVoyage(*route_, viaPoints, track);
}

void PassageChartRenderer::ShowPlan(const ChartedPlan& plan)
{
    // Passage first: it clears the voyage note and supplies the route the composite route and
    // voyage are set on.
    ShowPassage(plan.passage);
    voyageNote_ = QString::fromStdString(plan.voyageNote);
    ShowCompositeRoute(plan.composite);
    ShowVoyage(plan.voyage.viaPoints, plan.voyage.track);
}

void PassageChartRenderer::ShowLandCrossings(const std::vector<GeoPosition>& crossings)
{
    if (!route_) return;
    SetLandCrossings(*route_, crossings);
}

void PassageChartRenderer::SetProjection(ChartProjection projection)
{
    projection_ = projection;
}

PassageChartRenderer::Drawing PassageChartRenderer::Compose(const QSizeF& size) const
{
    Drawing drawing;
    // Sizes under a pixel, including zero or negative, are taken as one so the projection never
    // works in an empty area.
    const QRectF area(0, 0, std::max(1.0, size.width()), std::max(1.0, size.height()));
    drawing.area = area;
    if (!route_) {
        // Without a route the reason, or the default line when none was given, fills the whole
        // area.
        drawing.statusText = passageLine_.isEmpty() ? QString::fromUtf8(kNoPassageYet) : passageLine_;
        drawing.statusBox = area;
        return drawing;
    }
    drawing.passage = ProjectPassage(*route_, projection_, area.width(), area.height(), View());
    // The passage's own line first, then what the chart leaves out.
    QStringList lines;
    // Status order: the passage's note, the voyage note, what the projection left out, then each
    // layer's line in layer order.
    for (const QString& line : {passageLine_, voyageNote_, QString::fromStdString(drawing.passage.note)})
        if (!line.isEmpty()) lines << line;
    for (const std::shared_ptr<const ChartLayer>& layer : layers_) {
        if (const QString line = layer->StatusLine(); !line.isEmpty()) lines << line;
        const std::vector<LegendEntry> entries = layer->LegendEntries();
        drawing.layerLegendEntries.insert(drawing.layerLegendEntries.end(), entries.begin(), entries.end());
    }
    drawing.statusText = lines.join(QLatin1Char('\n'));
    // A passage the chart cannot draw shows only its lines, over the whole area.
    if (!drawing.passage.drawn) {
        drawing.statusBox = area;
        return drawing;
    }

    const bool compositeRouteShown = !route_->compositeRoute.empty();
    const QSizeF statusSize = StatusBoxSize(drawing.statusText, area.width(), font_);
    // When the layout places the lines the first projection stands; otherwise the passage is
    // projected again for a smaller chart.
    if (LayOutChart(drawing, area, compositeRouteShown, statusSize, font_)) return drawing;

    // No corner has room for the lines: the passage is fitted above a strip that holds them.
    Drawing fitted;
    fitted.area = area;
    fitted.statusText = drawing.statusText;
    fitted.layerLegendEntries = drawing.layerLegendEntries;
    const QRectF chartArea(area.topLeft(),
                           QSizeF(area.width(), std::max(1.0, area.height() - statusSize.height() - 2 * kBoxInset)));
    fitted.passage = ProjectPassage(*route_, projection_, chartArea.width(), chartArea.height(), View());
    LayOutChart(fitted, chartArea, compositeRouteShown, {}, font_);
    fitted.statusBox = QRectF(QPointF(area.left() + kBoxInset, chartArea.bottom() + kBoxInset), statusSize);
    return fitted;
}

void PassageChartRenderer::Paint(QPainter& painter, const QRectF& target) const
{
    Paint(painter, target, Compose(target.size()));
}

void PassageChartRenderer::Paint(QPainter& painter, const QRectF& target, const Drawing& drawing) const
{
    // Everything between save and restore, including the translation, stays inside this call, and
    // the drawing's coordinates start at the target's top-left corner.
    painter.save();
    painter.translate(target.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font_);
    const QRectF& area = drawing.area;
    painter.fillRect(area, kSea);
    painter.setPen(Qt::gray);
    painter.drawRect(area);
    // With nothing drawn only the status text is painted, over the sea.
    if (!drawing.passage.drawn) {
        painter.setPen(Qt::black);
        painter.drawText(drawing.statusBox, kStatusTextFlags, drawing.statusText);
        painter.restore();
        return;
    }
    const ProjectedPassage& passage = drawing.passage;

    for (const ProjectedPassage::Band& band : passage.beyondTheChart)
        painter.fillRect(QRectF(band.left, band.top, band.right - band.left, band.bottom - band.top), kBeyondTheChart);

    for (const std::shared_ptr<const ChartLayer>& layer : layers_) {
        // Each layer gets its own saved state and a clip intersected with any the caller set, so
        // nothing of one layer leaks into the next or outside the chart area.
        painter.save();
        painter.setClipRect(drawing.chartArea, Qt::IntersectClip);
        layer->Paint(painter, drawing);
        painter.restore();
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kGraticule, 1));
    // The graticule goes after the layers so its lines lie over land.
    for (const auto* lines : {&passage.meridians, &passage.parallels})
        for (const GraticuleLine& line : *lines) painter.drawPath(Path(line.pieces));

    if (passage.limit) {
        painter.setPen(QPen(kCompositeRouteColour, 1.5, Qt::DashLine));
        painter.drawPath(Path(passage.limit->pieces));
    }
    // Under a voyage the first page's own great circle and rhumb line are thin lines.
    const double passageWidth = passage.voyageTrack.empty() ? 2.0 : 1.0;
    painter.setPen(QPen(kRhumbLineColour, passageWidth, Qt::DashLine));
    painter.drawPath(Path(passage.rhumbLine));
    painter.setPen(QPen(kGreatCircleColour, passageWidth));
    painter.drawPath(Path(passage.greatCircle));
    painter.setPen(QPen(kCompositeRouteColour, 2, Qt::DashDotLine));
    painter.drawPath(Path(passage.compositeRoute));
    painter.setPen(QPen(kVoyageColour, 2.5));
    painter.drawPath(Path(passage.voyageTrack));

    // The vertices under the waypoints, which may stand on them.
    std::vector<const Marker*> paintOrder;
    for (const bool vertices : {true, false})
        for (const Marker& marker : drawing.markers)
            if ((marker.kind == Marker::Kind::Vertex) == vertices) paintOrder.push_back(&marker);
    for (const Marker* painted : paintOrder) {
        const Marker& marker = *painted;
        const QPointF& c = marker.centre;
        const double r = marker.radius;
        switch (marker.kind) {
        case Marker::Kind::Waypoint:
            painter.setPen(QPen(kPointColour, 1));
            // Waypoints take the colour of the route they are numbered for: the great circle's, or
            // the composite route's when one is shown.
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
        case Marker::Kind::Vertex:
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(kGreatCircleColour);
            painter.drawPolygon(Triangle(c, r));
            break;
        case Marker::Kind::ViaPoint:
            // A square: a point of the navigator's own choosing, not a waypoint of a leg.
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(kVoyageColour);
            painter.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
            break;
        }
    }

    // Crosses come after the markers so a waypoint never hides where a track meets land.
    for (const QPointF& crossing : drawing.landCrossings) PaintCross(painter, crossing, kLandCrossingRadius);

    // Labels come late so their text lies over tracks and markers; each kind takes its own colour.
    for (const Label& label : drawing.labels) {
        switch (label.kind) {
        case Label::Kind::Graticule:
            // A light ground under the grey figures, so that they read over land as over the sea.
            painter.fillRect(label.box, kGraticuleLabelGround);
            painter.setPen(Qt::darkGray);
            break;
        case Label::Kind::Limit: painter.setPen(kCompositeRouteColour); break;
        case Label::Kind::ViaPoint: painter.setPen(kVoyageColour); break;
        default: painter.setPen(Qt::black); break;
        }
        painter.drawText(label.box, Qt::AlignLeft | Qt::AlignVCenter, label.text);
    }

    if (drawing.scaleBar) {
        const ScaleBar& bar = *drawing.scaleBar;
        painter.setPen(Qt::gray);
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawRect(bar.box);
        // The text takes the inside above the ticks; the bar runs along the inside's bottom with a
        // tick rising at each end.
        const QRectF inside = bar.box.adjusted(kScaleBarPadding, kScaleBarPadding, -kScaleBarPadding, -kScaleBarPadding);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(inside.left(), inside.top(), inside.width(), inside.height() - kScaleBarTicks),
                         Qt::AlignLeft | Qt::AlignVCenter, bar.text);
        const double y = inside.bottom();
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawLine(QPointF(inside.left(), y), QPointF(inside.left() + bar.length, y));
        for (const double x : {inside.left(), inside.left() + bar.length})
            painter.drawLine(QPointF(x, y), QPointF(x, y - kScaleBarTicks));
    }

    const QFontMetricsF metrics(font_);
    painter.setPen(Qt::gray);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRect(drawing.legend);
    const std::vector<LegendEntry>& entries = drawing.legendEntries;
    const double lineHeight = std::ceil(metrics.height());
    const int columns = std::max(1, drawing.legendColumns);
    // Entries fill columns top to bottom: 7 entries in 2 columns make 4 rows, and entry 5 goes to
    // column 1, row 1. With no entries there are no rows and the loop never divides.
    const std::size_t rows = (entries.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    const double columnWidth = drawing.legend.width() / columns;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double left = drawing.legend.left() + columnWidth * static_cast<double>(i / rows);
        const double y = drawing.legend.top() + 4 + lineHeight * (static_cast<double>(i % rows) + 0.5);
        // The first flag set picks the symbol, in the order triangle, cross, square, swatch;
        // without one the entry is a line in its colour and style. Text always starts 32 px in.
        if (entries[i].triangle) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(entries[i].colour);
            painter.drawPolygon(Triangle(QPointF(left + 17, y), kVertexRadius));
        } else if (entries[i].cross) {
            PaintCross(painter, QPointF(left + 17, y), kLandCrossingRadius - 1);
        } else if (entries[i].square) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(entries[i].colour);
            painter.drawRect(QRectF(left + 17 - kViaPointRadius, y - kViaPointRadius, 2 * kViaPointRadius, 2 * kViaPointRadius));
        } else if (entries[i].swatch) {
            painter.setPen(QPen(kCoastlineColour, 1));
            painter.setBrush(entries[i].colour);
            painter.drawRect(QRectF(left + 8, y - 4, 18, 8));
        } else {
            painter.setPen(QPen(entries[i].colour, 2, entries[i].style));
            painter.drawLine(QPointF(left + 6, y), QPointF(left + 28, y));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left + 32, y - lineHeight / 2, columnWidth - 32, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, entries[i].text);
    }

    // A chart area that stops short of the bottom means the status strip is under it, so a grey
    // line parts them.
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

// A line of the font's height rounded up, plus 8 px of room.
double PassageChartRenderer::NameHeight() const { return std::ceil(QFontMetricsF(font_).height()) + 8.0; }

// The whole target is whitened first; the chart then paints its own sea over the part below the
// name.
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
