#include "chart/MercatorChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace kavinor {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

double ClippedLatitude(double latitude) { return std::clamp(latitude, -kMercatorLatitudeLimit, kMercatorLatitudeLimit); }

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
        lines.push_back({degrees, label(degrees), {}});
    return lines;
}

// The isometric latitude where it is finite, else the latitude itself: the scale along which a
// segment of the chart's straight line is cut.
double CuttingScale(const ChartPoint& point, bool isometric)
{
    return isometric ? IsometricLatitude(point.latitude) : point.latitude;
}

std::optional<SegmentPart> PartOnChart(const ChartPoint& a, const ChartPoint& b)
{
    if (!std::isfinite(a.latitude) || !std::isfinite(b.latitude)) return std::nullopt;
    const bool isometric = std::fabs(a.latitude) < 90.0 && std::fabs(b.latitude) < 90.0;
    const double from = CuttingScale(a, isometric);
    const double to = CuttingScale(b, isometric);
    const double limit = CuttingScale({kMercatorLatitudeLimit, 0.0}, isometric);
    if (from == to) {
        if (std::fabs(from) > limit) return std::nullopt;
        return SegmentPart{0.0, 1.0};
    }
    // The fractions of the way where the segment crosses the southern and the northern limit.
    const double atSouth = (-limit - from) / (to - from);
    const double atNorth = (limit - from) / (to - from);
    const SegmentPart part{std::max(0.0, std::min(atSouth, atNorth)), std::min(1.0, std::max(atSouth, atNorth))};
    // A segment that only touches the limit leaves nothing on the chart.
    if (part.from >= part.to) return std::nullopt;
    return part;
}

ChartPoint PointOnChartSegment(const ChartPoint& a, const ChartPoint& b, double t)
{
    const bool isometric = std::fabs(a.latitude) < 90.0 && std::fabs(b.latitude) < 90.0;
    const double from = CuttingScale(a, isometric);
    const double to = CuttingScale(b, isometric);
    const double scale = from + (to - from) * t;
    const double latitude = isometric ? LatitudeOfIsometric(scale) : scale;
    // A crossing lies on the limit itself, not a rounding error beyond it.
    return {std::clamp(latitude, -kMercatorLatitudeLimit, kMercatorLatitudeLimit),
            a.longitude + (b.longitude - a.longitude) * t};
}

}  // namespace

double IsometricLatitude(double latitude)
{
    return std::log(std::tan(std::numbers::pi / 4.0 + latitude * kRadiansPerDegree / 2.0));
}

double LatitudeOfIsometric(double y) { return (2.0 * std::atan(std::exp(y)) - std::numbers::pi / 2.0) / kRadiansPerDegree; }

MercatorPoint Project(const ChartPoint& point)
{
    return {point.longitude * kRadiansPerDegree, IsometricLatitude(ClippedLatitude(point.latitude))};
}

MercatorChart::MercatorChart(const std::vector<ChartPoint>& extentPoints, double width, double height)
{
    ProjectedBox box;
    for (const ChartPoint& point : extentPoints) {
        const MercatorPoint p = Project(point);
        if (std::isfinite(p.x) && std::isfinite(p.y)) box.Add(p.x, p.y);
    }
    // A passage of no extent still gets a chart a degree across.
    const AreaFit fit = FitBoxToArea(box, width, height, kChartMargin, kRadiansPerDegree);
    width_ = width;
    height_ = height;
    scale_ = fit.scale;
    originX_ = fit.originX;
    originY_ = fit.originY;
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

std::vector<GraticuleLine> MercatorChart::Meridians() const
{
    std::vector<GraticuleLine> meridians = Lines(west_, east_, LongitudeLabel);
    for (GraticuleLine& meridian : meridians) {
        const double x = ToPixels({0.0, meridian.degrees}).x;
        meridian.pieces = ClipToArea({{x, 0.0}, {x, height_}}, width_, height_);
    }
    return meridians;
}

std::vector<GraticuleLine> MercatorChart::Parallels() const
{
    std::vector<GraticuleLine> parallels =
        Lines(std::max(south_, -kMercatorLatitudeLimit), std::min(north_, kMercatorLatitudeLimit), LatitudeLabel);
    for (GraticuleLine& parallel : parallels) {
        const double y = ToPixels({parallel.degrees, 0.0}).y;
        parallel.pieces = ClipToArea({{0.0, y}, {width_, y}}, width_, height_);
    }
    return parallels;
}

bool OnMercatorChart(const ChartPoint& point)
{
    return std::isfinite(point.latitude) && std::fabs(point.latitude) <= kMercatorLatitudeLimit;
}

std::vector<std::vector<ChartPoint>> CutAtLatitudeLimit(const std::vector<ChartPoint>& track)
{
    return PiecesInside(track, PartOnChart, PointOnChartSegment);
}

std::string BeyondTheChartNote(int pointsBeyond, bool startBeyond, bool endBeyond)
{
    std::vector<std::string> beyond;
    if (pointsBeyond > 0) beyond.push_back("точек — " + std::to_string(pointsBeyond));
    if (startBeyond) beyond.push_back("начало");
    if (endBeyond) beyond.push_back("конец");
    if (beyond.empty()) return {};
    std::string note = "За краем карты (широта больше " + WholeDegrees(kMercatorLatitudeLimit) + "): ";
    for (std::size_t i = 0; i < beyond.size(); ++i) note += (i == 0 ? "" : ", ") + beyond[i];
    return note;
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
