#include "plan/SailingPlan.h"

#include <algorithm>
#include <cmath>

#include "calculation/Coordinates.h"
#include "calculation/NavigationConstants.h"
#include "calculation/RhumbLine.h"

namespace kavinor {

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kRadiansPerDegree = kPi / 180;
constexpr long double kMilesPerRadian = 10800 / kPi;

// Into -180 <= longitude < 180.
double LongitudeInRange(long double longitude)
{
    const long double wrapped = longitude - 360 * std::floor((longitude + 180) / 360);
    return static_cast<double>(wrapped < 180 ? wrapped : wrapped - 360);
}

// Courses from 0 up to, not including, 360; a negative zero is north.
double CourseInRange(double course)
{
    const double wrapped = course >= 360.0 ? course - 360.0 : course;
    return wrapped + 0.0;
}

// The first page's rule adds nothing to theta when the passage runs south-west or due south;
// half a turn puts such a course where the ship heads.
double TrueQuadrantCourse(double Klok, double RMP)
{
    if (RMP < 0.0 && !(Klok > 90.0)) return CourseInRange(Klok + 180.0);
    return CourseInRange(Klok);
}

// The slope of the calculator's meridional parts, minutes of the equator per degree of latitude,
// worked out from MeridionalParts' own formula with its factors: d ln tan((lat/2 + 45) k) / dlat
// is k / sin((lat + 90) k), and the spheroid's term takes e^2 k cos / (1 - e^2 sin^2) off it.
long double MeridionalPartsSlope(long double latitude)
{
    const long double k = kDegToRad;
    const long double e = kEccentricity;
    const long double s = std::sin(latitude * k);
    const long double sphere = 1 / std::sin((latitude + 90) * k);
    const long double spheroid = 2 * kHalfEccentricity * e * std::cos(latitude * k) / (1 - e * e * s * s);
    return kRadToDeg * kMinutesPerDegree * k * (sphere - spheroid);
}

// Departure DL x 60 x cos(latitude), the cosine being the miles of latitude a minute of
// meridional parts is worth at the middle latitude: the limit of the rhumb-line rule's DF x 60 /
// RMP as the leg closes on the parallel.
LegSailing SailNearParallel(double fromLatitude, double DL, double DF)
{
    const long double middleLatitude = fromLatitude + DF * 0.5L;
    const long double cosine = kMinutesPerDegree / MeridionalPartsSlope(middleLatitude);
    const long double departure = DL * kMinutesPerDegree * cosine;
    const long double northing = DF * kMinutesPerDegree;
    const long double distance = std::hypot(departure, northing);
    const long double course = std::atan2(departure, northing) / kRadiansPerDegree;
    return {CourseInRange(static_cast<double>(course < 0 ? course + 360 : course)), static_cast<double>(distance)};
}

// A leg with the meridional parts of its ends already worked out.
LegSailing SailLeg(const PlanPosition& from, const PlanPosition& to, double fromParts, double toParts)
{
    const double DL = DifferenceOfLongitude(from.longitude, to.longitude);
    const double DF = DifferenceOfLatitude(from.latitude, to.latitude);
    if (DF == 0.0 && DL == 0.0) return {std::nullopt, 0.0};
    if (std::fabs(DF) < kNearParallelDegrees) return SailNearParallel(from.latitude, DL, DF);
    const double RMP = DifferenceOfMeridionalParts(fromParts, toParts);
    return {TrueQuadrantCourse(RhumbLineCourse(DL, RMP), RMP), RhumbLineDistance(DL, DF, RMP)};
}

// MeridionalParts' formula with its factors, in double arithmetic: for the points between the
// start and the end, whose parts the first page does not show.
double PointMeridionalParts(double latitude)
{
    const double t = std::tan((latitude * 0.5 + 45.0) * kDegToRad);
    const double eSin = std::sin(latitude * kDegToRad) * kEccentricity;
    const double p = std::pow((1.0 - eSin) / (1.0 + eSin), kHalfEccentricity);
    return std::log(p * t) * kRadToDeg * kMinutesPerDegree;
}

// The route runs from the start to the end; they take the first page's MP1 and MP2.
std::vector<PlanLeg> SailLegs(const std::vector<PlanPosition>& route, LegTotals& totals, double Sort)
{
    std::vector<double> parts;
    parts.reserve(route.size());
    parts.push_back(MeridionalParts(route.front().latitude));
    for (std::size_t k = 1; k + 1 < route.size(); ++k) parts.push_back(PointMeridionalParts(route[k].latitude));
    parts.push_back(MeridionalParts(route.back().latitude));

    std::vector<PlanLeg> legs;
    legs.reserve(route.size() - 1);
    long double runningTotal = 0;
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        const LegSailing sailing = SailLeg(route[k], route[k + 1], parts[k], parts[k + 1]);
        runningTotal += sailing.distance;
        legs.push_back({route[k], route[k + 1], sailing.course, sailing.distance, static_cast<double>(runningTotal)});
    }
    totals.sumOfLegs = static_cast<double>(runningTotal);
    totals.excessOverGreatCircle = static_cast<double>(runningTotal - Sort);
    return legs;
}

bool AllFinite(const PassageSolution& solution)
{
    for (double value : {solution.Fn, solution.Ln, solution.Fk, solution.Lk, solution.DL, solution.L0, solution.K0,
                         solution.Sort, solution.Slok})
        if (!std::isfinite(value)) return false;
    for (const IntermediatePoint& point : solution.points)
        if (!std::isfinite(point.latitude) || !std::isfinite(point.longitude)) return false;
    return true;
}

PlanState Check(const PassageSolution& solution)
{
    if (!AllFinite(solution)) return PlanState::NotANumber;
    if (std::fabs(solution.Fn) > 90.0 || std::fabs(solution.Fk) > 90.0) return PlanState::LatitudeBeyondPole;
    if (std::fabs(solution.DL) > 180.0) return PlanState::LongitudeDifferenceBeyond180;
    return PlanState::Planned;
}

// Whether a longitude lies between the start and the end, going the passage's way.
bool OnPassage(double longitude, double Ln, double DL)
{
    long double offset = std::remainder(static_cast<long double>(longitude) - Ln, 360.0L);
    if (DL > 0) {
        if (offset < 0) offset += 360;
        return offset <= DL;
    }
    if (offset > 0) offset -= 360;
    return offset >= DL;
}

PlanVertices FindVertices(const PassageSolution& solution)
{
    if (solution.DL == 0.0 || solution.K0 == 0.0) return {true, {}, {}};
    const double latitude = 90.0 - std::fabs(solution.K0);
    const double sign = solution.K0 > 0.0 ? 1.0 : -1.0;
    const long double plus90 = solution.L0 + 90.0L;
    const long double minus90 = solution.L0 - 90.0L;
    return {false,
            {sign * latitude, LongitudeInRange(plus90), OnPassage(LongitudeInRange(plus90), solution.Ln, solution.DL)},
            {-sign * latitude, LongitudeInRange(minus90), OnPassage(LongitudeInRange(minus90), solution.Ln, solution.DL)}};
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

    // Signed latitude in radians at an offset from the start.
    long double LatitudeAt(long double offset) const
    {
        if (offset <= firstSpan) return hemisphere * std::atan(tanLimit * std::cos(offset - firstSpan));
        if (offset >= SecondTouchOffset()) return hemisphere * std::atan(tanLimit * std::cos(offset - SecondTouchOffset()));
        return hemisphere * limit;
    }
};

CompositeGeometry Geometry(const PlanPosition& start, const PlanPosition& end, double DL, double limitLatitude,
                           long double hemisphere)
{
    CompositeGeometry g{};
    g.hemisphere = hemisphere;
    g.limit = limitLatitude * kRadiansPerDegree;
    g.tanLimit = std::tan(g.limit);
    // Clairaut on the sphere: from a latitude below the limit, the great circle that touches it
    // does so cos(span) = tan(lat) / tan(limit) further on in longitude.
    const auto spanToParallel = [&](double latitude) {
        const long double ratio = std::tan(hemisphere * latitude * kRadiansPerDegree) / g.tanLimit;
        return std::acos(std::clamp(ratio, -1.0L, 1.0L));
    };
    g.firstSpan = spanToParallel(start.latitude);
    g.secondSpan = spanToParallel(end.latitude);
    g.passageSpan = std::fabs(DL) * kRadiansPerDegree;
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
    const long double phi = g.hemisphere * latitude * kRadiansPerDegree;
    return std::atan2(std::cos(phi) * std::sin(span), std::sin(phi) / std::sin(g.limit));
}

const GreatCircleVertex* VertexBeyond(const PlanVertices& vertices, double limitLatitude)
{
    if (vertices.alongMeridian) return nullptr;
    for (const GreatCircleVertex* vertex : {&vertices.atNodePlus90, &vertices.atNodeMinus90})
        if (vertex->onPassage && std::fabs(vertex->latitude) > limitLatitude) return vertex;
    return nullptr;
}

CompositeSailing SailComposite(const SailingPlan& plan, const PassageSolution& solution, double limitLatitude)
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
    const CompositeGeometry g =
        Geometry(plan.start, plan.end, plan.DL, limitLatitude, vertex->latitude > 0.0 ? 1.0L : -1.0L);
    const long double direction = plan.DL > 0.0 ? 1 : -1;
    const double parallelLatitude = static_cast<double>(g.hemisphere * limitLatitude);
    composite.firstTouch = {parallelLatitude,
                            LongitudeInRange(plan.start.longitude + direction * g.firstSpan / kRadiansPerDegree)};
    composite.secondTouch = {parallelLatitude, LongitudeInRange(plan.start.longitude + direction *
                                                                                         g.SecondTouchOffset() /
                                                                                         kRadiansPerDegree)};
    const long double first = ArcToParallel(plan.start.latitude, g.firstSpan, g) * kMilesPerRadian;
    const long double along = (g.SecondTouchOffset() - g.firstSpan) * kMilesPerRadian * std::cos(g.limit);
    const long double second = ArcToParallel(plan.end.latitude, g.secondSpan, g) * kMilesPerRadian;
    composite.firstGreatCircleDistance = static_cast<double>(first);
    composite.parallelDistance = static_cast<double>(along);
    composite.secondGreatCircleDistance = static_cast<double>(second);
    composite.totalDistance = static_cast<double>(first + along + second);

    // The waypoints keep the table's longitudes, followed continuously from the start.
    std::vector<PlanPosition> route{plan.start};
    route.reserve(solution.points.size() + 2);
    double previous = plan.start.longitude;
    for (const IntermediatePoint& point : solution.points) {
        previous = ContinuousLongitude(point.longitude, previous);
        const long double offset = direction * (static_cast<long double>(previous) - plan.start.longitude) * kRadiansPerDegree;
        route.push_back({static_cast<double>(g.LatitudeAt(offset) / kRadiansPerDegree), point.longitude});
    }
    route.push_back(plan.end);
    composite.waypoints.assign(route.begin() + 1, route.end() - 1);
    composite.legs = SailLegs(route, composite.legTotals, solution.Sort);
    return composite;
}

}  // namespace

LegSailing SailRhumbLeg(const PlanPosition& from, const PlanPosition& to)
{
    return SailLeg(from, to, MeridionalParts(from.latitude), MeridionalParts(to.latitude));
}

SailingPlan MakeSailingPlan(const PassageSolution& solution, std::optional<double> limitLatitude)
{
    SailingPlan plan;
    plan.start = {solution.Fn, solution.Ln};
    plan.end = {solution.Fk, solution.Lk};
    plan.DL = solution.DL;
    plan.Sort = solution.Sort;
    plan.Slok = solution.Slok;
    plan.state = Check(solution);
    if (plan.state != PlanState::Planned) return plan;

    plan.vertices = FindVertices(solution);
    std::vector<PlanPosition> route{plan.start};
    route.reserve(solution.points.size() + 2);
    for (const IntermediatePoint& point : solution.points) route.push_back({point.latitude, point.longitude});
    route.push_back(plan.end);
    plan.legs = SailLegs(route, plan.legTotals, solution.Sort);
    plan.greatCircleSaving = static_cast<double>(static_cast<long double>(solution.Slok) - solution.Sort);
    if (limitLatitude) plan.composite = SailComposite(plan, solution, *limitLatitude);
    return plan;
}

const std::vector<PlanLeg>& RouteLegs(const SailingPlan& plan)
{
    return plan.composite.state == CompositeState::Composite ? plan.composite.legs : plan.legs;
}

std::vector<ChartPoint> CompositeTrack(const SailingPlan& plan, int samples)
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
    std::vector<ChartPoint> track;
    track.reserve(offsets.size());
    for (long double offset : offsets)
        track.push_back({static_cast<double>(g.LatitudeAt(offset) / kRadiansPerDegree),
                         static_cast<double>(plan.start.longitude + direction * offset / kRadiansPerDegree)});
    return track;
}

std::string PlanStateText(PlanState state)
{
    switch (state) {
    case PlanState::Planned: return "";
    case PlanState::LatitudeBeyondPole: return "Широта начала или конца перехода за полюсом: план перехода не построен";
    case PlanState::LongitudeDifferenceBeyond180: return "Разность долгот больше 180°: план перехода не построен";
    case PlanState::NotANumber: return "Расчёт дал нечисловые значения: план перехода не построен";
    }
    return "";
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
    return "";
}

std::string VertexText(const PlanVertices& vertices)
{
    if (vertices.alongMeridian) return "Переход по меридиану: своей вершины у ортодромии нет";
    if (vertices.atNodePlus90.onPassage || vertices.atNodeMinus90.onPassage) return "Вершина ортодромии лежит на переходе";
    return "Вершины ортодромии лежат вне перехода";
}

}  // namespace kavinor
