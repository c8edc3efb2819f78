#pragma once
// Land on the passage's charts: GSHHG's shoreline filled in a quiet colour with the shore drawn
// round it, lakes left as water and islands in them as land, under the graticule and the tracks.
// The resolution follows the view's span of longitude: crude over 60 degrees, low from 15 to
// 60, intermediate under 15; where that would draw more than kMostCoastPoints points, the next
// coarser one. On the Mercator chart land is drawn in every turn of longitude the chart shows, so
// that land across the 180th meridian comes out whole, and never over the grey beyond the chart;
// on the gnomonic chart only the part of the sphere the area shows, cut at its rim, which lies
// on the near hemisphere of the chart's centre. The legend says the shoreline is no
// navigational chart; without the shoreline's files the chart draws no land and says so.

#include <QPainterPath>
#include <QRectF>
#include <cstddef>
#include <memory>
#include <optional>

#include "coast/CoastlineLibrary.h"
#include "render/ChartLayer.h"

namespace kavinor {

inline constexpr std::size_t kMostCoastPoints = 200000;

// The resolution for a view spanning this many degrees of longitude.
CoastResolution CoastResolutionForSpan(double longitudeSpan);

// The land of a composed chart as paths in its pixels: the land to fill (even-odd), the shore to
// stroke, the part of the area they are drawn within, the resolution they come from (none without
// data) and the number of points they hold.
struct CoastPaths {
    QPainterPath land;
    QPainterPath shore;
    QRectF clip;
    std::optional<CoastResolution> resolution;
    std::size_t points = 0;
};
CoastPaths CoastPathsFor(const CoastlineLibrary& library, const ChartDrawing& drawing);

class CoastChartLayer : public ChartLayer {
public:
    // Without a library, or with one whose directory holds no file, there is no data.
    explicit CoastChartLayer(std::shared_ptr<const CoastlineLibrary> library);

    void Paint(QPainter& painter, const ChartDrawing& drawing) const override;
    std::vector<ChartLegendEntry> LegendEntries() const override;
    QString StatusLine() const override;

    bool HasData() const;

private:
    std::shared_ptr<const CoastlineLibrary> library_;
};

}  // namespace kavinor
