#pragma once
// Where a chart's labels go. Each label is a box the size of its text, put at the first of its
// candidate places that lies inside the area, clear of every box taken before it (markers, the
// legend) and kLabelSpacing or more from every label placed before, so that no label hides a
// marker and two labels never run together; of those, the first one clear of the tracks too (by
// half a pen's width and two pixels), so that no line runs through or along the text. A label
// with no such place is left out. Pixels of the drawing area, y growing downwards.

#include <cstddef>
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

// Things indexed by the cells of a grid over an area that their extents touch, so that a box is
// held only against the things near it, however many a chart of many waypoints has. A thing beyond
// the area stands in the cells at its edge, one whose extent is not a number in every cell.
class CellIndex {
public:
    explicit CellIndex(const LabelBox& area);

    void Add(std::size_t item, const LabelBox& extent);
    // A straight line from a to b, in the cells along it rather than every cell of its extent.
    void AddSegment(std::size_t item, const PixelPoint& a, const PixelPoint& b);
    // Whether `found` holds for any item whose extent shares a cell with this one; it may be asked
    // of an item more than once.
    template <class Found>
    bool Any(const LabelBox& extent, Found&& found) const
    {
        for (const std::size_t item : everywhere_)
            if (found(item)) return true;
        const std::optional<Cells> cells = CellsOf(extent);
        if (!cells) {
            for (const std::vector<std::size_t>& cell : cells_)
                for (const std::size_t item : cell)
                    if (found(item)) return true;
            return false;
        }
        for (int row = cells->firstRow; row <= cells->lastRow; ++row)
            for (int column = cells->firstColumn; column <= cells->lastColumn; ++column)
                for (const std::size_t item : cells_[static_cast<std::size_t>(row * columns_ + column)])
                    if (found(item)) return true;
        return false;
    }

private:
    struct Cells {
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    // None for an extent that is not a number throughout.
    std::optional<Cells> CellsOf(const LabelBox& extent) const;
    void AddToCells(std::size_t item, const std::optional<Cells>& cells);

    LabelBox area_;
    int columns_ = 1, rows_ = 1;
    double cellWidth_ = 1, cellHeight_ = 1;
    std::vector<std::vector<std::size_t>> cells_;
    std::vector<std::size_t> everywhere_;
};

class LabelLayout {
public:
    explicit LabelLayout(const LabelBox& area) : area_(area), takenCells_(area), labelCells_(area), lineCells_(area) {}

    // Nothing may be put over this box.
    void Take(const LabelBox& box);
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
    struct Segment {
        PixelPoint a, b;
    };
    void AddLabel(const LabelBox& label);

    LabelBox area_;
    std::vector<LabelBox> taken_;
    // Every label placed, those taken away marked gone.
    std::vector<LabelBox> labels_;
    std::vector<bool> labelGone_;
    std::vector<Segment> avoided_;
    CellIndex takenCells_, labelCells_, lineCells_;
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
