/*
 * Holds the pixel geometry every chart shares: cutting a segment to a rectangle, growing a box of
 * projected places, and fitting that box into the drawing area. ApplyView then turns the fitted
 * result through the navigator's zoom and centre. ClipToArea passes PartInsideRectangle to the
 * PiecesInside template with the area as the rectangle.
 */
#include "chart/ChartGeometry.h"

#include <cmath>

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
        // A segment parallel to this edge never crosses it. If it lies outside the edge it has no
        // part inside; otherwise this edge sets no bound.
        if (towards[edge] == 0.0) {
            if (room[edge] < 0.0) return std::nullopt;
            continue;
        }
        // The fraction along the segment where it meets this edge's line. For example, a.x -10,
        // b.x 10 and left 0 give -10 / -20 = 0.5.
        const double crossing = room[edge] / towards[edge];
        // Moving towards an edge means entering through it, which raises `from`; moving away means
        // leaving through it, which lowers `to`.
        if (towards[edge] < 0.0)
            part.from = std::max(part.from, crossing);
        else
            part.to = std::min(part.to, crossing);
    }
    // An empty part, or one of a single point where the segment only touches an edge, counts as
    // nothing inside.
    if (part.from >= part.to) return std::nullopt;
    return part;
}

void ProjectedBox::Add(double x, double y)
{
    // The first point sets all four bounds at once, so the starting zeros never enter the box.
    minX = empty ? x : std::min(minX, x);
    maxX = empty ? x : std::max(maxX, x);
    minY = empty ? y : std::min(minY, y);
    maxY = empty ? y : std::max(maxY, y);
    empty = false;
}

AreaFit FitBoxToArea(const ProjectedBox& box, double width, double height, double margin, double minimumSpan)
{
    // The minimum span keeps a box with no extent from dividing by zero.
    const double spanX = std::max(box.maxX - box.minX, minimumSpan);
    const double spanY = std::max(box.maxY - box.minY, minimumSpan);
    const double usableWidth = width * (1.0 - 2.0 * margin);
    const double usableHeight = height * (1.0 - 2.0 * margin);
    // The smaller of the two scales makes both axes fit, and the one scale serves both so shapes
    // are not stretched.
    const double scale = std::min(usableWidth / spanX, usableHeight / spanY);
    const double centreX = (box.minX + box.maxX) / 2.0;
    const double centreY = (box.minY + box.maxY) / 2.0;
    // y grows northward but pixels grow downward, so the top-left corner lies at the centre minus
    // half the width and plus half the height. For example, centreX 100, width 800 and scale 2
    // give originX -100.
    return {scale, centreX - width / 2.0 / scale, centreY + height / 2.0 / scale, scale};
}

AreaFit ApplyView(const AreaFit& fit, const ChartView& view, double width, double height, double smallestScale,
                  double largestScale)
{
    // A zoom that is not finite, or is zero or less, falls back to 1, the whole passage.
    const double zoom = std::isfinite(view.zoom) && view.zoom > 0.0 ? view.zoom : 1.0;
    // The range is widened to include fit.scale, so the fitted view is always reachable and the
    // lower bound never exceeds the upper one.
    const double scale = std::clamp(fit.scale * zoom, std::min(smallestScale, fit.scale), std::max(largestScale, fit.scale));
    // The fitted centre is recovered from the fitted origin and scale.
    ProjectedPlace centre{fit.originX + width / 2.0 / fit.scale, fit.originY - height / 2.0 / fit.scale};
    if (view.centre && std::isfinite(view.centre->x) && std::isfinite(view.centre->y)) centre = *view.centre;
    // The new origin puts the chosen centre in the middle of the area at the new scale. fitScale
    // passes through unchanged.
    return {scale, centre.x - width / 2.0 / scale, centre.y + height / 2.0 / scale, fit.scale};
}

std::vector<PixelPolyline> ClipToArea(const PixelPolyline& polyline, double width, double height)
{
    // The clipping rectangle is the whole drawing area, from (0, 0) to (width, height).
    return PiecesInside(
        polyline, [&](const PixelPoint& a, const PixelPoint& b) { return PartInsideRectangle(a, b, 0.0, 0.0, width, height); },
        [](const PixelPoint& a, const PixelPoint& b, double t) {
            return PixelPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        });
}

}  // namespace kavinor
