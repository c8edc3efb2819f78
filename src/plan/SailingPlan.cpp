/*
 * Builds the sailing plan from a worked passage. MakeSailingPlan copies the passage's ends and
 * figures, reads the great circle's vertices and sails rhumb-line legs from the start through the
 * passage's points to the end. When a limit is given, it also calls SailComposite. SailComposite
 * first decides whether the limit bites; if it does, it builds a CompositeGeometry of spans in
 * longitude, places the touching points and evenly spaced waypoints, and sails the same kind of
 * rhumb-line legs over them. RouteLegs and CompositeTrack read the finished plan, and
 * CompositeTrack rebuilds the geometry from the stored limit and the first touching point's
 * hemisphere instead of keeping it.
 */
#include "plan/SailingPlan.h"

#include <algorithm>
#include <cmath>

#include "sphere/SphereAngles.h"

namespace kavinor {

namespace {

// Sails each consecutive pair of positions as a rhumb line on the sphere, so n positions give n -
// 1 legs. Each leg records the running total after its own distance: legs of 10 and 15 miles carry
// 10 and 25. The total is kept in long double, and its excess over Sort is taken before it is
// rounded to double.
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

// Copies the vertex's latitude, longitude and on-passage flag; the optional is expected to hold a
// vertex.
GreatCircleVertex PlanVertex(const std::optional<ArcVertex>& vertex)
{
    return {vertex->position.latitude, vertex->position.longitude, vertex->onPassage};
}

PlanVertices FindVertices(const GreatCircleArc& arc)
{
    // Along the equator only the equator flag is set and both vertices stay zeroed.
    if (arc.AlongEquator()) return {true, false, {}, {}};
    const GreatCircleVertex northern = PlanVertex(arc.NorthernVertex());
    const GreatCircleVertex southern = PlanVertex(arc.SouthernVertex());
    // Along a meridian that reaches no pole the poles are not the passage's vertices.
    if (arc.AlongMeridians() && !northern.onPassage && !southern.onPassage) return {false, true, {}, {}};
    return {false, false, northern, southern};
}

// The composite route on the sphere, angles in radians measured from the start along the
// passage's longitudes. In the vertex's hemisphere a great circle whose vertex lies on the
// parallel at offset v has tan(lat) = tan(limit) cos(offset - v).
struct CompositeGeometry {
    long double hemisphere;  // 1 north, -1 south
    // The limiting latitude in radians, without sign; hemisphere carries the sign.
    long double limit;
    long double tanLimit;
    long double firstSpan;   // start to the first touching point
    long double secondSpan;  // second touching point to the end
    // The whole passage's longitude span, |DL| in radians.
    long double passageSpan;

    // The offset where the route leaves the parallel. For example, spans of 0.3 and 0.2 in a
    // passage of 1.0 keep the route on the parallel from 0.3 to 0.8.
    long double SecondTouchOffset() const { return passageSpan - secondSpan; }

    // Signed latitude in radians at an offset from the start.
    long double LatitudeAt(long double offset) const
    {
        // Before the first touching point, the first great circle is used, with its vertex on the
        // parallel at offset firstSpan. The cosine is 1 there, so the latitude equals the limit
        // exactly and falls away toward the start.
        if (offset <= firstSpan) return hemisphere * std::atan(tanLimit * std::cos(offset - firstSpan));
        // After the second touching point, the second great circle is used, with its vertex at
        // SecondTouchOffset; between the two points the latitude holds at the limit.
        if (offset >= SecondTouchOffset()) return hemisphere * std::atan(tanLimit * std::cos(offset - SecondTouchOffset()));
        return hemisphere * limit;
    }
};

// The hemisphere factor turns a southern passage into the northern case, so that tan(lat) and
// tan(limit) are compared with the same sign.
CompositeGeometry Geometry(const PlanPosition& start, const PlanPosition& end, double DL, double limitLatitude,
                           long double hemisphere)
{
    CompositeGeometry g{};
    g.hemisphere = hemisphere;
    g.limit = limitLatitude * kRadiansPerArcDegree;
    g.tanLimit = std::tan(g.limit);
    // Clairaut on the sphere: from a latitude below the limit, the great circle that touches it
    // does so cos(span) = tan(lat) / tan(limit) further on in longitude.
    const auto spanToParallel = [&](double latitude) {
        const long double ratio = std::tan(hemisphere * latitude * kRadiansPerArcDegree) / g.tanLimit;
        // The clamp makes an end on the parallel, or one that rounds just past it, give a span of
        // 0 instead of acos of a ratio above 1. An end in the other hemisphere gives a negative
        // ratio and so a span over a quarter turn.
        return std::acos(std::clamp(ratio, -1.0L, 1.0L));
    };
    g.firstSpan = spanToParallel(start.latitude);
    g.secondSpan = spanToParallel(end.latitude);
    g.passageSpan = std::fabs(DL) * kRadiansPerArcDegree;
    // The spans add up to at most the passage when the vertex passes the limit; rounding may
    // overshoot by a trace, and the parallel is then sailed for no distance.
    if (g.firstSpan + g.secondSpan > g.passageSpan) g.secondSpan = g.passageSpan - g.firstSpan;
    return g;
}

// The arc from a position to the point where its great circle touches the parallel: in the
// right spherical triangle with the pole, cos(arc) = sin(lat) / sin(limit) and
// sin(arc) = cos(lat) sin(span).
long double ArcToParallel(double latitude, long double span, const CompositeGeometry& g)
{
    const long double phi = g.hemisphere * latitude * kRadiansPerArcDegree;
    // atan2 keeps the arc's quadrant: an end in the other hemisphere has a negative sin(lat) and
    // gets an arc over 90 degrees. The result is in radians and is turned into miles by the
    // caller.
    return std::atan2(std::cos(phi) * std::sin(span), std::sin(phi) / std::sin(g.limit));
}

// Returns the first vertex, northern before southern, that lies on the passage and beyond the
// limit. A passage along a meridian or the equator gets none, so its great circle stands.
const GreatCircleVertex* VertexBeyond(const PlanVertices& vertices, double limitLatitude)
{
    if (vertices.alongMeridian || vertices.alongEquator) return nullptr;
    for (const GreatCircleVertex* vertex : {&vertices.northern, &vertices.southern})
        if (vertex->onPassage && std::fabs(vertex->latitude) > limitLatitude) return vertex;
    return nullptr;
}

CompositeSailing SailComposite(const SailingPlan& plan, int pointCount, double limitLatitude)
{
    CompositeSailing composite;
    composite.limitLatitude = limitLatitude;
    // Written as a negated range test so that a limit that is not a number also fails; limits of
    // exactly 0 or 90 are refused.
    if (!(limitLatitude > 0.0 && limitLatitude < 90.0)) {
        composite.state = CompositeState::InvalidLimit;
        return composite;
    }
    // The composite route needs both ends inside the limit; the state names the end or ends that
    // lie outside it.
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
    const CompositeGeometry g =
        Geometry(plan.start, plan.end, plan.DL, limitLatitude, vertex->latitude > 0.0 ? 1.0L : -1.0L);
    // The route runs east for a positive DL and west otherwise, including a DL of 0.
    const long double direction = plan.DL > 0.0 ? 1 : -1;
    // Turns an offset into a position: the latitude comes from the geometry, and the longitude is
    // stepped from the start's in the passage's direction and then brought back into range.
    const auto placeAt = [&](long double offset) {
        return PlanPosition{static_cast<double>(g.LatitudeAt(offset) / kRadiansPerArcDegree),
                            LongitudeInRange(plan.start.longitude + direction * offset / kRadiansPerArcDegree)};
    };
    composite.firstTouch = placeAt(g.firstSpan);
    composite.secondTouch = placeAt(g.SecondTouchOffset());
    // Each great-circle piece is an arc in radians times miles per radian. The parallel is sailed
    // by the departure rule, span times cos(limit): a span of 0.5 radian at 60 degrees gives 0.25
    // of kMilesPerRadian.
    const long double first = ArcToParallel(plan.start.latitude, g.firstSpan, g) * kMilesPerRadian;
    const long double along = (g.SecondTouchOffset() - g.firstSpan) * kMilesPerRadian * std::cos(g.limit);
    const long double second = ArcToParallel(plan.end.latitude, g.secondSpan, g) * kMilesPerRadian;
    composite.firstGreatCircleDistance = static_cast<double>(first);
    composite.parallelDistance = static_cast<double>(along);
    composite.secondGreatCircleDistance = static_cast<double>(second);
    // The three pieces are summed in long double before being rounded once.
    composite.totalDistance = static_cast<double>(first + along + second);

    // The waypoints at the passage's equal longitude steps, with the touching points where the
    // route meets and leaves the parallel among them; a step on a touching point is that point.
    std::vector<long double> offsets;
    offsets.reserve(static_cast<std::size_t>(std::max(pointCount, 0)) + 2);
    // pointCount equal steps cut the passage into pointCount + 1 parts, so 3 points over 40
    // degrees fall at 10, 20 and 30. A count of 0 or less gives no steps.
    for (int k = 1; k <= pointCount; ++k) offsets.push_back(g.passageSpan * k / (pointCount + 1.0L));
    std::vector<PlanPosition> route{plan.start};
    route.reserve(offsets.size() + 4);
    const long double touches[] = {g.firstSpan, g.SecondTouchOffset()};
    std::size_t touchIndices[2] = {0, 0};
    std::size_t next = 0;
    // For each touching point in turn, the steps before it go in first, and a step exactly on it
    // gives way to the point itself. The index recorded is the route position just before the
    // touching point, which is the touching point's own index among the waypoints once the start
    // is dropped.
    for (int touch = 0; touch < 2; ++touch) {
        while (next < offsets.size() && offsets[next] < touches[touch]) route.push_back(placeAt(offsets[next++]));
        if (next < offsets.size() && offsets[next] == touches[touch]) ++next;
        touchIndices[touch] = route.size() - 1;
        route.push_back(touch == 0 ? composite.firstTouch : composite.secondTouch);
    }
    while (next < offsets.size()) route.push_back(placeAt(offsets[next++]));
    route.push_back(plan.end);
    // The waypoints exclude the start and the end, which the plan holds separately.
    composite.waypoints.assign(route.begin() + 1, route.end() - 1);
    composite.firstTouchIndex = touchIndices[0];
    composite.secondTouchIndex = touchIndices[1];
    // The composite legs are totalled against the same great-circle Sort as the direct route, so
    // their excess shows what the limit costs.
    composite.legs = SailLegs(route, composite.legTotals, plan.Sort);
    return composite;
}

}  // namespace

// The saving Slok less Sort is taken in long double. Without a limit the composite is left as
// constructed, in the NotAsked state.
SailingPlan MakeSailingPlan(const Passage& passage, std::optional<double> limitLatitude)
{
    SailingPlan plan;
    plan.start = passage.start;
    plan.end = passage.end;
    plan.DL = passage.DL;
    plan.Sort = passage.Sort;
    plan.Slok = passage.Slok;
    plan.note = passage.note;
    plan.vertices = FindVertices(passage.greatCircle);
    std::vector<PlanPosition> route{plan.start};
    route.reserve(passage.points.size() + 2);
    route.insert(route.end(), passage.points.begin(), passage.points.end());
    route.push_back(plan.end);
    plan.legs = SailLegs(route, plan.legTotals, plan.Sort);
    plan.greatCircleSaving = static_cast<double>(static_cast<long double>(plan.Slok) - plan.Sort);
    if (limitLatitude) plan.composite = SailComposite(plan, passage.pointCount, *limitLatitude);
    return plan;
}

const std::vector<PlanLeg>& RouteLegs(const SailingPlan& plan)
{
    // Returns a reference into the plan, which stays valid only as long as the plan does.
    return plan.composite.state == CompositeState::Composite ? plan.composite.legs : plan.legs;
}

// Rebuilds the geometry, taking the hemisphere from the first touching point's latitude. It then
// samples samples + 1 even offsets from 0 to the whole span, adds both touching points and sorts
// them, so the route's corners fall on drawn points.
std::vector<GeoPosition> CompositeTrack(const SailingPlan& plan, int samples)
{
    if (plan.composite.state != CompositeState::Composite) return {};
    const long double hemisphere = plan.composite.firstTouch.latitude > 0.0 ? 1 : -1;
    const CompositeGeometry g = Geometry(plan.start, plan.end, plan.DL, plan.composite.limitLatitude, hemisphere);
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

std::string CompositeStateText(CompositeState state)
{
    switch (state) {
    case CompositeState::NotAsked: return "Широта не ограничена";
    case CompositeState::InvalidLimit: return "Ограничительная широта должна быть больше 0° и меньше 90°";
    case CompositeState::GreatCircleStands:
        return "Ортодромия не выходит за ограничительную широту: плавание по ортодромии";
    case CompositeState::StartBeyondLimit:
        return "Начало перехода лежит за ограничительной широтой: составное плавание не построено";
    case CompositeState::EndBeyondLimit:
        return "Конец перехода лежит за ограничительной широтой: составное плавание не построено";
    case CompositeState::StartAndEndBeyondLimit:
        return "Начало и конец перехода лежат за ограничительной широтой: составное плавание не построено";
    case CompositeState::Composite:
        return "Составное плавание: по ортодромии до ограничительной широты, по параллели, по ортодромии до конца";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

std::string VertexText(const PlanVertices& vertices)
{
    if (vertices.alongEquator) return "Переход по экватору: вершины у ортодромии нет";
    if (vertices.alongMeridian) return "Переход по меридиану: своей вершины у ортодромии нет";
    // A vertex on either side of the passage counts. The checks run in order, equator first, then
    // meridian.
    if (vertices.northern.onPassage || vertices.southern.onPassage) return "Вершина ортодромии лежит на переходе";
    return "Вершины ортодромии лежат вне перехода";
}

}  // namespace kavinor
