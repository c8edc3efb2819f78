/*
 * Turns a passage's route into what a chart draws. RouteOf, SetCompositeRoute, SetVoyage and
 * SetLandCrossings fill a PassageRoute, bringing each set of positions to longitudes continuous
 * with the passage so that tracks do not jump at 180. ProjectPassage then takes the Mercator or
 * the gnomonic path. Each fits a chart to the tracks, turns the tracks into clipped pixel
 * polylines, places the waypoints, via-points, ends, vertices and land crossings, and fills a
 * ProjectedPassage. PositionAtPixel reverses a pixel of that result to a position, using only the
 * stored frame and, for a gnomonic chart, the stored centre.
 */
#include "chart/PassageProjection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/GnomonicChart.h"
#include "chart/MercatorChart.h"
#include "sphere/IsometricLatitude.h"
#include "sphere/SphereAngles.h"

namespace kavinor {

namespace {

// The waypoints a chart numbers: those of the route that is sailed.
const std::vector<ChartPoint>& NumberedWaypoints(const PassageRoute& route)
{
    // With a composite route, its own waypoints replace the passage's points.
    return route.compositeRoute.empty() ? route.points : route.compositeWaypoints;
}

// The first and second touch indices into the composite waypoints. An index out of range is
// dropped, and two equal indices give one entry; the list is empty without a composite route.
std::vector<std::size_t> TouchingPoints(const PassageRoute& route)
{
    std::vector<std::size_t> touching;
    if (route.compositeRoute.empty()) return touching;
    for (const std::size_t index : {route.firstTouchIndex, route.secondTouchIndex})
        if (index < route.compositeWaypoints.size() && std::find(touching.begin(), touching.end(), index) == touching.end())
            touching.push_back(index);
    return touching;
}

// The limiting parallel as drawn: on the Mercator chart only within its latitude limit.
std::optional<GraticuleLine> LimitLine(const std::optional<double>& latitude, std::vector<PixelPolyline> pieces)
{
    // No line without a limiting latitude, or when no piece of that parallel crosses the area.
    if (!latitude || pieces.empty()) return std::nullopt;
    return GraticuleLine{*latitude, {}, std::move(pieces)};
}

ProjectedPassage ProjectOnMercator(const PassageRoute& route, double width, double height, const ChartView& view)
{
    // The rhumb line's ends serve as start and end; ProjectPassage has already returned when it is
    // empty.
    const ChartPoint start = route.rhumbLine.front();
    const ChartPoint end = route.rhumbLine.back();
    // Every track is cut at the latitude limit first, so chart.TrackPieces only receives parts it
    // can place.
    const auto greatCircle = CutAtLatitudeLimit(route.greatCircle);
    const auto rhumbLine = CutAtLatitudeLimit(route.rhumbLine);
    const auto compositeRoute = CutAtLatitudeLimit(route.compositeRoute);

    const auto voyageTrack = CutAtLatitudeLimit(route.voyageTrack);

    // Fitted to the voyage where there is one, else to the passage's tracks.
    std::vector<ChartPoint> extent;
    const bool voyageShown = !route.voyageTrack.empty();
    // The test holds only for the voyage when there is a voyage, and only for the other tracks
    // when there is none.
    for (const auto* pieces : {&greatCircle, &rhumbLine, &compositeRoute, &voyageTrack})
        if (voyageShown == (pieces == &voyageTrack))
            for (const auto& piece : *pieces) extent.insert(extent.end(), piece.begin(), piece.end());
    // A passage wholly beyond the chart still gets the chart's edge nearest to it.
    if (extent.empty())
        for (const ChartPoint& point : {start, end})
            extent.push_back(
                {std::clamp(point.latitude, -kMercatorLatitudeLimit, kMercatorLatitudeLimit), point.longitude});
    const MercatorChart chart(extent, width, height, view);

    // A cut track may give several pieces, and each piece several clipped polylines across turns;
    // all of them are flattened into one list.
    const auto inPixels = [&](const std::vector<std::vector<ChartPoint>>& pieces) {
        std::vector<PixelPolyline> lines;
        for (const auto& piece : pieces)
            for (PixelPolyline& shown : chart.TrackPieces(piece)) lines.push_back(std::move(shown));
        return lines;
    };

    ProjectedPassage passage;
    passage.drawn = true;
    passage.frame = chart.Fit();
    passage.shownLeft = chart.ShownLeft();
    passage.shownRight = chart.ShownRight();
    passage.meridians = chart.Meridians();
    passage.parallels = chart.Parallels();
    passage.greatCircle = inPixels(greatCircle);
    passage.rhumbLine = inPixels(rhumbLine);
    passage.compositeRoute = inPixels(compositeRoute);
    passage.voyageTrack = inPixels(voyageTrack);
    // Counts the waypoints and via-points beyond the latitude limit for the note. They still get
    // an entry, empty, so later entries keep their index.
    int pointsBeyond = 0;
    for (const ChartPoint& point : NumberedWaypoints(route)) {
        passage.points.push_back(chart.PlaceInArea(point));
        if (!OnMercatorChart(point)) ++pointsBeyond;
    }
    for (const ChartPoint& point : route.viaPoints) {
        passage.viaPoints.push_back(chart.PlaceInArea(point));
        if (!OnMercatorChart(point)) ++pointsBeyond;
    }
    // Land crossings outside the area are dropped rather than kept as empty entries.
    for (const ChartPoint& point : route.landCrossings)
        if (const std::optional<PixelPoint> place = chart.PlaceInArea(point)) passage.landCrossings.push_back(*place);
    passage.touchingPoints = TouchingPoints(route);
    // The rows of the two limits, taken at any longitude since Mercator parallels are horizontal.
    // The area above the north row and below the south row is marked beyond the chart, and so are
    // the blank columns beside the shown turn.
    const double northEdge = chart.ToPixels({kMercatorLatitudeLimit, 0.0}).y;
    const double southEdge = chart.ToPixels({-kMercatorLatitudeLimit, 0.0}).y;
    if (northEdge > 0.0) passage.beyondTheChart.push_back({0.0, std::min(northEdge, height), 0.0, width});
    if (southEdge < height) passage.beyondTheChart.push_back({std::max(southEdge, 0.0), height, 0.0, width});
    if (chart.ShownLeft() > 0.0) {
        passage.beyondTheChart.push_back({0.0, height, 0.0, chart.ShownLeft()});
        passage.beyondTheChart.push_back({0.0, height, chart.ShownRight(), width});
    }
    passage.start = chart.PlaceInArea(start);
    passage.end = chart.PlaceInArea(end);
    for (const ChartPoint& vertex : route.vertices)
        if (const std::optional<PixelPoint> place = chart.PlaceInArea(vertex))
            passage.vertices.push_back({vertex.latitude, *place});
    // The limiting parallel is drawn only when its latitude lies on the chart.
    if (route.limitLatitude && OnMercatorChart({*route.limitLatitude, 0.0}))
        passage.limit = LimitLine(route.limitLatitude, chart.ParallelPieces(*route.limitLatitude));
    // A degree of longitude is 60 cos(latitude) miles of the parallel through the middle.
    const AreaFit& fit = chart.Fit();
    // The latitude of the area's middle row; the miles scale is taken there, since on this
    // projection it changes with latitude.
    const double middleLatitude = LatitudeOfIsometric(fit.originY - height / 2.0 / fit.scale);
    // Example: at 120 pixels per radian a pixel spans about 0.477 degrees, which at latitude 60,
    // with 60 miles to the degree, is 0.477 × 60 × 0.5 ≈ 14.3 miles.
    const double degreesPerPixel = 1.0 / (fit.scale * kDegreeInRadians);
    passage.milesPerPixel = kDegreeInMiles * std::cos(middleLatitude * kDegreeInRadians) * degreesPerPixel;
    passage.note = BeyondTheChartNote(pointsBeyond, !OnMercatorChart(start), !OnMercatorChart(end));
    return passage;
}

// Gnomonic places are not bounded by the area, so this drops those outside it and passes on those
// inside.
std::optional<PixelPoint> InArea(const std::optional<PixelPoint>& p, double width, double height)
{
    if (!p || p->x < 0.0 || p->x > width || p->y < 0.0 || p->y > height) return std::nullopt;
    return p;
}

ProjectedPassage ProjectOnGnomonic(const PassageRoute& route, double width, double height, const ChartView& view)
{
    const ChartPoint start = route.rhumbLine.front();
    const ChartPoint end = route.rhumbLine.back();
    // Stays empty where the chart cannot show the passage, or where the voyage has no middle.
    std::optional<GnomonicChart> chart;
    if (route.voyageTrack.empty()) {
        // The rhumb line and the composite route are shown as far as they fall within reach of the
        // centre.
        std::vector<ChartPoint> alsoShown = route.rhumbLine;
        alsoShown.insert(alsoShown.end(), route.compositeRoute.begin(), route.compositeRoute.end());
        chart = FitGnomonicChart(start, end, route.greatCircle, NumberedWaypoints(route), alsoShown, width, height, view);
    } else if (const std::optional<ChartPoint> middle = TrackMiddle(route.voyageTrack)) {
        // The voyage's chart is centred on its middle and shows its ends and via-points.
        std::vector<ChartPoint> mustShow{start, end};
        mustShow.insert(mustShow.end(), route.viaPoints.begin(), route.viaPoints.end());
        chart = FitGnomonicChartAbout(*middle, mustShow, route.voyageTrack, width, height, view);
    }

    ProjectedPassage passage;
    // The result is not drawn and carries only the note.
    if (!chart) {
        passage.note = kGnomonicCannotShow;
        return passage;
    }
    passage.drawn = true;
    passage.frame = chart->Fit();
    passage.gnomonicCentre = chart->Centre();
    // shownRight spans the whole width, since this chart has no blank columns.
    passage.shownRight = width;
    passage.meridians = chart->Meridians();
    passage.parallels = chart->Parallels();
    passage.greatCircle = chart->TrackPieces(route.greatCircle);
    passage.rhumbLine = chart->TrackPieces(route.rhumbLine);
    passage.compositeRoute = chart->TrackPieces(route.compositeRoute);
    passage.voyageTrack = chart->TrackPieces(route.voyageTrack);
    for (const ChartPoint& point : NumberedWaypoints(route))
        passage.points.push_back(InArea(chart->ToPixels(point), width, height));
    for (const ChartPoint& point : route.viaPoints)
        passage.viaPoints.push_back(InArea(chart->ToPixels(point), width, height));
    for (const ChartPoint& point : route.landCrossings)
        if (const std::optional<PixelPoint> place = InArea(chart->ToPixels(point), width, height))
            passage.landCrossings.push_back(*place);
    passage.touchingPoints = TouchingPoints(route);
    passage.start = InArea(chart->ToPixels(start), width, height);
    passage.end = InArea(chart->ToPixels(end), width, height);
    for (const ChartPoint& vertex : route.vertices)
        if (const std::optional<PixelPoint> place = InArea(chart->ToPixels(vertex), width, height))
            passage.vertices.push_back({vertex.latitude, *place});
    // Unlike the Mercator path, the parallel is requested without a latitude check; an empty
    // result gives no line.
    if (route.limitLatitude) passage.limit = LimitLine(route.limitLatitude, chart->ParallelPieces(*route.limitLatitude));
    return passage;
}

}  // namespace

PassageRoute RouteOf(const Passage& passage)
{
    PassageRoute route;
    route.greatCircle = GreatCircleTrack(passage);
    route.rhumbLine = RhumbLineTrack(passage);
    // Waypoints are made continuous from the start's longitude, so the route does not jump a turn
    // at 180.
    route.points = ContinuousPositions(passage.points, passage.start.longitude);
    // A vertex on the passage lies within a quarter of a turn of its middle meridian.
    const GreatCircleArc& arc = passage.greatCircle;
    const double middleLongitude = passage.start.longitude + arc.DL() / 2.0;
    // Only vertices marked onPassage are kept, their longitudes made continuous about the middle
    // meridian.
    for (const std::optional<ArcVertex>& vertex : {arc.NorthernVertex(), arc.SouthernVertex()})
        if (vertex && vertex->onPassage)
            route.vertices.push_back(
                {vertex->position.latitude, ContinuousLongitude(vertex->position.longitude, middleLongitude)});
    return route;
}

void SetCompositeRoute(PassageRoute& route, CompositeChartRoute composite)
{
    // The composite's vectors are moved out of the argument, which was taken by value.
    route.compositeRoute = std::move(composite.track);
    route.compositeWaypoints = std::move(composite.waypoints);
    route.firstTouchIndex = composite.firstTouchIndex;
    route.secondTouchIndex = composite.secondTouchIndex;
    route.limitLatitude = composite.limitLatitude;
}

void SetVoyage(PassageRoute& route, const std::vector<GeoPosition>& viaPoints, const std::vector<GeoPosition>& track)
{
    // Continuous from the rhumb line's start; a route with no rhumb line starts from 0.
    const double startLongitude = route.rhumbLine.empty() ? 0.0 : route.rhumbLine.front().longitude;
    route.voyageTrack = ContinuousPositions(track, startLongitude);
    route.viaPoints = ContinuousPositions(viaPoints, startLongitude);
}

void SetLandCrossings(PassageRoute& route, const std::vector<GeoPosition>& crossings)
{
    route.landCrossings.clear();
    if (route.rhumbLine.empty()) return;
    // Crossings are made continuous about the midpoint of the two ends' longitudes, not from the
    // start.
    const double middleLongitude = (route.rhumbLine.front().longitude + route.rhumbLine.back().longitude) / 2.0;
    for (const GeoPosition& crossing : crossings)
        route.landCrossings.push_back({crossing.latitude, ContinuousLongitude(crossing.longitude, middleLongitude)});
}

ProjectedPassage ProjectPassage(const PassageRoute& route, ChartProjection projection, double width, double height,
                                const ChartView& view)
{
    // A route always runs from a start to an end; without them there is nothing to place.
    if (route.rhumbLine.empty()) return {};
    if (projection == ChartProjection::Gnomonic) return ProjectOnGnomonic(route, width, height, view);
    return ProjectOnMercator(route, width, height, view);
}

double ScaleBarMiles(double mostMiles)
{
    // Zero below a tenth of a mile, for an infinite value, and for NaN, which the negated
    // comparison catches.
    if (!(mostMiles >= 0.1) || !std::isfinite(mostMiles)) return 0.0;
    // The power of ten at or below, then the largest of its 1, 2 and 5 that fits; a hair's
    // tolerance keeps a round figure from falling to the one below it.
    const double tolerance = 1e-9;
    // Example: 370 miles gives a power of 100; 5 × 100 is too large and 2 × 100 fits, so 200. For
    // 0.8 the power is 0.1 and 5 × 0.1 = 0.5 fits.
    const double power = std::pow(10.0, std::floor(std::log10(mostMiles) + tolerance));
    for (const double figure : {5.0, 2.0})
        if (figure * power <= mostMiles * (1.0 + tolerance)) return figure * power;
    return power;
}

std::optional<ChartPoint> PositionAtPixel(const ProjectedPassage& passage, const PixelPoint& pixel)
{
    // A passage that was not drawn has no frame to invert.
    if (!passage.drawn) return std::nullopt;
    const AreaFit& fit = passage.frame;
    // Undoes the frame: pixels become the chart's plane coordinates, with y measured upward from
    // originY.
    const double x = fit.originX + pixel.x / fit.scale;
    const double y = fit.originY - pixel.y / fit.scale;
    ChartPoint position{};
    if (passage.gnomonicCentre) {
        // The stored centre alone is enough to unproject: the plane's coordinates do not depend on
        // the extent, size or view used for the fit.
        const GnomonicChart chart(*passage.gnomonicCentre, {}, 1.0, 1.0);
        position = chart.Unproject({x, y});
    } else {
        // Mercator pixels in the blank columns or beyond the latitude limit give no position.
        if (pixel.x < passage.shownLeft || pixel.x > passage.shownRight) return std::nullopt;
        position = {LatitudeOfIsometric(y), x / kDegreeInRadians};
        if (!OnMercatorChart(position)) return std::nullopt;
    }
    if (!std::isfinite(position.latitude) || !std::isfinite(position.longitude)) return std::nullopt;
    // std::remainder gives 180 or -180 at a half turn depending on the input, so 180 is written as
    // -180 and the result lies in [-180, 180).
    position.longitude = std::remainder(position.longitude, 360.0);
    if (position.longitude == 180.0) position.longitude = -180.0;
    return position;
}

}  // namespace kavinor
