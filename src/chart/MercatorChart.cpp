#include "chart/MercatorChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavinor {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

double ClippedLatitude(double latitude) { return std::clamp(latitude, -kMercatorLatitudeLimit, kMercatorLatitudeLimit); }

double IsometricLatitude(double latitude)
{
    return std::log(std::tan(std::numbers::pi / 4.0 + ClippedLatitude(latitude) * kRadiansPerDegree / 2.0));
}

double LatitudeOfIsometric(double y) { return (2.0 * std::atan(std::exp(y)) - std::numbers::pi / 2.0) / kRadiansPerDegree; }

std::string WholeDegrees(double degrees)
{
    const long rounded = std::lround(std::fabs(degrees));
    return std::to_string(rounded) + "°";
}

std::vector<GraticuleLine> Lines(double from, double to, std::string (*label)(double))
{
    const double step = GraticuleStep(to - from);
    std::vector<GraticuleLine> lines;
    for (double degrees = std::ceil(from / step) * step; degrees <= to; degrees += step)
        lines.push_back({degrees, label(degrees)});
    return lines;
}

}  // namespace

MercatorPoint Project(const ChartPoint& point)
{
    return {point.longitude * kRadiansPerDegree, IsometricLatitude(point.latitude)};
}

MercatorChart::MercatorChart(const std::vector<ChartPoint>& extentPoints, double width, double height)
{
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    bool first = true;
    for (const ChartPoint& point : extentPoints) {
        const MercatorPoint p = Project(point);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        minX = first ? p.x : std::min(minX, p.x);
        maxX = first ? p.x : std::max(maxX, p.x);
        minY = first ? p.y : std::min(minY, p.y);
        maxY = first ? p.y : std::max(maxY, p.y);
        first = false;
    }
    // A passage of no extent still gets a chart a degree across.
    const double minimumSpan = kRadiansPerDegree;
    const double spanX = std::max(maxX - minX, minimumSpan);
    const double spanY = std::max(maxY - minY, minimumSpan);
    const double usableWidth = width * (1.0 - 2.0 * kChartMargin);
    const double usableHeight = height * (1.0 - 2.0 * kChartMargin);
    scale_ = std::min(usableWidth / spanX, usableHeight / spanY);
    const double centreX = (minX + maxX) / 2.0;
    const double centreY = (minY + maxY) / 2.0;
    originX_ = centreX - width / 2.0 / scale_;
    originY_ = centreY + height / 2.0 / scale_;
    west_ = originX_ / kRadiansPerDegree;
    east_ = (originX_ + width / scale_) / kRadiansPerDegree;
    north_ = LatitudeOfIsometric(originY_);
    south_ = LatitudeOfIsometric(originY_ - height / scale_);
}

PixelPoint MercatorChart::ToPixels(const ChartPoint& point) const
{
    const MercatorPoint p = Project(point);
    return {(p.x - originX_) * scale_, (originY_ - p.y) * scale_};
}

std::vector<GraticuleLine> MercatorChart::Meridians() const { return Lines(west_, east_, LongitudeLabel); }

std::vector<GraticuleLine> MercatorChart::Parallels() const
{
    return Lines(std::max(south_, -kMercatorLatitudeLimit), std::min(north_, kMercatorLatitudeLimit), LatitudeLabel);
}

double GraticuleStep(double extentDegrees)
{
    for (double step : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0})
        if (extentDegrees / step <= 8.0) return step;
    return 30.0;
}

std::string LongitudeLabel(double longitude)
{
    double wrapped = std::fmod(longitude, 360.0);
    if (wrapped > 180.0) wrapped -= 360.0;
    if (wrapped <= -180.0) wrapped += 360.0;
    const long whole = std::lround(wrapped);
    if (whole == 0 || whole == 180 || whole == -180) return WholeDegrees(wrapped);
    return WholeDegrees(wrapped) + (whole > 0 ? "E" : "W");
}

std::string LatitudeLabel(double latitude)
{
    const long whole = std::lround(latitude);
    if (whole == 0) return "0°";
    return WholeDegrees(latitude) + (whole > 0 ? "N" : "S");
}

}  // namespace kavinor
