#pragma once
// The Mercator chart of a passage: the projection, the fit of the passage into a drawing area
// with a margin, and the graticule. Longitudes in degrees, continuous (they may pass 180);
// latitudes in degrees, clipped to +-kMercatorLatitudeLimit, since the projection sends the
// poles to infinity.

#include <string>
#include <vector>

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

// Pixel coordinates in the drawing area, y growing downwards.
struct PixelPoint {
    double x;
    double y;
};

struct GraticuleLine {
    double degrees;     // the meridian's longitude (continuous) or the parallel's latitude
    std::string label;  // "170°W", "180°", "30°N", "0°"
};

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

    std::vector<GraticuleLine> Meridians() const;
    std::vector<GraticuleLine> Parallels() const;

private:
    double scale_ = 1.0;
    double originX_ = 0.0;  // projected x at the left edge
    double originY_ = 0.0;  // projected y at the top edge
    double west_ = 0.0, east_ = 0.0, south_ = 0.0, north_ = 0.0;
};

// The graticule step in degrees that suits an extent: 1, 2, 5, 10, 15 or 30, the finest that
// draws no more than eight lines.
double GraticuleStep(double extentDegrees);

// "170°W", "180°", "0°", "10°E" for a longitude taken modulo a turn.
std::string LongitudeLabel(double longitude);
// "30°N", "0°", "15°S".
std::string LatitudeLabel(double latitude);

}  // namespace kavinor
