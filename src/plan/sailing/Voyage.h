#pragma once
// A voyage as the navigator lays it down: from the first page's start, through via-points of the
// navigator's own choosing (off a cape, through a strait), to the first page's end, each leg
// between two consecutive points sailed as a great circle or as a rhumb line, at its own speed or
// at the page's. A voyage without via-points is the first page's passage, one leg.
//
// Units: latitudes and longitudes in signed decimal degrees, north and east positive, latitudes
// from -90 to 90, longitudes from -180 to 180; speeds in knots.

#include <optional>
#include <string>
#include <vector>

#include "sphere/GeoPosition.h"

namespace kavinor {

enum class LegSailing { GreatCircle, RhumbLine };

// How a leg of the voyage is sailed: the leg to a via-point, or the last one, to the end.
struct VoyageLeg {
    LegSailing sailing = LegSailing::GreatCircle;
    std::optional<double> speedKnots;  // none: the page's speed
};

// The voyage between the first page's start and end: the via-points in order, and one leg more
// than there are via-points, legs[k] arriving at via[k] and the last at the end.
//
// The names its points came with from a route file ("Dondra Head"), on one line, UTF-8; empty for a
// point without one, and for every point the navigator laid himself. viaNames is empty, or holds
// one name a via-point, viaNames[k] that of via[k]. The start's and the end's names belong to the
// ends they were opened with.
struct Voyage {
    std::vector<GeoPosition> via;
    std::vector<VoyageLeg> legs{VoyageLeg{}};
    std::vector<std::string> viaNames;
    std::string startName;
    std::string endName;
};

}  // namespace kavinor
