#pragma once
// The world's shoreline at one resolution, from GSHHG's binned netCDF files (GMT's own layout):
// the Earth cut into square bins of the file's size (20 degrees crude, 10 low, 5 intermediate),
// rows from the North Pole down, columns east from Greenwich; in each bin the pieces of shoreline
// that lie in it, each with its level (1 the sea's shore of land, 2 a lake's, 3 an island's in a
// lake, 4 a pond's on such an island), the sides where it enters and leaves the bin, and points
// in 1/65535 of the bin's side from its south-west corner; and the levels of the bin's four
// corners, which say on which side of its pieces land lies.
//
// Land is where the level is odd: land and islands in lakes, lakes and ponds being water.
// Antarctica's shore is its ice front (the file's Antarctic pieces of level 1), not the grounding
// line further in (the pieces of level 5 and 6, left out).
//
// Each bin's pieces are closed along its edges into rings whose even-odd interior is the bin's
// land: a piece that enters and leaves the bin is closed by the bin's edge from where it leaves,
// counterclockwise, to where it entered; the bin's whole outline is added where that leaves its
// south-west corner on the wrong side of the shore. The rings' points are in degrees, longitudes
// from the bin's own (0 to 360), and each edge of a ring is marked as shore or as the bin's edge.
//
// Geometry is worked on the Mercator chart of the sphere: x the longitude, y the isometric
// latitude in degrees (IsometricDegrees, the latitudes past +-kShoreIsometricClamp taken as
// that), so that a rhumb line is straight and every bin a rectangle. A grid of cells a sixteenth
// of a bin across lists the shore edges that reach into each cell, so that a track touches only
// the shore near it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "sphere/GeoPosition.h"
#include "sphere/Vector3.h"

namespace kavinor {

enum class CoastResolution { Crude, Low, Intermediate };

// "crude", "low", "intermediate": as the route tool's JSON names them.
const char* CoastResolutionName(CoastResolution resolution);
// The file's name: "binned_GSHHS_i.nc".
const char* CoastResolutionFileName(CoastResolution resolution);

struct CoastVertex {
    double longitude;  // degrees, within the bin's own (0 to 360)
    double latitude;   // degrees
    double isometric;  // the isometric latitude, degrees (IsometricDegrees)
    // The unit vector from the Earth's centre (x at 0 E on the equator, z north).
    double x, y, z;
};

// A cap on the sphere that holds every shore edge listed in a block of cells, the edges' great-circle
// arcs between their points included: its centre a unit vector, its radius in radians; a block with
// no shore has a negative radius.
struct ShoreCap {
    Vector3 centre;
    double radius;
    bool Empty() const { return radius < 0.0; }
};

// A ring's points, first repeated last: edge i runs from point first + i to first + i + 1.
struct CoastRing {
    std::uint32_t first;
    std::uint32_t count;
};

class Coastline {
public:
    // The file read and indexed; nothing with the reason why (absent, unreadable or not of the
    // layout), said in one line.
    struct Loaded;
    static Loaded Load(const std::string& path, CoastResolution resolution);

    CoastResolution Resolution() const { return resolution_; }
    double BinDegrees() const { return binDegrees_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // The bin a place lies in, its longitude taken modulo a turn; row 0 at the North Pole.
    int BinAt(double latitude, double longitude) const;
    double BinSouth(int bin) const;
    double BinWest(int bin) const;

    const std::vector<CoastVertex>& Vertices() const { return vertices_; }
    std::span<const CoastRing> RingsOfBin(int bin) const;
    // Whether the edge from vertex i to i + 1 is shore, not the bin's edge.
    bool IsShoreEdge(std::uint32_t firstVertex) const { return shoreEdge_[firstVertex]; }
    // The number of shore points, as the file counts them.
    std::size_t ShorePoints() const { return shorePoints_; }

    // Whether a place lies on land (odd level). Latitudes from -90 to 90, any finite longitude;
    // any other place is not on land.
    bool IsOnLand(const GeoPosition& position) const;

    // The grid of cells over the whole Earth: columns east from 0 E, rows north from 90 S.
    double CellDegrees() const { return cellDegrees_; }
    int CellColumns() const { return cellColumns_; }
    int CellRows() const { return cellRows_; }
    // The shore edges (their first vertices) that reach into a cell.
    std::span<const std::uint32_t> EdgesInCell(int column, int row) const;

    // The unit vector of a cell's middle, and the cosine of the cell's latitude nearest the
    // equator.
    struct CellMiddle {
        Vector3 centre;
        double widestCosine;
    };
    CellMiddle MiddleOfCell(int column, int row) const
    {
        const auto& [cosLongitude, sinLongitude] = cellColumnMiddles_[static_cast<std::size_t>(column)];
        const CellRowMiddle& r = cellRowMiddles_[static_cast<std::size_t>(row)];
        return {{r.cosLatitude * cosLongitude, r.cosLatitude * sinLongitude, r.sinLatitude}, r.widestCosine};
    }

    // The longest shore edge's arc, radians.
    double LongestShoreEdge() const { return longestShoreEdge_; }

    // How far, in degrees of latitude and of longitude, the points of a cell's edges lie beyond the
    // cell, rounded up; infinity when too far to be worth saying.
    double CellOverhangDegrees(int column, int row) const;

    // The caps over blocks of cells, for a search of the nearest shore that passes by whole
    // blocks: level 0 holds blocks of kCapLeafCells cells a side, each level above blocks twice
    // as wide, up to a top level of at most kCapTopBlocks blocks. Blocks at the grid's north
    // and east sides may hold fewer cells.
    static constexpr int kCapLeafCells = 4;
    static constexpr int kCapTopBlocks = 4;
    int CapLevels() const { return static_cast<int>(capLevels_.size()); }
    int CapBlockCells(int level) const { return kCapLeafCells << level; }
    int CapColumns(int level) const { return capLevels_[static_cast<std::size_t>(level)].columns; }
    int CapRows(int level) const { return capLevels_[static_cast<std::size_t>(level)].rows; }
    const ShoreCap& Cap(int level, int column, int row) const
    {
        const CapLevel& caps = capLevels_[static_cast<std::size_t>(level)];
        return caps.caps[static_cast<std::size_t>(row) * static_cast<std::size_t>(caps.columns) +
                         static_cast<std::size_t>(column)];
    }

private:
    Coastline() = default;

    CoastResolution resolution_ = CoastResolution::Crude;
    double binDegrees_ = 0.0;
    int columns_ = 0, rows_ = 0;
    std::vector<CoastVertex> vertices_;
    std::vector<bool> shoreEdge_;
    std::vector<CoastRing> rings_;
    // Bin b's rings are rings_[binRings_[b]] up to rings_[binRings_[b + 1]].
    std::vector<std::uint32_t> binRings_;
    std::size_t shorePoints_ = 0;
    double cellDegrees_ = 0.0;
    int cellColumns_ = 0, cellRows_ = 0;
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellEdges_;
    struct CellRowMiddle {
        double cosLatitude, sinLatitude, widestCosine;
    };
    std::vector<std::pair<double, double>> cellColumnMiddles_;
    std::vector<CellRowMiddle> cellRowMiddles_;
    // Each cell's overhang in sixteenths of a cell, kNoOverhangBound when larger.
    std::vector<std::uint8_t> cellOverhang_;
    double longestShoreEdge_ = 0.0;
    static constexpr std::uint8_t kNoOverhangBound = 255;
    struct CapLevel {
        int columns = 0, rows = 0;
        std::vector<ShoreCap> caps;
    };
    std::vector<CapLevel> capLevels_;

    friend class CoastlineBuilder;
};

struct Coastline::Loaded {
    std::shared_ptr<const Coastline> coastline;
    std::string fault;
};

}  // namespace kavinor
