#include "chart/ChartGeometry.h"

namespace kavinor {

// Liang and Barsky's clipping of a segment to a rectangle: each edge bounds the fraction of the
// way along the segment from one side.
std::optional<SegmentPart> PartInsideRectangle(const PixelPoint& a, const PixelPoint& b, double left, double top,
                                               double width, double height)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Moving towards each edge (left, right, top, bottom), and the room before crossing it.
    const double towards[] = {-dx, dx, -dy, dy};
    const double room[] = {a.x - left, left + width - a.x, a.y - top, top + height - a.y};
    SegmentPart part{0.0, 1.0};
    for (int edge = 0; edge < 4; ++edge) {
        if (towards[edge] == 0.0) {
            if (room[edge] < 0.0) return std::nullopt;
            continue;
        }
        const double crossing = room[edge] / towards[edge];
        if (towards[edge] < 0.0)
            part.from = std::max(part.from, crossing);
        else
            part.to = std::min(part.to, crossing);
    }
    if (part.from >= part.to) return std::nullopt;
    return part;
}

std::vector<PixelPolyline> ClipToArea(const PixelPolyline& polyline, double width, double height)
{
    return PiecesInside(
        polyline, [&](const PixelPoint& a, const PixelPoint& b) { return PartInsideRectangle(a, b, 0.0, 0.0, width, height); },
        [](const PixelPoint& a, const PixelPoint& b, double t) {
            return PixelPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        });
}

}  // namespace kavinor
