#pragma once
// A place on the Earth in signed decimal degrees: latitude north positive, longitude east
// positive. Whether the longitude is wrapped into range or kept continuous along a track is for
// its holder to say.

namespace kavinor {

struct GeoPosition {
    double latitude;
    double longitude;
};

}  // namespace kavinor
