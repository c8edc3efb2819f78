#include "chart/PassageProjection.h"

#include <algorithm>
#include <utility>

#include "chart/GnomonicChart.h"
#include "chart/MercatorChart.h"

namespace kavinor {

namespace {

// The waypoints a chart numbers: those of the route that is sailed.
const std::vector<ChartPoint>& NumberedWaypoints(const PassageRoute& route)
{
    return route.compositeRoute.empty() ? route.points : route.compositeWaypoints;
}

std::vector<std::size_t> TouchingPoints(const PassageRoute& route)
{
    std::vector<std::size_t> touching;
    if (route.compositeRoute.empty()) return touching;
    for (const std::size_t index : {route.firstTouchIndex, route.secondTouchIndex})
        if (index < route.compositeWaypoints.size() && std::find(touching.begin(), touching.end(), index) == touching.end())
            touching.push_back(index);
    return touching;
}

ProjectedPassage ProjectOnMercator(const PassageRoute& route, double width, double height, const ChartView& view)
{
    const ChartPoint start = route.rhumbLine.front();
    const ChartPoint end = route.rhumbLine.back();
    const auto greatCircle = CutAtLatitudeLimit(route.greatCircle);
    const auto rhumbLine = CutAtLatitudeLimit(route.rhumbLine);
    const auto compositeRoute = CutAtLatitudeLimit(route.compositeRoute);

    std::vector<ChartPoint> extent;
    for (const auto* pieces : {&greatCircle, &rhumbLine, &compositeRoute})
        for (const auto& piece : *pieces) extent.insert(extent.end(), piece.begin(), piece.end());
    // A passage wholly beyond the chart still gets the chart's edge nearest to it.
    if (extent.empty())
        for (const ChartPoint& point : {start, end})
            extent.push_back(
                {std::clamp(point.latitude, -kMercatorLatitudeLimit, kMercatorLatitudeLimit), point.longitude});
    const MercatorChart chart(extent, width, height, view);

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
    int pointsBeyond = 0;
    for (const ChartPoint& point : NumberedWaypoints(route)) {
        passage.points.push_back(chart.PlaceInArea(point));
        if (!OnMercatorChart(point)) ++pointsBeyond;
    }
    passage.touchingPoints = TouchingPoints(route);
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
    passage.note = BeyondTheChartNote(pointsBeyond, !OnMercatorChart(start), !OnMercatorChart(end));
    return passage;
}

std::optional<PixelPoint> InArea(const std::optional<PixelPoint>& p, double width, double height)
{
    if (!p || p->x < 0.0 || p->x > width || p->y < 0.0 || p->y > height) return std::nullopt;
    return p;
}

ProjectedPassage ProjectOnGnomonic(const PassageRoute& route, double width, double height, const ChartView& view)
{
    const ChartPoint start = route.rhumbLine.front();
    const ChartPoint end = route.rhumbLine.back();
    std::vector<ChartPoint> alsoShown = NumberedWaypoints(route);
    alsoShown.insert(alsoShown.end(), route.rhumbLine.begin(), route.rhumbLine.end());
    alsoShown.insert(alsoShown.end(), route.compositeRoute.begin(), route.compositeRoute.end());
    const std::optional<GnomonicChart> chart = FitGnomonicChart(start, end, route.greatCircle, alsoShown, width, height, view);

    ProjectedPassage passage;
    if (!chart) {
        passage.note = kGnomonicCannotShow;
        return passage;
    }
    passage.drawn = true;
    passage.frame = chart->Fit();
    passage.shownRight = width;
    passage.meridians = chart->Meridians();
    passage.parallels = chart->Parallels();
    passage.greatCircle = chart->TrackPieces(route.greatCircle);
    passage.rhumbLine = chart->TrackPieces(route.rhumbLine);
    passage.compositeRoute = chart->TrackPieces(route.compositeRoute);
    for (const ChartPoint& point : NumberedWaypoints(route))
        passage.points.push_back(InArea(chart->ToPixels(point), width, height));
    passage.touchingPoints = TouchingPoints(route);
    passage.start = InArea(chart->ToPixels(start), width, height);
    passage.end = InArea(chart->ToPixels(end), width, height);
    return passage;
}

}  // namespace

CompositeChartRoute CompositeRouteOf(const SailingPlan& plan)
{
    if (plan.composite.state != CompositeState::Composite) return {};
    return {CompositeTrack(plan), ContinuousPositions(plan.composite.waypoints, plan.start.longitude),
            plan.composite.firstTouchIndex, plan.composite.secondTouchIndex};
}

PassageOutcome WithPlanWaypoints(PassageOutcome outcome, const SailingPlan& plan)
{
    if (!outcome.passage) return outcome;
    std::vector<GeoPosition>& points = outcome.passage->points;
    points.clear();
    points.reserve(plan.legs.size());
    for (std::size_t k = 0; k + 1 < plan.legs.size(); ++k) points.push_back(plan.legs[k].to);
    return outcome;
}

PassageRoute RouteOf(const Passage& passage)
{
    PassageRoute route;
    route.greatCircle = GreatCircleTrack(passage);
    route.rhumbLine = RhumbLineTrack(passage);
    route.points = ContinuousPositions(passage.points, passage.start.longitude);
    return route;
}

void SetCompositeRoute(PassageRoute& route, CompositeChartRoute composite)
{
    route.compositeRoute = std::move(composite.track);
    route.compositeWaypoints = std::move(composite.waypoints);
    route.firstTouchIndex = composite.firstTouchIndex;
    route.secondTouchIndex = composite.secondTouchIndex;
}

ProjectedPassage ProjectPassage(const PassageRoute& route, ChartProjection projection, double width, double height,
                                const ChartView& view)
{
    // A route always runs from a start to an end; without them there is nothing to place.
    if (route.rhumbLine.empty()) return {};
    if (projection == ChartProjection::Gnomonic) return ProjectOnGnomonic(route, width, height, view);
    return ProjectOnMercator(route, width, height, view);
}

}  // namespace kavinor
