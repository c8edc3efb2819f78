#pragma once
// The passage on a chart, redrawn after every click: the great circle, the rhumb line and, when
// one is given, the composite route, the intermediate points numbered as in the table, the start
// and the end, a graticule with degree labels and a legend. Two charts: the Mercator chart, on
// which the rhumb line is straight and which ends at 85 degrees of latitude, and the gnomonic
// chart, on which the great circle is straight. What a chart cannot show is left out and said in
// one line. When the first page stopped and the passage was worked out from its ends, a line says
// so; after a click that leaves no passage it shows no route, only the line saying why.

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "passage/Passage.h"
#include "chart/PassageProjection.h"
#include "chart/PassageTracks.h"

namespace kavinor {

class PassageChartView : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kNoPassageYet = "Маршрут появится на карте после расчёта (кнопка «Считай!»)";
    static constexpr const char* kGreatCircleLegend = "Ортодромия";
    static constexpr const char* kRhumbLineLegend = "Локсодромия";
    static constexpr const char* kCompositeRouteLegend = "Составное плавание";
    static constexpr const char* kStartLabel = "Начало";
    static constexpr const char* kEndLabel = "Конец";

    explicit PassageChartView(QWidget* parent = nullptr);

    // A new passage replaces the one shown, and its composite route with it; without a passage
    // the chart shows the line saying why.
    void ShowPassage(const PassageOutcome& outcome);
    // The composite route of the passage shown, longitudes continuous from its start; empty for
    // none. It is shown until the next passage or failure; with no passage shown there is nothing
    // for it to go with, and it is not kept.
    void ShowCompositeRoute(std::vector<ChartPoint> track);

    // The chart passages are drawn on, Mercator's at first; kept from passage to passage.
    void SetProjection(ChartProjection projection);
    ChartProjection Projection() const { return projection_; }

    bool HasRoute() const { return route_.has_value(); }
    // The line the chart says at its present size: in place of a route (none yet, a failed
    // click, a passage the gnomonic chart cannot show) or beside it (what lies beyond the
    // Mercator chart). Empty when there is nothing to say.
    QString StatusText() const;

    using Route = PassageRoute;
    const std::optional<Route>& CurrentRoute() const { return route_; }

    // What the chart paints at its present size, in pixels of the drawing area.
    struct Marker {
        QPointF centre;
        double radius;
        bool isEnd;  // the start or the end, else an intermediate point
    };
    struct Label {
        enum class Kind { Number, Endpoint, Graticule };
        Kind kind;
        QString text;
        QRectF box;
    };
    struct LegendEntry {
        QColor colour;
        Qt::PenStyle style;
        QString text;
    };
    struct Drawing {
        ProjectedPassage passage;
        // The intermediate points that are drawn, then the ends.
        std::vector<Marker> markers;
        std::vector<Label> labels;
        // Empty where there is no legend.
        QRectF legend;
        std::vector<LegendEntry> legendEntries;
        QString statusText;
        // The whole area when the line stands in place of the route.
        QRectF statusBox;
    };
    Drawing Compose() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Route> route_;
    // Without a route: why; with one: the passage's note, when it was worked out from its ends.
    QString passageLine_;
    ChartProjection projection_ = ChartProjection::Mercator;
};

}  // namespace kavinor
