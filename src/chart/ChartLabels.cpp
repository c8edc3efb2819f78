#include "chart/ChartLabels.h"

#include <cmath>
#include <utility>

namespace kavinor {

namespace {

// Between a label and its marker or line.
constexpr double kLabelGap = 2.0;
// Between a graticule label and the area's edge.
constexpr double kEdgeInset = 3.0;
// A line's end this close to an edge lies on it.
constexpr double kOnEdge = 0.5;

}  // namespace

bool Overlap(const LabelBox& a, const LabelBox& b)
{
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

bool Inside(const LabelBox& box, const LabelBox& area)
{
    return box.left >= area.left && box.top >= area.top && box.Right() <= area.Right() && box.Bottom() <= area.Bottom();
}

bool LabelLayout::IsFree(const LabelBox& box) const
{
    for (const LabelBox& taken : taken_)
        if (Overlap(box, taken)) return false;
    return true;
}

void LabelLayout::Avoid(const std::vector<PixelPolyline>& lines)
{
    avoided_.insert(avoided_.end(), lines.begin(), lines.end());
}

bool LabelLayout::IsClearOfLines(const LabelBox& box) const
{
    for (const PixelPolyline& line : avoided_)
        for (std::size_t i = 1; i < line.size(); ++i)
            if (PartInsideRectangle(line[i - 1], line[i], box.left, box.top, box.width, box.height)) return false;
    return true;
}

std::optional<LabelBox> LabelLayout::Place(const std::vector<LabelBox>& candidates)
{
    std::optional<LabelBox> firstFree;
    for (const LabelBox& candidate : candidates) {
        if (!Inside(candidate, area_) || !IsFree(candidate)) continue;
        if (!firstFree) firstFree = candidate;
        if (!IsClearOfLines(candidate)) continue;
        firstFree = candidate;
        break;
    }
    if (firstFree) taken_.push_back(*firstFree);
    return firstFree;
}

LabelBox MarkerBox(const PixelPoint& centre, double radius)
{
    return {centre.x - radius, centre.y - radius, 2.0 * radius, 2.0 * radius};
}

std::vector<LabelBox> PlacesBesideMarker(const PixelPoint& marker, double radius, double width, double height)
{
    std::vector<LabelBox> places;
    for (const double distance : {radius + kLabelGap, 4.0 * (radius + kLabelGap)}) {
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
    return places;
}

std::vector<LabelBox> PlacesAlongEdges(const GraticuleLine& line, const std::vector<AreaEdge>& edges, double areaWidth,
                                       double areaHeight, double width, double height)
{
    std::vector<PixelPoint> ends;
    for (const PixelPolyline& piece : line.pieces) {
        ends.push_back(piece.front());
        ends.push_back(piece.back());
    }
    const auto onEdge = [&](const PixelPoint& p, AreaEdge edge) {
        switch (edge) {
        case AreaEdge::Bottom: return std::fabs(p.y - areaHeight) <= kOnEdge;
        case AreaEdge::Top: return std::fabs(p.y) <= kOnEdge;
        case AreaEdge::Left: return std::fabs(p.x) <= kOnEdge;
        case AreaEdge::Right: return std::fabs(p.x - areaWidth) <= kOnEdge;
        }
        return false;
    };

    std::vector<LabelBox> places;
    for (const AreaEdge edge : edges)
        for (const PixelPoint& end : ends) {
            if (!onEdge(end, edge)) continue;
            const double rightOfLine = end.x + kLabelGap;
            const double leftOfLine = end.x - kLabelGap - width;
            const double aboveLine = end.y - kLabelGap - height;
            const double belowLine = end.y + kLabelGap;
            switch (edge) {
            case AreaEdge::Bottom:
                places.push_back({rightOfLine, areaHeight - kEdgeInset - height, width, height});
                places.push_back({leftOfLine, areaHeight - kEdgeInset - height, width, height});
                break;
            case AreaEdge::Top:
                places.push_back({rightOfLine, kEdgeInset, width, height});
                places.push_back({leftOfLine, kEdgeInset, width, height});
                break;
            case AreaEdge::Left:
                places.push_back({kEdgeInset, aboveLine, width, height});
                places.push_back({kEdgeInset, belowLine, width, height});
                break;
            case AreaEdge::Right:
                places.push_back({areaWidth - kEdgeInset - width, aboveLine, width, height});
                places.push_back({areaWidth - kEdgeInset - width, belowLine, width, height});
                break;
            }
        }
    const auto besideLine = [&](const PixelPoint& p) {
        places.push_back({p.x + kLabelGap, p.y + kLabelGap, width, height});
        places.push_back({p.x + kLabelGap, p.y - kLabelGap - height, width, height});
    };
    for (const PixelPolyline& piece : line.pieces) {
        besideLine(piece.front());
        double covered = 0.0;
        double nextPlace = kLabelPlacesApart;
        for (std::size_t i = 1; i < piece.size(); ++i) {
            const PixelPoint& a = piece[i - 1];
            const PixelPoint& b = piece[i];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            for (; nextPlace <= covered + length; nextPlace += kLabelPlacesApart) {
                const double t = (nextPlace - covered) / length;
                besideLine({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            }
            covered += length;
        }
        besideLine(piece.back());
    }
    return places;
}

}  // namespace kavinor
