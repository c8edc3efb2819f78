#include "render/ChartLayout.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "texts/MileTexts.h"
#include "texts/PositionTexts.h"
#include "texts/VoyageTexts.h"

namespace kavinor {

namespace {

// A legend entry's symbol and the room beside its text; a legend goes in this many columns at
// most.
constexpr double kLegendSymbolWidth = 38.0;
constexpr int kMostLegendColumns = 3;
constexpr double kLegendSlide = 16.0;
// The scale bar is a round number of miles no longer than this share of the chart's width or
// this many pixels.
constexpr double kScaleBarShare = 0.25;
constexpr double kLongestScaleBar = 150.0;
// A waypoint closer than this to the last marker drawn shares it, the marker's number becoming
// a range, and markers closer than this to a numbered one share its number, so that what is
// drawn can be read; every point stays in the table.
constexpr double kMarkerSpacing = 6.0;
constexpr double kNumberSpacing = 18.0;
// Labels keep this far from the chart's edge.
constexpr double kEdgeClearance = 2.0;

QPointF ToQt(const PixelPoint& p) { return {p.x, p.y}; }
QRectF ToQt(const LabelBox& box) { return {box.left, box.top, box.width, box.height}; }
LabelBox ToLabelBox(const QRectF& rect) { return {rect.left(), rect.top(), rect.width(), rect.height()}; }

// The font's measures, in whole pixels as the boxes take them.
class TextMeasures {
public:
    explicit TextMeasures(const QFont& font) : metrics_(font), lineHeight_(std::ceil(metrics_.height())) {}
    double LineHeight() const { return lineHeight_; }
    double Width(const QString& text) const { return std::ceil(metrics_.horizontalAdvance(text)); }

private:
    QFontMetricsF metrics_;
    double lineHeight_;
};

// A sailing's name as it heads a line of the legend: "Ортодромия".
QString LegendName(const char* sailingName)
{
    QString name = QString::fromUtf8(sailingName);
    name[0] = name[0].toUpper();
    return name;
}

std::vector<ChartLegendEntry> LegendEntries(bool compositeRouteShown, const ProjectedPassage& passage)
{
    std::vector<ChartLegendEntry> entries{
        {kGreatCircleColour, Qt::SolidLine, LegendName(kGreatCircleName)},
        {kRhumbLineColour, Qt::DashLine, LegendName(kRhumbLineName)},
    };
    if (compositeRouteShown)
        entries.push_back({kCompositeRouteColour, Qt::DashDotLine, QString::fromUtf8(ChartTexts::kCompositeRouteLegend)});
    if (!passage.voyageTrack.empty())
        entries.push_back({kVoyageColour, Qt::SolidLine, QString::fromUtf8(ChartTexts::kVoyageLegend)});
    if (std::any_of(passage.viaPoints.begin(), passage.viaPoints.end(), [](const auto& point) { return point.has_value(); }))
        entries.push_back({kVoyageColour, Qt::SolidLine, QString::fromUtf8(ChartTexts::kViaPointLegend), false, false,
                           false, true});
    if (passage.limit)
        entries.push_back({kCompositeRouteColour, Qt::DashLine, QString::fromUtf8(ChartTexts::kLimitLegend)});
    if (!passage.vertices.empty())
        entries.push_back({kGreatCircleColour, Qt::SolidLine, QString::fromUtf8(ChartTexts::kVertexLegend), true});
    if (!passage.landCrossings.empty())
        entries.push_back({kLandCrossingColour, Qt::SolidLine, QString::fromUtf8(ChartTexts::kLandCrossingLegend), false,
                           false, true});
    return entries;
}

// The label placed at the first free candidate, or none.
void PlaceLabel(LabelLayout& layout, ChartLabel::Kind kind, const QString& text, const std::vector<LabelBox>& candidates,
                std::vector<ChartLabel>& labels)
{
    if (const std::optional<LabelBox> box = layout.Place(candidates)) labels.push_back({kind, text, ToQt(*box)});
}

// "45°00′ N", "48°35′ S": a latitude to the whole minute.
QString LatitudeToTheMinute(double latitude) { return QString::fromStdString(LatitudeText(latitude, 0)); }

// A box of a size in the four corners of the area, from the top right one, the top left one or
// the bottom left one.
std::vector<LabelBox> Corners(const QRectF& area, const QSizeF& size, bool fromTheLeft, bool fromTheBottom)
{
    const double left = area.left() + kBoxInset;
    const double right = area.right() - kBoxInset - size.width();
    const double top = area.top() + kBoxInset;
    const double bottom = area.bottom() - kBoxInset - size.height();
    const double first = fromTheLeft ? left : right;
    const double second = fromTheLeft ? right : left;
    const double near = fromTheBottom ? bottom : top;
    const double far = fromTheBottom ? top : bottom;
    return {{first, near, size.width(), size.height()},
            {second, near, size.width(), size.height()},
            {first, far, size.width(), size.height()},
            {second, far, size.width(), size.height()}};
}

// A box of a size along the top and the bottom edge, from the right, where no corner is free.
std::vector<LabelBox> AlongTheEdges(const QRectF& area, const QSizeF& size)
{
    std::vector<LabelBox> places;
    for (double left = area.right() - kBoxInset - size.width(); left >= area.left() + kBoxInset; left -= kLegendSlide)
        for (const double top : {area.top() + kBoxInset, area.bottom() - kBoxInset - size.height()})
            places.push_back({left, top, size.width(), size.height()});
    return places;
}

// The legend in the first place clear of the tracks, in a corner before along an edge and in
// fewer columns before more (a legend too tall for every corner goes in two columns or three);
// else in the first free one; where every place is taken, in the top right corner.
void PlaceLegend(ChartDrawing& drawing, LabelLayout& layout, bool compositeRouteShown, const TextMeasures& text)
{
    const QRectF& area = drawing.chartArea;
    drawing.legendEntries = LegendEntries(compositeRouteShown, drawing.passage);
    drawing.legendEntries.insert(drawing.legendEntries.end(), drawing.layerLegendEntries.begin(),
                                 drawing.layerLegendEntries.end());
    double legendTextWidth = 0;
    for (const ChartLegendEntry& entry : drawing.legendEntries)
        legendTextWidth = std::max(legendTextWidth, text.Width(entry.text));
    const int entries = static_cast<int>(drawing.legendEntries.size());
    const auto legendSize = [&](int columns) {
        const int rows = (entries + columns - 1) / columns;
        return QSizeF(columns * (legendTextWidth + kLegendSymbolWidth), rows * text.LineHeight() + 8);
    };
    std::vector<LabelBox> legendPlaces;
    std::vector<int> placesColumns;
    for (const bool inACorner : {true, false})
        for (int columns = 1; columns <= kMostLegendColumns; ++columns) {
            const QSizeF size = legendSize(columns);
            for (const LabelBox& place : inACorner ? Corners(area, size, false, false) : AlongTheEdges(area, size)) {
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
        legendBox = Corners(area, legendSize(1), false, false).front();
        layout.Take(*legendBox);
    }
    drawing.legend = ToQt(*legendBox);
}

// A round number of miles on the Mercator chart, in the first free corner from the bottom left
// one; none where no corner is free.
void PlaceScaleBar(ChartDrawing& drawing, LabelLayout& layout, const TextMeasures& measures)
{
    const ProjectedPassage& passage = drawing.passage;
    if (!passage.milesPerPixel || !(*passage.milesPerPixel > 0.0)) return;
    const QRectF& area = drawing.chartArea;
    const double miles = ScaleBarMiles(std::min(area.width() * kScaleBarShare, kLongestScaleBar) * *passage.milesPerPixel);
    if (!(miles > 0.0)) return;
    const double length = miles / *passage.milesPerPixel;
    const QString text = QString::fromStdString(MilesText(miles));
    const QSizeF size(std::max(length, measures.Width(text)) + 2 * kScaleBarPadding,
                      measures.LineHeight() + kScaleBarTicks + 2 * kScaleBarPadding);
    if (const std::optional<LabelBox> box = layout.Place(Corners(area, size, true, true)))
        drawing.scaleBar = ChartScaleBar{ToQt(*box), miles, length, text};
}

// The waypoints' numbers beside their markers, every waypoint shown covered where there is
// room beside it.
void PlaceNumbers(ChartDrawing& drawing, LabelLayout& layout, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const double lineHeight = std::ceil(metrics.height());
    const std::vector<ChartMarker>& markers = drawing.markers;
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
        drawing.labels.push_back({ChartLabel::Kind::Number, range.Text(), ToQt(*box)});
        for (std::size_t i = range.from; i <= range.to; ++i) numbered[i] = true;
        return true;
    };
    // A marker's number goes in one of the nearest places beside it, since a number far from
    // its marker would name another point; a little farther only to keep it off a track.
    const auto placeBesideMarker = [&](const ChartMarker& marker, const Range& range) {
        const PixelPoint centre{marker.centre.x(), marker.centre.y()};
        std::vector<LabelBox> places = PlacesBesideMarker(centre, marker.radius + 1, textWidth(range), lineHeight);
        places.resize(places.size() / 2);
        std::vector<LabelBox> farther =
            PlacesBesideMarker(centre, 2 * (marker.radius + 1) + kLabelGap, textWidth(range), lineHeight);
        farther.resize(farther.size() / 2);
        return placeRange(range, places, farther);
    };
    const auto isWaypoint = [&](std::size_t i) { return markers[i].kind == ChartMarker::Kind::Waypoint; };

    // The touching points' numbers first, so that they find room. Then the waypoints: markers
    // too close together for a number each share the first one's, a range over all of them, so
    // that every marker is numbered as far as there is room; zoomed in, they come apart. Where
    // the range finds no room, the next marker tries it from there, the range reaching back to
    // the first waypoint still without a number.
    for (const ChartMarker& marker : markers)
        if (marker.kind == ChartMarker::Kind::TouchingPoint) {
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
        const ChartMarker& marker = markers[first];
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
            ChartLabel& label = drawing.labels[labelIndex];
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
                label = {ChartLabel::Kind::Number, joined.Text(), ToQt(*box)};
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


}  // namespace

std::vector<ChartMarker> GroupMarkers(const ProjectedPassage& passage)
{
    std::vector<ChartMarker> markers;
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
                } else if (!markers.empty() && markers.back().lastIndex + 1 == index) {
                    markers.back().lastIndex = index;
                }
                continue;
            }
            if (lastMarker && tooClose(*lastMarker)) {
                ChartMarker& last = markers.back();
                if (last.kind == ChartMarker::Kind::Waypoint && last.lastIndex + 1 == index) last.lastIndex = index;
                continue;
            }
        }
        const std::size_t first = touching && crowdBefore ? *crowdBefore : index;
        crowdBefore.reset();
        if (touching)
            markers.push_back({p, kTouchingPointRadius, ChartMarker::Kind::TouchingPoint, index, first, index});
        else
            markers.push_back({p, kPointRadius, ChartMarker::Kind::Waypoint, index, index, index});
        lastMarker = p;
    }
    for (std::size_t index = 0; index < passage.viaPoints.size(); ++index)
        if (const std::optional<PixelPoint>& via = passage.viaPoints[index])
            markers.push_back({ToQt(*via), kViaPointRadius, ChartMarker::Kind::ViaPoint, index, index, index});
    for (const std::optional<PixelPoint>& end : {passage.start, passage.end})
        if (end) markers.push_back({ToQt(*end), kEndpointRadius, ChartMarker::Kind::End, 0, 0, 0});
    for (const ProjectedPassage::Vertex& vertex : passage.vertices)
        markers.push_back({ToQt(vertex.place), kVertexRadius, ChartMarker::Kind::Vertex, 0, 0, 0});
    return markers;
}

LabelLayout ChartLabelLayout(const QRectF& area, const ProjectedPassage& passage, const std::vector<ChartMarker>& markers)
{
    LabelLayout layout(ToLabelBox(area.adjusted(kEdgeClearance, kEdgeClearance, -kEdgeClearance, -kEdgeClearance)));
    for (const auto* track : {&passage.greatCircle, &passage.rhumbLine, &passage.compositeRoute, &passage.voyageTrack})
        layout.Avoid(*track);
    if (passage.limit) layout.Avoid(passage.limit->pieces);
    for (const ChartMarker& marker : markers)
        layout.Take(MarkerBox({marker.centre.x(), marker.centre.y()}, marker.radius + 1));
    return layout;
}

QSizeF StatusBoxSize(const QString& statusText, double chartWidth, const QFont& font)
{
    if (statusText.isEmpty()) return {};
    const double widest = std::max(1.0, chartWidth - 2 * kBoxInset - kStatusPadding.width());
    const QRectF text = QFontMetricsF(font).boundingRect(QRectF(0, 0, widest, 0), kStatusTextFlags, statusText);
    return QSizeF(std::ceil(text.width()), std::ceil(text.height())) + kStatusPadding;
}

bool PlaceCornerBoxes(ChartDrawing& drawing, LabelLayout& layout, bool compositeRouteShown, const QSizeF& statusSize,
                      const QFont& font)
{
    // The legend's corner is chosen first, from the top right one; the lines' from the top left
    // one; the bar's from the bottom left one.
    const TextMeasures measures(font);
    PlaceLegend(drawing, layout, compositeRouteShown, measures);
    if (!statusSize.isEmpty()) {
        const std::optional<LabelBox> box = layout.Place(Corners(drawing.chartArea, statusSize, true, false));
        if (!box) return false;
        drawing.statusBox = ToQt(*box);
    }
    PlaceScaleBar(drawing, layout, measures);
    return true;
}

void PlaceLabels(ChartDrawing& drawing, LabelLayout& layout, const QFont& font)
{
    const ProjectedPassage& passage = drawing.passage;
    const TextMeasures measures(font);
    const double lineHeight = measures.LineHeight();
    const struct {
        const std::optional<PixelPoint>& place;
        const char* text;
    } ends[] = {{passage.start, kVoyageStartName}, {passage.end, kVoyageEndName}};
    for (const auto& end : ends) {
        if (!end.place) continue;
        const QString text = QString::fromUtf8(end.text);
        PlaceLabel(layout, ChartLabel::Kind::Endpoint, text,
                   PlacesBesideMarker(*end.place, kEndpointRadius + 1, measures.Width(text), lineHeight), drawing.labels);
    }

    // The via-points' names before the waypoints' numbers, which are many and can share ranges.
    for (const ChartMarker& marker : drawing.markers) {
        if (marker.kind != ChartMarker::Kind::ViaPoint) continue;
        const QString text = QString::fromStdString(ViaPointName(marker.index));
        PlaceLabel(layout, ChartLabel::Kind::ViaPoint, text,
                   PlacesBesideMarker({marker.centre.x(), marker.centre.y()}, kViaPointRadius + 1, measures.Width(text),
                                      lineHeight),
                   drawing.labels);
    }

    PlaceNumbers(drawing, layout, font);

    // The limit's name at whichever edge it meets, the vertices' beside them; then longitudes on
    // the top and bottom edges, latitudes on the sides, of the columns the chart is drawn in.
    const LabelBox shown{passage.shownLeft, 0.0, passage.shownRight - passage.shownLeft, drawing.chartArea.height()};
    if (passage.limit) {
        const QString text =
            QString::fromUtf8(ChartTexts::kLimitLabel) + QLatin1Char(' ') + LatitudeToTheMinute(passage.limit->degrees);
        PlaceLabel(layout, ChartLabel::Kind::Limit, text,
                   PlacesAlongEdges(*passage.limit, {AreaEdge::Left, AreaEdge::Right, AreaEdge::Bottom, AreaEdge::Top},
                                    shown, measures.Width(text), lineHeight),
                   drawing.labels);
    }
    for (const ProjectedPassage::Vertex& vertex : passage.vertices) {
        const QString text =
            QString::fromUtf8(ChartTexts::kVertexLabel) + QLatin1Char(' ') + LatitudeToTheMinute(vertex.latitude);
        PlaceLabel(layout, ChartLabel::Kind::Vertex, text,
                   PlacesBesideMarker(vertex.place, kVertexRadius + 1, measures.Width(text), lineHeight),
                   drawing.labels);
    }

    const auto placeGraticuleLabels = [&](const std::vector<GraticuleLine>& lines, const std::vector<AreaEdge>& edges) {
        for (const GraticuleLine& line : lines) {
            const QString text = QString::fromStdString(line.label);
            PlaceLabel(layout, ChartLabel::Kind::Graticule, text,
                       PlacesAlongEdges(line, edges, shown, measures.Width(text), lineHeight), drawing.labels);
        }
    };
    placeGraticuleLabels(passage.meridians, {AreaEdge::Bottom, AreaEdge::Top});
    placeGraticuleLabels(passage.parallels, {AreaEdge::Left, AreaEdge::Right});
}

bool LayOutChart(ChartDrawing& drawing, const QRectF& area, bool compositeRouteShown, const QSizeF& statusSize,
                 const QFont& font)
{
    drawing.chartArea = area;
    drawing.markers = GroupMarkers(drawing.passage);
    for (const PixelPoint& crossing : drawing.passage.landCrossings) drawing.landCrossings.push_back(ToQt(crossing));
    LabelLayout layout = ChartLabelLayout(area, drawing.passage, drawing.markers);
    if (!PlaceCornerBoxes(drawing, layout, compositeRouteShown, statusSize, font)) return false;
    PlaceLabels(drawing, layout, font);
    return true;
}

}  // namespace kavinor
