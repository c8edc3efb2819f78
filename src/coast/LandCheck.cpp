#include "coast/LandCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "sphere/IsometricLatitude.h"
#include "sphere/SphereAngles.h"
#include "sphere/SphereRhumbLine.h"
#include "sphere/Vector3.h"

namespace kavinor {

namespace {

struct Place {
    double x;  // longitude, degrees
    double y;  // isometric latitude, degrees
};

double Orientation(const Place& p, const Place& q, const Place& r)
{
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

bool AllOnTheSphere(std::span<const GeoPosition> track)
{
    return std::all_of(track.begin(), track.end(), [](const GeoPosition& p) {
        return std::isfinite(p.longitude) && p.latitude >= -90.0 && p.latitude <= 90.0;
    });
}

double WrappedLongitude(double longitude)
{
    double wrapped = std::remainder(longitude, 360.0);
    if (wrapped == 180.0) wrapped = -180.0;
    return wrapped;
}

// A leg on the Mercator chart: from its first point, the longitude moved into 0 to 360, to its
// last, `difference` degrees of longitude further, the shorter way.
struct MercatorLeg {
    GeoPosition from;
    GeoPosition to;  // longitude continuous from `from`
    Place a, b;

    MercatorLeg(const GeoPosition& start, const GeoPosition& end)
    {
        double east = std::fmod(start.longitude, 360.0);
        if (east < 0.0) east += 360.0;
        const double difference = std::remainder(end.longitude - start.longitude, 360.0);
        from = {start.latitude, east};
        to = {end.latitude, east + difference};
        a = {from.longitude, IsometricDegrees(from.latitude)};
        b = {to.longitude, IsometricDegrees(to.latitude)};
    }

    // The point a part t of the way along the chart's straight line.
    GeoPosition At(double t) const
    {
        if (t <= 0.0) return from;
        if (t >= 1.0) return to;
        return {LatitudeOfIsometricDegrees(a.y + t * (b.y - a.y)), a.x + t * (b.x - a.x)};
    }
};

// The point a fraction of the leg's distance along it: the latitude runs evenly with the
// distance on a rhumb line, the longitude with the isometric latitude (with the distance along a
// parallel).
GeoPosition RhumbPointAtFraction(const MercatorLeg& leg, double fraction)
{
    const double latitude = leg.from.latitude + fraction * (leg.to.latitude - leg.from.latitude);
    if (std::fabs(leg.b.y - leg.a.y) < 1e-12) return {latitude, leg.a.x + fraction * (leg.b.x - leg.a.x)};
    const double t = (IsometricDegrees(latitude) - leg.a.y) / (leg.b.y - leg.a.y);
    return {latitude, leg.a.x + t * (leg.b.x - leg.a.x)};
}

double LegMiles(const GeoPosition& from, const GeoPosition& to) { return SailRhumbLineOnSphere(from, to).distance; }

// The cells a box of latitudes and longitudes reaches, each with the whole turns its longitudes
// lie from the grid's.
template <typename Visit>
void ForEachCell(const Coastline& coast, double south, double north, double west, double east, Visit visit)
{
    const double size = coast.CellDegrees();
    const int firstRow = std::clamp(static_cast<int>(std::floor((south + 90.0) / size)), 0, coast.CellRows() - 1);
    const int lastRow = std::clamp(static_cast<int>(std::floor((north + 90.0) / size)), 0, coast.CellRows() - 1);
    int firstColumn = static_cast<int>(std::floor(west / size));
    int lastColumn = static_cast<int>(std::floor(east / size));
    if (lastColumn - firstColumn >= coast.CellColumns()) {
        firstColumn = 0;
        lastColumn = coast.CellColumns() - 1;
    }
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int turns = static_cast<int>(std::floor(static_cast<double>(column) / coast.CellColumns()));
            visit(column - turns * coast.CellColumns(), row, turns);
        }
}

// The shore edges near a leg, once each, with the turns their longitudes are moved by.
struct NearEdge {
    std::uint32_t edge;
    int turns;
    bool operator<(const NearEdge& other) const { return edge != other.edge ? edge < other.edge : turns < other.turns; }
    bool operator==(const NearEdge& other) const = default;
};

std::vector<NearEdge> EdgesNearLeg(const Coastline& coast, const MercatorLeg& leg, double margin)
{
    std::vector<NearEdge> near;
    const double span = std::max(std::fabs(leg.to.longitude - leg.from.longitude), std::fabs(leg.to.latitude - leg.from.latitude));
    const int pieces = std::max(1, static_cast<int>(std::ceil(span / coast.CellDegrees())));
    GeoPosition previous = leg.from;
    for (int k = 1; k <= pieces; ++k) {
        const GeoPosition next = leg.At(static_cast<double>(k) / pieces);
        ForEachCell(coast, std::min(previous.latitude, next.latitude) - margin,
                    std::max(previous.latitude, next.latitude) + margin,
                    std::min(previous.longitude, next.longitude) - margin,
                    std::max(previous.longitude, next.longitude) + margin, [&](int column, int row, int turns) {
                        for (const std::uint32_t edge : coast.EdgesInCell(column, row)) near.push_back({edge, turns});
                    });
        previous = next;
    }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return near;
}

struct Crossing {
    std::size_t leg;
    double t;
    GeoPosition position;
};

// Where the leg crosses the shore, in order along it. A point of the shore exactly on the leg
// counts as lying to its right, so that the shore's two edges through it cross the leg once.
void AddCrossings(const Coastline& coast, const MercatorLeg& leg, std::size_t index, std::vector<Crossing>& crossings)
{
    const std::size_t first = crossings.size();
    const std::vector<CoastVertex>& vertices = coast.Vertices();
    for (const NearEdge& near : EdgesNearLeg(coast, leg, 0.0)) {
        const double shift = 360.0 * near.turns;
        const CoastVertex& c = vertices[near.edge];
        const CoastVertex& d = vertices[near.edge + 1];
        const Place pc{c.longitude + shift, c.isometric};
        const Place pd{d.longitude + shift, d.isometric};
        if ((Orientation(leg.a, leg.b, pc) > 0.0) == (Orientation(leg.a, leg.b, pd) > 0.0)) continue;
        const double fromA = Orientation(pc, pd, leg.a);
        const double fromB = Orientation(pc, pd, leg.b);
        if ((fromA > 0.0) == (fromB > 0.0)) continue;
        const double t = fromA / (fromA - fromB);
        crossings.push_back({index, t, leg.At(t)});
    }
    std::sort(crossings.begin() + static_cast<std::ptrdiff_t>(first), crossings.end(),
              [](const Crossing& p, const Crossing& q) { return p.t < q.t; });
}

// A short arc of a great circle, for distances to it.
struct Arc {
    Vector3 a, b;
    Vector3 normal;  // unit; zero for an arc of no length
    bool point;

    Arc(const Vector3& from, const Vector3& to) : a(from), b(to)
    {
        const Vector3 n = Cross(a, b);
        const double length = std::sqrt(Dot(n, n));
        point = length < 1e-15;
        normal = point ? Vector3{0, 0, 0} : Vector3{n.x / length, n.y / length, n.z / length};
    }

    // The angle from a point to the arc, radians.
    double DistanceFrom(const Vector3& p) const
    {
        if (!point) {
            // The foot of the perpendicular lies on the arc when it lies between its ends.
            const double off = Dot(p, normal);
            const Vector3 foot{p.x - off * normal.x, p.y - off * normal.y, p.z - off * normal.z};
            if (Dot(Cross(a, foot), normal) >= 0.0 && Dot(Cross(foot, b), normal) >= 0.0)
                return std::asin(std::min(1.0, std::fabs(off)));
        }
        return std::min(Angle(p, a), Angle(p, b));
    }
};

// Beyond the roundings of the distances worked out, radians: what lies farther than the best by
// less than this is looked at all the same.
constexpr double kBoundSlack = 1e-9;

// The cosine of an angle that may pass a half turn, where nothing lies farther.
double CosineUpToHalfTurn(double angle) { return angle >= std::numbers::pi ? -1.0 : std::cos(angle); }

// A piece of a leg, a short arc of a great circle, and the cap around it: every point of the
// piece lies within halfLength of its middle.
struct SearchPiece {
    Arc arc;
    Vector3 middle;
    double halfLength;

    SearchPiece(const Vector3& from, const Vector3& to) : arc(from, to)
    {
        const Vector3 sum{from.x + to.x, from.y + to.y, from.z + to.z};
        middle = Dot(sum, sum) < 1e-30 ? from : Normalized(sum);
        halfLength = Angle(from, to) / 2.0 + kBoundSlack;
    }
};

// The distance from a piece to a shore edge, in degrees, as the nearest approach has always been
// measured: the least of the edge's ends from the piece and the piece's ends from the edge.
double EdgeDegrees(const SearchPiece& piece, const CoastVertex& c, const CoastVertex& d)
{
    const Vector3 vc{c.x, c.y, c.z};
    const Vector3 vd{d.x, d.y, d.z};
    const Arc shore(vc, vd);
    return std::min({piece.arc.DistanceFrom(vc), piece.arc.DistanceFrom(vd), shore.DistanceFrom(piece.arc.a),
                     shore.DistanceFrom(piece.arc.b)}) /
           kDegreeInRadians;
}

// What lies farther from a piece than the best distance found: the bounds an edge is held to,
// worked out again whenever the best comes nearer.
class Reach {
public:
    explicit Reach(const SearchPiece& piece) : piece_(piece) {}

    void Set(double bestDegrees)
    {
        radians_ = std::isfinite(bestDegrees) ? bestDegrees * kDegreeInRadians + kBoundSlack
                                               : std::numeric_limits<double>::infinity();
        if (!std::isfinite(radians_)) return;
        sine_ = radians_ < std::numbers::pi / 2 ? std::sin(radians_) : 2.0;
        const double fromMiddle = radians_ + piece_.halfLength;
        fromMiddleCosine_ = std::cos(std::min(fromMiddle, std::numbers::pi));
        fromMiddleSine_ = std::sin(std::min(fromMiddle, std::numbers::pi));
        fromMiddleWithin_ = fromMiddle < std::numbers::pi;
    }
    double Radians() const { return radians_; }

    // Whether a cap surely lies farther: its centre farther from the piece's middle than the
    // reach, the piece's half and the cap's radius together.
    bool Beyond(const Vector3& centre, double radius) const
    {
        return std::isfinite(radians_) &&
               Dot(centre, piece_.middle) <= CosineUpToHalfTurn(radians_ + radius + piece_.halfLength);
    }

    // Whether an edge surely lies farther, by two bounds that need no trigonometry: the distance
    // from the edge's middle to the piece's great circle, and to the piece's middle, each less the
    // edge's half.
    bool EdgeBeyond(const CoastVertex& c, const CoastVertex& d) const
    {
        if (!std::isfinite(radians_)) return false;
        const Vector3 chord{c.x - d.x, c.y - d.y, c.z - d.z};
        const double chordLength = std::sqrt(Dot(chord, chord));
        // The arc's half from its chord, bounded above; a long edge is looked at whole.
        if (chordLength > 0.5) return false;
        const double half = chordLength / 2.0 * (1.0 + chordLength * chordLength / 4.0) + kBoundSlack;
        const Vector3 middle = Normalized({c.x + d.x, c.y + d.y, c.z + d.z});
        if (!piece_.arc.point && std::fabs(Dot(middle, piece_.arc.normal)) - half >= sine_) return true;
        // cos(a + half) is no less than cos a - half sin a - half^2 / 2.
        return fromMiddleWithin_ &&
               Dot(middle, piece_.middle) <= fromMiddleCosine_ - half * fromMiddleSine_ - half * half / 2.0;
    }

private:
    const SearchPiece& piece_;
    double radians_ = std::numeric_limits<double>::infinity();
    double sine_ = 2.0;
    double fromMiddleCosine_ = -1.0, fromMiddleSine_ = 0.0;
    bool fromMiddleWithin_ = false;
};

// The cap around a cell and the edges it lists: a radius no less than the distance from the
// cell's middle to any point within the cell and its overhang; none narrower than a hemisphere
// for a cell whose edges reach too far.
std::optional<ShoreCap> CellCap(const Coastline& coast, int column, int row)
{
    const double size = coast.CellDegrees();
    const double overhang = coast.CellOverhangDegrees(column, row);
    const double half = size / 2.0 + overhang;
    if (!(half < 45.0)) return std::nullopt;
    const Coastline::CellMiddle middle = coast.MiddleOfCell(column, row);
    // Along the meridian, then along the parallel, where a degree of longitude is longest: the
    // cosine a degree of the overhang nearer the equator grows by no more than that degree.
    const double widest = std::min(1.0, middle.widestCosine + overhang * kDegreeInRadians);
    const double radius = (half + half * widest) * kDegreeInRadians + kBoundSlack;
    if (radius >= std::numbers::pi / 2) return std::nullopt;
    return ShoreCap{middle.centre, radius};
}

// Where the best found is near, the cells about the piece are looked at in place of the caps'
// descent: no more than this many cells each way.
constexpr double kLookAroundCells = 6.0;

// Looks at every cell that may list an edge nearer the piece than the reach; false, having looked
// at none, when the reach takes in too many.
template <typename LookInCell>
bool LookAround(const Coastline& coast, const SearchPiece& piece, double reach, LookInCell lookInCell)
{
    // An edge nearer the piece than the reach has a point that near, within half the edge of one
    // of its ends, and the cells of its ends' box list it: every such cell lies this near the
    // piece's middle.
    const double around = reach + piece.halfLength + coast.LongestShoreEdge() / 2.0 + kBoundSlack;
    const double latitude = std::asin(std::clamp(piece.middle.z, -1.0, 1.0)) / kDegreeInRadians;
    const double longitude = std::atan2(piece.middle.y, piece.middle.x) / kDegreeInRadians;
    const double aroundDegrees = around / kDegreeInRadians;
    const double size = coast.CellDegrees();
    if (!(aroundDegrees < kLookAroundCells * size)) return false;
    const int firstRow = std::max(0, static_cast<int>(std::floor((latitude - aroundDegrees + 90.0) / size)));
    const int lastRow = std::min(coast.CellRows() - 1, static_cast<int>(std::floor((latitude + aroundDegrees + 90.0) / size)));
    // The widest the circle runs east and west, where it passes short of a pole.
    const double poleward = 90.0 - std::fabs(latitude);
    int firstColumn = 0, lastColumn = coast.CellColumns() - 1;
    if (aroundDegrees < poleward) {
        const double east =
            std::asin(std::min(1.0, std::sin(around) / std::cos(latitude * kDegreeInRadians))) / kDegreeInRadians;
        firstColumn = static_cast<int>(std::floor((longitude - east) / size));
        lastColumn = static_cast<int>(std::floor((longitude + east) / size));
        if (lastColumn - firstColumn >= coast.CellColumns()) firstColumn = 0, lastColumn = coast.CellColumns() - 1;
    }
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int wrapped = ((column % coast.CellColumns()) + coast.CellColumns()) % coast.CellColumns();
            lookInCell(wrapped, row);
        }
    return true;
}

}  // namespace

NearestShoreSearch::NearestShoreSearch(const Coastline& coast) : coast_(coast) {}

void NearestShoreSearch::Search(const GeoPosition& from, const GeoPosition& to, double& best)
{
    const SearchPiece piece(UnitVector(from), UnitVector(to));
    const std::vector<CoastVertex>& vertices = coast_.Vertices();
    Reach reach(piece);
    reach.Set(best);
    const auto look = [&](std::uint32_t edge) {
        if (reach.EdgeBeyond(vertices[edge], vertices[edge + 1])) return;
        const double degrees = EdgeDegrees(piece, vertices[edge], vertices[edge + 1]);
        if (degrees < best) {
            best = degrees;
            nearestEdge_ = edge;
            reach.Set(best);
        }
    };
    // The shore found nearest the piece before bounds this one's at once.
    if (nearestEdge_) look(*nearestEdge_);
    const auto lookInCell = [&](int column, int row) {
        const std::span<const std::uint32_t> edges = coast_.EdgesInCell(column, row);
        if (edges.empty()) return;
        if (const std::optional<ShoreCap> cap = CellCap(coast_, column, row); cap && reach.Beyond(cap->centre, cap->radius))
            return;
        for (const std::uint32_t edge : edges) look(edge);
    };
    if (LookAround(coast_, piece, reach.Radians(), lookInCell)) return;

    // A block surely farther than the best found needs no look; one that may be nearer waits,
    // with the least distance anything in it can lie from the piece.
    const auto farther = [](const PendingBlock& p, const PendingBlock& q) { return p.bound > q.bound; };
    const auto consider = [&](int level, int column, int row) {
        const ShoreCap& cap = coast_.Cap(level, column, row);
        if (cap.Empty()) return;
        if (reach.Beyond(cap.centre, cap.radius)) return;
        const double bound = std::max(0.0, std::acos(std::clamp(Dot(cap.centre, piece.middle), -1.0, 1.0)) - piece.halfLength - cap.radius);
        pending_.push_back({bound, level, column, row});
        std::push_heap(pending_.begin(), pending_.end(), farther);
    };
    pending_.clear();
    const int top = coast_.CapLevels() - 1;
    for (int row = 0; row < coast_.CapRows(top); ++row)
        for (int column = 0; column < coast_.CapColumns(top); ++column) consider(top, column, row);
    while (!pending_.empty()) {
        std::pop_heap(pending_.begin(), pending_.end(), farther);
        const PendingBlock block = pending_.back();
        pending_.pop_back();
        if (block.bound >= reach.Radians()) break;
        if (block.level > 0) {
            const int below = block.level - 1;
            for (int row = 2 * block.row; row < std::min(2 * block.row + 2, coast_.CapRows(below)); ++row)
                for (int column = 2 * block.column; column < std::min(2 * block.column + 2, coast_.CapColumns(below)); ++column)
                    consider(below, column, row);
            continue;
        }
        const int firstRow = block.row * Coastline::kCapLeafCells, firstColumn = block.column * Coastline::kCapLeafCells;
        for (int row = firstRow; row < std::min(firstRow + Coastline::kCapLeafCells, coast_.CellRows()); ++row)
            for (int column = firstColumn; column < std::min(firstColumn + Coastline::kCapLeafCells, coast_.CellColumns());
                 ++column)
                lookInCell(column, row);
    }
}

std::optional<double> NearestShoreSearch::Miles(std::span<const GeoPosition> track)
{
    if (track.empty() || !AllOnTheSphere(track)) return std::nullopt;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k + 1 < track.size() || (k == 0 && track.size() == 1); ++k) {
        const MercatorLeg leg(track[k], track.size() == 1 ? track[k] : track[k + 1]);
        // The leg in pieces no longer than a cell, each a great-circle arc between points of the
        // rhumb line.
        const double span =
            std::max(std::fabs(leg.to.longitude - leg.from.longitude), std::fabs(leg.to.latitude - leg.from.latitude));
        const int pieces = std::max(1, static_cast<int>(std::ceil(span / coast_.CellDegrees())));
        GeoPosition previous = leg.from;
        for (int p = 1; p <= pieces; ++p) {
            const GeoPosition next = leg.At(static_cast<double>(p) / pieces);
            Search(previous, next, best);
            previous = next;
        }
        if (track.size() == 1) break;
    }
    if (!std::isfinite(best)) return std::nullopt;
    return best * kDegreeInMiles;
}

namespace {

// A place along the track: on leg `leg`, at `position`.
struct TrackPlace {
    std::size_t leg;
    GeoPosition position;
};

// The place `miles` further along the track than `from` (towards its end when forwards, towards
// its start otherwise); none past the track's far end.
std::optional<TrackPlace> Advance(std::span<const GeoPosition> track, TrackPlace from, double miles, bool forwards)
{
    GeoPosition here = from.position;
    std::size_t leg = from.leg;
    double left = miles;
    while (true) {
        const GeoPosition& towards = forwards ? track[leg + 1] : track[leg];
        const double length = LegMiles(here, towards);
        if (length >= left && length > 0.0) {
            const MercatorLeg sailed(here, towards);
            return TrackPlace{leg, RhumbPointAtFraction(sailed, left / length)};
        }
        left -= length;
        if (forwards ? leg + 2 >= track.size() : leg == 0) return std::nullopt;
        here = towards;
        leg = forwards ? leg + 1 : leg - 1;
    }
}

}  // namespace

std::optional<double> NearestShoreMiles(const Coastline& coast, std::span<const GeoPosition> track)
{
    return NearestShoreSearch(coast).Miles(track);
}

TrackLandCheck CheckTrackAgainstLand(const Coastline& coast, std::span<const GeoPosition> track,
                                     const LandCheckOptions& options)
{
    TrackLandCheck check;
    if (track.empty() || !AllOnTheSphere(track)) return check;
    const auto wrapped = [](GeoPosition p) {
        p.longitude = WrappedLongitude(p.longitude);
        return p;
    };
    check.startOnLand = coast.IsOnLand(track.front());
    if (track.size() == 1) {
        check.endOnLand = check.startOnLand;
        check.nearestLandMiles = check.startOnLand ? std::optional<double>(0.0) : NearestShoreMiles(coast, track);
        return check;
    }

    std::vector<Crossing> crossings;
    for (std::size_t k = 0; k + 1 < track.size(); ++k) AddCrossings(coast, MercatorLeg(track[k], track[k + 1]), k, crossings);

    // Over land from the start, when it starts there, the state turning at every crossing.
    const std::size_t lastLeg = track.size() - 2;
    bool onLand = check.startOnLand;
    LandStretch stretch{wrapped(track.front()), {}, 0, 0};
    for (const Crossing& crossing : crossings) {
        onLand = !onLand;
        if (onLand) {
            stretch.enter = wrapped(crossing.position);
            stretch.enterLeg = crossing.leg;
        } else {
            stretch.leave = wrapped(crossing.position);
            stretch.leaveLeg = crossing.leg;
            check.crossings.push_back(stretch);
        }
    }
    check.endOnLand = onLand;
    if (onLand) {
        stretch.leave = wrapped(track.back());
        stretch.leaveLeg = lastLeg;
        check.crossings.push_back(stretch);
    }

    // The ends inside land left out up to where the track reaches the sea; a track that never
    // reaches it has nothing left to check.
    std::optional<TrackPlace> seaFrom = TrackPlace{0, track.front()};
    std::optional<TrackPlace> seaTo = TrackPlace{lastLeg, track.back()};
    const bool skipStart = options.startMayLieOnLand && check.startOnLand;
    const bool skipEnd = options.endMayLieOnLand && check.endOnLand;
    if ((skipStart || skipEnd) && check.startOnLand && check.endOnLand && check.crossings.size() == 1) {
        check.crossings.clear();
        return check;
    }
    if (skipStart) {
        seaFrom = TrackPlace{check.crossings.front().leaveLeg, check.crossings.front().leave};
        check.crossings.erase(check.crossings.begin());
    }
    if (skipEnd) {
        seaTo = TrackPlace{check.crossings.back().enterLeg, check.crossings.back().enter};
        check.crossings.pop_back();
    }
    if (check.CrossesLand()) {
        check.nearestLandMiles = 0.0;
        return check;
    }
    if (skipStart) seaFrom = Advance(track, *seaFrom, kLandEndClearanceMiles, true);
    if (skipEnd && seaTo) seaTo = Advance(track, *seaTo, kLandEndClearanceMiles, false);
    if (!seaFrom || !seaTo || seaFrom->leg > seaTo->leg) return check;
    if (seaFrom->leg == seaTo->leg &&
        LegMiles(track[seaFrom->leg], seaFrom->position) > LegMiles(track[seaTo->leg], seaTo->position))
        return check;
    std::vector<GeoPosition> atSea{seaFrom->position};
    for (std::size_t k = seaFrom->leg + 1; k <= seaTo->leg; ++k) atSea.push_back(track[k]);
    atSea.push_back(seaTo->position);
    check.nearestLandMiles = NearestShoreMiles(coast, atSea);
    return check;
}

}  // namespace kavinor
