#pragma once
// Where a chart's labels go. Each label is a box the size of its text, put at the first of its
// candidate places that lies inside the area and clear of every box taken before it (markers,
// the legend, the labels placed before), so that no label hides a marker or another label; of
// those, the first one clear of the tracks too, so that no line runs through the text. A label
// with no place clear of the boxes is left out. Pixels of the drawing area, y growing downwards.

#include <optional>
#include <vector>

#include "chart/ChartGeometry.h"

namespace kavinor {

struct LabelBox {
    double left;
    double top;
    double width;
    double height;

    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
};

// Two boxes overlap when they share more than an edge.
bool Overlap(const LabelBox& a, const LabelBox& b);
bool Inside(const LabelBox& box, const LabelBox& area);

class LabelLayout {
public:
    explicit LabelLayout(const LabelBox& area) : area_(area) {}

    // Nothing may be put over this box.
    void Take(const LabelBox& box) { taken_.push_back(box); }
    // Labels keep off these lines where they can.
    void Avoid(const std::vector<PixelPolyline>& lines);
    bool IsFree(const LabelBox& box) const;
    bool IsClearOfLines(const LabelBox& box) const;
    // The first free candidate inside the area that is clear of the lines, else the first free
    // one, taken; nothing when there is none.
    std::optional<LabelBox> Place(const std::vector<LabelBox>& candidates);

private:
    LabelBox area_;
    std::vector<LabelBox> taken_;
    std::vector<PixelPolyline> avoided_;
};

// The square a marker of this radius covers.
LabelBox MarkerBox(const PixelPoint& centre, double radius);

// Places for a width x height label beside a marker of this radius, nearest first: below right,
// above right, below left, above left, right, left, below, above; then the same again at four
// times the distance.
std::vector<LabelBox> PlacesBesideMarker(const PixelPoint& marker, double radius, double width, double height);

inline constexpr double kLabelPlacesApart = 48.0;

// The sides of the area, in the order a graticule line's label prefers them.
enum class AreaEdge { Bottom, Top, Left, Right };

// Places for a graticule line's width x height label inside the width x height area, where the
// line meets an edge, in the order of the edges given: on the bottom and top edges to the right
// of the line, then to its left; on the left and right edges above the line, then below it. Then
// beside the line at its ends and every kLabelPlacesApart pixels along it, for a line the edges
// have no room for or one that never meets them, such as a parallel around a pole.
std::vector<LabelBox> PlacesAlongEdges(const GraticuleLine& line, const std::vector<AreaEdge>& edges, double areaWidth,
                                       double areaHeight, double width, double height);

}  // namespace kavinor
