#include "sphere/GreatCircleArc.h"

#include <cmath>

namespace kavinor {

namespace {

long double Dot(long double ax, long double ay, long double az, long double bx, long double by, long double bz)
{
    return ax * bx + ay * by + az * bz;
}

// The sign of the sum of the latitudes picks the pole a passage of DL 180 runs over.
long double NearerPole(double Fn, double Fk) { return Fn + Fk > 0 ? 90.0L : -90.0L; }

}  // namespace

std::optional<GreatCircleArc> GreatCircleArc::Between(GeoPosition start, GeoPosition end, double DL, Refusal* refusal)
{
    const double Fn = start.latitude, Fk = end.latitude;
    const bool startAtPole = std::fabs(Fn) == 90.0, endAtPole = std::fabs(Fk) == 90.0;
    const bool halfTurn = std::fabs(DL) == 180.0;
    const auto refuse = [&](Refusal why) {
        if (refusal) *refusal = why;
        return std::optional<GreatCircleArc>();
    };
    if (Fn == Fk && (DL == 0.0 || startAtPole)) return refuse(Refusal::CoincidentEnds);
    if (Fk == -Fn && (halfTurn || startAtPole)) return refuse(Refusal::AntipodalEnds);

    GreatCircleArc arc;
    arc.start_ = start;
    arc.end_ = end;
    arc.DL_ = DL;
    arc.alongMeridians_ = DL == 0.0 || halfTurn || startAtPole || endAtPole;

    const SineCosine from = SinCosDegrees(Fn), to = SinCosDegrees(Fk), turn = SinCosDegrees(DL);
    arc.a_ = {from.cosine, 0, from.sine};
    arc.b_ = {to.cosine * turn.cosine, to.cosine * turn.sine, to.sine};
    const Vector& a = arc.a_;
    const Vector& b = arc.b_;
    const Vector normal{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const long double sine = std::sqrt(Dot(normal.x, normal.y, normal.z, normal.x, normal.y, normal.z));
    arc.normal_ = {normal.x / sine, normal.y / sine, normal.z / sine};

    if (arc.alongMeridians_) {
        // Latitude by latitude: over the pole when the arc turns onto the opposite meridian.
        arc.arc_ = (halfTurn ? std::fabs(NearerPole(Fn, Fk) - Fn) + std::fabs(NearerPole(Fn, Fk) - Fk)
                             : std::fabs(static_cast<long double>(Fk) - Fn)) *
                   kRadiansPerArcDegree;
    } else {
        arc.arc_ = std::atan2(sine, Dot(a.x, a.y, a.z, b.x, b.y, b.z));
    }
    return arc;
}

GeoPosition GreatCircleArc::End() const
{
    return {end_.latitude, static_cast<double>(static_cast<long double>(start_.longitude) + DL_)};
}

double GreatCircleArc::Distance() const { return static_cast<double>(arc_ * kMilesPerRadian); }

double GreatCircleArc::InitialCourse() const
{
    if (start_.latitude == 90.0) return 180.0;
    if (start_.latitude == -90.0) return 0.0;
    // The direction towards the end, east and north components at the start.
    const long double east = a_.x * normal_.z - a_.z * normal_.x;
    const long double north = -normal_.y;
    return CourseInRange(std::atan2(east, north) / kRadiansPerArcDegree);
}

bool GreatCircleArc::AlongEquator() const { return start_.latitude == 0.0 && end_.latitude == 0.0; }

std::optional<double> GreatCircleArc::PoleCrossed() const
{
    if (std::fabs(DL_) != 180.0 || std::fabs(start_.latitude) == 90.0 || std::fabs(end_.latitude) == 90.0)
        return std::nullopt;
    return static_cast<double>(NearerPole(start_.latitude, end_.latitude));
}

GeoPosition GreatCircleArc::AlongMeridiansAt(long double degrees) const
{
    const long double Fn = start_.latitude, Fk = end_.latitude;
    const long double Ln = start_.longitude;
    if (std::fabs(DL_) == 180.0) {
        const long double pole = NearerPole(start_.latitude, end_.latitude);
        const long double towardsPole = pole > 0 ? 1 : -1;
        const long double first = std::fabs(pole - Fn);
        if (degrees <= first) return {static_cast<double>(Fn + towardsPole * degrees), start_.longitude};
        return {static_cast<double>(pole - towardsPole * (degrees - first)), static_cast<double>(Ln + DL_)};
    }
    // One meridian: the start's, or the end's when the start is a pole.
    const double longitude = std::fabs(start_.latitude) == 90.0 ? static_cast<double>(Ln + DL_) : start_.longitude;
    return {static_cast<double>(Fn + (Fk > Fn ? degrees : -degrees)), longitude};
}

GeoPosition GreatCircleArc::PointAtFraction(long double fraction) const
{
    if (fraction <= 0) return start_;
    if (fraction >= 1) return End();
    if (alongMeridians_) return AlongMeridiansAt(fraction * arc_ / kRadiansPerArcDegree);
    const long double sine = std::sin(arc_);
    const long double fromStart = std::sin((1 - fraction) * arc_) / sine;
    const long double fromEnd = std::sin(fraction * arc_) / sine;
    const long double x = fromStart * a_.x + fromEnd * b_.x;
    const long double y = fromStart * a_.y + fromEnd * b_.y;
    const long double z = fromStart * a_.z + fromEnd * b_.z;
    return {static_cast<double>(std::atan2(z, std::hypot(x, y)) / kRadiansPerArcDegree),
            static_cast<double>(start_.longitude + std::atan2(y, x) / kRadiansPerArcDegree)};
}

std::vector<GeoPosition> GreatCircleArc::DrawingPoints(int steps) const
{
    std::vector<GeoPosition> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    points.push_back(start_);
    if (alongMeridians_) {
        // Latitudes in steps: no trigonometry to spare.
        for (int i = 1; i < steps; ++i) points.push_back(PointAtFraction(static_cast<long double>(i) / steps));
    } else {
        const double arc = static_cast<double>(arc_);
        const double sine = std::sin(arc);
        const double ax = static_cast<double>(a_.x), ay = static_cast<double>(a_.y), az = static_cast<double>(a_.z);
        const double bx = static_cast<double>(b_.x), by = static_cast<double>(b_.y), bz = static_cast<double>(b_.z);
        for (int i = 1; i < steps; ++i) {
            const double fraction = static_cast<double>(i) / steps;
            const double fromStart = std::sin((1 - fraction) * arc) / sine;
            const double fromEnd = std::sin(fraction * arc) / sine;
            const double x = fromStart * ax + fromEnd * bx;
            const double y = fromStart * ay + fromEnd * by;
            const double z = fromStart * az + fromEnd * bz;
            points.push_back({std::atan2(z, std::hypot(x, y)) / kDegreeInRadians,
                              start_.longitude + std::atan2(y, x) / kDegreeInRadians});
        }
    }
    points.push_back(End());
    return points;
}

double GreatCircleArc::LatitudeAtLongitude(long double longitude) const
{
    // The meridian's points (cos lat cos offset, cos lat sin offset, sin lat) that are
    // perpendicular to the normal; away from the meridians the normal's z never vanishes.
    const SineCosine offset = SinCosDegrees(longitude - start_.longitude);
    const long double across = -(normal_.x * offset.cosine + normal_.y * offset.sine);
    const long double latitude = normal_.z > 0 ? std::atan2(across, normal_.z) : std::atan2(-across, -normal_.z);
    return static_cast<double>(latitude / kRadiansPerArcDegree);
}

bool GreatCircleArc::WithinOfLatitudeAt(double latitude, double longitude, double tolerance) const
{
    const double offset = (longitude - start_.longitude) * kDegreeInRadians;
    const double nx = static_cast<double>(normal_.x), ny = static_cast<double>(normal_.y);
    const double nz = static_cast<double>(normal_.z);
    const double across = -(nx * std::cos(offset) + ny * std::sin(offset));
    const double inDoubles = (nz > 0 ? std::atan2(across, nz) : std::atan2(-across, -nz)) / kDegreeInRadians;
    // The doubles' angle is off the extended one by some 1e-15 radians over the length of
    // (across, z), which is short where the circle nears a meridian's pole; the margin is some
    // hundred thousand times as wide. A position within it of the edge is decided as the extended
    // latitude has it.
    // |across| + |z| is at most twice that length.
    const double margin = 1e-7 * (1 + 2 / (std::fabs(across) + std::fabs(nz)));
    const double off = std::fabs(latitude - inDoubles);
    if (off <= tolerance - margin) return true;
    if (off > tolerance + margin) return false;
    return std::fabs(latitude - LatitudeAtLongitude(longitude)) <= tolerance;
}

bool GreatCircleArc::OnArc(const Vector& p) const
{
    // Past the start and short of the end, going the arc's way round the normal; a trace of
    // rounding keeps an end that is the point itself on the arc.
    constexpr long double kTrace = 1e-15L;
    const Vector& n = normal_;
    const long double fromStart = Dot(a_.y * p.z - a_.z * p.y, a_.z * p.x - a_.x * p.z, a_.x * p.y - a_.y * p.x, n.x, n.y, n.z);
    const long double toEnd = Dot(p.y * b_.z - p.z * b_.y, p.z * b_.x - p.x * b_.z, p.x * b_.y - p.y * b_.x, n.x, n.y, n.z);
    return fromStart >= -kTrace && toEnd >= -kTrace;
}

std::optional<ArcVertex> GreatCircleArc::NorthernVertex() const
{
    if (AlongEquator()) return std::nullopt;
    if (alongMeridians_) {
        const bool reached = start_.latitude == 90.0 || end_.latitude == 90.0 || PoleCrossed() == 90.0;
        return ArcVertex{{90.0, LongitudeInRange(start_.longitude)}, reached};
    }
    const Vector& n = normal_;
    const long double latitude = std::atan2(std::hypot(n.x, n.y), std::fabs(n.z));
    const long double offset = n.z > 0 ? std::atan2(-n.y, -n.x) : std::atan2(n.y, n.x);
    const Vector place{std::cos(latitude) * std::cos(offset), std::cos(latitude) * std::sin(offset), std::sin(latitude)};
    return ArcVertex{{static_cast<double>(latitude / kRadiansPerArcDegree),
                      LongitudeInRange(start_.longitude + offset / kRadiansPerArcDegree)},
                     OnArc(place)};
}

std::optional<ArcVertex> GreatCircleArc::SouthernVertex() const
{
    if (AlongEquator()) return std::nullopt;
    if (alongMeridians_) {
        const bool reached = start_.latitude == -90.0 || end_.latitude == -90.0 || PoleCrossed() == -90.0;
        return ArcVertex{{-90.0, LongitudeInRange(start_.longitude)}, reached};
    }
    // Half a turn from the northern one.
    const std::optional<ArcVertex> north = NorthernVertex();
    const long double latitude = -north->position.latitude * kRadiansPerArcDegree;
    const long double offset = (north->position.longitude - start_.longitude + 180.0L) * kRadiansPerArcDegree;
    const Vector place{std::cos(latitude) * std::cos(offset), std::cos(latitude) * std::sin(offset), std::sin(latitude)};
    return ArcVertex{{-north->position.latitude, LongitudeInRange(north->position.longitude + 180.0L)}, OnArc(place)};
}

}  // namespace kavinor
