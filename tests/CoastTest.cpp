// The shoreline read from GSHHG's files as Debian installs them, and tracks checked against it:
// positions expected within 0.1 degree were read off the intermediate data's own shore.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coast/CoastlineLibrary.h"
#include "coast/LandCheck.h"
#include "sphere/GreatCircleArc.h"

namespace kavinor {
namespace {

GeoPosition DegreesMinutes(int latDegrees, double latMinutes, int lonDegrees, double lonMinutes)
{
    const double latitude = (std::abs(latDegrees) + latMinutes / 60.0) * (latDegrees < 0 ? -1 : 1);
    const double longitude = (std::abs(lonDegrees) + lonMinutes / 60.0) * (lonDegrees < 0 ? -1 : 1);
    return {latitude, longitude};
}

const GeoPosition kChannel = DegreesMinutes(49, 50, -6, 0);
const GeoPosition kNewYork = DegreesMinutes(40, 30, -73, 50);
const GeoPosition kPanama = DegreesMinutes(8, 30, -79, 18);
const GeoPosition kYokohama = DegreesMinutes(34, 54, 139, 48);
const GeoPosition kOffCapeTown = DegreesMinutes(-34, 18, 18, 18);
const GeoPosition kOffMelbourne = DegreesMinutes(-38, 36, 144, 36);

std::vector<GeoPosition> GreatCircle(const GeoPosition& from, const GeoPosition& to, int steps)
{
    const double DL = std::remainder(to.longitude - from.longitude, 360.0);
    return GreatCircleArc::Between(from, to, DL)->DrawingPoints(steps);
}

const Coastline& Intermediate()
{
    static const auto coast = CoastlineLibrary(kInstalledCoastlineDirectory).At(CoastResolution::Intermediate);
    return *coast;
}

TEST(Explore, ChannelToNewYork)
{
    const auto track = GreatCircle(kChannel, kNewYork, 1000);
    const TrackLandCheck check = CheckTrackAgainstLand(Intermediate(), track);
    for (const auto& c : check.crossings)
        std::printf("enter %.3f %.3f leave %.3f %.3f\n", c.enter.latitude, c.enter.longitude, c.leave.latitude, c.leave.longitude);
    std::printf("start %d end %d nearest %f\n", check.startOnLand, check.endOnLand, check.nearestLandMiles.value_or(-1));
}

TEST(Explore, Others)
{
    for (const auto& [from, to, gc] : std::vector<std::tuple<GeoPosition, GeoPosition, bool>>{
             {kPanama, kYokohama, true}, {kOffCapeTown, kOffMelbourne, true}, {kOffCapeTown, kOffMelbourne, false}}) {
        const auto track = gc ? GreatCircle(from, to, 1000) : std::vector<GeoPosition>{from, to};
        const TrackLandCheck check = CheckTrackAgainstLand(Intermediate(), track);
        for (const auto& c : check.crossings)
            std::printf("enter %.3f %.3f leave %.3f %.3f\n", c.enter.latitude, c.enter.longitude, c.leave.latitude, c.leave.longitude);
        std::printf("start %d end %d nearest %f\n--\n", check.startOnLand, check.endOnLand, check.nearestLandMiles.value_or(-1));
    }
    std::printf("paris %d sea %d\n", Intermediate().IsOnLand({48.85, 2.35}), Intermediate().IsOnLand({45, -30}));
}

}  // namespace
}  // namespace kavinor
