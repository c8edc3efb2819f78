#pragma once
// The passage's chart as a picture, for any painter: the window's chart page, a saved picture or
// a printed plan. It keeps the passage shown, its composite route and the chosen chart, composes
// the drawing for a size and paints it into a rectangle. The drawing is the great circle, the
// rhumb line and, when one is given, the composite route, the waypoints numbered (the great
// circle's as in the table, or the composite route's as on the route page, its touching points
// marked apart; waypoints that crowd each other share a marker numbered with their range, "1–8",
// and those that crowd an end or a touching point share a range beside the crowd, so that every
// waypoint shown is numbered), the start and the end, the great circle's vertex on the passage
// (a triangle, "Вершина 48°35′ N"), the limiting parallel of the composite sailing (dashed,
// "Предел 45°00′ N" at the chart's edge), a graticule with degree labels, a legend and, on the
// Mercator chart, a scale bar in miles at the latitude of the chart's middle. Two charts:
// the Mercator chart, on which the rhumb line is straight and which ends at 85 degrees of
// latitude, and the gnomonic chart, on which the great circle is straight. What a chart cannot
// show is left out and said in one line. When the first page stopped and the passage was worked
// out from its ends, a line says so, with the text of the first page's box; without a passage
// there is no route, only the line saying why.
//
// Lengths are pixels of the drawing, y downwards; a painter on a device of another resolution
// scales its coordinates to them. The font is best sized in pixels, so that its text measures the
// same on every device. A size smaller than a pixel is taken as one.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "chart/PassageProjection.h"
#include "chart/PassageTracks.h"
#include "passage/Passage.h"

class QPainter;

namespace kavinor {

class LabelLayout;

class PassageChartRenderer {
public:
    static constexpr const char* kNoPassageYet = "Маршрут появится на карте после расчёта (кнопка «Считай!»)";
    static constexpr const char* kGreatCircleLegend = "Ортодромия";
    static constexpr const char* kRhumbLineLegend = "Локсодромия";
    static constexpr const char* kCompositeRouteLegend = "Составное плавание";
    static constexpr const char* kStartLabel = "Начало";
    static constexpr const char* kEndLabel = "Конец";
    static constexpr const char* kLimitLegend = "Предельная параллель";
    static constexpr const char* kVertexLegend = "Вершина ортодромии";
    // Before the latitude: "Предел 45°00′ N", "Вершина 48°35′ N".
    static constexpr const char* kLimitLabel = "Предел";
    static constexpr const char* kVertexLabel = "Вершина";

    // A new passage replaces the one shown, and its composite route with it; without a passage
    // the chart shows the line saying why. The views stay as they were: the window fits them to a
    // click's passage, and keeps them when only the route's waypoints change.
    void ShowPassage(const PassageOutcome& outcome);
    // The composite route of the passage shown, longitudes continuous from its start; empty for
    // none. While it is shown its waypoints are the ones numbered. It is shown until the next
    // passage; with no passage shown there is nothing for it to go with, and it is not kept.
    void ShowCompositeRoute(CompositeChartRoute route);

    // The chart passages are drawn on, Mercator's at first; kept from passage to passage.
    void SetProjection(ChartProjection projection);
    ChartProjection Projection() const { return projection_; }

    // How the chart is looked at: zoomed and panned by the navigator, one view for each chart,
    // both fitted to the whole passage by FitPassage, as a new renderer is. Zooming and
    // panning work on the chart as composed for a drawing of a size.
    const ChartView& View() const { return views_[ViewIndex(projection_)]; }
    void SetView(const ChartView& view) { views_[ViewIndex(projection_)] = view; }
    bool IsFitted() const;
    void FitPassage();
    // Magnifies the chart `factor` times (less than 1 to see more), the place under the pixel
    // staying under it; the chart keeps the zoom within its limits.
    void ZoomAbout(const QSizeF& size, const QPointF& pixel, double factor);
    // Moves the chart as a pointer that drags it by `offset` pixels.
    void PanBy(const QSizeF& size, const QPointF& offset);

    // The passage's name, "70°00′ N 10°12′ E → 60°00′ N 170°54′ W"; empty without a passage.
    const QString& PassageName() const { return name_; }

    // The same chart fitted to the whole passage on the chart kind shown, as the printed plan
    // takes it whatever the chart page's view.
    PassageChartRenderer Fitted() const;

    // The font of the labels, the legend and the lines.
    void SetFont(const QFont& font) { font_ = font; }

    bool HasRoute() const { return route_.has_value(); }
    const std::optional<PassageRoute>& CurrentRoute() const { return route_; }

    // What the chart paints in a drawing of a size, in its pixels from its top-left corner.
    struct Marker {
        enum class Kind { Waypoint, TouchingPoint, End, Vertex };
        QPointF centre;
        double radius;
        Kind kind;
        // The waypoint's index in the passage's points; unused for the ends and the vertices.
        std::size_t index;
        // The run of waypoints that crowd this marker, which stands for them all: from the first
        // (before index only where they crowd a touching point) to the last; index itself when
        // none does.
        std::size_t firstIndex;
        std::size_t lastIndex;
    };
    struct Label {
        enum class Kind { Number, Endpoint, Graticule, Limit, Vertex };
        Kind kind;
        QString text;
        QRectF box;
    };
    struct LegendEntry {
        QColor colour;
        Qt::PenStyle style;
        QString text;
        // A line of the pen, or the vertex's triangle.
        bool triangle = false;
    };
    // A bar `length` pixels long standing for `miles`, its text above it, in a box of its own.
    struct ScaleBar {
        QRectF box;
        double miles;
        double length;
        QString text;
    };
    struct Drawing {
        // The whole drawing, from (0, 0).
        QRectF area;
        ProjectedPassage passage;
        // The waypoints that are drawn, in order, then the ends.
        std::vector<Marker> markers;
        std::vector<Label> labels;
        // Empty where there is no legend.
        QRectF legend;
        std::vector<LegendEntry> legendEntries;
        // The entries go down the first column, then the next.
        int legendColumns = 1;
        // None on the gnomonic chart, or where no corner has room for it.
        std::optional<ScaleBar> scaleBar;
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
    Drawing Compose(const QSizeF& size) const;

    // The drawing composed for the target's size, painted into it.
    void Paint(QPainter& painter, const QRectF& target) const;
    void Paint(QPainter& painter, const QRectF& target, const Drawing& drawing) const;
    // The passage's name in a line across the top of the target, the chart under it: the chart
    // as a picture of its own.
    void PaintNamed(QPainter& painter, const QRectF& target) const;
    // The height of the name's line.
    double NameHeight() const;

private:
    static std::size_t ViewIndex(ChartProjection projection) { return projection == ChartProjection::Gnomonic ? 1 : 0; }
    // The composed chart's area and where the chart stands in it, for zooming and panning.
    std::optional<std::pair<QRectF, AreaFit>> Frame(const QSizeF& size) const;

    // Places the markers, the legend, the status lines (a box of statusSize, none when empty)
    // and the labels of drawing.passage, projected into area. False when no corner has room for
    // the lines: the drawing is then left unfinished.
    bool LayOut(Drawing& drawing, const QRectF& area, const QSizeF& statusSize) const;
    // The markers of drawing.passage: its waypoints, the touching points, the ends, the vertices.
    void PlaceMarkers(Drawing& drawing) const;
    // The waypoints' numbers beside their markers, every waypoint shown covered where there is
    // room beside it.
    void PlaceNumbers(Drawing& drawing, LabelLayout& layout) const;

    std::optional<PassageRoute> route_;
    // Without a route: why; with one: the passage's note, when it was worked out from its ends.
    QString passageLine_;
    ChartProjection projection_ = ChartProjection::Mercator;
    std::array<ChartView, 2> views_{};
    QString name_;
    QFont font_;
};

}  // namespace kavinor
