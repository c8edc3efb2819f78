#include "chart/ChartLabels.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kavinor {

namespace {

// Between a graticule label and the area's edge.
constexpr double kEdgeInset = 3.0;
// A line's end this close to an edge lies on it.
constexpr double kOnEdge = 0.5;
// Half the width of a track's pen and two pixels more: text this close to a track reads as lying
// on it.
constexpr double kTrackClearance = 3.0;
// How far an edge label may move along its line into the chart, in steps.
constexpr int kStepsAlongTheLine = 3;

LabelBox Inflated(const LabelBox& box, double by)
{
    return {box.left - by, box.top - by, box.width + 2.0 * by, box.height + 2.0 * by};
}

// The point `distance` pixels along a polyline from its first point (or from its last, going
// back), or its far end when it is shorter.
PixelPoint AlongPiece(const PixelPolyline& piece, bool fromTheBack, double distance)
{
    const std::size_t n = piece.size();
    const auto at = [&](std::size_t i) -> const PixelPoint& { return fromTheBack ? piece[n - 1 - i] : piece[i]; };
    for (std::size_t i = 1; i < n; ++i) {
        const PixelPoint& a = at(i - 1);
        const PixelPoint& b = at(i);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length >= distance && length > 0.0) {
            const double t = distance / length;
            return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
        distance -= length;
    }
    return at(n - 1);
}

}  // namespace

bool Overlap(const LabelBox& a, const LabelBox& b)
{
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

bool Inside(const LabelBox& box, const LabelBox& area)
{
    return box.left >= area.left && box.top >= area.top && box.Right() <= area.Right() && box.Bottom() <= area.Bottom();
}

namespace {

// A cell of the label index is finer than the gap between a label and its marker, so that a place
// clear of a crowd of markers shares no cell with them, and the grid no larger than this many
// cells a side.
constexpr double kCellPixels = 2.0;
constexpr int kMostCellsASide = 256;

int CellCount(double length)
{
    if (!(length > 0.0)) return 1;
    return static_cast<int>(std::clamp(std::ceil(length / kCellPixels), 1.0, double(kMostCellsASide)));
}

// The cells from `from` to `to` along one side of `count`, those beyond it at its ends.
std::pair<int, int> CellSpan(double from, double to, double origin, double cell, int count)
{
    const auto index = [&](double at) {
        return static_cast<int>(std::clamp(std::floor((at - origin) / cell), 0.0, double(count - 1)));
    };
    return {index(from), index(to)};
}

// Widened by a margin far beyond any rounding of the pieces of a line, so that each piece's cells
// hold all of it.
LabelBox SegmentExtent(const PixelPoint& a, const PixelPoint& b, double margin = 0.0)
{
    const double left = std::min(a.x, b.x) - margin, top = std::min(a.y, b.y) - margin;
    return {left, top, std::max(a.x, b.x) + margin - left, std::max(a.y, b.y) + margin - top};
}

constexpr double kPieceMargin = 0.01;

}  // namespace

CellIndex::CellIndex(const LabelBox& area) : area_(area), columns_(CellCount(area.width)), rows_(CellCount(area.height))
{
    cellWidth_ = area.width > 0.0 ? area.width / columns_ : 1.0;
    cellHeight_ = area.height > 0.0 ? area.height / rows_ : 1.0;
    cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
}

std::optional<CellIndex::Cells> CellIndex::CellsOf(const LabelBox& extent) const
{
    const double edges[] = {extent.left, extent.top, extent.Right(), extent.Bottom()};
    for (const double edge : edges)
        if (std::isnan(edge)) return std::nullopt;
    const auto [firstColumn, lastColumn] = CellSpan(extent.left, extent.Right(), area_.left, cellWidth_, columns_);
    const auto [firstRow, lastRow] = CellSpan(extent.top, extent.Bottom(), area_.top, cellHeight_, rows_);
    return Cells{firstColumn, lastColumn, firstRow, lastRow};
}

void CellIndex::Add(std::size_t item, const LabelBox& extent) { AddToCells(item, CellsOf(extent)); }

void CellIndex::AddSegment(std::size_t item, const PixelPoint& a, const PixelPoint& b)
{
    // Pieces no longer than a cell each way, each in the cells of its own extent; a line longer
    // than the grid, or not finite, in those of its whole extent.
    const double pieces = std::ceil(std::max(std::fabs(b.x - a.x) / cellWidth_, std::fabs(b.y - a.y) / cellHeight_));
    if (!(pieces <= double(columns_ + rows_))) {
        Add(item, SegmentExtent(a, b));
        return;
    }
    const int count = std::max(1, static_cast<int>(pieces));
    PixelPoint from = a;
    for (int k = 1; k <= count; ++k) {
        const double t = double(k) / count;
        const PixelPoint to = k == count ? b : PixelPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        AddToCells(item, CellsOf(SegmentExtent(from, to, kPieceMargin)));
        from = to;
    }
}

void CellIndex::AddToCells(std::size_t item, const std::optional<Cells>& cells)
{
    if (!cells) {
        everywhere_.push_back(item);
        return;
    }
    for (int row = cells->firstRow; row <= cells->lastRow; ++row)
        for (int column = cells->firstColumn; column <= cells->lastColumn; ++column) {
            // The pieces of a line come one after another and share cells.
            std::vector<std::size_t>& cell = cells_[static_cast<std::size_t>(row * columns_ + column)];
            if (cell.empty() || cell.back() != item) cell.push_back(item);
        }
}

void LabelLayout::Take(const LabelBox& box)
{
    takenCells_.Add(taken_.size(), box);
    taken_.push_back(box);
}

void LabelLayout::AddLabel(const LabelBox& label)
{
    labelCells_.Add(labels_.size(), label);
    labels_.push_back(label);
    labelGone_.push_back(false);
}

bool LabelLayout::IsFree(const LabelBox& box) const
{
    if (takenCells_.Any(box, [&](std::size_t k) { return Overlap(box, taken_[k]); })) return false;
    const LabelBox spaced = Inflated(box, kLabelSpacing);
    return !labelCells_.Any(spaced, [&](std::size_t k) { return !labelGone_[k] && Overlap(spaced, labels_[k]); });
}

void LabelLayout::Avoid(const std::vector<PixelPolyline>& lines)
{
    for (const PixelPolyline& line : lines)
        for (std::size_t i = 1; i < line.size(); ++i) {
            lineCells_.AddSegment(avoided_.size(), line[i - 1], line[i]);
            avoided_.push_back({line[i - 1], line[i]});
        }
}

bool LabelLayout::IsClearOfLines(const LabelBox& box) const
{
    const LabelBox under = Inflated(box, kTrackClearance);
    return !lineCells_.Any(under, [&](std::size_t k) {
        return PartInsideRectangle(avoided_[k].a, avoided_[k].b, under.left, under.top, under.width, under.height)
            .has_value();
    });
}

std::optional<LabelBox> LabelLayout::Place(const std::vector<LabelBox>& candidates,
                                           const std::vector<LabelBox>& fartherIfClear)
{
    const auto usable = [&](const LabelBox& candidate) { return Inside(candidate, area_) && IsFree(candidate); };
    std::optional<LabelBox> chosen;
    for (const auto* places : {&candidates, &fartherIfClear}) {
        const auto clear = std::find_if(places->begin(), places->end(), [&](const LabelBox& candidate) {
            return usable(candidate) && IsClearOfLines(candidate);
        });
        if (clear == places->end()) continue;
        chosen = *clear;
        break;
    }
    if (!chosen)
        if (const auto free = std::find_if(candidates.begin(), candidates.end(), usable); free != candidates.end())
            chosen = *free;
    if (chosen) AddLabel(*chosen);
    return chosen;
}

void LabelLayout::Forget(const LabelBox& label)
{
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        const LabelBox& placed = labels_[k];
        if (!labelGone_[k] && placed.left == label.left && placed.top == label.top && placed.width == label.width &&
            placed.height == label.height) {
            labelGone_[k] = true;
            return;
        }
    }
}

LabelBox MarkerBox(const PixelPoint& centre, double radius)
{
    return {centre.x - radius, centre.y - radius, 2.0 * radius, 2.0 * radius};
}

namespace {

// The eight places beside a marker at a distance from its centre.
void PlacesAtDistance(const PixelPoint& marker, double distance, double width, double height,
                      std::vector<LabelBox>& places)
{
    const double right = marker.x + distance;
    const double left = marker.x - distance - width;
    const double below = marker.y + distance;
    const double above = marker.y - distance - height;
    const double middleX = marker.x - width / 2.0;
    const double middleY = marker.y - height / 2.0;
    for (const auto& [x, y] : {std::pair{right, below}, {right, above}, {left, below}, {left, above},
                               {right, middleY}, {left, middleY}, {middleX, below}, {middleX, above}})
        places.push_back({x, y, width, height});
}

}  // namespace

std::vector<LabelBox> PlacesBesideMarker(const PixelPoint& marker, double radius, double width, double height)
{
    std::vector<LabelBox> places;
    for (const double times : {1.0, 4.0}) PlacesAtDistance(marker, times * (radius + kLabelGap), width, height, places);
    return places;
}

std::vector<LabelBox> PlacesBesideCrowd(const std::vector<PixelPoint>& markers, double radius, double width,
                                        double height)
{
    std::vector<LabelBox> places;
    for (const double times : {1.0, 2.0, 3.0, 4.0, 6.0})
        for (const PixelPoint& marker : markers)
            PlacesAtDistance(marker, times * (radius + kLabelGap), width, height, places);
    return places;
}

std::vector<LabelBox> PlacesAlongEdges(const GraticuleLine& line, const std::vector<AreaEdge>& edges,
                                       const LabelBox& area, double width, double height)
{
    const auto onEdge = [&](const PixelPoint& p, AreaEdge edge) {
        switch (edge) {
        case AreaEdge::Bottom: return std::fabs(p.y - area.Bottom()) <= kOnEdge;
        case AreaEdge::Top: return std::fabs(p.y - area.top) <= kOnEdge;
        case AreaEdge::Left: return std::fabs(p.x - area.left) <= kOnEdge;
        case AreaEdge::Right: return std::fabs(p.x - area.Right()) <= kOnEdge;
        }
        return false;
    };
    const auto onAnyEdge = [&](const PixelPoint& p) {
        return onEdge(p, AreaEdge::Bottom) || onEdge(p, AreaEdge::Top) || onEdge(p, AreaEdge::Left) ||
               onEdge(p, AreaEdge::Right);
    };

    // The line's ends on the edges given, in the edges' order, each with the way into the chart.
    struct EdgeEnd {
        AreaEdge edge;
        const PixelPolyline* piece;
        bool fromTheBack;
    };
    std::vector<EdgeEnd> ends;
    for (const AreaEdge edge : edges)
        for (const PixelPolyline& piece : line.pieces)
            for (const bool fromTheBack : {false, true})
                if (onEdge(fromTheBack ? piece.back() : piece.front(), edge)) ends.push_back({edge, &piece, fromTheBack});

    std::vector<LabelBox> places;
    for (int step = 0; step <= kStepsAlongTheLine; ++step)
        for (const EdgeEnd& end : ends) {
            const bool acrossTheTop = end.edge == AreaEdge::Bottom || end.edge == AreaEdge::Top;
            const double stepLength = acrossTheTop ? height + kLabelSpacing : width / 2.0 + kLabelSpacing;
            const PixelPoint p = AlongPiece(*end.piece, end.fromTheBack, step * stepLength);
            switch (end.edge) {
            case AreaEdge::Bottom: places.push_back({p.x + kLabelGap, p.y - kEdgeInset - height, width, height}); break;
            case AreaEdge::Top: places.push_back({p.x + kLabelGap, p.y + kEdgeInset, width, height}); break;
            case AreaEdge::Left: places.push_back({p.x + kEdgeInset, p.y - kLabelGap - height, width, height}); break;
            case AreaEdge::Right:
                places.push_back({p.x - kEdgeInset - width, p.y - kLabelGap - height, width, height});
                break;
            }
        }
    if (!ends.empty()) return places;

    const auto besideLine = [&](const PixelPoint& p) {
        if (onAnyEdge(p)) return;
        places.push_back({p.x + kLabelGap, p.y + kLabelGap, width, height});
        places.push_back({p.x + kLabelGap, p.y - kLabelGap - height, width, height});
    };
    // From the middle of each piece outwards, so that the label stands well inside the chart,
    // away from the edges' labels.
    for (const PixelPolyline& piece : line.pieces) {
        struct Along {
            double distance;
            PixelPoint point;
        };
        std::vector<Along> along{{0.0, piece.front()}};
        double covered = 0.0;
        double nextPlace = kLabelPlacesApart;
        for (std::size_t i = 1; i < piece.size(); ++i) {
            const PixelPoint& a = piece[i - 1];
            const PixelPoint& b = piece[i];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            for (; nextPlace <= covered + length; nextPlace += kLabelPlacesApart) {
                const double t = (nextPlace - covered) / length;
                along.push_back({nextPlace, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}});
            }
            covered += length;
        }
        along.push_back({covered, piece.back()});
        const double middle = covered / 2.0;
        std::stable_sort(along.begin(), along.end(), [&](const Along& a, const Along& b) {
            return std::fabs(a.distance - middle) < std::fabs(b.distance - middle);
        });
        for (const Along& place : along) besideLine(place.point);
    }
    return places;
}

}  // namespace kavinor
