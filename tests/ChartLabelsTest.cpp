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

// A place a little farther is taken only where it is clear of the lines and no nearer one is; a
// label forgotten leaves its place free for another.
TEST(ChartLabels, FartherPlaceOnlyToKeepOffTheLinesAndForgottenLabelsFreeTheirPlace)
{
    LabelLayout layout({0, 0, 200, 100});
    layout.Avoid({{{50, 0}, {50, 100}}});
    const LabelBox nearOnTheLine{45, 10, 10, 10}, fartherClear{60, 10, 10, 10}, fartherOnTheLine{48, 40, 10, 10};
    EXPECT_EQ(layout.Place({nearOnTheLine}, {fartherClear})->left, fartherClear.left);
    EXPECT_EQ(layout.Place({nearOnTheLine}, {fartherOnTheLine})->left, nearOnTheLine.left);
    const LabelBox clear{100, 60, 20, 10};
    ASSERT_TRUE(layout.Place({clear}));
    EXPECT_FALSE(layout.Place({clear}));
    layout.Forget(clear);
    EXPECT_TRUE(layout.Place({clear}));
}

// Two labels keep kLabelSpacing apart, a label and a marker need only not overlap, and a label
// two pixels from a track lies on it.
TEST(ChartLabels, LabelsKeepTheirSpacingAndClearOfTheTracksPen)
{
    LabelLayout layout({0, 0, 200, 100});
    ASSERT_TRUE(layout.Place({{10, 10, 20, 10}}));
    EXPECT_FALSE(layout.Place({{33, 10, 20, 10}}));
    EXPECT_FALSE(layout.Place({{10, 23, 20, 10}}));
    const auto spaced = layout.Place({{34, 10, 20, 10}});
    ASSERT_TRUE(spaced);
    layout.Take(MarkerBox({100, 50}, 4));
    EXPECT_TRUE(layout.Place({{104, 40, 20, 10}}));

    layout.Avoid({{{150, 0}, {150, 100}}});
    const LabelBox nextToThePen{152, 60, 20, 10}, clearOfIt{154, 80, 20, 10};
    const auto placed = layout.Place({nextToThePen, clearOfIt});
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->top, clearOfIt.top);
}

TEST(ChartLabels, PlacesBesideMarkersAndAlongTheEdges)
{
    const auto beside = PlacesBesideMarker({50, 50}, 3, 20, 10);
    ASSERT_EQ(beside.size(), 16u);
    // Below right first, clear of the marker by the gap; none over the marker.
    EXPECT_EQ(beside[0].left, 55);
    EXPECT_EQ(beside[0].top, 55);
    for (const LabelBox& box : beside) EXPECT_FALSE(Overlap(box, MarkerBox({50, 50}, 3)));

    // On the bottom edge, then the top one, right of the meridian; then moved along it into the
    // chart, a line's height and the spacing at a time, still right of it.
    const LabelBox area{0, 0, 200, 100};
    const GraticuleLine meridian{180, "180°", {{{50, 0}, {50, 100}}}};
    const auto meridianPlaces = PlacesAlongEdges(meridian, {AreaEdge::Bottom, AreaEdge::Top}, area, 20, 10);
    ASSERT_EQ(meridianPlaces.size(), 8u);
    EXPECT_EQ(meridianPlaces[0].left, 52);
    EXPECT_EQ(meridianPlaces[0].Bottom(), 97);
    EXPECT_EQ(meridianPlaces[1].top, 3);
    EXPECT_EQ(meridianPlaces[2].Bottom(), 97 - 14);
    EXPECT_EQ(meridianPlaces[3].top, 3 + 14);
    for (const LabelBox& box : meridianPlaces) EXPECT_EQ(box.left, 52);

    // On the left edge, then the right one, above the parallel, whichever edge it is.
    const GraticuleLine parallel{30, "30°N", {{{0, 40}, {200, 40}}}};
    const auto parallelPlaces = PlacesAlongEdges(parallel, {AreaEdge::Left, AreaEdge::Right}, area, 20, 10);
    ASSERT_EQ(parallelPlaces.size(), 8u);
    EXPECT_EQ(parallelPlaces[0].left, 3);
    EXPECT_EQ(parallelPlaces[1].Right(), 197);
    for (const LabelBox& box : parallelPlaces) EXPECT_EQ(box.Bottom(), 38);

    // The edges of the columns a chart is drawn in, where they are not the area's own.
    const GraticuleLine shorter{30, "30°N", {{{20, 40}, {180, 40}}}};
    const auto shorterPlaces = PlacesAlongEdges(shorter, {AreaEdge::Left, AreaEdge::Right}, {20, 0, 160, 100}, 20, 10);
    ASSERT_FALSE(shorterPlaces.empty());
    EXPECT_EQ(shorterPlaces[0].left, 23);

    // A meridian that meets only the sides, asked for on the top and the bottom: beside it,
    // inside the chart, never at the sides where the latitudes stand.
    const GraticuleLine acrossTheSides{150, "150°E", {{{0, 30}, {200, 60}}}};
    const auto sidePlaces = PlacesAlongEdges(acrossTheSides, {AreaEdge::Bottom, AreaEdge::Top}, area, 20, 10);
    ASSERT_FALSE(sidePlaces.empty());
    for (const LabelBox& box : sidePlaces) {
        EXPECT_GT(box.left, 3);
        EXPECT_NE(box.Right(), 197);
    }

    // A closed parallel around a pole meets no edge: places beside it, 48 pixels apart, from
    // the middle of the line (96 pixels along its 164) outwards.
    const GraticuleLine aroundThePole{80, "80°N", {{{100, 20}, {148, 20}, {148, 68}, {100, 20}}}};
    const auto polePlaces = PlacesAlongEdges(aroundThePole, {AreaEdge::Left}, area, 20, 10);
    ASSERT_EQ(polePlaces.size(), 10u);
    EXPECT_EQ(polePlaces[0].left, 150);
    EXPECT_EQ(polePlaces[0].top, 70);
    EXPECT_EQ(polePlaces[2].left, 150);
    EXPECT_EQ(polePlaces[2].top, 22);
    EXPECT_EQ(polePlaces[8].left, 102);
}

}  // namespace
}  // namespace kavinor
