// Clipping to the drawing area and where labels go: inside the area, over no marker or other
// label, and off the tracks where there is room.

#include <vector>

#include <gtest/gtest.h>

#include "chart/ChartGeometry.h"
#include "chart/ChartLabels.h"

namespace kavinor {
namespace {

TEST(ChartGeometry, PolylinesClippedToTheArea)
{
    const struct {
        const char* name;
        PixelPolyline line;
        std::vector<PixelPolyline> pieces;
    } cases[] = {
        {"inside", {{10, 10}, {20, 20}, {30, 10}}, {{{10, 10}, {20, 20}, {30, 10}}}},
        {"across a corner", {{-10, 40}, {20, 10}}, {{{0, 30}, {20, 10}}}},
        {"out and back in", {{50, 50}, {150, 50}, {150, 80}, {50, 80}}, {{{50, 50}, {100, 50}}, {{100, 80}, {50, 80}}}},
        {"through from side to side", {{-100, 25}, {200, 25}}, {{{0, 25}, {100, 25}}}},
        {"outside", {{-10, -10}, {-20, 50}}, {}},
        {"touching a corner only", {{-10, 10}, {10, -10}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = ClipToArea(c.line, 100, 100);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_EQ(pieces[i].size(), c.pieces[i].size());
            for (std::size_t k = 0; k < pieces[i].size(); ++k) {
                EXPECT_NEAR(pieces[i][k].x, c.pieces[i][k].x, 1e-12);
                EXPECT_NEAR(pieces[i][k].y, c.pieces[i][k].y, 1e-12);
            }
        }
    }
}

TEST(ChartLabels, FirstPlaceInsideAndFreePreferringOneOffTheLines)
{
    LabelLayout layout({0, 0, 100, 50});
    layout.Take(MarkerBox({15, 15}, 5));
    layout.Avoid({{{35, -5}, {35, 60}}});
    const LabelBox outside{95, 0, 10, 10}, overTheMarker{12, 12, 5, 5}, onTheLine{30, 0, 10, 10},
        clear{60, 0, 10, 10}, touchingTheMarker{20, 20, 10, 10};

    const auto placed = layout.Place({outside, overTheMarker, onTheLine, clear});
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->left, clear.left);
    // Where every free place is on a line, the first of them; a box that only shares an edge is free.
    const auto onALine = layout.Place({clear, onTheLine});
    ASSERT_TRUE(onALine);
    EXPECT_EQ(onALine->left, onTheLine.left);
    EXPECT_FALSE(layout.Place({outside, overTheMarker, clear, onTheLine}));
    const auto touching = layout.Place({touchingTheMarker});
    ASSERT_TRUE(touching);
}

TEST(ChartLabels, PlacesBesideMarkersAndAlongTheEdges)
{
    const auto beside = PlacesBesideMarker({50, 50}, 3, 20, 10);
    ASSERT_EQ(beside.size(), 16u);
    // Below right first, clear of the marker by the gap; none over the marker.
    EXPECT_EQ(beside[0].left, 55);
    EXPECT_EQ(beside[0].top, 55);
    for (const LabelBox& box : beside) EXPECT_FALSE(Overlap(box, MarkerBox({50, 50}, 3)));

    const GraticuleLine meridian{180, "180°", {{{50, 0}, {50, 100}}}};
    const auto meridianPlaces =
        PlacesAlongEdges(meridian, {AreaEdge::Bottom, AreaEdge::Top, AreaEdge::Left, AreaEdge::Right}, 200, 100, 20, 10);
    ASSERT_GE(meridianPlaces.size(), 4u);
    EXPECT_EQ(meridianPlaces[0].left, 52);
    EXPECT_EQ(meridianPlaces[0].Bottom(), 97);
    EXPECT_EQ(meridianPlaces[2].top, 3);

    const GraticuleLine parallel{30, "30°N", {{{0, 40}, {200, 40}}}};
    const auto parallelPlaces =
        PlacesAlongEdges(parallel, {AreaEdge::Left, AreaEdge::Right, AreaEdge::Bottom, AreaEdge::Top}, 200, 100, 20, 10);
    ASSERT_GE(parallelPlaces.size(), 4u);
    EXPECT_EQ(parallelPlaces[0].left, 3);
    EXPECT_EQ(parallelPlaces[0].Bottom(), 38);
    EXPECT_EQ(parallelPlaces[2].Right(), 197);

    // A closed parallel around a pole meets no edge: places beside it, 48 pixels apart.
    const GraticuleLine aroundThePole{80, "80°N", {{{100, 20}, {148, 20}, {148, 68}, {100, 20}}}};
    const auto polePlaces = PlacesAlongEdges(aroundThePole, {AreaEdge::Left}, 200, 100, 20, 10);
    ASSERT_FALSE(polePlaces.empty());
    EXPECT_EQ(polePlaces[0].left, 102);
    EXPECT_EQ(polePlaces[0].top, 22);
    EXPECT_EQ(polePlaces[2].left, 150);
}

}  // namespace
}  // namespace kavinor
