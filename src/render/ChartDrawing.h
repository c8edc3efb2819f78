#pragma once
// What the passage's chart paints in a drawing of a size, in its pixels from its top-left corner,
// y downwards: the projected passage, its markers, its labels, the legend, the scale bar and the
// status lines, with the texts, colours and measures that the layout and the painting share.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "chart/PassageProjection.h"
#include "coast/CoastTexts.h"

namespace kavinor {

// The chart's own texts; the legend names the sailings, and the labels the voyage's points, as the
// voyage does (texts/VoyageTexts.h).
struct ChartTexts {
    static constexpr const char* kNoPassageYet = "Маршрут появится на карте после расчёта (кнопка «Считай!»)";
    static constexpr const char* kCompositeRouteLegend = "Составное плавание";
    static constexpr const char* kLimitLegend = "Предельная параллель";
    static constexpr const char* kVertexLegend = "Вершина ортодромии";
    // Before the latitude: "Предел 45°00′ N", "Вершина 48°35′ N".
    static constexpr const char* kLimitLabel = "Предел";
    static constexpr const char* kVertexLabel = "Вершина";
    static constexpr const char* kVoyageLegend = "Рейс";
    static constexpr const char* kViaPointLegend = "Пункт рейса";
    static constexpr const char* kLandCrossingLegend = "Вход на сушу и выход с неё";
    // The land layer's legend entry, short enough that the legend finds room clear of the tracks
    // on the window's chart (the page and the printed plan say it whole: kCoastlineNotAChartText),
    // and its line when the shoreline's files are not there.
    static constexpr const char* kCoastlineLegend = "GSHHG — не навигационная карта";
    static constexpr const char* kNoCoastlineData = kNoCoastlineDataText;
};

inline const QColor kGreatCircleColour(0x1F, 0x4E, 0xA8);
inline const QColor kRhumbLineColour(0xC0, 0x39, 0x2B);
inline const QColor kCompositeRouteColour(0x1E, 0x84, 0x49);
inline const QColor kVoyageColour(0x8E, 0x3B, 0x9E);
// Where a track runs onto land or off it: the warning's red.
inline const QColor kLandCrossingColour(0xD0, 0x10, 0x10);
// Land in a quiet colour, so that the tracks and their labels stand out over it.
inline const QColor kLandColour(0xE6, 0xDF, 0xC8);
inline const QColor kCoastlineColour(0x8E, 0x83, 0x66);
// Under the graticule's grey figures: the land's colour and the sea's show through, faintly.
inline const QColor kGraticuleLabelGround(255, 255, 255, 170);

inline constexpr double kPointRadius = 3.0;
inline constexpr double kTouchingPointRadius = 4.5;
inline constexpr double kEndpointRadius = 4.5;
inline constexpr double kVertexRadius = 5.0;
// Half the arm of the cross marking where a track enters or leaves land.
inline constexpr double kLandCrossingRadius = 5.0;
// Half the side of a via-point's square.
inline constexpr double kViaPointRadius = 4.0;
// The scale bar's text stands over the bar, inside this much room, the bar's ends ticked.
inline constexpr double kScaleBarPadding = 4.0;
inline constexpr double kScaleBarTicks = 4.0;
// The legend and the status lines stand this far in from the chart's edge.
inline constexpr double kBoxInset = 6.0;
// The status lines are centred in their box with this much room around them, and wrapped.
inline constexpr QSizeF kStatusPadding(8.0, 4.0);
inline constexpr int kStatusTextFlags = int(Qt::AlignCenter) | int(Qt::TextWordWrap);

struct ChartMarker {
    enum class Kind { Waypoint, TouchingPoint, End, Vertex, ViaPoint };
    QPointF centre;
    double radius;
    Kind kind;
    // The waypoint's index in the passage's points, or the via-point's in its via-points; unused
    // for the ends and the vertices.
    std::size_t index;
    // The run of waypoints that crowd this marker, which stands for them all: from the first
    // (before index only where they crowd a touching point) to the last; index itself when
    // none does.
    std::size_t firstIndex;
    std::size_t lastIndex;
};

struct ChartLabel {
    // ViaPoint: "П1", "П2"…, apart from the waypoints' numbers.
    enum class Kind { Number, Endpoint, Graticule, Limit, Vertex, ViaPoint };
    Kind kind;
    QString text;
    QRectF box;
};

struct ChartLegendEntry {
    QColor colour;
    Qt::PenStyle style;
    QString text;
    // A line of the pen, or the vertex's triangle, or a box filled with the colour, or the cross of
    // a land crossing, or a via-point's square.
    bool triangle = false;
    bool swatch = false;
    bool cross = false;
    bool square = false;
};

// A bar `length` pixels long standing for `miles`, its text above it, in a box of its own.
struct ChartScaleBar {
    QRectF box;
    double miles;
    double length;
    QString text;
};

struct ChartDrawing {
    // The whole drawing, from (0, 0).
    QRectF area;
    ProjectedPassage passage;
    // The waypoints that are drawn, in order, then the via-points, the ends and the vertices.
    std::vector<ChartMarker> markers;
    // Where a track enters or leaves land, each a cross over the tracks and the markers.
    std::vector<QPointF> landCrossings;
    std::vector<ChartLabel> labels;
    // Empty where there is no legend.
    QRectF legend;
    std::vector<ChartLegendEntry> legendEntries;
    // The layers' own entries, put after the tracks' when the legend is placed.
    std::vector<ChartLegendEntry> layerLegendEntries;
    // The entries go down the first column, then the next.
    int legendColumns = 1;
    // None on the gnomonic chart, or where no corner has room for it.
    std::optional<ChartScaleBar> scaleBar;
    // The lines the chart says, one under the other: in place of a route (none yet, no
    // passage, a passage the gnomonic chart cannot show) or beside it (that the first page
    // stopped, what lies beyond the Mercator chart). Empty when there is nothing to say.
    QString statusText;
    // The whole area when the lines stand in place of the route.
    QRectF statusBox;
    // Where the passage is drawn: the whole area, or all of it above a strip for the status
    // lines when no corner has room for them.
    QRectF chartArea;
};

}  // namespace kavinor
