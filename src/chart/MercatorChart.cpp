/*
 * Places passages on the Mercator chart. Project turns a point into longitude in radians and
 * isometric latitude. The MercatorChart constructor fits the projected extent into the area and
 * applies the view. It then holds the view's centre within half a turn of the fitted centre and
 * within the latitude limit, and works out which longitudes and columns are shown. ToPixels,
 * PlaceInArea and TrackPieces place points and tracks against that state, moving longitudes by
 * whole turns into the shown span. CutAtLatitudeLimit cuts a track at the limit before it is
 * drawn, and the graticule helpers choose a step, list its multiples and label them.
 */
#include "chart/MercatorChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "sphere/IsometricLatitude.h"
#include "sphere/SphereAngles.h"

namespace kavinor {

namespace {

// Keeps Project finite: the isometric latitude grows without bound toward a pole, so every
// latitude beyond the limit is placed on the limit's row.
double ClippedLatitude(double latitude) { return std::clamp(latitude, -kMercatorLatitudeLimit, kMercatorLatitudeLimit); }

// The chart never zooms in closer than this across its shorter side.
constexpr double kSmallestSpanDegrees = 0.5;
// A full turn in radians, the width of one copy of the world in projected x.
constexpr double kTurn = 2.0 * std::numbers::pi;

// The size of an angle rounded to whole degrees, with its sign dropped; the note uses it for the
// limit, so 85 gives 85°.
std::string WholeDegrees(double degrees)
{
    const long rounded = std::lround(std::fabs(degrees));
    return std::to_string(rounded) + "°";
}

// Degrees and minutes of an angle's size, rounded to the minute; the minutes only when there are
// any. The sign is the caller's, as a hemisphere; rounded is the angle in whole minutes.
std::string GraticuleDegreesAndMinutes(double degrees, long& rounded)
{
    // Rounding happens in whole minutes, so 59.9999 degrees becomes 60° and not 59°60′: 59.9999 ×
    // 60 = 3599.994 rounds to 3600, which is 60 degrees and 0 minutes.
    rounded = std::lround(std::fabs(degrees) * 60.0);
    std::string text = std::to_string(rounded / 60) + "°";
    if (rounded % 60 != 0) text += std::to_string(rounded % 60) + "′";
    return text;
}

// The step is picked from the extent itself, so a span of 40 degrees gets 5-degree lines (40 / 5 =
// 8). Each line's pieces are left empty for the caller to fill.
std::vector<GraticuleLine> Lines(double from, double to, std::string (*label)(double))
{
    std::vector<GraticuleLine> lines;
    for (const double degrees : GraticuleDegrees(from, to, GraticuleStep(to - from)))
        lines.push_back({degrees, label(degrees), {}});
    return lines;
}

// The isometric latitude where it is finite, else the latitude itself: the scale along which a
// segment of the chart's straight line is cut.
double CuttingScale(const ChartPoint& point, bool isometric)
{
    return isometric ? IsometricLatitude(point.latitude) : point.latitude;
}

// The fraction of segment a-b, between 0 and 1, that lies within the latitude limit; nothing when
// none of it does or a latitude is no number.
std::optional<SegmentPart> PartOnChart(const ChartPoint& a, const ChartPoint& b)
{
    if (!std::isfinite(a.latitude) || !std::isfinite(b.latitude)) return std::nullopt;
    // The isometric scale is infinite at a pole, so a segment with an end at or beyond 90 degrees
    // is cut linearly in latitude. Both ends share one scale, and PointOnChartSegment makes the
    // same choice, so its fractions match.
    const bool isometric = std::fabs(a.latitude) < 90.0 && std::fabs(b.latitude) < 90.0;
    const double from = CuttingScale(a, isometric);
    const double to = CuttingScale(b, isometric);
    const double limit = CuttingScale({kMercatorLatitudeLimit, 0.0}, isometric);
    // A segment at one scale value is either wholly on the chart or wholly off it; this case also
    // avoids a division by zero below.
    if (from == to) {
        if (std::fabs(from) > limit) return std::nullopt;
        return SegmentPart{0.0, 1.0};
    }
    // The fractions of the way where the segment crosses the southern and the northern limit.
    const double atSouth = (-limit - from) / (to - from);
    const double atNorth = (limit - from) / (to - from);
    // Example in latitude: a segment from 80 to 90 with the limit at 85 gives atNorth = 0.5 and
    // atSouth = -16.5, so the part runs from 0 to 0.5.
    const SegmentPart part{std::max(0.0, std::min(atSouth, atNorth)), std::min(1.0, std::max(atSouth, atNorth))};
    // A segment that only touches the limit leaves nothing on the chart.
    if (part.from >= part.to) return std::nullopt;
    return part;
}

// The point at fraction t along the chart's straight line from a to b. It chooses its scale as
// PartOnChart does, so a crossing found there lands on the limit.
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

// The longitude is not wrapped: a continuous longitude of 190 gives an x beyond pi, and the chart
// deals with turns itself.
MercatorPoint Project(const ChartPoint& point)
{
    return {point.longitude * kDegreeInRadians, IsometricLatitude(ClippedLatitude(point.latitude))};
}

MercatorChart::MercatorChart(const std::vector<ChartPoint>& extentPoints, double width, double height,
                             const ChartView& view)
    : width_(width), height_(height)
{
    ProjectedBox box;
    for (const ChartPoint& point : extentPoints) {
        const MercatorPoint p = Project(point);
        if (std::isfinite(p.x) && std::isfinite(p.y)) box.Add(p.x, p.y);
    }
    // A box wider than a turn would fit the same longitudes more than once, so it is narrowed to
    // one turn about its middle.
    if (box.maxX - box.minX > kTurn) {
        const double middle = (box.minX + box.maxX) / 2.0;
        box.minX = middle - kTurn / 2.0;
        box.maxX = middle + kTurn / 2.0;
    }
    // A passage of no extent still gets a chart a degree across.
    const AreaFit fitted = FitBoxToArea(box, width, height, kChartMargin, kDegreeInRadians);
    // Zooming out stops at half the fitted scale, or earlier where one turn of longitude would no
    // longer fill the width. Zooming in stops where the shorter side spans half a degree. Example:
    // a 600-pixel-wide area never goes below 600 / 2π ≈ 95.5 pixels per radian.
    const double smallestScale = std::max(fitted.scale / 2.0, width / kTurn);
    const double largestScale = std::min(width, height) / (kSmallestSpanDegrees * kDegreeInRadians);
    fit_ = ApplyView(fitted, view, width, height, smallestScale, largestScale);

    // The centre keeps to the chart's latitudes, and within half a turn of the fitted one, since
    // a turn further east is the same chart.
    const double fittedCentreX = fitted.originX + width / 2.0 / fitted.scale;
    const double limit = IsometricLatitude(kMercatorLatitudeLimit);
    double centreX = fit_.originX + width / 2.0 / fit_.scale;
    double centreY = fit_.originY - height / 2.0 / fit_.scale;
    // std::remainder brings the offset into -π..π, so a view panned 1.2 turns east is shown 0.2
    // turns east of the fitted centre.
    centreX = fittedCentreX + std::remainder(centreX - fittedCentreX, kTurn);
    centreY = std::clamp(centreY, -limit, limit);
    fit_.originX = centreX - width / 2.0 / fit_.scale;
    // originY is the isometric latitude of the top row, half the height above the centre.
    fit_.originY = centreY + height / 2.0 / fit_.scale;

    // At most one turn is shown. When the area is wider, the extra columns become equal blank
    // margins on the left and right. Example: 50 pixels per radian on a 600-pixel area shows 2π ×
    // 50 ≈ 314 pixels, leaving about 143 blank on each side.
    const double shownSpan = std::min(width / fit_.scale, kTurn);
    shownLeft_ = (width - shownSpan * fit_.scale) / 2.0;
    shownRight_ = width - shownLeft_;
    // west_ and east_ bound the shown longitudes in degrees, continuous with the centre's, so they
    // may pass 180.
    west_ = (centreX - shownSpan / 2.0) / kDegreeInRadians;
    east_ = (centreX + shownSpan / 2.0) / kDegreeInRadians;
    // north_ and south_ are the latitudes of the top and bottom rows. They may lie beyond the
    // limit when the view reaches past it; Parallels clamps them.
    north_ = LatitudeOfIsometric(fit_.originY);
    south_ = LatitudeOfIsometric(fit_.originY - height / fit_.scale);
}

PixelPoint MercatorChart::ToPixels(const ChartPoint& point) const
{
    const MercatorPoint p = Project(point);
    // Pixel y grows downward, so it is measured down from originY.
    return {(p.x - fit_.originX) * fit_.scale, (fit_.originY - p.y) * fit_.scale};
}

std::optional<PixelPoint> MercatorChart::PlaceInArea(const ChartPoint& point) const
{
    if (!OnMercatorChart(point) || !std::isfinite(point.longitude)) return std::nullopt;
    // Moves the longitude by whole turns into west_..west_ + 360. Example: with west_ = 170, a
    // point at -175 gives floor(-345 / 360) = -1, so it is placed at 185.
    const double turns = std::floor((point.longitude - west_) / 360.0);
    const PixelPoint p = ToPixels({point.latitude, point.longitude - 360.0 * turns});
    // The point can still be left out when it falls below the rows or outside the shown columns.
    if (p.x < shownLeft_ || p.x > shownRight_ || p.y < 0.0 || p.y > height_) return std::nullopt;
    return p;
}

std::vector<PixelPolyline> MercatorChart::TrackPieces(const std::vector<ChartPoint>& track) const
{
    std::vector<PixelPolyline> pieces;
    if (track.empty()) return pieces;
    const auto [least, most] = std::minmax_element(
        track.begin(), track.end(), [](const ChartPoint& a, const ChartPoint& b) { return a.longitude < b.longitude; });
    if (!std::isfinite(least->longitude) || !std::isfinite(most->longitude)) return pieces;
    // The turns that could bring any part of the track into west_..east_. The most easterly point
    // is shifted to west_ and the least easterly to east_, rounded outward so that no copy is
    // missed. Copies that fall wholly outside clip to nothing.
    const double firstTurn = std::floor((west_ - most->longitude) / 360.0);
    const double lastTurn = std::ceil((east_ - least->longitude) / 360.0);
    for (double turn = firstTurn; turn <= lastTurn; ++turn) {
        PixelPolyline line;
        line.reserve(track.size());
        for (const ChartPoint& point : track) line.push_back(ToPixels({point.latitude, point.longitude + 360.0 * turn}));
        // The track is expected to lie within the latitude limit already (CutAtLatitudeLimit), so
        // cutting straight pixel segments at the shown rectangle is enough.
        for (PixelPolyline& piece : PiecesInside(
                 line,
                 [&](const PixelPoint& a, const PixelPoint& b) {
                     return PartInsideRectangle(a, b, shownLeft_, 0.0, shownRight_ - shownLeft_, height_);
                 },
                 [](const PixelPoint& a, const PixelPoint& b, double t) {
                     return PixelPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                 }))
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<GraticuleLine> MercatorChart::Meridians() const
{
    // Each meridian spans the full height at its continuous longitude between west_ and east_.
    // GraticuleDegrees drops the eastern one when it lies a whole turn from the western one.
    std::vector<GraticuleLine> meridians = Lines(west_, east_, LongitudeLabel);
    for (GraticuleLine& meridian : meridians) {
        const double x = ToPixels({0.0, meridian.degrees}).x;
        meridian.pieces = ClipToArea({{x, 0.0}, {x, height_}}, width_, height_);
    }
    return meridians;
}

std::vector<GraticuleLine> MercatorChart::Parallels() const
{
    // The rows may reach beyond the latitude limit, but parallels are listed only up to it.
    std::vector<GraticuleLine> parallels =
        Lines(std::max(south_, -kMercatorLatitudeLimit), std::min(north_, kMercatorLatitudeLimit), LatitudeLabel);
    for (GraticuleLine& parallel : parallels) parallel.pieces = ParallelPieces(parallel.degrees);
    return parallels;
}

std::vector<PixelPolyline> MercatorChart::ParallelPieces(double latitude) const
{
    const double y = ToPixels({latitude, 0.0}).y;
    // The parallel runs across the shown columns only, not across the blank margins.
    return ClipToArea({{shownLeft_, y}, {shownRight_, y}}, width_, height_);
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
    // Example: an extent of 3 degrees gives 0.5, since 3 / (1/6) = 18 and 3 / (1/3) = 9 draw more
    // than eight lines and 3 / 0.5 = 6 does not. Every extent above 240 degrees ends at 30.
    for (double step : {1.0 / 6.0, 1.0 / 3.0, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0})
        if (extentDegrees / step <= 8.0) return step;
    return 30.0;
}

std::vector<double> GraticuleDegrees(double from, double to, double step)
{
    std::vector<double> degrees;
    // Empty when a bound is no number, the range is reversed, or the step is not positive (a NaN
    // step fails the test too).
    if (!std::isfinite(from) || !std::isfinite(to) || !(step > 0.0) || to < from) return degrees;
    // Whole multiples of the step, a hair's tolerance so that a line on an edge is kept.
    const double tolerance = 1e-9 * step;
    // Example: from -12.3 to 7.9 with a step of 5 gives k from -2 to 1, so lines at -10, -5, 0 and
    // 5.
    const long first = std::lround(std::ceil(from / step - tolerance));
    const long last = std::lround(std::floor(to / step + tolerance));
    for (long k = first; k <= last; ++k) {
        const double value = static_cast<double>(k) * step;
        // Stops before a line that lies a whole turn past the first, so -180 and 180 are not both
        // listed.
        if (!degrees.empty() && value - degrees.front() >= 360.0 - tolerance) break;
        degrees.push_back(value);
    }
    return degrees;
}

std::string LongitudeLabel(double longitude)
{
    // fmod keeps the sign, so both adjustments are needed to land in (-180, 180]: -190 becomes
    // 170, and 180 stays 180.
    double wrapped = std::fmod(longitude, 360.0);
    if (wrapped > 180.0) wrapped -= 360.0;
    if (wrapped <= -180.0) wrapped += 360.0;
    long minutes = 0;
    const std::string text = GraticuleDegreesAndMinutes(wrapped, minutes);
    // 0° and 180° take no hemisphere letter. The test is on rounded minutes, so 179.9999 reads as
    // 180° with no letter.
    if (minutes == 0 || minutes == 180 * 60) return text;
    return text + (wrapped > 0.0 ? "E" : "W");
}

std::string LatitudeLabel(double latitude)
{
    long minutes = 0;
    const std::string text = GraticuleDegreesAndMinutes(latitude, minutes);
    // Rounding to zero minutes makes a latitude such as 0.004 read as plain 0°.
    if (minutes == 0) return text;
    return text + (latitude > 0.0 ? "N" : "S");
}

}  // namespace kavinor
