#pragma once
// A layer of the chart drawn under the tracks, over the sea and the graticule's ground: land,
// depths, areas to keep clear. It paints in the drawing's pixels, from the passage as projected,
// within the drawing's chart area; it may add entries to the legend and a line to the chart's
// status lines.

#include <QString>
#include <vector>

class QPainter;

namespace kavinor {

struct ChartDrawing;
struct ChartLegendEntry;

class ChartLayer {
public:
    virtual ~ChartLayer() = default;
    virtual void Paint(QPainter& painter, const ChartDrawing& drawing) const = 0;
    // After the tracks' entries in the legend.
    virtual std::vector<ChartLegendEntry> LegendEntries() const;
    // A line of its own among the chart's status lines; empty for none.
    virtual QString StatusLine() const { return {}; }
};

}  // namespace kavinor
