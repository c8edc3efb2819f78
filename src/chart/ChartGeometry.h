#pragma once
// What every chart of a passage draws with: points in pixels of the drawing area (x to the right,
// y downwards, the area from 0 to width and 0 to height), polylines, graticule lines, and the
// cutting of a polyline into the pieces that lie inside a region. A piece is never a single
// point; a polyline that only touches a region's edge leaves no piece.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kavinor {

struct PixelPoint {
    double x;
    double y;
};

using PixelPolyline = std::vector<PixelPoint>;

struct GraticuleLine {
    double degrees;     // the meridian's longitude (continuous) or the parallel's latitude
    std::string label;  // "170°W", "180°", "30°N", "0°"
    // The line as drawn, clipped to the drawing area.
    std::vector<PixelPolyline> pieces;
};

// The part of a segment inside a region, as fractions of the way from its first end: 0 <= from
// <= to <= 1.
struct SegmentPart {
    double from;
    double to;
};

// The pieces of a polyline inside a region. partInside(a, b) gives the part of the segment from a
// to b inside the region, or nothing; pointAt(a, b, t) the point a fraction t of the way from a
// to b. A piece ends where the polyline leaves the region and a new one starts where it enters.
template <typename Point, typename PartInside, typename PointAt>
std::vector<std::vector<Point>> PiecesInside(const std::vector<Point>& polyline, PartInside partInside, PointAt pointAt)
{
    std::vector<std::vector<Point>> pieces;
    std::vector<Point> piece;
    const auto finishPiece = [&] {
        if (piece.size() >= 2) pieces.push_back(std::move(piece));
        piece.clear();
    };
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        const Point& a = polyline[i - 1];
        const Point& b = polyline[i];
        const std::optional<SegmentPart> part = partInside(a, b);
        if (!part) {
            finishPiece();
            continue;
        }
        if (part->from > 0.0 || piece.empty()) {
            finishPiece();
            piece.push_back(part->from > 0.0 ? pointAt(a, b, part->from) : a);
        }
        piece.push_back(part->to < 1.0 ? pointAt(a, b, part->to) : b);
        if (part->to < 1.0) finishPiece();
    }
    finishPiece();
    return pieces;
}

// The part of the segment from a to b inside the rectangle from (left, top), width x height.
std::optional<SegmentPart> PartInsideRectangle(const PixelPoint& a, const PixelPoint& b, double left, double top,
                                               double width, double height);

// The smallest box that holds a chart's projected places, x east and y north.
struct ProjectedBox {
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    bool empty = true;
    void Add(double x, double y);
};

// A place in a chart's projected coordinates, x east and y north.
struct ProjectedPlace {
    double x;
    double y;
};

// How the navigator looks at a chart: the passage as fitted to the area, magnified `zoom` times
// (1 shows the whole passage, more brings it closer) about `centre`, the projected place at the
// middle of the area; without a centre the fitted one. Each chart keeps the zoom within its
// limits.
struct ChartView {
    double zoom = 1.0;
    std::optional<ProjectedPlace> centre;
};

// How a box of projected places fills the drawing area: pixels per projected unit, the same along
// both axes, and the projected place of the area's top-left corner; fitScale is the scale that
// shows the whole passage, before the view's zoom.
struct AreaFit {
    double scale;
    double originX;
    double originY;
    double fitScale;
};

// The box centred in the width x height area with a margin of `margin` of the area on every side.
// A box narrower than minimumSpan, a passage of no extent above all, is taken as that wide.
AreaFit FitBoxToArea(const ProjectedBox& box, double width, double height, double margin, double minimumSpan);

// The fit seen through a view, its scale kept from smallestScale to largestScale.
AreaFit ApplyView(const AreaFit& fit, const ChartView& view, double width, double height, double smallestScale,
                  double largestScale);

// The pieces of a polyline inside the width x height drawing area. Points must be finite.
std::vector<PixelPolyline> ClipToArea(const PixelPolyline& polyline, double width, double height);

}  // namespace kavinor
