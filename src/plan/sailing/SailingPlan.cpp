#include "plan/sailing/SailingPlan.h"

#include <algorithm>
#include <cmath>

#include "sphere/SphereAngles.h"

namespace kavinor {

namespace {

std::vector<PlanLeg> SailLegs(const std::vector<PlanPosition>& route, LegTotals& totals, double Sort)
{
    std::vector<PlanLeg> legs;
    legs.reserve(route.size() - 1);
    long double runningTotal = 0;
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        const RhumbLeg leg = SailRhumbLineOnSphere(route[k], route[k + 1]);
        runningTotal += leg.distance;
        legs.push_back({route[k], route[k + 1], leg.course, leg.distance, static_cast<double>(runningTotal)});
    }
    totals.sumOfLegs = static_cast<double>(runningTotal);
    totals.excessOverGreatCircle = static_cast<double>(runningTotal - Sort);
    return legs;
}

GreatCircleVertex PlanVertex(const std::optional<ArcVertex>& vertex)
{
    return {vertex->position.latitude, vertex->position.longitude, vertex->onPassage};
}

PlanVertices FindVertices(const GreatCircleArc& arc)
{
    if (arc.AlongEquator()) return {true, false, {}, {}};
    const GreatCircleVertex northern = PlanVertex(arc.NorthernVertex());
    const GreatCircleVertex southern = PlanVertex(arc.SouthernVertex());
    // Along a meridian that reaches no pole the poles are not the passage's vertices.
    if (arc.AlongMeridians() && !northern.onPassage && !southern.onPassage) return {false, true, {}, {}};
    return {false, false, northern, southern};
}

// A mark of the miles spacing this close to an end is that point.
constexpr long double kOnAPoint = 1e-6L;

// A waypoint of the spacing within this share of its step of a waypoint the route must keep (a
// touching point, a pole crossed) merges into it: a leg of a few miles before a waypoint that
// stays is no leg to steer.
constexpr long double kMergedShareOfStep = 0.1L;

// How many marks of the miles spacing lie between the start and the end of a route this long.
long double MilesMarks(long double routeMiles, long double step)
{
    const long double clear = routeMiles - kOnAPoint;
    return clear > 0 ? std::ceil(clear / step) - 1 : 0;
}

// A meridian the degrees spacing puts a waypoint on: its offset in degrees from the start, the
// passage's way, and its signed longitude.
struct MeridianCrossing {
    long double offset;
    double longitude;
};

// The meridians (-180, 180] whose longitude is a whole multiple of the step, strictly between the
// start and the end of a passage that is not along the meridians, in order from the start.
std::vector<MeridianCrossing> MeridianCrossings(double startLongitude, double DL, double step)
{
    std::vector<MeridianCrossing> crossings;
    const long double span = std::fabs(DL);
    const long double direction = DL > 0 ? 1 : -1;
    const auto last = static_cast<long long>(std::floor(180.0L / step)) + 1;
    for (long long k = -last; k <= last; ++k) {
        // 180 E and 180 W are one meridian, a multiple whenever either is.
        const double meridian = static_cast<double>(k * static_cast<long double>(step));
        if (meridian <= -180.0 || meridian > 180.0) continue;
        long double offset = std::fmod(direction * (meridian - static_cast<long double>(startLongitude)), 360.0L);
        if (offset < 0) offset += 360;
        if (offset > 0 && offset < span) crossings.push_back({offset, meridian});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const MeridianCrossing& a, const MeridianCrossing& b) { return a.offset < b.offset; });
    return crossings;
}

// The great circle's waypoints at a spacing other than the table's.
std::vector<PlanPosition> SpacedGreatCircleWaypoints(const GreatCircleArc& arc, const WaypointSpacing& spacing)
{
    std::vector<PlanPosition> points;
    const std::optional<double> pole = arc.PoleCrossed();
    const PlanPosition poleWaypoint{pole.value_or(0.0), LongitudeInRange(arc.Start().longitude)};
    if (spacing.kind == WaypointSpacing::Kind::Degrees) {
        // Along the meridians no other meridian is crossed.
        if (arc.AlongMeridians()) {
            if (pole) points.push_back(poleWaypoint);
            return points;
        }
        for (const MeridianCrossing& crossing : MeridianCrossings(arc.Start().longitude, arc.DL(), spacing.step))
            points.push_back({arc.LatitudeAtLongitude(crossing.longitude), LongitudeInRange(crossing.longitude)});
        return points;
    }
    const long double length = arc.ArcDegrees() * kMilesPerDegree;
    const long double poleMiles = pole ? std::fabs(*pole - arc.Start().latitude) * kMilesPerDegree : 0;
    const auto marks = static_cast<long long>(MilesMarks(length, spacing.step));
    const long double merged = spacing.step * kMergedShareOfStep;
    points.reserve(static_cast<std::size_t>(marks) + 1);
    bool poleAdded = !pole;
    for (long long k = 1; k <= marks; ++k) {
        const long double miles = k * static_cast<long double>(spacing.step);
        if (!poleAdded && miles > poleMiles - merged) {
            points.push_back(poleWaypoint);
            poleAdded = true;
        }
        if (pole && std::fabs(miles - poleMiles) < merged) continue;
        const GeoPosition point = arc.PointAtFraction(miles / length);
        points.push_back({point.latitude, LongitudeInRange(point.longitude)});
    }
    if (!poleAdded) points.push_back(poleWaypoint);
    return points;
}

// The table's points, but those within a tenth of the table's step of a pole crossed, which merge
// into it. Only a passage along the meridians runs over a pole; on them the arc from a point to the
// pole is its colatitude, and the table's points are equal steps of that arc.
void TablePointsBesideThePole(const Passage& passage, std::vector<PlanPosition>& route)
{
    const std::optional<double> pole = passage.greatCircle.PoleCrossed();
    const long double merged =
        passage.greatCircle.ArcDegrees() / (std::max(passage.pointCount, 0) + 1.0L) * kMergedShareOfStep;
    for (const PlanPosition& point : passage.points) {
        const bool besideThePole = pole && point.latitude != *pole && 90.0L - std::fabs(point.latitude) < merged;
        if (!besideThePole) route.push_back(point);
    }
}

// The composite route on the sphere, angles in radians measured from the start along the
// passage's longitudes. In the vertex's hemisphere a great circle whose vertex lies on the
// parallel at offset v has tan(lat) = tan(limit) cos(offset - v).
struct CompositeGeometry {
    long double hemisphere;  // 1 north, -1 south
    long double limit;
    long double tanLimit;
    long double firstSpan;   // start to the first touching point
    long double secondSpan;  // second touching point to the end
    long double passageSpan;

    long double SecondTouchOffset() const { return passageSpan - secondSpan; }

    // The offset of the point so many miles from the start along the route, whose first great
    // circle runs firstMiles to the parallel and whose parallel runs parallelMiles. On a circle
    // touching the parallel, a point an arc s from the touching point lies atan2(sin s,
    // cos s cos(limit)) from it in longitude (Napier, in the right triangle with the pole).
    long double OffsetAt(long double miles, long double firstMiles, long double parallelMiles) const
    {
        const auto longitudeFromTouch = [&](long double arcMiles) {
            const long double s = arcMiles / kMilesPerRadian;
            return std::atan2(std::sin(s), std::cos(s) * std::cos(limit));
        };
        if (miles <= firstMiles) return firstSpan - longitudeFromTouch(firstMiles - miles);
        if (miles <= firstMiles + parallelMiles)
            return firstSpan + (miles - firstMiles) / (kMilesPerRadian * std::cos(limit));
        return SecondTouchOffset() + longitudeFromTouch(miles - firstMiles - parallelMiles);
    }

    // Signed latitude in radians at an offset from the start.
    long double LatitudeAt(long double offset) const
    {
        if (offset <= firstSpan) return hemisphere * std::atan(tanLimit * std::cos(offset - firstSpan));
        if (offset >= SecondTouchOffset()) return hemisphere * std::atan(tanLimit * std::cos(offset - SecondTouchOffset()));
        return hemisphere * limit;
    }
};

CompositeGeometry CompositeGeometryOf(const SailingPlan& plan, double limitLatitude, long double hemisphere)
{
    const PlanPosition& start = plan.start;
    const PlanPosition& end = plan.end;
    CompositeGeometry g{};
    g.hemisphere = hemisphere;
    g.limit = limitLatitude * kRadiansPerArcDegree;
    g.tanLimit = std::tan(g.limit);
    // Clairaut on the sphere: from a latitude below the limit, the great circle that touches it
    // does so cos(span) = tan(lat) / tan(limit) further on in longitude.
    const auto spanToParallel = [&](double latitude) {
        const long double ratio = std::tan(hemisphere * latitude * kRadiansPerArcDegree) / g.tanLimit;
        return std::acos(std::clamp(ratio, -1.0L, 1.0L));
    };
    g.firstSpan = spanToParallel(start.latitude);
    g.secondSpan = spanToParallel(end.latitude);
    g.passageSpan = std::fabs(plan.DL) * kRadiansPerArcDegree;
    // The spans add up to at most the passage when the vertex passes the limit; rounding may
    // overshoot by a trace, and the parallel is then sailed for no distance.
    if (g.firstSpan + g.secondSpan > g.passageSpan) g.secondSpan = g.passageSpan - g.firstSpan;
    return g;
}

// A waypoint of the composite route: its offset from the start, and the meridian it was put on
// when it was.
struct CompositeStation {
    long double offset;
    std::optional<double> longitude;
};

PlanPosition CompositePlace(const SailingPlan& plan, const CompositeGeometry& g, const CompositeStation& station)
{
    const long double direction = plan.DL > 0.0 ? 1 : -1;
    return {static_cast<double>(g.LatitudeAt(station.offset) / kRadiansPerArcDegree),
            station.longitude ? LongitudeInRange(*station.longitude)
                              : LongitudeInRange(plan.start.longitude + direction * station.offset / kRadiansPerArcDegree)};
}

// The arc from a position to the point where its great circle touches the parallel: in the
// right spherical triangle with the pole, cos(arc) = sin(lat) / sin(limit) and
// sin(arc) = cos(lat) sin(span).
long double ArcToParallel(double latitude, long double span, const CompositeGeometry& g)
{
    const long double phi = g.hemisphere * latitude * kRadiansPerArcDegree;
    return std::atan2(std::cos(phi) * std::sin(span), std::sin(phi) / std::sin(g.limit));
}

const GreatCircleVertex* VertexBeyond(const PlanVertices& vertices, double limitLatitude)
{
    if (vertices.alongMeridian || vertices.alongEquator) return nullptr;
    for (const GreatCircleVertex* vertex : {&vertices.northern, &vertices.southern})
        if (vertex->onPassage && std::fabs(vertex->latitude) > limitLatitude) return vertex;
    return nullptr;
}

// The composite route's state, touching points and distances: everything but its waypoints.
CompositeSailing CompositeParts(const SailingPlan& plan, double limitLatitude)
{
    CompositeSailing composite;
    composite.limitLatitude = limitLatitude;
    if (!(limitLatitude > 0.0 && limitLatitude < 90.0)) {
        composite.state = CompositeState::InvalidLimit;
        return composite;
    }
    const bool startBeyond = std::fabs(plan.start.latitude) > limitLatitude;
    const bool endBeyond = std::fabs(plan.end.latitude) > limitLatitude;
    if (startBeyond || endBeyond) {
        composite.state = startBeyond && endBeyond ? CompositeState::StartAndEndBeyondLimit
                          : startBeyond            ? CompositeState::StartBeyondLimit
                                                   : CompositeState::EndBeyondLimit;
        return composite;
    }
    const GreatCircleVertex* vertex = VertexBeyond(plan.vertices, limitLatitude);
    if (!vertex) {
        composite.state = CompositeState::GreatCircleStands;
        return composite;
    }

    composite.state = CompositeState::Composite;
    const CompositeGeometry g = CompositeGeometryOf(plan, limitLatitude, vertex->latitude > 0.0 ? 1.0L : -1.0L);
    composite.firstTouch = CompositePlace(plan, g, {g.firstSpan, std::nullopt});
    composite.secondTouch = CompositePlace(plan, g, {g.SecondTouchOffset(), std::nullopt});
    const long double first = ArcToParallel(plan.start.latitude, g.firstSpan, g) * kMilesPerRadian;
    const long double along = (g.SecondTouchOffset() - g.firstSpan) * kMilesPerRadian * std::cos(g.limit);
    const long double second = ArcToParallel(plan.end.latitude, g.secondSpan, g) * kMilesPerRadian;
    composite.firstGreatCircleDistance = static_cast<double>(first);
    composite.parallelDistance = static_cast<double>(along);
    composite.secondGreatCircleDistance = static_cast<double>(second);
    composite.totalDistance = static_cast<double>(first + along + second);
    return composite;
}

// The composite route's waypoints at the spacing (the table's: pointCount equal steps of
// longitude), the touching points among them, and its legs.
void SailComposite(const SailingPlan& plan, int pointCount, const WaypointSpacing& spacing, CompositeSailing& composite)
{
    const CompositeGeometry g =
        CompositeGeometryOf(plan, composite.limitLatitude, composite.firstTouch.latitude > 0.0 ? 1.0L : -1.0L);
    const long double touches[] = {g.firstSpan, g.SecondTouchOffset()};
    // A waypoint of the spacing within a tenth of its step of a touching point merges into it: the
    // table's and the meridians' steps are of longitude, the miles' along the route.
    std::vector<CompositeStation> stations;
    long double onATouch = 0;
    switch (spacing.kind) {
    case WaypointSpacing::Kind::AsTable: {
        stations.reserve(static_cast<std::size_t>(std::max(pointCount, 0)));
        const long double tableStep = g.passageSpan / (pointCount + 1.0L);
        for (int k = 1; k <= pointCount; ++k) stations.push_back({tableStep * k, std::nullopt});
        onATouch = tableStep * kMergedShareOfStep;
        break;
    }
    case WaypointSpacing::Kind::Degrees:
        for (const MeridianCrossing& crossing : MeridianCrossings(plan.start.longitude, plan.DL, spacing.step))
            stations.push_back({crossing.offset * kRadiansPerArcDegree, crossing.longitude});
        onATouch = spacing.step * kRadiansPerArcDegree * kMergedShareOfStep;
        break;
    case WaypointSpacing::Kind::Miles: {
        const long double first = composite.firstGreatCircleDistance;
        const long double along = composite.parallelDistance;
        const long double touchMiles[] = {first, first + along};
        const long double merged = spacing.step * kMergedShareOfStep;
        const auto marks = static_cast<long long>(MilesMarks(composite.totalDistance, spacing.step));
        stations.reserve(static_cast<std::size_t>(marks));
        for (long long k = 1; k <= marks; ++k) {
            const long double miles = k * static_cast<long double>(spacing.step);
            if (std::fabs(miles - touchMiles[0]) < merged || std::fabs(miles - touchMiles[1]) < merged) continue;
            stations.push_back({g.OffsetAt(miles, first, along), std::nullopt});
        }
        break;
    }
    }

    std::vector<PlanPosition> route{plan.start};
    route.reserve(stations.size() + 4);
    std::size_t touchIndices[2] = {0, 0};
    std::size_t next = 0;
    for (int touch = 0; touch < 2; ++touch) {
        while (next < stations.size() && stations[next].offset < touches[touch] - onATouch)
            route.push_back(CompositePlace(plan, g, stations[next++]));
        while (next < stations.size() && stations[next].offset <= touches[touch] + onATouch) ++next;
        touchIndices[touch] = route.size() - 1;
        route.push_back(touch == 0 ? composite.firstTouch : composite.secondTouch);
    }
    while (next < stations.size()) route.push_back(CompositePlace(plan, g, stations[next++]));
    route.push_back(plan.end);
    composite.waypoints.assign(route.begin() + 1, route.end() - 1);
    composite.firstTouchIndex = touchIndices[0];
    composite.secondTouchIndex = touchIndices[1];
    composite.legs = SailLegs(route, composite.legTotals, plan.Sort);
}

}  // namespace

PlanOutcome PlanPassage(const Passage& passage, const PlanOptions& options)
{
    if (auto refusal = SpacingStepRefusal(options.spacing)) return {std::nullopt, std::move(*refusal)};
    SailingPlan plan;
    plan.start = passage.start;
    plan.end = passage.end;
    plan.DL = passage.DL;
    plan.Sort = passage.Sort;
    plan.rhumbLine = SailRhumbLineOnSphere(passage.start, passage.end).distance;
    plan.note = passage.note;
    plan.spacing = options.spacing;
    plan.schedule = options.schedule;
    plan.vertices = FindVertices(passage.greatCircle);
    plan.greatCircleSaving = static_cast<double>(static_cast<long double>(plan.rhumbLine) - plan.Sort);
    if (options.limitLatitude) plan.composite = CompositeParts(plan, *options.limitLatitude);
    const bool composite = plan.composite.state == CompositeState::Composite;

    // Counted before any is worked out: only the miles spacing can ask for too many.
    if (options.spacing.kind == WaypointSpacing::Kind::Miles) {
        const long double step = options.spacing.step;
        long double most = MilesMarks(passage.greatCircle.ArcDegrees() * kMilesPerDegree, step) +
                           (passage.greatCircle.PoleCrossed() ? 1 : 0);
        if (composite) most = std::max(most, MilesMarks(plan.composite.totalDistance, step) + 2);
        if (most > static_cast<long double>(kMostWaypoints))
            return {std::nullopt, TooManyWaypointsText(static_cast<double>(most))};
    }

    std::vector<PlanPosition> route{plan.start};
    if (options.spacing.kind == WaypointSpacing::Kind::AsTable) {
        route.reserve(passage.points.size() + 2);
        TablePointsBesideThePole(passage, route);
    } else {
        const std::vector<PlanPosition> waypoints = SpacedGreatCircleWaypoints(passage.greatCircle, options.spacing);
        route.reserve(waypoints.size() + 2);
        route.insert(route.end(), waypoints.begin(), waypoints.end());
    }
    route.push_back(plan.end);
    plan.legs = SailLegs(route, plan.legTotals, plan.Sort);
    if (composite) SailComposite(plan, passage.pointCount, options.spacing, plan.composite);

    if (plan.schedule)
        if (auto refusal = plan.schedule->Refusal(RouteMiles(plan))) return {std::nullopt, std::move(*refusal)};
    return {std::move(plan), ""};
}

SailingPlan MakeSailingPlan(const Passage& passage, std::optional<double> limitLatitude)
{
    return std::move(*PlanPassage(passage, {limitLatitude, {}, std::nullopt}).plan);
}

CompositeState VoyageCompositeState(const SailingPlan& plan)
{
    if (plan.voyageLegs.empty()) return plan.composite.state;
    std::optional<CompositeState> first;
    for (const VoyagePlanLeg& leg : plan.voyageLegs) {
        if (!leg.greatCircle) continue;
        if (leg.greatCircle->composite.state == CompositeState::Composite) return CompositeState::Composite;
        if (!first) first = leg.greatCircle->composite.state;
    }
    return first.value_or(plan.composite.state);
}

const std::vector<PlanLeg>& RouteLegs(const SailingPlan& plan)
{
    return plan.composite.state == CompositeState::Composite ? plan.composite.legs : plan.legs;
}

double RouteMiles(const SailingPlan& plan) { return RouteLegs(plan).back().runningTotal; }

std::vector<GeoPosition> CompositeTrack(const SailingPlan& plan, int samples)
{
    if (plan.composite.state != CompositeState::Composite) return {};
    const long double hemisphere = plan.composite.firstTouch.latitude > 0.0 ? 1 : -1;
    const CompositeGeometry g = CompositeGeometryOf(plan, plan.composite.limitLatitude, hemisphere);
    std::vector<long double> offsets;
    offsets.reserve(static_cast<std::size_t>(samples) + 3);
    for (int i = 0; i <= samples; ++i) offsets.push_back(g.passageSpan * i / samples);
    offsets.push_back(g.firstSpan);
    offsets.push_back(g.SecondTouchOffset());
    std::sort(offsets.begin(), offsets.end());

    const long double direction = plan.DL > 0.0 ? 1 : -1;
    std::vector<GeoPosition> track;
    track.reserve(offsets.size());
    for (long double offset : offsets)
        track.push_back({static_cast<double>(g.LatitudeAt(offset) / kRadiansPerArcDegree),
                         static_cast<double>(plan.start.longitude + direction * offset / kRadiansPerArcDegree)});
    return track;
}

}  // namespace kavinor
