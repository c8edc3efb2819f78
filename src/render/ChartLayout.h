#pragma once
// The chart's layout in named steps, without widgets: the passage projected into an area (by
// ProjectPassage), its waypoints grouped into markers, the corner boxes (the legend, the status
// lines, the scale bar) placed, then the labels (the ends, the waypoints' numbers, the limit,
// the vertices, the graticule). Each step places what it adds into a LabelLayout that the steps
// share, so that nothing placed later covers what was placed before. Pixels of the drawing, y
// downwards; texts are measured in the font given.

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "chart/ChartLabels.h"
#include "render/ChartDrawing.h"

namespace kavinor {

// The markers of a projected passage: its waypoints, the touching points, the ends, the
// vertices. Waypoints that crowd the last marker drawn join it, which stands for their run;
// those that crowd a touching point join its diamond.
std::vector<ChartMarker> GroupMarkers(const ProjectedPassage& passage);

// The label layout of a chart area: labels a little in from its edge, clear of the tracks and
// the limiting parallel where they can be, never over a marker.
LabelLayout ChartLabelLayout(const QRectF& area, const ProjectedPassage& passage, const std::vector<ChartMarker>& markers);

// The size of the box that holds the status lines in a chart of this width, wrapped where a line
// is longer than the chart is wide; empty for no lines.
QSizeF StatusBoxSize(const QString& statusText, double chartWidth, const QFont& font);

// The legend (its entries, with the composite route's when one is shown), the status lines (a
// box of statusSize, none when empty) and the scale bar, each in the first corner of
// drawing.chartArea they fit. False when no corner has room for the status lines: the drawing
// then lacks its scale bar and its labels.
bool PlaceCornerBoxes(ChartDrawing& drawing, LabelLayout& layout, bool compositeRouteShown, const QSizeF& statusSize,
                      const QFont& font);

// The ends' names, the waypoints' numbers (every waypoint shown covered where there is room
// beside it), the limit's and the vertices' names and the graticule's degrees.
void PlaceLabels(ChartDrawing& drawing, LabelLayout& layout, const QFont& font);

// All the steps after the projection, drawing.passage projected into area. False, as
// PlaceCornerBoxes, when the status lines find no corner.
bool LayOutChart(ChartDrawing& drawing, const QRectF& area, bool compositeRouteShown, const QSizeF& statusSize,
                 const QFont& font);

}  // namespace kavinor
