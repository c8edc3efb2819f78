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
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "chart/PassageProjection.h"
#include "chart/PassageTracks.h"
#include "passage/Passage.h"
#include "plan/charted/ChartedPlan.h"
#include "render/ChartDrawing.h"
#include "render/ChartLayer.h"

class QPainter;

namespace kavinor {

class PassageChartRenderer : public ChartTexts {
public:
    // A new passage replaces the one shown, and its composite route with it; without a passage
    // the chart shows the line saying why. The views stay as they were: the window fits them to a
    // click's passage, and keeps them when only the route's waypoints change.
    void ShowPassage(const PassageOutcome& outcome);
    // The composite route of the passage shown, longitudes continuous from its start; empty for
    // none. While it is shown its waypoints are the ones numbered. It is shown until the next
    // passage; with no passage shown there is nothing for it to go with, and it is not kept.
    void ShowCompositeRoute(CompositeChartRoute route);
    // The voyage of the passage shown: its via-points, marked by squares named "П1", "П2"…
    // apart from the waypoints' numbers, and its whole track from the start through them to the
    // end (positions in order, longitudes within -180 to 180 or continuous); an empty track shows
    // none. While a voyage is shown both charts are fitted to it, the gnomonic chart centred on
    // its middle, and the passage's own great circle and rhumb line are thin lines. Kept, as the
    // composite route, until the next passage; the views stay as they are (FitPassage fits them).
    void ShowVoyage(const std::vector<GeoPosition>& viaPoints, const std::vector<GeoPosition>& track);
    // A route as the route page plans it: its passage, then its composite route and its voyage.
    void ShowPlan(const ChartedPlan& plan);

    // Where the tracks shown enter and leave land (LandReport.h), each marked by a red cross, the
    // legend saying what it is; empty for none. Kept, as the voyage, until the next passage.
    void ShowLandCrossings(const std::vector<GeoPosition>& crossings);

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

    // The layers drawn under the tracks, over the sea, in order; none at first.
    void SetLayersUnderTracks(std::vector<std::shared_ptr<const ChartLayer>> layers) { layers_ = std::move(layers); }

    // The font of the labels, the legend and the lines.
    void SetFont(const QFont& font) { font_ = font; }

    bool HasRoute() const { return route_.has_value(); }
    const std::optional<PassageRoute>& CurrentRoute() const { return route_; }

    // What the chart paints in a drawing of a size, in its pixels from its top-left corner.
    using Marker = ChartMarker;
    using Label = ChartLabel;
    using LegendEntry = ChartLegendEntry;
    using ScaleBar = ChartScaleBar;
    using Drawing = ChartDrawing;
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

    std::optional<PassageRoute> route_;
    // Without a route: why; with one: the passage's note, when it was worked out from its ends.
    QString passageLine_;
    // The route page's line on the voyage shown, under the passage's own.
    QString voyageNote_;
    ChartProjection projection_ = ChartProjection::Mercator;
    std::array<ChartView, 2> views_{};
    QString name_;
    QFont font_;
    std::vector<std::shared_ptr<const ChartLayer>> layers_;
};

}  // namespace kavinor
