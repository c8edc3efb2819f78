#include "render/PassageChartRenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/ChartLabels.h"
#include "texts/MileTexts.h"
#include "texts/PositionTexts.h"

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
constexpr double kVertexRadius = 5.0;
// A legend entry's symbol and the room beside its text; a legend goes in this many columns at
// most.
constexpr double kLegendSymbolWidth = 38.0;
constexpr int kMostLegendColumns = 3;
constexpr double kLegendSlide = 16.0;
// The scale bar is a round number of miles no longer than this share of the chart's width or
// this many pixels, its text over it, its ends ticked.
constexpr double kScaleBarShare = 0.25;
constexpr double kLongestScaleBar = 150.0;
constexpr double kScaleBarPadding = 4.0;
constexpr double kScaleBarTicks = 4.0;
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

std::vector<PassageChartRenderer::LegendEntry> LegendEntries(const PassageRoute& route, const ProjectedPassage& passage)
{
    std::vector<PassageChartRenderer::LegendEntry> entries{
        {kGreatCircleColour, Qt::SolidLine, QString::fromUtf8(PassageChartRenderer::kGreatCircleLegend)},
        {kRhumbLineColour, Qt::DashLine, QString::fromUtf8(PassageChartRenderer::kRhumbLineLegend)},
    };
    if (!route.compositeRoute.empty())
        entries.push_back(
            {kCompositeRouteColour, Qt::DashDotLine, QString::fromUtf8(PassageChartRenderer::kCompositeRouteLegend)});
    if (passage.limit)
        entries.push_back({kCompositeRouteColour, Qt::DashLine, QString::fromUtf8(PassageChartRenderer::kLimitLegend)});
    if (!passage.vertices.empty())
        entries.push_back(
            {kGreatCircleColour, Qt::SolidLine, QString::fromUtf8(PassageChartRenderer::kVertexLegend), true});
    return entries;
}

// The vertex's triangle, pointing up.
QPolygonF Triangle(const QPointF& centre, double radius)
{
    return QPolygonF({QPointF(centre.x(), centre.y() - radius), QPointF(centre.x() + radius, centre.y() + radius * 0.8),
                      QPointF(centre.x() - radius, centre.y() + radius * 0.8)});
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

// "45°00′ N", "48°35′ S": a latitude to the whole minute.
QString LatitudeToTheMinute(double latitude) { return QString::fromStdString(LatitudeText(latitude, 0)); }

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

PassageChartRenderer PassageChartRenderer::Fitted() const
{
    PassageChartRenderer fitted = *this;
    fitted.FitPassage();
    return fitted;
}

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
    if (passage.limit) layout.Avoid(passage.limit->pieces);

    PlaceMarkers(drawing);
    for (const Marker& marker : drawing.markers)
        layout.Take(MarkerBox({marker.centre.x(), marker.centre.y()}, marker.radius + 1));

    // The legend, the status lines and the scale bar each in the first corner they fit, the
    // legend's from the top right one, the lines' from the top left one and the bar's from the
    // bottom left one; where every corner is taken, the legend goes to the first, the bar is
    // left out and the lines are left to the caller.
    const auto corners = [&](const QSizeF& size, bool fromTheLeft, bool fromTheBottom) {
        const double left = area.left() + kBoxInset;
        const double right = area.right() - kBoxInset - size.width();
        const double top = area.top() + kBoxInset;
        const double bottom = area.bottom() - kBoxInset - size.height();
        const double first = fromTheLeft ? left : right;
        const double second = fromTheLeft ? right : left;
        const double near = fromTheBottom ? bottom : top;
        const double far = fromTheBottom ? top : bottom;
        return std::vector<LabelBox>{{first, near, size.width(), size.height()},
                                     {second, near, size.width(), size.height()},
                                     {first, far, size.width(), size.height()},
                                     {second, far, size.width(), size.height()}};
    };
    // A legend too tall for every corner goes in two columns or three.
    drawing.legendEntries = LegendEntries(*route_, passage);
    double legendTextWidth = 0;
    for (const LegendEntry& entry : drawing.legendEntries)
        legendTextWidth = std::max(legendTextWidth, textWidth(entry.text));
    const int entries = static_cast<int>(drawing.legendEntries.size());
    const auto legendSize = [&](int columns) {
        const int rows = (entries + columns - 1) / columns;
        return QSizeF(columns * (legendTextWidth + kLegendSymbolWidth), rows * lineHeight + 8);
    };
    // Along the top and the bottom edge, from the right, where no corner is free.
    const auto alongTheEdges = [&](const QSizeF& size) {
        std::vector<LabelBox> places;
        for (double left = area.right() - kBoxInset - size.width(); left >= area.left() + kBoxInset;
             left -= kLegendSlide)
            for (const double top : {area.top() + kBoxInset, area.bottom() - kBoxInset - size.height()})
                places.push_back({left, top, size.width(), size.height()});
        return places;
    };
    // The first place clear of the tracks, in a corner before along an edge and in fewer
    // columns before more; else the first free one.
    std::vector<LabelBox> legendPlaces;
    std::vector<int> placesColumns;
    for (const bool inACorner : {true, false})
        for (int columns = 1; columns <= kMostLegendColumns; ++columns) {
            const QSizeF size = legendSize(columns);
            for (const LabelBox& place : inACorner ? corners(size, false, false) : alongTheEdges(size)) {
                legendPlaces.push_back(place);
                placesColumns.push_back(columns);
            }
        }
    std::optional<LabelBox> legendBox = layout.Place(legendPlaces);
    if (legendBox) {
        const auto same = [&](const LabelBox& place) {
            return place.left == legendBox->left && place.top == legendBox->top && place.width == legendBox->width;
        };
        drawing.legendColumns =
            placesColumns[static_cast<std::size_t>(std::find_if(legendPlaces.begin(), legendPlaces.end(), same) -
                                                   legendPlaces.begin())];
    } else {
        drawing.legendColumns = 1;
        legendBox = corners(legendSize(1), false, false).front();
        layout.Take(*legendBox);
    }
    drawing.legend = ToQt(*legendBox);
    if (!statusSize.isEmpty()) {
        const std::optional<LabelBox> box = layout.Place(corners(statusSize, true, false));
        if (!box) return false;
        drawing.statusBox = ToQt(*box);
    }
    if (passage.milesPerPixel && *passage.milesPerPixel > 0.0) {
        const double miles = ScaleBarMiles(std::min(area.width() * kScaleBarShare, kLongestScaleBar) * *passage.milesPerPixel);
        if (miles > 0.0) {
            const double length = miles / *passage.milesPerPixel;
            const QString text = QString::fromStdString(MilesText(miles));
            const QSizeF size(std::max(length, textWidth(text)) + 2 * kScaleBarPadding,
                              lineHeight + kScaleBarTicks + 2 * kScaleBarPadding);
            if (const std::optional<LabelBox> box = layout.Place(corners(size, true, true)))
                drawing.scaleBar = ScaleBar{ToQt(*box), miles, length, text};
        }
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

    PlaceNumbers(drawing, layout);

    // The limit's name at whichever edge it meets, the vertices' beside them; then longitudes on
    // the top and bottom edges, latitudes on the sides, of the columns the chart is drawn in.
    const LabelBox shown{passage.shownLeft, 0.0, passage.shownRight - passage.shownLeft, area.height()};
    if (passage.limit) {
        const QString text =
            QString::fromUtf8(kLimitLabel) + QLatin1Char(' ') + LatitudeToTheMinute(passage.limit->degrees);
        PlaceLabel(layout, Label::Kind::Limit, text,
                   PlacesAlongEdges(*passage.limit, {AreaEdge::Left, AreaEdge::Right, AreaEdge::Bottom, AreaEdge::Top},
                                    shown, textWidth(text), lineHeight),
                   drawing.labels);
    }
    for (const ProjectedPassage::Vertex& vertex : passage.vertices) {
        const QString text = QString::fromUtf8(kVertexLabel) + QLatin1Char(' ') + LatitudeToTheMinute(vertex.latitude);
        PlaceLabel(layout, Label::Kind::Vertex, text,
                   PlacesBesideMarker(vertex.place, kVertexRadius + 1, textWidth(text), lineHeight), drawing.labels);
    }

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

void PassageChartRenderer::PlaceMarkers(Drawing& drawing) const
{
    const ProjectedPassage& passage = drawing.passage;
    // The touching points are always marked. Another waypoint that lies too close to one of them
    // joins its diamond, whose number then covers it; one that crowds the last marker drawn joins
    // that marker, which stands for the run of waypoints it gathers, numbered as one range.
    const auto isTouching = [&](std::size_t index) {
        return std::find(passage.touchingPoints.begin(), passage.touchingPoints.end(), index) !=
               passage.touchingPoints.end();
    };
    std::optional<QPointF> lastMarker;
    // The first of the waypoints that crowd the touching point still to come.
    std::optional<std::size_t> crowdBefore;
    for (std::size_t index = 0; index < passage.points.size(); ++index) {
        if (!passage.points[index]) {
            crowdBefore.reset();
            continue;
        }
        const QPointF p = ToQt(*passage.points[index]);
        const auto tooClose = [&](const QPointF& other) { return QLineF(other, p).length() < kMarkerSpacing; };
        const bool touching = isTouching(index);
        if (!touching) {
            const auto crowded = std::find_if(passage.touchingPoints.begin(), passage.touchingPoints.end(), [&](std::size_t t) {
                return passage.points[t] && tooClose(ToQt(*passage.points[t]));
            });
            if (crowded != passage.touchingPoints.end()) {
                if (*crowded > index) {
                    if (!crowdBefore) crowdBefore = index;
                } else if (!drawing.markers.empty() && drawing.markers.back().lastIndex + 1 == index) {
                    drawing.markers.back().lastIndex = index;
                }
                continue;
            }
            if (lastMarker && tooClose(*lastMarker)) {
                Marker& last = drawing.markers.back();
                if (last.kind == Marker::Kind::Waypoint && last.lastIndex + 1 == index) last.lastIndex = index;
                continue;
            }
        }
        const std::size_t first = touching && crowdBefore ? *crowdBefore : index;
        crowdBefore.reset();
        if (touching)
            drawing.markers.push_back({p, kTouchingPointRadius, Marker::Kind::TouchingPoint, index, first, index});
        else
            drawing.markers.push_back({p, kPointRadius, Marker::Kind::Waypoint, index, index, index});
        lastMarker = p;
    }
    for (const std::optional<PixelPoint>& end : {passage.start, passage.end})
        if (end) drawing.markers.push_back({ToQt(*end), kEndpointRadius, Marker::Kind::End, 0, 0, 0});
    for (const ProjectedPassage::Vertex& vertex : passage.vertices)
        drawing.markers.push_back({ToQt(vertex.place), kVertexRadius, Marker::Kind::Vertex, 0, 0, 0});
}

void PassageChartRenderer::PlaceNumbers(Drawing& drawing, LabelLayout& layout) const
{
    const QFontMetricsF metrics(font_);
    const double lineHeight = std::ceil(metrics.height());
    const std::vector<Marker>& markers = drawing.markers;
    const std::vector<std::optional<PixelPoint>>& points = drawing.passage.points;
    // Waypoint k is numbered k, the start being 0, as the table or the legs name it; a range
    // "k–m" covers the run from k to m.
    struct Range {
        std::size_t from;
        std::size_t to;
        QString Text() const
        {
            QString text = QString::number(from + 1);
            if (to > from) text += QString::fromUtf8("–") + QString::number(to + 1);
            return text;
        }
    };
    const auto textWidth = [&](const Range& range) { return std::ceil(metrics.horizontalAdvance(range.Text())); };
    // The ranges numbered, each with its label's place in drawing.labels.
    std::vector<std::pair<Range, std::size_t>> placed;
    std::vector<bool> numbered(points.size(), false);
    const auto placeRange = [&](const Range& range, const std::vector<LabelBox>& places,
                                const std::vector<LabelBox>& fartherIfClear) {
        const std::optional<LabelBox> box = layout.Place(places, fartherIfClear);
        if (!box) return false;
        placed.emplace_back(range, drawing.labels.size());
        drawing.labels.push_back({Label::Kind::Number, range.Text(), ToQt(*box)});
        for (std::size_t i = range.from; i <= range.to; ++i) numbered[i] = true;
        return true;
    };
    // A marker's number goes in one of the nearest places beside it, since a number far from
    // its marker would name another point; a little farther only to keep it off a track.
    const auto placeBesideMarker = [&](const Marker& marker, const Range& range) {
        const PixelPoint centre{marker.centre.x(), marker.centre.y()};
        std::vector<LabelBox> places = PlacesBesideMarker(centre, marker.radius + 1, textWidth(range), lineHeight);
        places.resize(places.size() / 2);
        std::vector<LabelBox> farther =
            PlacesBesideMarker(centre, 2 * (marker.radius + 1) + kLabelGap, textWidth(range), lineHeight);
        farther.resize(farther.size() / 2);
        return placeRange(range, places, farther);
    };
    const auto isWaypoint = [&](std::size_t i) { return markers[i].kind == Marker::Kind::Waypoint; };

    // The touching points' numbers first, so that they find room. Then the waypoints: markers
    // too close together for a number each share the first one's, a range over all of them, so
    // that every marker is numbered as far as there is room; zoomed in, they come apart. Where
    // the range finds no room, the next marker tries it from there, the range reaching back to
    // the first waypoint still without a number.
    for (const Marker& marker : markers)
        if (marker.kind == Marker::Kind::TouchingPoint) {
            const Range range{marker.firstIndex, marker.lastIndex};
            placeBesideMarker(marker, range);
        }
    // The first waypoint still without a number, while a range carries it on.
    bool carrying = false;
    std::size_t unnumberedFrom = 0;
    for (std::size_t first = 0; first < markers.size(); ++first) {
        if (!isWaypoint(first) || (first > 0 && markers[first - 1].lastIndex + 1 != markers[first].firstIndex))
            carrying = false;
        if (!isWaypoint(first)) continue;
        const Marker& marker = markers[first];
        std::size_t last = first;
        while (last + 1 < markers.size() && isWaypoint(last + 1) &&
               markers[last + 1].firstIndex == markers[last].lastIndex + 1 &&
               QLineF(marker.centre, markers[last + 1].centre).length() < kNumberSpacing)
            ++last;
        const Range range{carrying ? unnumberedFrom : marker.firstIndex, markers[last].lastIndex};
        if (placeBesideMarker(marker, range)) {
            carrying = false;
            first = last;
        } else if (!carrying) {
            carrying = true;
            unnumberedFrom = marker.firstIndex;
        }
    }

    // What is still unnumbered crowds an end, a diamond or the labels beside them. Each run of
    // such waypoints, as long as they stand close together, shares a range anywhere beside the
    // crowd, near or a little farther; where there is no room, the range next to it takes it in,
    // where it stands or beside the run.
    const auto crowdOf = [&](const Range& range) {
        // The places a few pixels apart, however many points the crowd holds.
        std::vector<PixelPoint> crowd;
        for (std::size_t i = range.from; i <= range.to; ++i)
            if (points[i] && (crowd.empty() || std::hypot(points[i]->x - crowd.back().x,
                                                          points[i]->y - crowd.back().y) >= kPointRadius))
                crowd.push_back(*points[i]);
        return crowd;
    };
    const auto besideCrowd = [&](const Range& range, const std::vector<PixelPoint>& crowd) {
        return PlacesBesideCrowd(crowd, kPointRadius + 1, textWidth(range), lineHeight);
    };
    const auto joinNeighbour = [&](const Range& run) {
        for (auto& [range, labelIndex] : placed) {
            if (range.to + 1 != run.from && run.to + 1 != range.from) continue;
            Label& label = drawing.labels[labelIndex];
            const LabelBox old = ToLabelBox(label.box);
            const Range joined{std::min(range.from, run.from), std::max(range.to, run.to)};
            const double width = textWidth(joined);
            std::vector<LabelBox> places{{old.left, old.top, width, old.height},
                                         {old.Right() - width, old.top, width, old.height}};
            const std::vector<LabelBox> beside = besideCrowd(joined, crowdOf(run));
            places.insert(places.end(), beside.begin(), beside.end());
            layout.Forget(old);
            if (const std::optional<LabelBox> box = layout.Place(places)) {
                range = joined;
                label = {Label::Kind::Number, joined.Text(), ToQt(*box)};
                for (std::size_t i = run.from; i <= run.to; ++i) numbered[i] = true;
                return;
            }
            layout.Place({old});
        }
    };
    for (std::size_t from = 0; from < points.size(); ++from) {
        if (numbered[from] || !points[from]) continue;
        Range run{from, from};
        while (run.to + 1 < points.size() && !numbered[run.to + 1] && points[run.to + 1] &&
               std::hypot(points[run.to + 1]->x - points[run.to]->x, points[run.to + 1]->y - points[run.to]->y) <
                   kNumberSpacing)
            ++run.to;
        if (!placeRange(run, besideCrowd(run, crowdOf(run)), {})) joinNeighbour(run);
        from = run.to;
    }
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

    if (passage.limit) {
        painter.setPen(QPen(kCompositeRouteColour, 1.5, Qt::DashLine));
        painter.drawPath(Path(passage.limit->pieces));
    }
    painter.setPen(QPen(kRhumbLineColour, 2, Qt::DashLine));
    painter.drawPath(Path(passage.rhumbLine));
    painter.setPen(QPen(kGreatCircleColour, 2));
    painter.drawPath(Path(passage.greatCircle));
    painter.setPen(QPen(kCompositeRouteColour, 2, Qt::DashDotLine));
    painter.drawPath(Path(passage.compositeRoute));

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
        }
    }

    for (const Label& label : drawing.labels) {
        switch (label.kind) {
        case Label::Kind::Graticule: painter.setPen(Qt::darkGray); break;
        case Label::Kind::Limit: painter.setPen(kCompositeRouteColour); break;
        default: painter.setPen(Qt::black); break;
        }
        painter.drawText(label.box, Qt::AlignLeft | Qt::AlignVCenter, label.text);
    }

    if (drawing.scaleBar) {
        const ScaleBar& bar = *drawing.scaleBar;
        painter.setPen(Qt::gray);
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawRect(bar.box);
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
    const std::size_t rows = (entries.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    const double columnWidth = drawing.legend.width() / columns;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double left = drawing.legend.left() + columnWidth * static_cast<double>(i / rows);
        const double y = drawing.legend.top() + 4 + lineHeight * (static_cast<double>(i % rows) + 0.5);
        if (entries[i].triangle) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(entries[i].colour);
            painter.drawPolygon(Triangle(QPointF(left + 17, y), kVertexRadius));
        } else {
            painter.setPen(QPen(entries[i].colour, 2, entries[i].style));
            painter.drawLine(QPointF(left + 6, y), QPointF(left + 28, y));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left + 32, y - lineHeight / 2, columnWidth - 32, lineHeight),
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
