#pragma once
// Where a chart's labels go. Each label is a box the size of its text, put at the first of its
// candidate places that lies inside the area, clear of every box taken before it (markers, the
// legend) and kLabelSpacing or more from every label placed before, so that no label hides a
// marker and two labels never run together; of those, the first one clear of the tracks too (by
// half a pen's width and two pixels), so that no line runs through or along the text. A label
// with no such place is left out. Pixels of the drawing area, y growing downwards.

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

// The least gap between two labels, in pixels.
inline constexpr double kLabelSpacing = 4.0;
// Between a label and its marker or line.
inline constexpr double kLabelGap = 2.0;

class LabelLayout {
public:
    explicit LabelLayout(const LabelBox& area) : area_(area) {}

    // Nothing may be put over this box.
    void Take(const LabelBox& box) { taken_.push_back(box); }
    // Labels keep off these lines where they can.
    void Avoid(const std::vector<PixelPolyline>& lines);
    bool IsFree(const LabelBox& box) const;
    bool IsClearOfLines(const LabelBox& box) const;
    // The first free candidate inside the area that is clear of the lines, else the first of
    // fartherIfClear that is free and clear of them, else the first free candidate, placed as a
    // label; nothing when there is none.
    std::optional<LabelBox> Place(const std::vector<LabelBox>& candidates,
                                  const std::vector<LabelBox>& fartherIfClear = {});
    // A label placed before is taken away, so that a longer one may stand in its place.
    void Forget(const LabelBox& label);

private:
    LabelBox area_;
    std::vector<LabelBox> taken_;
    std::vector<LabelBox> labels_;
    std::vector<PixelPolyline> avoided_;
};

// The square a marker of this radius covers.
LabelBox MarkerBox(const PixelPoint& centre, double radius);

// Places for a width x height label beside a marker of this radius, nearest first: below right,
// above right, below left, above left, right, left, below, above; then the same again at four
// times the distance.
std::vector<LabelBox> PlacesBesideMarker(const PixelPoint& marker, double radius, double width, double height);

// Places for a width x height label beside a crowd of markers of this radius: beside each marker
// as the nearest places beside a marker go, then at two, three, four and six times their
// distance, every marker's at one distance before any at the next.
std::vector<LabelBox> PlacesBesideCrowd(const std::vector<PixelPoint>& markers, double radius, double width,
                                        double height);

inline constexpr double kLabelPlacesApart = 48.0;

// The sides of the area a graticule line's label may stand on.
enum class AreaEdge { Bottom, Top, Left, Right };

// Places for a graticule line's width x height label inside the area the chart is drawn in, nearest
// first, every one on the same side of its line: where the line meets one of the edges given (in
// their order), on the bottom and top edges to the right of the line, on the left and right
// edges above it; then the same moved along the line into the chart, a step at a time, for a
// label a track or another label keeps from the edge. Then, for a line that meets none of those
// edges, such as a parallel around a pole or a meridian that meets only the sides, beside the
// line inside the chart every kLabelPlacesApart pixels along it, from the middle of the line
// outwards, clear of the ends at the edges.
std::vector<LabelBox> PlacesAlongEdges(const GraticuleLine& line, const std::vector<AreaEdge>& edges,
                                       const LabelBox& area, double width, double height);

}  // namespace kavinor
