// The shoreline read from GSHHG's files as Debian installs them, and tracks checked against it.
// The positions expected were read off the intermediate file by a reader of its own (the file's
// points decoded from ncdump's listing, the crossings found in plain latitude and longitude), to
// a hundredth of a degree; those the navigator's report names, to a tenth.

#include <netcdf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coast/CoastlineLibrary.h"
#include "coast/LandCheck.h"
#include "sphere/GreatCircleArc.h"

namespace kavinor {
namespace {

// Both tolerances are in degrees and are used by ExpectNear and OnAStretch.
constexpr double kDataTolerance = 0.01;
constexpr double kReportTolerance = 0.1;

// The degrees' sign is given to the whole value, minutes included. For example, At(-34, 18, 18,
// 18) gives latitude -(34 + 18/60) = -34.3 and longitude 18.3.
GeoPosition At(int latDegrees, double latMinutes, int lonDegrees, double lonMinutes)
{
    return {std::copysign(std::abs(latDegrees) + latMinutes / 60.0, latDegrees),
            std::copysign(std::abs(lonDegrees) + lonMinutes / 60.0, lonDegrees)};
}

const GeoPosition kChannel = At(49, 50, -6, 0);
const GeoPosition kNewYork = At(40, 30, -73, 50);
const GeoPosition kPanama = At(8, 30, -79, 18);
const GeoPosition kYokohama = At(34, 54, 139, 48);
const GeoPosition kOffCapeTown = At(-34, 18, 18, 18);
const GeoPosition kOffMelbourne = At(-38, 36, 144, 36);

// The longitude difference is reduced by std::remainder to between -180 and 180, so the arc goes
// the shorter way. Panama to Yokohama is 139.8 - (-79.3) = 219.1, which becomes -140.9: westward,
// across 180. The arc is then sampled into steps drawing points.
std::vector<GeoPosition> GreatCircle(const GeoPosition& from, const GeoPosition& to, int steps = 1000)
{
    const double DL = std::remainder(to.longitude - from.longitude, 360.0);
    return GreatCircleArc::Between(from, to, DL)->DrawingPoints(steps);
}

// The installed files are read once, on the first call, and every test here shares them.
const CoastlineLibrary& Installed()
{
    static const CoastlineLibrary library(kInstalledCoastlineDirectory);
    return library;
}

const Coastline& Intermediate() { return *Installed().At(CoastResolution::Intermediate); }

// Longitudes are compared through std::remainder, so values 360 degrees apart count as equal. For
// example, 184 against -176 gives a difference of 0.
void ExpectNear(const GeoPosition& actual, const GeoPosition& expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.latitude, expected.latitude, tolerance) << what;
    EXPECT_NEAR(std::remainder(actual.longitude - expected.longitude, 360.0), 0.0, tolerance) << what;
}

// Whether a place lies on a stretch over land, within a tolerance of its box.
bool OnAStretch(const TrackLandCheck& check, const GeoPosition& place, double tolerance)
{
    // A place counts if it falls in the latitude/longitude box spanned by a stretch's entry and
    // exit, widened by the tolerance on every side. This is a test in plain degrees, not along the
    // track.
    for (const LandStretch& s : check.crossings)
        if (place.latitude >= std::min(s.enter.latitude, s.leave.latitude) - tolerance &&
            place.latitude <= std::max(s.enter.latitude, s.leave.latitude) + tolerance &&
            place.longitude >= std::min(s.enter.longitude, s.leave.longitude) - tolerance &&
            place.longitude <= std::max(s.enter.longitude, s.leave.longitude) + tolerance)
            return true;
    return false;
}

TEST(CoastlineFile, EveryBinsCornersLieAsTheFileSaysTheirLevels)
{
    // The names are indexed by the resolution's enum value, so their order must follow Crude, Low,
    // Intermediate.
    const char* names[] = {"binned_GSHHS_c.nc", "binned_GSHHS_l.nc", "binned_GSHHS_i.nc"};
    for (const CoastResolution resolution : {CoastResolution::Crude, CoastResolution::Low, CoastResolution::Intermediate}) {
        const auto coast = Installed().At(resolution);
        ASSERT_TRUE(coast) << Installed().Fault(resolution);
        const std::string path = std::string(kInstalledCoastlineDirectory) + "/" + names[static_cast<int>(resolution)];
        int file = 0, variable = 0;
        ASSERT_EQ(nc_open(path.c_str(), NC_NOWRITE, &file), NC_NOERR);
        ASSERT_EQ(nc_inq_varid(file, "Embedded_node_levels_in_a_bin", &variable), NC_NOERR);
        // The file holds one level word per bin, and its size is taken from the coastline's own
        // columns and rows.
        std::vector<short> levels(static_cast<std::size_t>(coast->Columns() * coast->Rows()));
        ASSERT_EQ(nc_get_var_short(file, variable, levels.data()), NC_NOERR);
        // The file is closed before the comparison, since the levels are all in memory by then.
        nc_close(file);
        int wrong = 0;
        for (int bin = 0; bin < coast->Columns() * coast->Rows(); ++bin) {
            // Corners south-west, south-east, north-east, north-west, three bits each from the top.
            const double south = coast->BinSouth(bin), west = coast->BinWest(bin), size = coast->BinDegrees();
            // The inset keeps each test point strictly inside the bin, so the point is judged by
            // this bin's corner and not by a neighbour's.
            const double inset = 1e-4;
            const GeoPosition corners[] = {{south + inset, west + inset},
                                           {south + inset, west + size - inset},
                                           {south + size - inset, west + size - inset},
                                           {south + size - inset, west + inset}};
            for (int k = 0; k < 4; ++k) {
                // The cast to uint16_t stops a negative short from sign-extending. Shifts of 9, 6,
                // 3 and 0 pick the four 3-bit fields from bit 11 down. For example, 0x208 gives
                // levels 1, 0, 1, 0, and odd levels are expected to be land.
                const int level = (static_cast<std::uint16_t>(levels[static_cast<std::size_t>(bin)]) >> (9 - 3 * k)) & 7;
                if (coast->IsOnLand(corners[k]) != (level % 2 == 1)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << CoastResolutionName(resolution);
    }
    EXPECT_EQ(Intermediate().ShorePoints(), 472443u);
}

TEST(CoastlineFile, PlacesOnLandAndAtSea)
{
    struct Row {
        const char* name;
        GeoPosition place;
        bool land;
    };
    for (const Row& row : {Row{"Paris", At(48, 51, 2, 21), true},
                           Row{"the North Atlantic", {45.0, -30.0}, false},
                           Row{"Lake Ontario, a lake", {43.6, -77.6}, false},
                           Row{"Manitoulin Island, in Lake Huron", {45.9, -82.2}, true},
                           Row{"Lake Manitou, on Manitoulin Island", {45.783, -81.983}, false},
                           Row{"the Ross Ice Shelf, inside the ice front", {-81.0, -175.0}, true},
                           Row{"the Ross Sea", {-76.0, -175.0}, false},
                           Row{"Greenwich longitude on the equator", {0.0, 360.0}, false},
                           Row{"the South Pole", {-90.0, 0.0}, true},
                           Row{"the North Pole", {90.0, 0.0}, false}})
        EXPECT_EQ(Intermediate().IsOnLand(row.place), row.land) << row.name;
}

TEST(LandCheck, ChannelToNewYorkRunsOverLandFourTimesAndTheScillies)
{
    // The great circle is sampled at 1000 steps, and every land stretch along it is reported in
    // track order.
    const TrackLandCheck check = CheckTrackAgainstLand(Intermediate(), GreatCircle(kChannel, kNewYork));
    EXPECT_FALSE(check.startOnLand);
    EXPECT_FALSE(check.endOnLand);
    ASSERT_EQ(check.crossings.size(), 18u);
    // A track that crosses land has a nearest-land distance of zero.
    EXPECT_EQ(check.nearestLandMiles, 0.0);
    ExpectNear(check.crossings.front().enter, {49.897, -6.349}, kDataTolerance, "first over land: the Scillies");
    ExpectNear(check.crossings.back().leave, {40.588, -73.670}, kDataTolerance, "last off land");
    const struct {
        const char* name;
        GeoPosition enter;
    } landfalls[] = {{"Newfoundland", {48.464, -53.059}},
                     {"Cape Breton", {46.312, -60.415}},
                     {"Cape Cod", {42.121, -70.666}},
                     {"Long Island", {40.967, -72.954}}};
    // Each landfall must match the entry of some stretch to within a hundredth in both latitude
    // and longitude, in any position of the list.
    for (const auto& landfall : landfalls) {
        const auto found = std::find_if(check.crossings.begin(), check.crossings.end(), [&](const LandStretch& s) {
            return std::fabs(s.enter.latitude - landfall.enter.latitude) < kDataTolerance &&
                   std::fabs(s.enter.longitude - landfall.enter.longitude) < kDataTolerance;
        });
        EXPECT_NE(found, check.crossings.end()) << landfall.name;
    }
    // The navigator's reported positions only need to fall within a tenth of some stretch's box.
    for (const GeoPosition& reported : {GeoPosition{48.2, -54.0}, GeoPosition{46.3, -60.4}, GeoPosition{42.1, -70.8},
                                        GeoPosition{41.0, -72.9}})
        EXPECT_TRUE(OnAStretch(check, reported, kReportTolerance)) << reported.latitude << " " << reported.longitude;
}

TEST(LandCheck, PanamaToYokohamaRunsOverCentralAmerica)
{
    const TrackLandCheck check = CheckTrackAgainstLand(Intermediate(), GreatCircle(kPanama, kYokohama));
    EXPECT_FALSE(check.startOnLand);
    EXPECT_FALSE(check.endOnLand);
    ASSERT_EQ(check.crossings.size(), 17u);
    ExpectNear(check.crossings.front().enter, {8.890, -79.609}, kDataTolerance, "the isthmus");
    EXPECT_TRUE(OnAStretch(check, {14.5, -84.2}, kReportTolerance)) << "Honduras";
}

TEST(LandCheck, CapeTownToMelbourneKeepsToTheSeaOnTheGreatCircleNotOnTheRhumbLine)
{
    // The distance is still given when no land is crossed: here, how close the track passes to the
    // shore.
    const TrackLandCheck greatCircle = CheckTrackAgainstLand(Intermediate(), GreatCircle(kOffCapeTown, kOffMelbourne));
    EXPECT_FALSE(greatCircle.CrossesLand());
    ASSERT_TRUE(greatCircle.nearestLandMiles);
    EXPECT_NEAR(*greatCircle.nearestLandMiles, 3.764, 0.01);

    // The two positions are passed as they are, as one leg, not sampled along a great circle.
    const std::vector<GeoPosition> rhumbLine{kOffCapeTown, kOffMelbourne};
    const TrackLandCheck check = CheckTrackAgainstLand(Intermediate(), rhumbLine);
    ASSERT_EQ(check.crossings.size(), 5u);
    ExpectNear(check.crossings.front().enter, {-34.304, 18.402}, kDataTolerance, "the Cape Peninsula");
    ExpectNear(check.crossings.back().enter, {-38.539, 142.746}, kDataTolerance, "Victoria");
    ExpectNear(check.crossings.back().leave, {-38.579, 143.957}, kDataTolerance, "Cape Otway");
    EXPECT_TRUE(OnAStretch(check, {-34.3, 19.2}, kReportTolerance));
    // The track has a single leg, so every stretch enters on leg 0.
    EXPECT_EQ(check.crossings.back().enterLeg, 0u);
}

TEST(LandCheck, TheDefaultPassagesGreatCircleKeepsToTheSea)
{
    const TrackLandCheck check = CheckTrackAgainstLand(Intermediate(), GreatCircle({42.0, 178.2}, {-27.0, -123.9}));
    EXPECT_FALSE(check.CrossesLand());
    // With value_or(0.0), a missing distance fails the check as well as a zero one.
    EXPECT_GT(check.nearestLandMiles.value_or(0.0), 0.0);
}

TEST(LandCheck, LandAcrossTheDateLineIsOneStretch)
{
    // Along 71°12' N over Wrangel Island, which reaches from 178.5° E to 177.5° W.
    const std::vector<GeoPosition> track{{71.2, 177.0}, {71.2, -176.0}};
    const TrackLandCheck check = CheckTrackAgainstLand(Intermediate(), track);
    // Wrangel Island reaches across 180, yet it must come back as one stretch, not as two split at
    // the date line.
    ASSERT_EQ(check.crossings.size(), 1u);
    EXPECT_GT(check.crossings.front().enter.longitude, 178.0);
    EXPECT_GT(check.crossings.front().leave.longitude, -178.0);
    EXPECT_LT(check.crossings.front().leave.longitude, -177.0);
    // The same with the longitude continuous past 180.
    const std::vector<GeoPosition> continuous{{71.2, 177.0}, {71.2, 184.0}};
    const TrackLandCheck same = CheckTrackAgainstLand(Intermediate(), continuous);
    ASSERT_EQ(same.crossings.size(), 1u);
    // ExpectNear's remainder makes 184 and -176 agree, so the stretch must end in the same place
    // whichever way the longitudes are written.
    ExpectNear(same.crossings.front().leave, check.crossings.front().leave, 1e-9, "continuous longitudes");
}

TEST(LandCheck, APlaceAloneIsChecked)
{
    const std::vector<GeoPosition> paris{At(48, 51, 2, 21)};
    const TrackLandCheck onLand = CheckTrackAgainstLand(Intermediate(), paris);
    EXPECT_TRUE(onLand.startOnLand);
    EXPECT_TRUE(onLand.endOnLand);
    EXPECT_EQ(onLand.nearestLandMiles, 0.0);
    const std::vector<GeoPosition> atSea{{45.0, -30.0}};
    const TrackLandCheck sea = CheckTrackAgainstLand(Intermediate(), atSea);
    EXPECT_FALSE(sea.startOnLand);
    EXPECT_FALSE(sea.CrossesLand());
    // The Azores lie some 250 miles off.
    EXPECT_GT(sea.nearestLandMiles.value_or(0.0), 100.0);
    // An empty track has no position to measure from, so no distance is given.
    EXPECT_FALSE(CheckTrackAgainstLand(Intermediate(), std::vector<GeoPosition>{}).nearestLandMiles);
    // A track holding NaN, a latitude beyond 90 or an infinite longitude yields no stretches and
    // no distance. Such a place is never on land.
    for (const GeoPosition& nowhere : {GeoPosition{NAN, 0.0}, GeoPosition{91.0, 0.0}, GeoPosition{0.0, INFINITY}}) {
        const std::vector<GeoPosition> track{{45.0, -30.0}, nowhere};
        const TrackLandCheck check = CheckTrackAgainstLand(Intermediate(), track);
        EXPECT_FALSE(check.CrossesLand());
        EXPECT_FALSE(check.nearestLandMiles);
        EXPECT_FALSE(Intermediate().IsOnLand(nowhere));
    }
}

// The distance in degrees from a point to a great-circle arc, worked out in the plane of the arc:
// the foot of the perpendicular where it falls between the ends, else the nearer end.
double DegreesFromArc(const std::array<double, 3>& p, const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const auto dot = [](const std::array<double, 3>& u, const std::array<double, 3>& v) {
        return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    };
    const auto angle = [&](const std::array<double, 3>& u, const std::array<double, 3>& v) {
        return std::acos(std::clamp(dot(u, v), -1.0, 1.0)) * 180.0 / M_PI;
    };
    std::array<double, 3> n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double length = std::sqrt(dot(n, n));
    const double ends = std::min(angle(p, a), angle(p, b));
    if (length < 1e-14) return ends;
    for (double& c : n) c /= length;
    const double off = dot(p, n);
    std::array<double, 3> foot{p[0] - off * n[0], p[1] - off * n[1], p[2] - off * n[2]};
    const double footLength = std::sqrt(dot(foot, foot));
    // A zero foot means p is the pole of the arc's plane, equally far from every point of it, so
    // the nearer end is the answer.
    if (footLength < 1e-14) return ends;
    for (double& c : foot) c /= footLength;
    // The foot lies on the arc only if the angle from a to the foot plus the angle from the foot
    // to b equals the angle from a to b. Otherwise it lies on the rest of the great circle.
    if (std::fabs(angle(a, foot) + angle(foot, b) - angle(a, b)) > 1e-9) return ends;
    return std::min(ends, std::asin(std::min(1.0, std::fabs(off))) * 180.0 / M_PI);
}

std::array<double, 3> Unit(const GeoPosition& p)
{
    const double lat = p.latitude * M_PI / 180.0, lon = p.longitude * M_PI / 180.0;
    // x points to latitude 0, longitude 0, y to 90 E and z to the North Pole.
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

// Every shore edge of every bin, against a leg shorter than a cell: the least of the edges' ends
// from the leg and the leg's ends from the edges, in miles.
double MilesByEveryEdge(const Coastline& coast, const GeoPosition& from, const GeoPosition& to)
{
    const std::array<double, 3> a = Unit(from), b = Unit(to);
    double best = INFINITY;
    for (int bin = 0; bin < coast.Columns() * coast.Rows(); ++bin)
        for (const CoastRing& ring : coast.RingsOfBin(bin))
            for (std::uint32_t i = ring.first; i + 1 < ring.first + ring.count; ++i) {
                if (!coast.IsShoreEdge(i)) continue;
                const CoastVertex& c = coast.Vertices()[i];
                const CoastVertex& d = coast.Vertices()[i + 1];
                // The vertices' stored unit vectors are used, so the reference works on the same
                // points as the search.
                const std::array<double, 3> vc{c.x, c.y, c.z}, vd{d.x, d.y, d.z};
                best = std::min({best, DegreesFromArc(vc, a, b), DegreesFromArc(vd, a, b), DegreesFromArc(a, vc, vd),
                                 DegreesFromArc(b, vc, vd)});
            }
    return best * 60.0;
}

TEST(LandCheck, TheNearestShoreIsTheNearestOfEveryEdge)
{
    // Short legs at sea: off a coast, in mid-ocean a thousand miles from any shore, near the
    // poles, on both sides of 180 degrees and across it.
    const std::vector<std::pair<GeoPosition, GeoPosition>> legs{
        {{50.9, 1.4}, {50.95, 1.5}},          {{-45.0, -130.0}, {-45.1, -130.1}}, {{10.0, -140.0}, {10.0, -140.2}},
        {{51.0, -38.5}, {51.0, -38.55}},      {{89.9, 0.0}, {89.9, 120.0}},       {{-72.0, 175.0}, {-72.1, 175.2}},
        {{-18.0, 179.9}, {-18.05, -179.95}},  {{52.0, -179.9}, {52.0, 179.9}},    {{0.0, 73.0}, {0.01, 73.01}},
    };
    for (const CoastResolution resolution : {CoastResolution::Crude, CoastResolution::Intermediate}) {
        const Coastline& coast = *Installed().At(resolution);
        // The search object is kept across legs, so every leg after the first starts from the
        // shore found for the one before it.
        NearestShoreSearch search(coast);
        for (const auto& [from, to] : legs) {
            const std::vector<GeoPosition> leg{from, to};
            const double expected = MilesByEveryEdge(coast, from, to);
            const std::string what = std::to_string(from.latitude) + " " + std::to_string(from.longitude) + ", " +
                                     CoastResolutionName(resolution);
            // With value_or(-1.0), a missing distance can never come near the expected one.
            EXPECT_NEAR(NearestShoreMiles(coast, leg).value_or(-1.0), expected, 1e-6) << what;
            // Started from the shore the leg before found nearest, the same.
            EXPECT_NEAR(search.Miles(leg).value_or(-1.0), expected, 1e-6) << what;
        }
    }
    // The crude shore's long edges reach far out of their cells: legs all over the globe, one
    // after another.
    const Coastline& crude = *Installed().At(CoastResolution::Crude);
    NearestShoreSearch search(crude);
    // The fixed seed makes the legs the same on every run.
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> latitude(-85.0, 85.0), longitude(-180.0, 180.0), step(-0.5, 0.5);
    for (int k = 0; k < 150; ++k) {
        const GeoPosition from{latitude(random), longitude(random)};
        // Latitude is clamped within 89 degrees of the equator, but longitude is not wrapped, so
        // values past ±180, such as 180.2, are checked as given.
        const GeoPosition to{std::clamp(from.latitude + step(random), -89.0, 89.0), from.longitude + step(random)};
        const std::vector<GeoPosition> leg{from, to};
        // A leg on or over land is skipped, because the reference's end-to-arc distances give the
        // separation only for edges the leg does not cross.
        if (crude.IsOnLand(from) || crude.IsOnLand(to) || CheckTrackAgainstLand(crude, leg).CrossesLand()) continue;
        EXPECT_NEAR(search.Miles(leg).value_or(-1.0), MilesByEveryEdge(crude, from, to), 1e-6)
            << from.latitude << " " << from.longitude;
    }
}

TEST(LandCheck, ABerthUpARiverIsLeftOutUpToTheSea)
{
    // From a berth at Rotterdam, which the data's shore closes, out by the Hook of Holland.
    const std::vector<GeoPosition> outward{{51.905, 4.48}, {51.98, 4.12}, {52.0, 3.9}};
    const TrackLandCheck plain = CheckTrackAgainstLand(Intermediate(), outward);
    EXPECT_TRUE(plain.startOnLand);
    ASSERT_EQ(plain.crossings.size(), 1u);
    ExpectNear(plain.crossings.front().leave, {51.982, 4.096}, kDataTolerance, "the sea reached");

    // With this option set, the land at the start of the track, up to where it first reaches the
    // sea, is left out of the crossings and of the distance.
    const TrackLandCheck fromBerth = CheckTrackAgainstLand(Intermediate(), outward, {.startMayLieOnLand = true});
    EXPECT_TRUE(fromBerth.startOnLand);
    EXPECT_FALSE(fromBerth.CrossesLand());
    // The shore at the river's mouth, within a mile of the track, is left out with the 5 miles.
    ASSERT_TRUE(fromBerth.nearestLandMiles);
    EXPECT_GT(*fromBerth.nearestLandMiles, 1.0);

    const std::vector<GeoPosition> inward(outward.rbegin(), outward.rend());
    const TrackLandCheck toBerth = CheckTrackAgainstLand(Intermediate(), inward, {.endMayLieOnLand = true});
    EXPECT_TRUE(toBerth.endOnLand);
    EXPECT_FALSE(toBerth.CrossesLand());
    // Run the other way with the end allowed on land, the track must give the same distance as the
    // outward one.
    EXPECT_NEAR(toBerth.nearestLandMiles.value_or(0.0), *fromBerth.nearestLandMiles, 1e-6);

    // A track that never reaches the sea has nothing left to check.
    const std::vector<GeoPosition> inland{{48.85, 2.35}, {48.0, 2.0}};
    // Both options are set. The track never reaches the sea, so everything is left out and no
    // distance remains.
    const TrackLandCheck paris = CheckTrackAgainstLand(Intermediate(), inland, {true, true});
    EXPECT_FALSE(paris.CrossesLand());
    EXPECT_FALSE(paris.nearestLandMiles);
}

TEST(CoastlineLibrary, MissingOrForeignFilesLeaveNoDataAndSaySo)
{
    // Clearing the directory first removes whatever an earlier run left behind.
    const auto root = std::filesystem::temp_directory_path() / "kavinor-coast-test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "empty");
    std::filesystem::create_directories(root / "crude-only");
    std::filesystem::copy_file(std::string(kInstalledCoastlineDirectory) + "/binned_GSHHS_c.nc",
                               root / "crude-only" / "binned_GSHHS_c.nc");
    // A file under the intermediate name that is not netCDF, so that resolution fails with a fault
    // while crude still loads.
    std::ofstream(root / "crude-only" / "binned_GSHHS_i.nc") << "not netCDF\n";

    const CoastlineLibrary empty((root / "empty").string());
    for (const CoastResolution resolution : {CoastResolution::Crude, CoastResolution::Low, CoastResolution::Intermediate}) {
        EXPECT_FALSE(empty.At(resolution));
        EXPECT_FALSE(empty.Nearest(resolution));
        EXPECT_NE(empty.Fault(resolution).find("no file"), std::string::npos);
    }

    const CoastlineLibrary crudeOnly((root / "crude-only").string());
    EXPECT_FALSE(crudeOnly.At(CoastResolution::Intermediate));
    EXPECT_FALSE(crudeOnly.Fault(CoastResolution::Intermediate).empty());
    // Nearest falls back to the crude file when the intermediate one fails to load.
    ASSERT_TRUE(crudeOnly.Nearest(CoastResolution::Intermediate));
    EXPECT_EQ(crudeOnly.Nearest(CoastResolution::Intermediate)->Resolution(), CoastResolution::Crude);
    EXPECT_TRUE(crudeOnly.Fault(CoastResolution::Crude).empty());
    std::filesystem::remove_all(root);

    // The third argument makes setenv overwrite any value already set. After unsetenv,
    // ConfiguredDirectory must fall back to the installed default, so it reads the variable on
    // each call.
    setenv(kCoastlineDirectoryVariable, "/tmp/elsewhere", 1);
    EXPECT_EQ(CoastlineLibrary::ConfiguredDirectory(), "/tmp/elsewhere");
    unsetenv(kCoastlineDirectoryVariable);
    EXPECT_EQ(CoastlineLibrary::ConfiguredDirectory(), kInstalledCoastlineDirectory);
}

}  // namespace
}  // namespace kavinor
