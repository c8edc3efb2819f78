#pragma once
// The Mercator chart of a passage: the projection, the fit of the passage into a drawing area
// with a margin, the graticule, and the cut of a track where it leaves the chart. Longitudes in
// degrees, continuous (they may pass 180); latitudes in degrees. The projection sends the poles
// to infinity, so the chart ends at +-kMercatorLatitudeLimit: a track is cut there, and what lies
// beyond is not drawn (Project itself clamps a latitude to the limit).

#include <optional>
#include <string>
#include <vector>

#include "chart/ChartGeometry.h"
#include "chart/PassageTracks.h"

namespace kavinor {

inline constexpr double kMercatorLatitudeLimit = 85.0;

// Projected coordinates in radians of the equator: x grows east, y grows north; y is the
// isometric latitude ln tan(45 + lat/2) of the sphere (IsometricLatitude).
struct MercatorPoint {
    double x;
    double y;
};

MercatorPoint Project(const ChartPoint& point);

// The passage fitted into a width x height area, the same scale along both axes, centred, with
// a margin of kChartMargin of the area on every side, and seen through a view. The chart shows
// at most a turn of longitude, each longitude once: where the area is wider than a turn at the
// scale, the columns beyond it on both sides are left blank, and a track or a point is drawn
// where its longitude, moved by whole turns, falls among those shown. A box of places wider than
// a turn is fitted as a turn about its middle. The view zooms from half the fitted scale (never
// out past a turn of longitude) to an area half a degree across, and its centre keeps to the
// chart's latitudes and within half a turn of the fitted centre.
class MercatorChart {
public:
    static constexpr double kChartMargin = 0.08;

    MercatorChart(const std::vector<ChartPoint>& extentPoints, double width, double height, const ChartView& view = {});

    // The point at its own longitude, inside the area or not.
    PixelPoint ToPixels(const ChartPoint& point) const;
    // The point where the chart shows it, its longitude moved by whole turns among the
    // longitudes shown; nothing when it lies outside the area or beyond the latitude limit.
    std::optional<PixelPoint> PlaceInArea(const ChartPoint& point) const;
    // A track that lies on the chart (within the latitude limit) as drawn: clipped to the
    // columns shown, a piece for each turn of longitude that brings part of it among them.
    std::vector<PixelPolyline> TrackPieces(const std::vector<ChartPoint>& track) const;

    // The longitudes shown, at most a turn apart, and the columns of the area that show them.
    double WestLongitude() const { return west_; }
    double EastLongitude() const { return east_; }
    double ShownLeft() const { return shownLeft_; }
    double ShownRight() const { return shownRight_; }
    const AreaFit& Fit() const { return fit_; }

    // Meridians from the top edge to the bottom one, parallels across the columns shown; each
    // meridian once, the one at the west edge of a whole turn standing for the one at its east.
    std::vector<GraticuleLine> Meridians() const;
    std::vector<GraticuleLine> Parallels() const;
    // Any one parallel on the chart, across the columns shown, clipped to the area.
    std::vector<PixelPolyline> ParallelPieces(double latitude) const;

private:
    double width_ = 0.0, height_ = 0.0;
    AreaFit fit_{};
    double shownLeft_ = 0.0, shownRight_ = 0.0;
    double west_ = 0.0, east_ = 0.0, south_ = 0.0, north_ = 0.0;
};

// A point lies on the chart when its latitude is a number no farther from the equator than the
// limit.
bool OnMercatorChart(const ChartPoint& point);

// The pieces of a track that lie on the chart. Where the track leaves the chart, the crossing of
// the limit is interpolated along the straight line the chart draws between the two points
// (linear in longitude and isometric latitude; in latitude when a point lies at or beyond a pole,
// which the chart cannot place).
std::vector<std::vector<ChartPoint>> CutAtLatitudeLimit(const std::vector<ChartPoint>& track);

// The chart's line about what lies beyond it: "За краем карты (широта больше 85°): точек — 8,
// начало"; empty when nothing does.
std::string BeyondTheChartNote(int pointsBeyond, bool startBeyond, bool endBeyond);

// The graticule step in degrees that suits an extent: 10′, 20′, 30′, 1°, 2°, 5°, 10°, 15° or
// 30°, the finest that draws no more than eight lines.
double GraticuleStep(double extentDegrees);

// The lines of a graticule from `from` to `to` degrees, `step` apart, each at a whole multiple
// of the step (so that 10′ lines fall on the minute); the last one left out when it lies a whole
// turn from the first. Labels are left to the caller.
std::vector<double> GraticuleDegrees(double from, double to, double step);

// "170°W", "180°", "0°", "10°E", "59°10′E" for a longitude taken modulo a turn, to the minute.
std::string LongitudeLabel(double longitude);
// "30°N", "0°", "15°S", "59°10′N", to the minute.
std::string LatitudeLabel(double latitude);

}  // namespace kavinor
