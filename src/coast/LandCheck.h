#pragma once
// A track checked against the shoreline: where it runs over land, whether a place is on land, and
// how close it comes to the shore. The track is a polyline of positions in degrees, each leg a
// rhumb line on the sphere on which a minute of arc is a mile, going the shorter way in longitude
// (a difference of exactly 180 keeping its sign); a great circle is checked as its dense points.
// Longitudes may be wrapped or continuous; positions handed back have longitudes from -180 up to
// 180. A track with a latitude beyond a pole, or one that is no number, or a longitude that is not
// finite, is not checked: nothing is found and no distance given. Legs are straight on the Mercator chart, and so are the shore's edges between its points.
//
// The check is made against the data, which is no navigational chart: at the intermediate
// resolution the shore is kept to some hundreds of metres, and small islands and narrow channels
// may be missing or closed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "coast/Coastline.h"
#include "sphere/GeoPosition.h"

namespace kavinor {

// The stretch of a track's end that lies inside land is left out of the check, up to where the
// track first reaches the sea, and this much further is left out of the nearest approach: a berth
// up a river, a port the coastline closes.
inline constexpr double kLandEndClearanceMiles = 5.0;

struct LandCheckOptions {
    bool startMayLieOnLand = false;
    bool endMayLieOnLand = false;
};

// Where the track runs over land: from where it enters (the start, when it starts there) to where
// it leaves (the end, when it ends there), with the legs (indices of their first points) it
// enters and leaves on.
struct LandStretch {
    GeoPosition enter;
    GeoPosition leave;
    std::size_t enterLeg = 0;
    std::size_t leaveLeg = 0;
};

struct TrackLandCheck {
    // In order along the track; empty when it keeps to the sea. The first's enter is where it
    // first enters land, the last's leave where it last leaves it.
    std::vector<LandStretch> crossings;
    bool startOnLand = false;
    bool endOnLand = false;
    // The least distance on the sphere from the track to the shore, in miles: 0 when it runs over
    // land or a place alone lies on it; none where nothing of the track at sea lies beyond the
    // clearance from an end on land.
    std::optional<double> nearestLandMiles;
    bool CrossesLand() const { return !crossings.empty(); }
};

// A track of one position is that place alone: on land or not, and how far from the shore. A track
// that never reaches the sea from an end that may lie on land has nothing left to check.
TrackLandCheck CheckTrackAgainstLand(const Coastline& coast, std::span<const GeoPosition> track,
                                     const LandCheckOptions& options = {});

// The least distance on the sphere from the track to the shore, in miles, whether or not it runs
// over land (then 0); none for an empty track, or a coast with no shore.
std::optional<double> NearestShoreMiles(const Coastline& coast, std::span<const GeoPosition> track);

// The same for one track after another (the legs of a route in turn): each search starts from the
// shore the one before found nearest, which bounds it at once. Every leg is cut into pieces no
// longer than a cell of the shoreline's grid, each a great-circle arc between points of the rhumb
// line, and the distance to each shore edge near enough is the least of its ends' from the piece
// and the piece's ends' from the edge. Blocks of cells are searched nearest first, and a block
// that surely lies farther than the nearest shore found is passed by whole: a leg far out at sea
// looks at the few blocks nearest it, not at an ocean's shore.
class NearestShoreSearch {
public:
    explicit NearestShoreSearch(const Coastline& coast);
    std::optional<double> Miles(std::span<const GeoPosition> track);

private:
    // A block of cells waiting to be searched: nothing in it lies nearer the piece than bound,
    // radians.
    struct PendingBlock {
        double bound;
        int level, column, row;
    };
    // Lowers best (degrees) to the piece's distance from the shore where that is less.
    void Search(const GeoPosition& from, const GeoPosition& to, double& best);

    const Coastline& coast_;
    std::optional<std::uint32_t> nearestEdge_;
    std::vector<PendingBlock> pending_;
};

}  // namespace kavinor
