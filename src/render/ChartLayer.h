#pragma once
// A layer of the chart drawn under the tracks, over the sea and the graticule's ground: land,
// depths, areas to keep clear. It paints in the drawing's pixels, from the passage as projected.

class QPainter;

namespace kavinor {

struct ProjectedPassage;

class ChartLayer {
public:
    virtual ~ChartLayer() = default;
    virtual void Paint(QPainter& painter, const ProjectedPassage& passage) const = 0;
};

}  // namespace kavinor
