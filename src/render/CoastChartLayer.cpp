#include "render/CoastChartLayer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "chart/GnomonicChart.h"
#include "chart/MercatorChart.h"
#include "render/ChartDrawing.h"
#include "sphere/IsometricLatitude.h"
#include "sphere/SphereAngles.h"
#include "sphere/Vector3.h"

namespace kavinor {

namespace {

// A point closer than this to the last one drawn of its ring adds nothing the eye can see.
constexpr double kLeastStep = 0.5;
// The bins' own edges, which are parallels and meridians, are drawn in steps this long on the
// gnomonic chart, which bends parallels.
constexpr double kEdgeStepDegrees = 1.0;
// The gnomonic chart's land is cut this far beyond the farthest place its area shows, and never
// farther than this from its centre.
constexpr double kRimMarginDegrees = 2.0;
constexpr double kFarthestRimDegrees = 89.0;
constexpr double kRimStepDegrees = 2.0;

// A ring being drawn: its points in pixels, each with whether the edge that reaches it is shore.
// Points of the bins' edges are always kept, so that where two rings run along the same edge
// their edges are the same and cancel in the even-odd fill.
class RingPen {
public:
    RingPen(CoastPaths& paths) : paths_(paths) {}

    void Begin()
    {
        points_.clear();
        shore_.clear();
    }
    void To(const QPointF& p, bool shoreEdge, bool keep = false)
    {
        if (!keep && !points_.empty() && std::fabs(p.x() - points_.back().x()) < kLeastStep &&
            std::fabs(p.y() - points_.back().y()) < kLeastStep) {
            // A shore edge merged into the last point keeps it drawn as shore.
            shore_.back() = shore_.back() || shoreEdge;
            return;
        }
        points_.push_back(p);
        shore_.push_back(shoreEdge);
    }
    void End()
    {
        if (points_.size() < 3) return;
        paths_.land.moveTo(points_.front());
        for (std::size_t i = 1; i < points_.size(); ++i) paths_.land.lineTo(points_[i]);
        paths_.land.closeSubpath();
        for (std::size_t i = 1; i < points_.size(); ++i) {
            if (!shore_[i]) continue;
            if (i == 1 || !shore_[i - 1]) paths_.shore.moveTo(points_[i - 1]);
            paths_.shore.lineTo(points_[i]);
        }
        paths_.points += points_.size();
    }

private:
    CoastPaths& paths_;
    std::vector<QPointF> points_;
    std::vector<bool> shore_;
};

// The Mercator chart's land: every bin in view, in each turn of longitude the columns show.
void MercatorLand(const Coastline& coast, const ChartDrawing& drawing, CoastPaths& paths)
{
    const ProjectedPassage& passage = drawing.passage;
    const AreaFit& fit = passage.frame;
    const double west = (fit.originX + passage.shownLeft / fit.scale) / kDegreeInRadians;
    const double east = (fit.originX + passage.shownRight / fit.scale) / kDegreeInRadians;
    const auto latitudeAt = [&](double y) { return LatitudeOfIsometric(fit.originY - y / fit.scale); };
    const double north = std::min(kMercatorLatitudeLimit, latitudeAt(drawing.chartArea.top()));
    const double south = std::max(-kMercatorLatitudeLimit, latitudeAt(drawing.chartArea.bottom()));
    const double top = (fit.originY - IsometricLatitude(kMercatorLatitudeLimit)) * fit.scale;
    const double bottom = (fit.originY + IsometricLatitude(kMercatorLatitudeLimit)) * fit.scale;
    paths.clip = drawing.chartArea.intersected(
        QRectF(QPointF(passage.shownLeft, top), QPointF(passage.shownRight, bottom)));
    const double size = coast.BinDegrees();
    const int firstColumn = static_cast<int>(std::floor(west / size));
    const int lastColumn = static_cast<int>(std::floor(east / size));
    const int firstRow = std::max(0, static_cast<int>(std::floor((90.0 - north) / size)));
    const int lastRow = std::min(coast.Rows() - 1, static_cast<int>(std::floor((90.0 - south) / size)));
    const std::vector<CoastVertex>& vertices = coast.Vertices();
    RingPen pen(paths);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int turns = static_cast<int>(std::floor(static_cast<double>(column) / coast.Columns()));
            const int bin = row * coast.Columns() + (column - turns * coast.Columns());
            const double shift = 360.0 * turns;
            for (const CoastRing& ring : coast.RingsOfBin(bin)) {
                pen.Begin();
                const std::uint32_t end = ring.first + ring.count;
                for (std::uint32_t i = ring.first; i < end; ++i) {
                    const CoastVertex& v = vertices[i];
                    const bool shoreIn = i > ring.first && coast.IsShoreEdge(i - 1);
                    const bool shoreOut = i + 1 < end && coast.IsShoreEdge(i);
                    pen.To({((v.longitude + shift) * kDegreeInRadians - fit.originX) * fit.scale,
                            (fit.originY - v.isometric * kDegreeInRadians) * fit.scale},
                           shoreIn, !shoreIn || !shoreOut);
                }
                pen.End();
            }
        }
}

// The gnomonic chart's plane about its centre: x east, y north, in radii of the sphere.
struct GnomonicFrame {
    Vector3 centre, east, north;
    double rimCosine;
    double rimTangent;

    explicit GnomonicFrame(const ChartPoint& c, double rimDegrees)
    {
        const double sinLatitude = std::sin(c.latitude * kDegreeInRadians);
        const double cosLatitude = std::cos(c.latitude * kDegreeInRadians);
        const double sinLongitude = std::sin(c.longitude * kDegreeInRadians);
        const double cosLongitude = std::cos(c.longitude * kDegreeInRadians);
        centre = {cosLatitude * cosLongitude, cosLatitude * sinLongitude, sinLatitude};
        east = {-sinLongitude, cosLongitude, 0.0};
        north = {-sinLatitude * cosLongitude, -sinLatitude * sinLongitude, cosLatitude};
        rimCosine = std::cos(rimDegrees * kDegreeInRadians);
        rimTangent = std::tan(rimDegrees * kDegreeInRadians);
    }
    bool Inside(const Vector3& v) const { return Dot(v, centre) >= rimCosine; }
    double Azimuth(const Vector3& v) const { return std::atan2(Dot(v, north), Dot(v, east)); }
    GnomonicPoint Plane(const Vector3& v) const
    {
        const double along = Dot(v, centre);
        return {Dot(v, east) / along, Dot(v, north) / along};
    }
    GnomonicPoint OnRim(double azimuth) const
    {
        return {rimTangent * std::cos(azimuth), rimTangent * std::sin(azimuth)};
    }
    // Where the edge from a (inside) to b (outside), or back, meets the rim.
    Vector3 RimCrossing(const Vector3& a, const Vector3& b) const
    {
        const double da = Dot(a, centre) - rimCosine, db = Dot(b, centre) - rimCosine;
        const double t = da / (da - db);
        const Vector3 p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
        const double length = std::sqrt(Dot(p, p));
        return {p.x / length, p.y / length, p.z / length};
    }
};

double Wrapped(double angle) { return std::remainder(angle, 2.0 * std::numbers::pi); }

// The gnomonic chart's land: the bins within the rim, each ring cut at the rim and closed along
// it the way the ring went round outside.
void GnomonicLand(const Coastline& coast, const ChartDrawing& drawing, CoastPaths& paths)
{
    const ProjectedPassage& passage = drawing.passage;
    const AreaFit& fit = passage.frame;
    const ChartPoint centre = *passage.gnomonicCentre;
    const QRectF& area = drawing.chartArea;
    paths.clip = area;
    // The farthest place the area shows, from its rim's points.
    double reach = 0.0;
    constexpr int kRimSamples = 16;
    for (int k = 0; k <= kRimSamples; ++k) {
        const double f = static_cast<double>(k) / kRimSamples;
        for (const QPointF& p : {QPointF(area.left() + f * area.width(), area.top()),
                                 QPointF(area.left() + f * area.width(), area.bottom()),
                                 QPointF(area.left(), area.top() + f * area.height()),
                                 QPointF(area.right(), area.top() + f * area.height())}) {
            const double x = fit.originX + p.x() / fit.scale, y = fit.originY - p.y() / fit.scale;
            reach = std::max(reach, std::atan(std::hypot(x, y)) / kDegreeInRadians);
        }
    }
    const double rim = std::min(kFarthestRimDegrees, reach + kRimMarginDegrees);
    const GnomonicFrame frame(centre, rim);
    const auto toPixels = [&](const GnomonicPoint& p) {
        return QPointF((p.x - fit.originX) * fit.scale, (fit.originY - p.y) * fit.scale);
    };

    // The bins the rim's cap reaches.
    const double size = coast.BinDegrees();
    const double northmost = centre.latitude + rim, southmost = centre.latitude - rim;
    const bool aroundAPole = northmost >= 90.0 || southmost <= -90.0;
    const double cosLatitude = std::cos(centre.latitude * kDegreeInRadians);
    const double halfWidth = aroundAPole || std::sin(rim * kDegreeInRadians) >= cosLatitude
                                 ? 180.0
                                 : std::asin(std::sin(rim * kDegreeInRadians) / cosLatitude) / kDegreeInRadians;
    const int firstRow = std::max(0, static_cast<int>(std::floor((90.0 - std::min(90.0, northmost)) / size)));
    const int lastRow = std::min(coast.Rows() - 1, static_cast<int>(std::floor((90.0 - std::max(-90.0, southmost)) / size)));
    int firstColumn = static_cast<int>(std::floor((centre.longitude - halfWidth) / size));
    int lastColumn = static_cast<int>(std::floor((centre.longitude + halfWidth) / size));
    if (lastColumn - firstColumn >= coast.Columns()) lastColumn = firstColumn + coast.Columns() - 1;

    const std::vector<CoastVertex>& vertices = coast.Vertices();
    RingPen pen(paths);
    std::vector<std::pair<Vector3, bool>> ring;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int turns = static_cast<int>(std::floor(static_cast<double>(column) / coast.Columns()));
            const int bin = row * coast.Columns() + (column - turns * coast.Columns());
            for (const CoastRing& r : coast.RingsOfBin(bin)) {
                // The ring's points as directions, the bin's edges in short steps.
                ring.clear();
                for (std::uint32_t i = r.first; i < r.first + r.count; ++i) {
                    const CoastVertex& v = vertices[i];
                    const bool shore = i > r.first && coast.IsShoreEdge(i - 1);
                    if (i > r.first && !shore) {
                        const CoastVertex& u = vertices[i - 1];
                        const int steps = static_cast<int>(
                            std::ceil(std::max(std::fabs(v.latitude - u.latitude), std::fabs(v.longitude - u.longitude)) /
                                      kEdgeStepDegrees));
                        for (int s = 1; s < steps; ++s) {
                            const double f = static_cast<double>(s) / steps;
                            ring.push_back({UnitVector({u.latitude + f * (v.latitude - u.latitude),
                                                        u.longitude + f * (v.longitude - u.longitude)}),
                                            false});
                        }
                    }
                    ring.push_back({Vector3{v.x, v.y, v.z}, shore});
                }
                const auto firstInside = std::find_if(ring.begin(), ring.end(), [&](const auto& p) { return frame.Inside(p.first); });
                if (firstInside == ring.end()) {
                    // Wholly beyond the rim: the ring holds the whole cap when it winds round its centre.
                    double winding = 0.0;
                    for (std::size_t i = 1; i < ring.size(); ++i)
                        winding += Wrapped(frame.Azimuth(ring[i].first) - frame.Azimuth(ring[i - 1].first));
                    if (std::fabs(winding) < std::numbers::pi) continue;
                    pen.Begin();
                    for (double a = 0.0; a < 360.0; a += kRimStepDegrees)
                        pen.To(toPixels(frame.OnRim(a * kDegreeInRadians)), false);
                    pen.End();
                    continue;
                }
                // From the first point inside round to it again (the ring's last point repeats its first).
                pen.Begin();
                const std::size_t start = static_cast<std::size_t>(firstInside - ring.begin());
                const std::size_t edges = ring.size() - 1;
                double outsideAzimuth = 0.0, turned = 0.0;
                for (std::size_t k = 0; k <= edges; ++k) {
                    const std::size_t at = (start + k) % edges;
                    const Vector3& point = ring[at].first;
                    // The edge into the first point is the last one, held by its repeat.
                    const bool shore = ring[at == 0 ? edges : at].second;
                    const Vector3& previous = ring[(start + k + edges - 1) % edges].first;
                    const bool inside = frame.Inside(point);
                    const bool wasInside = k == 0 || frame.Inside(previous);
                    if (k > 0 && inside != wasInside) {
                        const Vector3 crossing = wasInside ? frame.RimCrossing(previous, point) : frame.RimCrossing(point, previous);
                        const double azimuth = frame.Azimuth(crossing);
                        if (wasInside) {
                            pen.To(toPixels(frame.Plane(crossing)), shore);
                            const double beyond = frame.Azimuth(point);
                            turned = Wrapped(beyond - azimuth);
                            outsideAzimuth = beyond;
                        } else {
                            turned += Wrapped(azimuth - outsideAzimuth);
                            const double from = azimuth - turned;
                            const int steps =
                                static_cast<int>(std::ceil(std::fabs(turned) / (kRimStepDegrees * kDegreeInRadians)));
                            for (int s = 1; s < steps; ++s)
                                pen.To(toPixels(frame.OnRim(from + turned * s / steps)), false);
                            pen.To(toPixels(frame.Plane(crossing)), false);
                        }
                    } else if (!inside && k > 0) {
                        const double azimuth = frame.Azimuth(point);
                        turned += Wrapped(azimuth - outsideAzimuth);
                        outsideAzimuth = azimuth;
                    }
                    if (inside) pen.To(toPixels(frame.Plane(point)), k > 0 && shore, !shore || !ring[at + 1].second);
                }
                pen.End();
            }
        }
}

// The view's span of longitude, degrees.
double LongitudeSpan(const ChartDrawing& drawing)
{
    const ProjectedPassage& passage = drawing.passage;
    const AreaFit& fit = passage.frame;
    if (!passage.gnomonicCentre) return (passage.shownRight - passage.shownLeft) / fit.scale / kDegreeInRadians;
    const QRectF& area = drawing.chartArea;
    const ChartPoint& centre = *passage.gnomonicCentre;
    // A pole in the area: every longitude.
    const GnomonicChart chart(centre, {}, 1.0, 1.0);
    for (const double pole : {90.0, -90.0})
        if (const auto place = chart.Project({pole, centre.longitude})) {
            const QPointF p((place->x - fit.originX) * fit.scale, (fit.originY - place->y) * fit.scale);
            if (area.contains(p)) return 360.0;
        }
    double least = 0.0, most = 0.0;
    constexpr int kSamples = 16;
    for (int k = 0; k <= kSamples; ++k) {
        const double f = static_cast<double>(k) / kSamples;
        for (const QPointF& p : {QPointF(area.left() + f * area.width(), area.top()),
                                 QPointF(area.left() + f * area.width(), area.bottom()),
                                 QPointF(area.left(), area.top() + f * area.height()),
                                 QPointF(area.right(), area.top() + f * area.height())}) {
            const ChartPoint place = chart.Unproject({fit.originX + p.x() / fit.scale, fit.originY - p.y() / fit.scale});
            const double offset = std::remainder(place.longitude - centre.longitude, 360.0);
            least = std::min(least, offset);
            most = std::max(most, offset);
        }
    }
    return most - least;
}

}  // namespace

CoastResolution CoastResolutionForSpan(double longitudeSpan)
{
    if (longitudeSpan > 60.0) return CoastResolution::Crude;
    if (longitudeSpan >= 15.0) return CoastResolution::Low;
    return CoastResolution::Intermediate;
}

CoastPaths CoastPathsFor(const CoastlineLibrary& library, const ChartDrawing& drawing)
{
    CoastPaths paths;
    if (!drawing.passage.drawn || !(drawing.passage.frame.scale > 0.0)) return paths;
    // The view's resolution, or the next coarser one that keeps within the points the chart
    // draws at once.
    for (int wanted = static_cast<int>(CoastResolutionForSpan(LongitudeSpan(drawing))); wanted >= 0; --wanted) {
        const std::shared_ptr<const Coastline> coast = library.Nearest(static_cast<CoastResolution>(wanted));
        if (!coast) return paths;
        CoastPaths drawn;
        drawn.resolution = coast->Resolution();
        if (drawing.passage.gnomonicCentre)
            GnomonicLand(*coast, drawing, drawn);
        else
            MercatorLand(*coast, drawing, drawn);
        if (drawn.points <= kMostCoastPoints || wanted == 0) return drawn;
    }
    return paths;
}

CoastChartLayer::CoastChartLayer(std::shared_ptr<const CoastlineLibrary> library) : library_(std::move(library)) {}

bool CoastChartLayer::HasData() const { return library_ && library_->Nearest(CoastResolution::Crude) != nullptr; }

void CoastChartLayer::Paint(QPainter& painter, const ChartDrawing& drawing) const
{
    if (!library_) return;
    const CoastPaths paths = CoastPathsFor(*library_, drawing);
    if (!paths.resolution) return;
    painter.setClipRect(paths.clip, Qt::IntersectClip);
    QPainterPath land = paths.land;
    land.setFillRule(Qt::OddEvenFill);
    // Rings that run along the same edge of a bin cancel each other in the even-odd fill; smoothed,
    // they would leave the edge as a faint line. The shore, smoothed, is drawn over the fill's rim.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(land, kLandColour);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kCoastlineColour, 0.8));
    painter.drawPath(paths.shore);
}

std::vector<ChartLegendEntry> CoastChartLayer::LegendEntries() const
{
    if (!HasData()) return {};
    ChartLegendEntry entry{kLandColour, Qt::SolidLine, QString::fromUtf8(ChartTexts::kCoastlineLegend)};
    entry.swatch = true;
    return {entry};
}

QString CoastChartLayer::StatusLine() const
{
    return HasData() ? QString() : QString::fromUtf8(ChartTexts::kNoCoastlineData);
}

}  // namespace kavinor
