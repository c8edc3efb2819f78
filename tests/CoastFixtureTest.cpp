// The shoreline's rings built from a small file of the tests' own (coast/fixture.cdl, written by
// ncgen at build time): bins of 60 degrees, each holding one case. The edges, places and distances
// expected are the file's points as its text gives them, whole degrees.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coast/CoastlineLibrary.h"
#include "coast/LandCheck.h"

namespace kavinor {
namespace {

// The library is built once, on the first call, from the directory named by
// KAVINOR_COAST_FIXTURE_DIR, and every test in this file shares it.
const CoastlineLibrary& Fixture()
{
    static const CoastlineLibrary library(KAVINOR_COAST_FIXTURE_DIR);
    return library;
}

// A point of the file: longitude east from Greenwich, 0 to 360, and latitude, degrees.
struct Point {
    // Unlike GeoPosition in the tests below, which gives latitude first, a Point gives longitude
    // first, as the file lists it.
    double longitude, latitude;
};
using Piece = std::vector<Point>;

// The pieces of shore of each bin that has any, as the file lists them.
struct BinShore {
    // Index of the bin. With 6 columns of 60 degrees, bin 11 is the last bin of the middle row.
    int bin;
    // Each piece is a run of points in the file's order, and each two neighbours make one shore
    // edge. A piece whose first and last points agree, as in bin 11, is closed.
    std::vector<Piece> pieces;
};
// A bin missing from this list and from kWhollyLand is expected to have no rings at all. Bin 11's
// three nested squares are the lake, the island and the pond named in the rows further down.
const std::vector<BinShore> kShores{
    {0, {{{32, 30}, {32, 46}, {60, 46}, {60, 78}, {0, 78}}}},
    {6, {{{32, 30}, {48, 18}, {60, 2}, {60, 2}}}},
    {7, {{{92, -30}, {76, -14}, {60, 2}}}},
    {8, {{{120, 2}, {136, -14}, {152, -30}}}},
    {11,
     {{{316, -14}, {348, -14}, {348, 18}, {316, 18}, {316, -14}},
      {{324, -6}, {324, 10}, {340, 10}, {340, -6}, {324, -6}},
      {{328, -2}, {336, -2}, {336, 6}, {328, 6}, {328, -2}}}},
};
// The bins wholly land, without shore: each is its own outline.
const std::vector<int> kWhollyLand{3, 9, 12, 13, 14, 15, 16, 17};
// 6 columns by 3 rows of 60-degree bins, which TheFileIsReadWhole checks. Rows run north to south,
// so row 0 covers latitudes 30 to 90.
constexpr int kBins = 18;

// An edge either way round, its ends in millionths of a degree.
using Edge = std::array<long, 4>;
// Each coordinate is rounded with lround, so the same point worked out twice compares equal. The
// two ends are then put in lexicographic order, so a to b and b to a give one Edge. For example,
// (32,30)-(32,46) becomes {32000000, 30000000, 32000000, 46000000} whichever way round it is
// given.
Edge Undirected(const Point& a, const Point& b)
{
    const auto micro = [](double degrees) { return std::lround(degrees * 1e6); };
    const std::array<long, 2> p{micro(a.longitude), micro(a.latitude)}, q{micro(b.longitude), micro(b.latitude)};
    return p < q ? Edge{p[0], p[1], q[0], q[1]} : Edge{q[0], q[1], p[0], p[1]};
}

// The 30 shore points are the sum over kShores: 5 in bin 0, 4 in bin 6, 3 in bin 7, 3 in bin 8 and
// 15 in bin 11.
TEST(CoastlineFixture, TheFileIsReadWhole)
{
    const auto coast = Fixture().At(CoastResolution::Crude);
    // On failure, the library's fault text is printed with the assertion.
    ASSERT_TRUE(coast) << Fixture().Fault(CoastResolution::Crude);
    EXPECT_EQ(coast->BinDegrees(), 60.0);
    EXPECT_EQ(coast->Columns(), 6);
    EXPECT_EQ(coast->Rows(), 3);
    EXPECT_EQ(coast->ShorePoints(), 30u);
}

TEST(CoastlineFixture, EachBinsShoreIsItsPiecesAndItsRingsCloseAlongTheBinsEdges)
{
    const auto coast = Fixture().At(CoastResolution::Crude);
    ASSERT_TRUE(coast);
    for (int bin = 0; bin < kBins; ++bin) {
        std::vector<Edge> expected;
        // A bin with no entry expects no shore edges.
        const auto shore = std::find_if(kShores.begin(), kShores.end(), [&](const BinShore& s) { return s.bin == bin; });
        if (shore != kShores.end())
            for (const Piece& piece : shore->pieces)
                for (std::size_t i = 0; i + 1 < piece.size(); ++i) expected.push_back(Undirected(piece[i], piece[i + 1]));

        // The bin covers 60 degrees east of west and 60 degrees north of south. Every bound below
        // is built from these two values.
        const double west = coast->BinWest(bin), south = coast->BinSouth(bin);
        // An edge that is not shore must lie along one side of the bin, so both its ends must
        // share that side's longitude or latitude exactly. Exact equality works only if the
        // outline's vertices sit on the bin's bounds with no rounding.
        const auto onOutline = [&](const CoastVertex& a, const CoastVertex& b) {
            const auto both = [](double p, double q, double side) { return p == side && q == side; };
            return both(a.longitude, b.longitude, west) || both(a.longitude, b.longitude, west + 60.0) ||
                   both(a.latitude, b.latitude, south) || both(a.latitude, b.latitude, south + 60.0);
        };
        std::vector<Edge> found;
        const auto rings = coast->RingsOfBin(bin);
        for (const CoastRing& ring : rings) {
            const CoastVertex& first = coast->Vertices()[ring.first];
            const CoastVertex& last = coast->Vertices()[ring.first + ring.count - 1];
            // Each ring must close: its last vertex repeats its first.
            EXPECT_TRUE(first.longitude == last.longitude && first.latitude == last.latitude) << "bin " << bin;
            // A ring covers count vertices of the shared vertex array, starting at first. The
            // condition i + 1 < first + count stops at the ring's last edge and never pairs its
            // last vertex with the next ring's first.
            for (std::uint32_t i = ring.first; i + 1 < ring.first + ring.count; ++i) {
                const CoastVertex& a = coast->Vertices()[i];
                const CoastVertex& b = coast->Vertices()[i + 1];
                // The bounds are inclusive, so a vertex on the bin's outline counts as inside.
                EXPECT_TRUE(a.longitude >= west && a.longitude <= west + 60.0 && a.latitude >= south &&
                            a.latitude <= south + 60.0)
                    << "bin " << bin << ": " << a.longitude << " " << a.latitude;
                // IsShoreEdge is indexed by the edge's first vertex. Shore edges are collected for
                // the comparison below, and every other edge is checked against the outline.
                if (coast->IsShoreEdge(i))
                    found.push_back(Undirected({a.longitude, a.latitude}, {b.longitude, b.latitude}));
                else
                    EXPECT_TRUE(onOutline(a, b)) << "bin " << bin << ": " << a.longitude << " " << a.latitude << " to "
                                                 << b.longitude << " " << b.latitude;
            }
        }
        // After sorting, the two lists compare as multisets. Which ring an edge lies in, where the
        // ring starts and which way it runs make no difference.
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << "bin " << bin;
        if (shore == kShores.end()) {
            const bool land = std::find(kWhollyLand.begin(), kWhollyLand.end(), bin) != kWhollyLand.end();
            // A wholly-land bin is its own outline, one ring; any other bin without shore has
            // none.
            EXPECT_EQ(rings.size(), land ? 1u : 0u) << "bin " << bin;
        }
    }
}

// Longitudes outside 0 to 360 fall into the columns by wrapping. For example, -150 is 210 degrees
// east, which is column 3 (180 to 240), so it lies in bin 3. The places at ±0.001 from a corner
// test the corner levels rather than the shore.
TEST(CoastlineFixture, PlacesOnLandAndAtSeaAsTheShoreAndTheCornersLevelsSay)
{
    const auto coast = Fixture().At(CoastResolution::Crude);
    ASSERT_TRUE(coast);
    struct Row {
        const char* name;
        GeoPosition place;
        bool land;
    };
    for (const Row& row : {
             Row{"bin 0, land west of the shore", {40, 10}, true},
             Row{"bin 0, at its south-west corner", {30.001, 0.001}, true},
             Row{"bin 0, sea east of the shore", {40, 45}, false},
             Row{"bin 0, land out to the shore along the bin's east edge", {62, 59.9}, true},
             Row{"bin 1, sea beyond that shore", {62, 60.1}, false},
             Row{"bin 0, sea north of the land", {85, 10}, false},
             Row{"bin 2, wholly lake", {60, 150}, false},
             Row{"bin 3, wholly an island in a lake", {60, 210}, true},
             Row{"bin 3, at its north-west corner", {89.999, 180.001}, true},
             Row{"the North Pole, on bin 3's island", {90, -150}, true},
             Row{"the North Pole, over bin 4's sea", {90, -90}, false},
             Row{"bin 6, the cape in the north-east corner", {26, 56}, true},
             Row{"bin 6, at that corner", {29.999, 59.999}, true},
             Row{"bin 6, sea south-west of the cape", {10, 40}, false},
             Row{"bin 6, at its south-east corner", {-29.999, 59.999}, false},
             Row{"bin 7, the bay in the south-west corner", {-25, 65}, false},
             Row{"bin 7, at that corner", {-29.999, 60.001}, false},
             Row{"bin 7, land east of the bay", {-25, 115}, true},
             Row{"bin 7, land north of the bay", {25, 65}, true},
             Row{"bin 8, the bay, its shore the other way round", {-25, 125}, false},
             Row{"bin 8, land east of the bay", {-25, 175}, true},
             Row{"bin 8, land north of the bay", {25, 125}, true},
             Row{"bin 9, wholly land", {0, -150}, true},
             Row{"bin 9, at its south-west corner", {-29.999, 180.001}, true},
             Row{"bin 9, at its north-east corner", {29.999, 239.999}, true},
             Row{"bin 10, wholly sea", {0, -90}, false},
             Row{"bin 11, land about the lake", {0, -55}, true},
             Row{"bin 11, the lake", {0, -40}, false},
             Row{"bin 11, the island in the lake", {0, -34}, true},
             Row{"bin 11, the pond on the island", {0, -28}, false},
             Row{"bin 11, the lake north of the island", {14, -28}, false},
             Row{"bin 11, land north of the lake", {25, -28}, true},
             Row{"bin 14, wholly land", {-60, 150}, true},
             Row{"the South Pole", {-90, 0}, true},
         })
        EXPECT_EQ(coast->IsOnLand(row.place), row.land) << row.name;
}

// An ASSERT here returns only from this helper. If the counts differ, no stretch is compared, but
// the calling test goes on. Stretches are matched in order.
void ExpectStretches(const TrackLandCheck& check, const std::vector<std::array<GeoPosition, 2>>& stretches,
                     const std::string& what)
{
    ASSERT_EQ(check.crossings.size(), stretches.size()) << what;
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        const auto& [enter, leave] = stretches[k];
        const LandStretch& found = check.crossings[k];
        EXPECT_NEAR(found.enter.latitude, enter.latitude, 1e-9) << what << ", stretch " << k;
        EXPECT_NEAR(found.enter.longitude, enter.longitude, 1e-9) << what << ", stretch " << k;
        EXPECT_NEAR(found.leave.latitude, leave.latitude, 1e-9) << what << ", stretch " << k;
        EXPECT_NEAR(found.leave.longitude, leave.longitude, 1e-9) << what << ", stretch " << k;
    }
}

TEST(CoastlineFixture, TracksEnterAndLeaveLandWhereTheShoreLies)
{
    const auto coast = Fixture().At(CoastResolution::Crude);
    ASSERT_TRUE(coast);
    // Along the equator over bin 11's lake, island and pond, from land to land.
    const std::vector<GeoPosition> equator{{0, -55}, {0, -5}};
    const TrackLandCheck lake = CheckTrackAgainstLand(*coast, equator);
    EXPECT_TRUE(lake.startOnLand);
    EXPECT_TRUE(lake.endOnLand);
    ExpectStretches(lake,
                    {{{{0, -55}, {0, -44}}}, {{{0, -36}, {0, -32}}}, {{{0, -24}, {0, -20}}}, {{{0, -12}, {0, -5}}}},
                    "over the lake");

    // Along 62 N out of bin 0's land, over the shore on the bin's east edge.
    const std::vector<GeoPosition> east{{62, 10}, {62, 100}};
    const TrackLandCheck edge = CheckTrackAgainstLand(*coast, east);
    EXPECT_TRUE(edge.startOnLand);
    EXPECT_FALSE(edge.endOnLand);
    ExpectStretches(edge, {{{{62, 10}, {62, 60}}}}, "over the shore on the bin's edge");

    // Up 50 E over the land that reaches the bin's east edge.
    const std::vector<GeoPosition> north{{35, 50}, {85, 50}};
    ExpectStretches(CheckTrackAgainstLand(*coast, north), {{{{46, 50}, {78, 50}}}}, "up 50 E");
}

TEST(CoastlineFixture, APlaceAloneIsAsFarFromTheShoreAsItsNearestEdge)
{
    const auto coast = Fixture().At(CoastResolution::Crude);
    ASSERT_TRUE(coast);
    // In bin 11's lake, 4 degrees from its west shore and from the island's; in bin 10's sea, 46
    // degrees from the lake's west shore, the nearest across bins without any.
    struct Row {
        const char* name;
        GeoPosition place;
        double miles;
    };
    // The expected miles are the degrees named above times 60: 4 × 60 = 240 and 46 × 60 = 2760.
    for (const Row& row : {Row{"in the lake", {0, -40}, 240.0}, Row{"at sea in bin 10", {0, -90}, 2760.0}}) {
        const std::vector<GeoPosition> alone{row.place};
        // A track of one position has no legs, so only that place's distance to the shore is
        // measured.
        const TrackLandCheck check = CheckTrackAgainstLand(*coast, alone);
        EXPECT_FALSE(check.startOnLand) << row.name;
        ASSERT_TRUE(check.nearestLandMiles) << row.name;
        EXPECT_NEAR(*check.nearestLandMiles, row.miles, 1e-6) << row.name;
    }
}

}  // namespace
}  // namespace kavinor
