#pragma once
// The Mercator chart of a passage: the projection, the fit of the passage into a drawing area
// with a margin, the graticule, and the cut of a track where it leaves the chart. Longitudes in
// degrees, continuous (they may pass 180); latitudes in degrees. The projection sends the poles
// to infinity, so the chart ends at +-kMercatorLatitudeLimit: a track is cut there, and what lies
// beyond is not drawn (Project itself clamps a latitude to the limit).

#include <string>
#include <vector>

#include "chart/ChartGeometry.h"
#include "chart/PassageTracks.h"

namespace kavinor {

inline constexpr double kMercatorLatitudeLimit = 85.0;

// Projected coordinates in radians of the equator: x grows east, y grows north; y is the
// isometric latitude ln tan(45 + lat/2) of the sphere.
struct MercatorPoint {
    double x;
    double y;
};

MercatorPoint Project(const ChartPoint& point);

// ln tan(45 + lat/2) of the sphere, unclamped: infinite at the poles, no number beyond them.
double IsometricLatitude(double latitude);
double LatitudeOfIsometric(double y);

// The passage fitted into a width x height area, the same scale along both axes, centred, with
// a margin of kChartMargin of the area on every side.
class MercatorChart {
public:
    static constexpr double kChartMargin = 0.08;

    MercatorChart(const std::vector<ChartPoint>& extentPoints, double width, double height);

    PixelPoint ToPixels(const ChartPoint& point) const;

    // The area's extent in longitude, as drawn.
    double WestLongitude() const { return west_; }
    double EastLongitude() const { return east_; }

    // Meridians from the top edge to the bottom one, parallels from the left edge to the right one.
    std::vector<GraticuleLine> Meridians() const;
    std::vector<GraticuleLine> Parallels() const;

private:
    double width_ = 0.0, height_ = 0.0;
    double scale_ = 1.0;
    double originX_ = 0.0;  // projected x at the left edge
    double originY_ = 0.0;  // projected y at the top edge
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

// The graticule step in degrees that suits an extent: 1, 2, 5, 10, 15 or 30, the finest that
// draws no more than eight lines.
double GraticuleStep(double extentDegrees);

// "170°W", "180°", "0°", "10°E" for a longitude taken modulo a turn.
std::string LongitudeLabel(double longitude);
// "30°N", "0°", "15°S".
std::string LatitudeLabel(double latitude);

}  // namespace kavinor
