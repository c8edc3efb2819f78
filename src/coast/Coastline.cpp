#include "coast/Coastline.h"

#include <netcdf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "sphere/IsometricLatitude.h"
#include "sphere/SphereAngles.h"

namespace kavinor {

namespace {

// A point's offset from its bin's south-west corner, in 1/65535 of the bin's side.
constexpr std::uint32_t kSide = 65535;
// Places along a bin's outline, counterclockwise from its south-west corner: the south side,
// then the east, the north and the west, kSide units each.
constexpr std::uint32_t kOutline = 4 * kSide;
// Cells across a bin.
constexpr int kCellsPerBin = 16;

// A segment's word of information, as GSHHG's binned files pack it (bits counted from 1): bits 1-3
// the side it leaves its bin by and bits 4-6 the side it enters by (0 south, 1 east, 2 north,
// 3 west; 4 none, for a ring within the bin), bits 7-9 its level (1 land, 2 lake, 3 island in a
// lake, 4 pond on such an island, 6 the grounding line under Antarctica's ice shelves), bits 10 on
// its count of points.
constexpr std::uint32_t SegmentPointCount(std::uint32_t segment) { return segment >> 9; }
constexpr int SegmentLevel(std::uint32_t segment) { return static_cast<int>((segment >> 6) & 7); }
constexpr int SegmentEntry(std::uint32_t segment) { return static_cast<int>((segment >> 3) & 7); }
constexpr int SegmentExit(std::uint32_t segment) { return static_cast<int>(segment & 7); }
// A bin's word of node levels: the levels of its four corners, three bits each, the south-west
// corner's in bits 10-12.
constexpr int SouthWestCornerLevel(std::uint32_t nodeLevels) { return static_cast<int>((nodeLevels >> 9) & 7); }

// The variables of the file, as it names them.
struct FileArrays {
    int binMinutes = 0, columns = 0, rows = 0;
    std::vector<int> firstSegment;
    std::vector<short> nodeLevels;
    std::vector<short> segmentsInBin;
    std::vector<int> segmentInfo;
    std::vector<int> firstPoint;
    std::vector<signed char> antarcticFlag;
    std::vector<short> longitudes;
    std::vector<short> latitudes;
};

class NetcdfFile {
public:
    explicit NetcdfFile(const std::string& path) { status_ = nc_open(path.c_str(), NC_NOWRITE, &id_); }
    ~NetcdfFile()
    {
        if (status_ == NC_NOERR) nc_close(id_);
    }
    NetcdfFile(const NetcdfFile&) = delete;
    NetcdfFile& operator=(const NetcdfFile&) = delete;
    bool Open() const { return status_ == NC_NOERR; }

    // The whole of a one-dimensional variable, or nothing when the file lacks it.
    template <typename T>
    std::optional<std::vector<T>> Read(const char* name) const
    {
        int variable = 0, dimensions = 0;
        if (nc_inq_varid(id_, name, &variable) != NC_NOERR) return std::nullopt;
        if (nc_inq_varndims(id_, variable, &dimensions) != NC_NOERR || dimensions != 1) return std::nullopt;
        int dimension = 0;
        std::size_t length = 0;
        if (nc_inq_vardimid(id_, variable, &dimension) != NC_NOERR) return std::nullopt;
        if (nc_inq_dimlen(id_, dimension, &length) != NC_NOERR) return std::nullopt;
        std::vector<T> values(length);
        if (length == 0) return values;
        int status = NC_NOERR;
        if constexpr (std::is_same_v<T, int>)
            status = nc_get_var_int(id_, variable, values.data());
        else if constexpr (std::is_same_v<T, short>)
            status = nc_get_var_short(id_, variable, values.data());
        else
            status = nc_get_var_schar(id_, variable, values.data());
        if (status != NC_NOERR) return std::nullopt;
        return values;
    }

    std::optional<int> Scalar(const char* name) const
    {
        const auto values = Read<int>(name);
        if (!values || values->size() != 1) return std::nullopt;
        return values->front();
    }

private:
    int id_ = 0;
    int status_ = NC_NOERR;
};

std::optional<FileArrays> ReadArrays(const NetcdfFile& file)
{
    FileArrays arrays;
    const auto minutes = file.Scalar("Bin_size_in_minutes");
    const auto columns = file.Scalar("N_bins_in_360_longitude_range");
    const auto rows = file.Scalar("N_bins_in_180_degree_latitude_range");
    auto firstSegment = file.Read<int>("Id_of_first_segment_in_a_bin");
    auto nodeLevels = file.Read<short>("Embedded_node_levels_in_a_bin");
    auto segmentsInBin = file.Read<short>("N_segments_in_a_bin");
    auto segmentInfo = file.Read<int>("Embedded_npts_levels_exit_entry_for_a_segment");
    auto firstPoint = file.Read<int>("Id_of_first_point_in_a_segment");
    auto antarcticFlag = file.Read<signed char>("Embedded_ANT_flag");
    auto longitudes = file.Read<short>("Relative_longitude_from_SW_corner_of_bin");
    auto latitudes = file.Read<short>("Relative_latitude_from_SW_corner_of_bin");
    if (!minutes || !columns || !rows || !firstSegment || !nodeLevels || !segmentsInBin || !segmentInfo ||
        !firstPoint || !antarcticFlag || !longitudes || !latitudes)
        return std::nullopt;
    arrays.binMinutes = *minutes;
    arrays.columns = *columns;
    arrays.rows = *rows;
    arrays.firstSegment = std::move(*firstSegment);
    arrays.nodeLevels = std::move(*nodeLevels);
    arrays.segmentsInBin = std::move(*segmentsInBin);
    arrays.segmentInfo = std::move(*segmentInfo);
    arrays.firstPoint = std::move(*firstPoint);
    arrays.antarcticFlag = std::move(*antarcticFlag);
    arrays.longitudes = std::move(*longitudes);
    arrays.latitudes = std::move(*latitudes);
    return arrays;
}

// The bins tile the sphere, and every index the file holds points inside its arrays.
bool IsOfTheLayout(const FileArrays& a)
{
    if (a.binMinutes <= 0 || a.columns <= 0 || a.rows <= 0) return false;
    if (static_cast<long>(a.columns) * a.binMinutes != 360 * 60 || static_cast<long>(a.rows) * a.binMinutes != 180 * 60)
        return false;
    const std::size_t bins = static_cast<std::size_t>(a.columns) * static_cast<std::size_t>(a.rows);
    if (a.firstSegment.size() != bins || a.nodeLevels.size() != bins || a.segmentsInBin.size() != bins) return false;
    const std::size_t segments = a.segmentInfo.size();
    if (a.firstPoint.size() != segments || a.antarcticFlag.size() != segments) return false;
    if (a.longitudes.size() != a.latitudes.size()) return false;
    for (std::size_t b = 0; b < bins; ++b) {
        if (a.firstSegment[b] < 0 || a.segmentsInBin[b] < 0) return false;
        if (static_cast<std::size_t>(a.firstSegment[b]) + static_cast<std::size_t>(a.segmentsInBin[b]) > segments)
            return false;
    }
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t points = SegmentPointCount(static_cast<std::uint32_t>(a.segmentInfo[s]));
        if (a.firstPoint[s] < 0 || static_cast<std::size_t>(a.firstPoint[s]) + points > a.longitudes.size()) return false;
    }
    return true;
}

// The place along the outline of a point on a side (0 south, 1 east, 2 north, 3 west), the
// point moved onto that side.
std::uint32_t OutlinePlace(int side, std::uint32_t& x, std::uint32_t& y)
{
    switch (side) {
    case 0: y = 0; return x;
    case 1: x = kSide; return kSide + y;
    case 2: y = kSide; return 2 * kSide + (kSide - x);
    default: x = 0; return (3 * kSide + (kSide - y)) % kOutline;
    }
}

void OutlinePoint(std::uint32_t place, std::uint32_t& x, std::uint32_t& y)
{
    const std::uint32_t side = place / kSide;
    const std::uint32_t along = place % kSide;
    switch (side) {
    case 0: x = along, y = 0; break;
    case 1: x = kSide, y = along; break;
    case 2: x = kSide - along, y = kSide; break;
    default: x = 0, y = kSide - along; break;
    }
}

// Whether a place lies strictly inside the outline's counterclockwise run from `from` to `to`.
bool WithinRun(std::uint32_t place, std::uint32_t from, std::uint32_t to)
{
    if (from < to) return from < place && place < to;
    if (from > to) return place > from || place < to;
    return false;
}

// Whether the run passes just counterclockwise of the south-west corner (half a unit past it).
bool RunPassesCorner(std::uint32_t from, std::uint32_t to)
{
    if (from < to) return from == 0;
    if (from > to) return to >= 1;
    return false;
}

}  // namespace

const char* CoastResolutionName(CoastResolution resolution)
{
    switch (resolution) {
    case CoastResolution::Crude: return "crude";
    case CoastResolution::Low: return "low";
    case CoastResolution::Intermediate: return "intermediate";
    }
    return "";
}

const char* CoastResolutionFileName(CoastResolution resolution)
{
    switch (resolution) {
    case CoastResolution::Crude: return "binned_GSHHS_c.nc";
    case CoastResolution::Low: return "binned_GSHHS_l.nc";
    case CoastResolution::Intermediate: return "binned_GSHHS_i.nc";
    }
    return "";
}

class CoastlineBuilder {
public:
    CoastlineBuilder(Coastline& coast, const FileArrays& file) : coast_(coast), file_(file) {}

    void Build()
    {
        coast_.binDegrees_ = file_.binMinutes / 60.0;
        coast_.columns_ = file_.columns;
        coast_.rows_ = file_.rows;
        coast_.shorePoints_ = file_.longitudes.size();
        coast_.vertices_.reserve(file_.longitudes.size() + file_.longitudes.size() / 8);
        const int bins = file_.columns * file_.rows;
        coast_.binRings_.reserve(static_cast<std::size_t>(bins) + 1);
        for (int bin = 0; bin < bins; ++bin) {
            coast_.binRings_.push_back(static_cast<std::uint32_t>(coast_.rings_.size()));
            BuildBin(bin);
        }
        coast_.binRings_.push_back(static_cast<std::uint32_t>(coast_.rings_.size()));
        BuildCells();
        BuildCaps();
    }

private:
    struct Piece {
        std::vector<std::array<std::uint32_t, 2>> points;
        std::uint32_t entry = 0, exit = 0;
    };

    void BuildBin(int bin)
    {
        const std::size_t b = static_cast<std::size_t>(bin);
        const auto nodeLevels = static_cast<std::uint32_t>(static_cast<std::uint16_t>(file_.nodeLevels[b]));
        const bool cornerOnLand = SouthWestCornerLevel(nodeLevels) % 2 == 1;
        south_ = coast_.BinSouth(bin);
        west_ = coast_.BinWest(bin);
        std::vector<Piece> open;
        std::vector<std::uint32_t> places{0, kSide, 2 * kSide, 3 * kSide};
        const std::size_t firstSegment = static_cast<std::size_t>(file_.firstSegment[b]);
        for (std::size_t s = firstSegment; s < firstSegment + static_cast<std::size_t>(file_.segmentsInBin[b]); ++s) {
            const auto segment = static_cast<std::uint32_t>(file_.segmentInfo[s]);
            const std::uint32_t count = SegmentPointCount(segment);
            const int level = SegmentLevel(segment);
            const int entry = SegmentEntry(segment);
            const int exit = SegmentExit(segment);
            // The grounding line under Antarctica's ice shelves: the ice front is the shore.
            if (level < 1 || level > 4 || count < 2) continue;
            Piece piece;
            piece.points.reserve(count + 1);
            const std::size_t first = static_cast<std::size_t>(file_.firstPoint[s]);
            for (std::size_t p = first; p < first + count; ++p)
                piece.points.push_back({static_cast<std::uint16_t>(file_.longitudes[p]),
                                        static_cast<std::uint16_t>(file_.latitudes[p])});
            if (entry > 3 || exit > 3) {
                if (piece.points.front() != piece.points.back()) piece.points.push_back(piece.points.front());
                AddRing(piece.points, piece.points.size() - 1, {});
                continue;
            }
            piece.entry = OutlinePlace(entry, piece.points.front()[0], piece.points.front()[1]);
            piece.exit = OutlinePlace(exit, piece.points.back()[0], piece.points.back()[1]);
            places.push_back(piece.entry);
            places.push_back(piece.exit);
            open.push_back(std::move(piece));
        }
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());

        // Each open piece closed along the outline; just past the south-west corner a point lies
        // inside the rings whose runs pass it.
        bool insideAtCorner = false;
        for (Piece& piece : open) {
            std::vector<std::uint32_t> run;
            const auto after = std::upper_bound(places.begin(), places.end(), piece.exit);
            for (std::size_t k = 0; k < places.size(); ++k) {
                const std::size_t at = (static_cast<std::size_t>(after - places.begin()) + k) % places.size();
                if (!WithinRun(places[at], piece.exit, piece.entry)) break;
                run.push_back(places[at]);
            }
            if (RunPassesCorner(piece.exit, piece.entry)) insideAtCorner = !insideAtCorner;
            const std::size_t shoreEdges = piece.points.size() - 1;
            AddRing(piece.points, shoreEdges, run, true);
        }
        if (insideAtCorner != cornerOnLand) AddRing({}, 0, places, true);
    }

    // A ring of the shore's points (the first `shoreEdges` edges being shore), then the outline's
    // places, closed on its first point.
    void AddRing(const std::vector<std::array<std::uint32_t, 2>>& points, std::size_t shoreEdges,
                 const std::vector<std::uint32_t>& outline, bool close = false)
    {
        const auto first = static_cast<std::uint32_t>(coast_.vertices_.size());
        for (const auto& p : points) Add(p[0], p[1]);
        for (const std::uint32_t place : outline) {
            std::uint32_t x = 0, y = 0;
            OutlinePoint(place, x, y);
            Add(x, y);
        }
        if (close && coast_.vertices_.size() > first) coast_.vertices_.push_back(coast_.vertices_[first]);
        const auto count = static_cast<std::uint32_t>(coast_.vertices_.size() - first);
        if (count < 4) {
            coast_.vertices_.resize(first);
            return;
        }
        coast_.shoreEdge_.resize(coast_.vertices_.size(), false);
        for (std::size_t i = 0; i < shoreEdges; ++i) coast_.shoreEdge_[first + i] = true;
        coast_.rings_.push_back({first, count});
    }

    void Add(std::uint32_t x, std::uint32_t y)
    {
        CoastVertex v{};
        v.longitude = west_ + coast_.binDegrees_ * x / kSide;
        v.latitude = south_ + coast_.binDegrees_ * y / kSide;
        const double sinLatitude = std::sin(v.latitude * kDegreeInRadians);
        const double cosLatitude = std::cos(v.latitude * kDegreeInRadians);
        // The isometric latitude from the sine already at hand, short of the poles' rows' edges.
        v.isometric = std::fabs(v.latitude) < kShoreIsometricClamp ? IsometricDegreesOfSine(sinLatitude)
                                                                    : IsometricDegrees(v.latitude);
        v.x = cosLatitude * std::cos(v.longitude * kDegreeInRadians);
        v.y = cosLatitude * std::sin(v.longitude * kDegreeInRadians);
        v.z = sinLatitude;
        coast_.vertices_.push_back(v);
    }

    // Every shore edge listed in the cells its box reaches, counted first, then filled.
    void BuildCells()
    {
        coast_.cellDegrees_ = coast_.binDegrees_ / kCellsPerBin;
        coast_.cellColumns_ = coast_.columns_ * kCellsPerBin;
        coast_.cellRows_ = coast_.rows_ * kCellsPerBin;
        const std::size_t cells = static_cast<std::size_t>(coast_.cellColumns_) * static_cast<std::size_t>(coast_.cellRows_);
        coast_.cellStart_.assign(cells + 1, 0);
        const auto forEachCell = [&](std::uint32_t edge, auto visit) {
            const CoastVertex& a = coast_.vertices_[edge];
            const CoastVertex& b = coast_.vertices_[edge + 1];
            const auto column = [&](double longitude) {
                return std::clamp(static_cast<int>(std::floor(longitude / coast_.cellDegrees_)), 0, coast_.cellColumns_ - 1);
            };
            const auto row = [&](double latitude) {
                return std::clamp(static_cast<int>(std::floor((latitude + 90.0) / coast_.cellDegrees_)), 0,
                                  coast_.cellRows_ - 1);
            };
            for (int r = row(std::min(a.latitude, b.latitude)); r <= row(std::max(a.latitude, b.latitude)); ++r)
                for (int c = column(std::min(a.longitude, b.longitude)); c <= column(std::max(a.longitude, b.longitude)); ++c)
                    visit(static_cast<std::size_t>(r) * static_cast<std::size_t>(coast_.cellColumns_) +
                          static_cast<std::size_t>(c));
        };
        const auto forEachShoreEdge = [&](auto visit) {
            for (const CoastRing& ring : coast_.rings_)
                for (std::uint32_t i = ring.first; i + 1 < ring.first + ring.count; ++i)
                    if (coast_.shoreEdge_[i]) visit(i);
        };
        double longestChord = 0.0;
        forEachShoreEdge([&](std::uint32_t edge) {
            forEachCell(edge, [&](std::size_t cell) { ++coast_.cellStart_[cell + 1]; });
            const CoastVertex& a = coast_.vertices_[edge];
            const CoastVertex& b = coast_.vertices_[edge + 1];
            longestChord = std::max(longestChord, Chord({a.x, a.y, a.z}, {b.x, b.y, b.z}));
        });
        coast_.longestShoreEdge_ = ChordAngle(longestChord) + kCapPadding;
        for (std::size_t c = 0; c < cells; ++c) coast_.cellStart_[c + 1] += coast_.cellStart_[c];
        coast_.cellEdges_.resize(coast_.cellStart_[cells]);
        std::vector<std::uint32_t> filled(coast_.cellStart_.begin(), coast_.cellStart_.end() - 1);
        forEachShoreEdge([&](std::uint32_t edge) {
            forEachCell(edge, [&](std::size_t cell) { coast_.cellEdges_[filled[cell]++] = edge; });
        });

        // The cells' middles, by column and by row.
        for (int column = 0; column < coast_.cellColumns_; ++column) {
            const double longitude = (column + 0.5) * coast_.cellDegrees_ * kDegreeInRadians;
            coast_.cellColumnMiddles_.emplace_back(std::cos(longitude), std::sin(longitude));
        }
        for (int row = 0; row < coast_.cellRows_; ++row) {
            const double south = -90.0 + row * coast_.cellDegrees_;
            const double latitude = (south + coast_.cellDegrees_ / 2.0) * kDegreeInRadians;
            const double equatorwards =
                south <= 0.0 && south + coast_.cellDegrees_ >= 0.0 ? 0.0 : std::min(std::fabs(south), std::fabs(south + coast_.cellDegrees_));
            coast_.cellRowMiddles_.push_back(
                {std::cos(latitude), std::sin(latitude), std::cos(equatorwards * kDegreeInRadians)});
        }

        // How far each cell's edges reach out of it, in sixteenths of a cell, rounded up.
        coast_.cellOverhang_.assign(cells, 0);
        const double unit = coast_.cellDegrees_ / 16.0;
        for (std::size_t cell = 0; cell < cells; ++cell) {
            const double west = static_cast<double>(cell % static_cast<std::size_t>(coast_.cellColumns_)) * coast_.cellDegrees_;
            const double south = -90.0 + static_cast<double>(cell / static_cast<std::size_t>(coast_.cellColumns_)) * coast_.cellDegrees_;
            double overhang = 0.0;
            for (std::uint32_t k = coast_.cellStart_[cell]; k < coast_.cellStart_[cell + 1]; ++k)
                for (const std::uint32_t vertex : {coast_.cellEdges_[k], coast_.cellEdges_[k] + 1}) {
                    const CoastVertex& v = coast_.vertices_[vertex];
                    overhang = std::max({overhang, west - v.longitude, v.longitude - (west + coast_.cellDegrees_),
                                         south - v.latitude, v.latitude - (south + coast_.cellDegrees_)});
                }
            const double units = std::ceil(overhang / unit);
            coast_.cellOverhang_[cell] =
                units < Coastline::kNoOverhangBound ? static_cast<std::uint8_t>(units) : Coastline::kNoOverhangBound;
        }
    }

    // The leaves' caps from the points of the edges in their cells, centred on the points' mean:
    // a cap narrower than a hemisphere holds the great-circle arcs between its points. Each level
    // above holds its four blocks' caps whole.
    void BuildCaps()
    {
        const auto blocks = [](int cells, int blockCells) { return (cells + blockCells - 1) / blockCells; };
        Coastline::CapLevel leaves;
        leaves.columns = blocks(coast_.cellColumns_, Coastline::kCapLeafCells);
        leaves.rows = blocks(coast_.cellRows_, Coastline::kCapLeafCells);
        leaves.caps.reserve(static_cast<std::size_t>(leaves.columns) * static_cast<std::size_t>(leaves.rows));
        std::vector<ShoreCap> points;
        for (int blockRow = 0; blockRow < leaves.rows; ++blockRow)
            for (int blockColumn = 0; blockColumn < leaves.columns; ++blockColumn) {
                points.clear();
                const int firstRow = blockRow * Coastline::kCapLeafCells, firstColumn = blockColumn * Coastline::kCapLeafCells;
                for (int row = firstRow; row < std::min(firstRow + Coastline::kCapLeafCells, coast_.cellRows_); ++row)
                    for (int column = firstColumn; column < std::min(firstColumn + Coastline::kCapLeafCells, coast_.cellColumns_);
                         ++column)
                        for (const std::uint32_t edge : coast_.EdgesInCell(column, row))
                            for (const std::uint32_t vertex : {edge, edge + 1}) {
                                const CoastVertex& v = coast_.vertices_[vertex];
                                points.push_back({{v.x, v.y, v.z}, 0.0});
                            }
                ShoreCap leaf = CapAround(points);
                // Wider than a hemisphere a cap no longer holds the arcs between its points: it then
                // bounds nothing.
                if (!leaf.Empty() && leaf.radius >= std::numbers::pi / 2) leaf.radius = std::numbers::pi;
                leaves.caps.push_back(leaf);
            }
        coast_.capLevels_.push_back(std::move(leaves));
        while (static_cast<long>(coast_.capLevels_.back().columns) * coast_.capLevels_.back().rows > Coastline::kCapTopBlocks) {
            const Coastline::CapLevel& below = coast_.capLevels_.back();
            Coastline::CapLevel level;
            level.columns = blocks(below.columns, 2);
            level.rows = blocks(below.rows, 2);
            for (int row = 0; row < level.rows; ++row)
                for (int column = 0; column < level.columns; ++column) {
                    std::vector<ShoreCap> parts;
                    for (int r = 2 * row; r < std::min(2 * row + 2, below.rows); ++r)
                        for (int c = 2 * column; c < std::min(2 * column + 2, below.columns); ++c) {
                            const ShoreCap& part = below.caps[static_cast<std::size_t>(r) * static_cast<std::size_t>(below.columns) +
                                                              static_cast<std::size_t>(c)];
                            if (!part.Empty()) parts.push_back(part);
                        }
                    level.caps.push_back(CapAround(parts));
                }
            coast_.capLevels_.push_back(std::move(level));
        }
    }

    // A little wider than worked out, for the roundings of the distances it bounds.
    static constexpr double kCapPadding = 1e-9;

    static double Chord(const Vector3& a, const Vector3& b)
    {
        const Vector3 d{a.x - b.x, a.y - b.y, a.z - b.z};
        return std::sqrt(Dot(d, d));
    }
    // The angle a chord of the unit sphere subtends.
    static double ChordAngle(double chord) { return 2.0 * std::asin(std::min(1.0, chord / 2.0)); }

    // The cap round the parts (points being caps of no radius), centred on their centres' mean.
    static ShoreCap CapAround(const std::vector<ShoreCap>& parts)
    {
        if (parts.empty()) return {{0.0, 0.0, 0.0}, -1.0};
        Vector3 sum{0.0, 0.0, 0.0};
        for (const ShoreCap& part : parts) sum = {sum.x + part.centre.x, sum.y + part.centre.y, sum.z + part.centre.z};
        if (Dot(sum, sum) < 1e-18) return {{0.0, 0.0, 1.0}, std::numbers::pi};
        ShoreCap cap{Normalized(sum), 0.0};
        // The farthest point by its chord alone, the angle worked out once.
        double farthestChord = 0.0;
        for (const ShoreCap& part : parts) {
            if (part.radius == 0.0) farthestChord = std::max(farthestChord, Chord(cap.centre, part.centre));
            else cap.radius = std::max(cap.radius, Angle(cap.centre, part.centre) + part.radius);
        }
        cap.radius = std::min(std::max(cap.radius, ChordAngle(farthestChord)) + kCapPadding, std::numbers::pi);
        return cap;
    }

    Coastline& coast_;
    const FileArrays& file_;
    double south_ = 0.0, west_ = 0.0;
};

Coastline::Loaded Coastline::Load(const std::string& path, CoastResolution resolution)
{
    const NetcdfFile file(path);
    if (!file.Open()) return {nullptr, "cannot open " + path};
    const std::optional<FileArrays> arrays = ReadArrays(file);
    if (!arrays || !IsOfTheLayout(*arrays)) return {nullptr, path + " is not a binned GSHHG shoreline file"};
    std::shared_ptr<Coastline> coast(new Coastline());
    coast->resolution_ = resolution;
    CoastlineBuilder(*coast, *arrays).Build();
    return {std::move(coast), {}};
}

int Coastline::BinAt(double latitude, double longitude) const
{
    double east = std::fmod(longitude, 360.0);
    if (east < 0.0) east += 360.0;
    const int column = std::clamp(static_cast<int>(std::floor(east / binDegrees_)), 0, columns_ - 1);
    const int row = std::clamp(static_cast<int>(std::floor((90.0 - latitude) / binDegrees_)), 0, rows_ - 1);
    return row * columns_ + column;
}

double Coastline::BinSouth(int bin) const { return 90.0 - (bin / columns_ + 1) * binDegrees_; }

double Coastline::BinWest(int bin) const { return (bin % columns_) * binDegrees_; }

std::span<const CoastRing> Coastline::RingsOfBin(int bin) const
{
    const auto b = static_cast<std::size_t>(bin);
    return std::span<const CoastRing>(rings_).subspan(binRings_[b], binRings_[b + 1] - binRings_[b]);
}

bool Coastline::IsOnLand(const GeoPosition& position) const
{
    if (!std::isfinite(position.longitude) || !(position.latitude >= -90.0 && position.latitude <= 90.0)) return false;
    const int bin = BinAt(position.latitude, position.longitude);
    // The place in the bin's own longitudes, counted by the rings' edges crossed going east.
    double longitude = std::fmod(position.longitude, 360.0);
    if (longitude < 0.0) longitude += 360.0;
    longitude = std::clamp(longitude, BinWest(bin), BinWest(bin) + binDegrees_);
    // A place past the chart's clamp in the north lies on the top row's north edge, which the
    // crossings below pass by (in the south they count it): it is taken just south of that edge.
    const double y = std::min(IsometricDegrees(position.latitude),
                              std::nextafter(IsometricDegrees(kShoreIsometricClamp), 0.0));
    bool inside = false;
    for (const CoastRing& ring : RingsOfBin(bin))
        for (std::uint32_t i = ring.first; i + 1 < ring.first + ring.count; ++i) {
            const CoastVertex& a = vertices_[i];
            const CoastVertex& b = vertices_[i + 1];
            if ((a.isometric > y) == (b.isometric > y)) continue;
            const double crossing = a.longitude + (y - a.isometric) / (b.isometric - a.isometric) * (b.longitude - a.longitude);
            if (crossing > longitude) inside = !inside;
        }
    return inside;
}

double Coastline::CellOverhangDegrees(int column, int row) const
{
    const std::uint8_t overhang = cellOverhang_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cellColumns_) +
                                                static_cast<std::size_t>(column)];
    if (overhang == kNoOverhangBound) return std::numeric_limits<double>::infinity();
    // A sixteenth more than counted, for the roundings of the points' degrees.
    return (overhang + 1) * cellDegrees_ / 16.0;
}

std::span<const std::uint32_t> Coastline::EdgesInCell(int column, int row) const
{
    const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(cellColumns_) +
                             static_cast<std::size_t>(column);
    return std::span<const std::uint32_t>(cellEdges_).subspan(cellStart_[cell], cellStart_[cell + 1] - cellStart_[cell]);
}

}  // namespace kavinor
