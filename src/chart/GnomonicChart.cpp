#include "chart/GnomonicChart.h"

#include <algorithm>
#include <cmath>

#include "chart/MercatorChart.h"
#include "sphere/SphereAngles.h"
#include "sphere/Vector3.h"

namespace kavinor {

namespace {

// The graticule is sampled every half degree: finer than a pixel's bend of any parallel the
// chart can show.
constexpr double kGraticuleSampleDegrees = 0.5;
// The chart never zooms in closer than this across its shorter side.
constexpr double kSmallestSpanDegrees = 0.5;
// Points along each edge of the area, to find which latitudes and longitudes it covers.
constexpr int kBorderSamples = 64;

bool IsPlaceOnTheSphere(const ChartPoint& point)
{
    return std::isfinite(point.longitude) && std::isfinite(point.latitude) && std::fabs(point.latitude) <= 90.0;
}

std::vector<ChartPoint> Meridian(double longitude)
{
    std::vector<ChartPoint> samples;
    for (double latitude = -90.0; latitude <= 90.0; latitude += kGraticuleSampleDegrees)
        samples.push_back({latitude, longitude});
    return samples;
}

// The parallel from west to east, sampled finely enough for the chart's zoom: a few hundred
// samples across the longitudes the area covers, never coarser than kGraticuleSampleDegrees.
std::vector<ChartPoint> Parallel(double latitude, double west, double east)
{
    constexpr int kSamplesAcross = 256;
    const double step = std::clamp((east - west) / kSamplesAcross, 1e-4, kGraticuleSampleDegrees);
    const long count = std::lround(std::ceil((east - west) / step));
    std::vector<ChartPoint> samples;
    samples.reserve(static_cast<std::size_t>(count) + 1);
    for (long i = 0; i <= count; ++i) samples.push_back({latitude, std::min(east, west + static_cast<double>(i) * step)});
    return samples;
}

}  // namespace

double CosineOfDistance(const ChartPoint& from, const ChartPoint& to)
{
    return Dot(UnitVector(from), UnitVector(to));
}

GnomonicChart::GnomonicChart(const ChartPoint& centre, const std::vector<ChartPoint>& extentPoints, double width,
                             double height, const ChartView& view)
    : centre_(centre),
      sinCentreLatitude_(std::sin(centre.latitude * kDegreeInRadians)),
      cosCentreLatitude_(std::cos(centre.latitude * kDegreeInRadians)),
      width_(width),
      height_(height)
{
    ProjectedBox box;
    for (const ChartPoint& point : extentPoints)
        if (const std::optional<GnomonicPoint> p = Project(point)) box.Add(p->x, p->y);
    // A passage of no extent still gets a chart a degree across.
    const AreaFit fitted = FitBoxToArea(box, width, height, kChartMargin, kDegreeInRadians);
    fit_ = ApplyView(fitted, view, width, height, fitted.scale / 2.0,
                     std::min(width, height) / (kSmallestSpanDegrees * kDegreeInRadians));
    // The plane runs on to the horizon and past it: the centre keeps within a fitted chart's
    // width and height of the fitted chart, so that the passage is never far to find.
    const double spanX = width / fitted.scale;
    const double spanY = height / fitted.scale;
    const double centreX = std::clamp(fit_.originX + width / 2.0 / fit_.scale, fitted.originX - spanX / 2.0,
                                      fitted.originX + 1.5 * spanX);
    const double centreY = std::clamp(fit_.originY - height / 2.0 / fit_.scale, fitted.originY - 1.5 * spanY,
                                      fitted.originY + spanY / 2.0);
    fit_.originX = centreX - width / 2.0 / fit_.scale;
    fit_.originY = centreY + height / 2.0 / fit_.scale;
}

std::optional<GnomonicPoint> GnomonicChart::Project(const ChartPoint& point) const
{
    if (!IsPlaceOnTheSphere(point)) return std::nullopt;
    const double latitude = point.latitude * kDegreeInRadians;
    const double longitudeFromCentre = (point.longitude - centre_.longitude) * kDegreeInRadians;
    const double sinLatitude = std::sin(latitude);
    const double cosLatitude = std::cos(latitude);
    const double cosLongitude = std::cos(longitudeFromCentre);
    // Snyder (5-3): the cosine of the point's distance from the centre.
    const double cosDistance = sinCentreLatitude_ * sinLatitude + cosCentreLatitude_ * cosLatitude * cosLongitude;
    if (!(cosDistance > kHorizonCosine)) return std::nullopt;
    // Snyder (22-4) and (22-5), with k' = 1 / cos c.
    const double x = cosLatitude * std::sin(longitudeFromCentre) / cosDistance;
    const double y = (cosCentreLatitude_ * sinLatitude - sinCentreLatitude_ * cosLatitude * cosLongitude) / cosDistance;
    return GnomonicPoint{x, y};
}

ChartPoint GnomonicChart::Unproject(const GnomonicPoint& place) const
{
    // The place on the touching plane as a direction from the Earth's centre, in axes turned to
    // the centre's meridian (x towards it on the equator, y east, z north); the latitude from
    // both components rather than Snyder's arcsine, which loses half its digits near a pole.
    const double towardsMeridian = cosCentreLatitude_ - place.y * sinCentreLatitude_;
    const double towardsEast = place.x;
    const double towardsNorth = sinCentreLatitude_ + place.y * cosCentreLatitude_;
    const double latitude = std::atan2(towardsNorth, std::hypot(towardsMeridian, towardsEast));
    const double longitudeFromCentre = std::atan2(towardsEast, towardsMeridian);
    return {latitude / kDegreeInRadians, centre_.longitude + longitudeFromCentre / kDegreeInRadians};
}

PixelPoint GnomonicChart::PlaceToPixels(const GnomonicPoint& place) const
{
    return {(place.x - fit_.originX) * fit_.scale, (fit_.originY - place.y) * fit_.scale};
}

std::optional<PixelPoint> GnomonicChart::ToPixels(const ChartPoint& point) const
{
    const std::optional<GnomonicPoint> place = Project(point);
    if (!place) return std::nullopt;
    return PlaceToPixels(*place);
}

std::vector<PixelPolyline> GnomonicChart::TrackPieces(const std::vector<ChartPoint>& track) const
{
    std::vector<PixelPolyline> pieces;
    PixelPolyline shown;
    const auto clipShown = [&] {
        for (PixelPolyline& piece : ClipToArea(shown, width_, height_)) pieces.push_back(std::move(piece));
        shown.clear();
    };
    for (const ChartPoint& point : track) {
        const std::optional<PixelPoint> p = ToPixels(point);
        if (p)
            shown.push_back(*p);
        else
            clipShown();
    }
    clipShown();
    return pieces;
}

GnomonicChart::Extent GnomonicChart::AreaExtent() const
{
    Extent extent{90.0, -90.0, centre_.longitude + 180.0, centre_.longitude - 180.0, false};
    const auto cover = [&](double px, double py) {
        const ChartPoint point = Unproject({fit_.originX + px / fit_.scale, fit_.originY - py / fit_.scale});
        extent.south = std::min(extent.south, point.latitude);
        extent.north = std::max(extent.north, point.latitude);
        extent.west = std::min(extent.west, point.longitude);
        extent.east = std::max(extent.east, point.longitude);
    };
    for (int i = 0; i <= kBorderSamples; ++i) {
        const double along = static_cast<double>(i) / kBorderSamples;
        cover(along * width_, 0.0);
        cover(along * width_, height_);
        cover(0.0, along * height_);
        cover(width_, along * height_);
    }
    // Around a pole in the area every longitude is seen, and the latitudes reach the pole.
    for (const double pole : {90.0, -90.0}) {
        const std::optional<PixelPoint> p = ToPixels(ChartPoint{pole, centre_.longitude});
        if (!p || p->x < 0.0 || p->x > width_ || p->y < 0.0 || p->y > height_) continue;
        extent.aroundAPole = true;
        extent.south = std::min(extent.south, pole);
        extent.north = std::max(extent.north, pole);
        extent.west = centre_.longitude - 180.0;
        extent.east = centre_.longitude + 180.0;
    }
    return extent;
}

std::vector<GraticuleLine> GnomonicChart::Meridians() const
{
    const Extent extent = AreaExtent();
    const double step = GraticuleStep(extent.east - extent.west);
    std::vector<GraticuleLine> meridians;
    // Around a pole every longitude is seen, and the first and the last are one meridian.
    for (const double longitude :
         GraticuleDegrees(extent.west, extent.aroundAPole ? extent.west + 360.0 : extent.east, step)) {
        std::vector<PixelPolyline> pieces = TrackPieces(Meridian(longitude));
        if (!pieces.empty()) meridians.push_back({longitude, LongitudeLabel(longitude), std::move(pieces)});
    }
    return meridians;
}

std::vector<GraticuleLine> GnomonicChart::Parallels() const
{
    const Extent extent = AreaExtent();
    const double step = GraticuleStep(extent.north - extent.south);
    std::vector<GraticuleLine> parallels;
    for (const double latitude : GraticuleDegrees(extent.south, extent.north, step)) {
        // A pole is a point, not a line.
        if (std::fabs(latitude) >= 90.0) continue;
        std::vector<PixelPolyline> pieces = ParallelPieces(latitude, extent);
        if (!pieces.empty()) parallels.push_back({latitude, LatitudeLabel(latitude), std::move(pieces)});
    }
    return parallels;
}

std::vector<PixelPolyline> GnomonicChart::ParallelPieces(double latitude) const
{
    if (!(std::fabs(latitude) < 90.0)) return {};
    return ParallelPieces(latitude, AreaExtent());
}

std::vector<PixelPolyline> GnomonicChart::ParallelPieces(double latitude, const Extent& extent) const
{
    // Around a pole the whole circle; else the longitudes the area covers, a sample wider.
    const double margin = (extent.east - extent.west) / 64.0;
    return TrackPieces(extent.aroundAPole ? Parallel(latitude, centre_.longitude - 180.0, centre_.longitude + 180.0)
                                          : Parallel(latitude, extent.west - margin, extent.east + margin));
}

std::optional<ChartPoint> GreatCircleMiddle(const ChartPoint& start, const ChartPoint& end, const ChartPoint& onTheWay)
{
    const Vector3 a = UnitVector(start);
    const Vector3 b = UnitVector(end);
    const Vector3 sum{a.x + b.x, a.y + b.y, a.z + b.z};
    // The sum's length is twice the cosine of each end's distance from the middle.
    const double length = std::sqrt(Dot(sum, sum));
    if (!(length > 2.0 * kHorizonCosine)) return std::nullopt;
    // The middle of the shorter arc, or of the longer one opposite it.
    const double side = Dot(sum, UnitVector(onTheWay)) < 0.0 ? -1.0 : 1.0;
    const Vector3 middle{side * sum.x, side * sum.y, side * sum.z};
    const double latitude = std::atan2(middle.z, std::hypot(middle.x, middle.y)) / kDegreeInRadians;
    const double longitude = std::atan2(middle.y, middle.x) / kDegreeInRadians;
    return ChartPoint{latitude, ContinuousLongitude(longitude, onTheWay.longitude)};
}

std::optional<ChartPoint> TrackMiddle(const std::vector<ChartPoint>& track)
{
    if (track.empty()) return std::nullopt;
    Vector3 sum{0.0, 0.0, 0.0};
    for (std::size_t k = 1; k < track.size(); ++k) {
        const Vector3 a = UnitVector(track[k - 1]);
        const Vector3 b = UnitVector(track[k]);
        const Vector3 chord{b.x - a.x, b.y - a.y, b.z - a.z};
        const double weight = std::sqrt(Dot(chord, chord));
        sum = {sum.x + weight * (a.x + b.x), sum.y + weight * (a.y + b.y), sum.z + weight * (a.z + b.z)};
    }
    const double length = std::sqrt(Dot(sum, sum));
    if (!(length > kHorizonCosine)) return std::nullopt;
    const double latitude = std::atan2(sum.z, std::hypot(sum.x, sum.y)) / kDegreeInRadians;
    const double longitude = std::atan2(sum.y, sum.x) / kDegreeInRadians;
    return ChartPoint{latitude, ContinuousLongitude(longitude, track[track.size() / 2].longitude)};
}

std::optional<GnomonicChart> FitGnomonicChartAbout(const ChartPoint& centre, const std::vector<ChartPoint>& mustShow,
                                                   const std::vector<ChartPoint>& alsoShown, double width,
                                                   double height, const ChartView& view)
{
    const double leastCosine = std::cos(kGnomonicReachDegrees * kDegreeInRadians);
    const auto withinReach = [&](const ChartPoint& point) {
        return IsPlaceOnTheSphere(point) && CosineOfDistance(centre, point) >= leastCosine;
    };
    if (!std::all_of(mustShow.begin(), mustShow.end(), withinReach)) return std::nullopt;
    std::vector<ChartPoint> extent = mustShow;
    for (const ChartPoint& point : alsoShown)
        if (withinReach(point)) extent.push_back(point);
    return GnomonicChart(centre, extent, width, height, view);
}

std::optional<GnomonicChart> FitGnomonicChart(const ChartPoint& start, const ChartPoint& end,
                                              const std::vector<ChartPoint>& greatCircle,
                                              const std::vector<ChartPoint>& waypoints,
                                              const std::vector<ChartPoint>& alsoShown, double width, double height,
                                              const ChartView& view)
{
    if (greatCircle.empty() || !IsPlaceOnTheSphere(start) || !IsPlaceOnTheSphere(end)) return std::nullopt;
    const std::optional<ChartPoint> centre = GreatCircleMiddle(start, end, greatCircle[greatCircle.size() / 2]);
    if (!centre) return std::nullopt;
    // The great circle's points lie no farther from its middle than its ends. The rhumb line and
    // the composite route bow away from the great circle, over a high latitude a little farther
    // from the centre than the farther end: the chart takes in every point of them within its
    // reach.
    std::vector<ChartPoint> mustShow{start, end};
    mustShow.insert(mustShow.end(), waypoints.begin(), waypoints.end());
    std::vector<ChartPoint> shown = greatCircle;
    shown.insert(shown.end(), alsoShown.begin(), alsoShown.end());
    return FitGnomonicChartAbout(*centre, mustShow, shown, width, height, view);
}

}  // namespace kavinor
