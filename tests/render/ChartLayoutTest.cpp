// The chart's layout steps on small passages drawn by hand, without a window: which waypoints
// share a marker, and which corner the legend, the status lines and the scale bar take as the
// tracks and each other crowd them.

#include <QFont>
#include <QString>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "render/ChartLayout.h"

namespace kavinor {
namespace {

using Kind = ChartMarker::Kind;

QFont LabelFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

// Waypoint 1 crowds the first marker and joins it; waypoint 3 stands too close to the touching
// point that follows it and waypoint 5 to the one before it, so the diamond covers 3 to 5; a
// waypoint the chart does not show breaks the run; the ends and the vertex follow the waypoints.
TEST(ChartLayout, CrowdedWaypointsShareTheirNeighboursMarker)
{
    ProjectedPassage passage;
    passage.drawn = true;
    passage.points = {PixelPoint{10, 10}, PixelPoint{13, 10}, PixelPoint{50, 10}, PixelPoint{78, 10},
                      PixelPoint{80, 10}, PixelPoint{82, 10}, std::nullopt,         PixelPoint{84, 10}};
    passage.touchingPoints = {4};
    passage.start = PixelPoint{5, 5};
    passage.end = PixelPoint{200, 5};
    passage.vertices = {{48.5, PixelPoint{120, 4}}};

    const std::vector<ChartMarker> markers = GroupMarkers(passage);
    // kind, index, first, last
    const std::vector<std::tuple<Kind, std::size_t, std::size_t, std::size_t>> expected{
        {Kind::Waypoint, 0, 0, 1}, {Kind::Waypoint, 2, 2, 2}, {Kind::TouchingPoint, 4, 3, 5},
        {Kind::End, 0, 0, 0},      {Kind::End, 0, 0, 0},      {Kind::Vertex, 0, 0, 0},
    };
    ASSERT_EQ(markers.size(), expected.size());
    for (std::size_t i = 0; i < markers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::tuple(markers[i].kind, markers[i].index, markers[i].firstIndex, markers[i].lastIndex),
                  expected[i]);
    }
    EXPECT_EQ(markers[2].radius, 4.5);
    EXPECT_EQ(markers[5].centre, QPointF(120, 4));
}

struct CornerCase {
    const char* name;
    // A track along the top of the chart from this x to its right edge; none when 0.
    double trackFrom;
    // Where each box stands: its left at the chart's left (true) or right; its top at the top.
    bool legendLeft, legendTop, statusLeft, statusTop, barLeft, barTop;
};

// Each box takes the first corner clear of the tracks and of the boxes before it: the legend
// from the top right, the lines from the top left, the bar from the bottom left.
TEST(ChartLayout, CornerBoxesTakeTheFirstClearCorner)
{
    const CornerCase cases[] = {
        {"open sea", 0, false, true, true, true, true, false},
        {"a track across the top right", 200, true, true, true, false, false, false},
    };
    const QRectF area(0, 0, 400, 300);
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChartDrawing drawing;
        drawing.chartArea = area;
        drawing.passage.drawn = true;
        drawing.passage.milesPerPixel = 1.0;
        if (c.trackFrom > 0) drawing.passage.greatCircle = {{{c.trackFrom, 15}, {400, 15}}};
        LabelLayout layout = ChartLabelLayout(area, drawing.passage, {});
        const QSizeF statusSize = StatusBoxSize(QStringLiteral("Линия"), area.width(), LabelFont());
        ASSERT_TRUE(PlaceCornerBoxes(drawing, layout, false, statusSize, LabelFont()));

        const auto at = [&](const QRectF& box, bool left, bool top) {
            EXPECT_EQ(left ? box.left() : box.right(), left ? 6.0 : 394.0);
            EXPECT_EQ(top ? box.top() : box.bottom(), top ? 6.0 : 294.0);
        };
        ASSERT_EQ(drawing.legendEntries.size(), 2u);
        EXPECT_EQ(drawing.legendEntries[1].text, QString::fromUtf8("Локсодромия"));
        at(drawing.legend, c.legendLeft, c.legendTop);
        at(drawing.statusBox, c.statusLeft, c.statusTop);
        ASSERT_TRUE(drawing.scaleBar);
        EXPECT_EQ(drawing.scaleBar->miles, 100.0);
        EXPECT_EQ(drawing.scaleBar->text, QString::fromUtf8("100 миль"));
        at(drawing.scaleBar->box, c.barLeft, c.barTop);
    }
}

// Lines too big for any corner are left to the caller, and the drawing gets no scale bar.
TEST(ChartLayout, StatusLinesWithNoCornerStopTheLayout)
{
    const QRectF area(0, 0, 200, 100);
    ChartDrawing drawing;
    drawing.chartArea = area;
    drawing.passage.drawn = true;
    drawing.passage.milesPerPixel = 1.0;
    LabelLayout layout = ChartLabelLayout(area, drawing.passage, {});
    EXPECT_FALSE(PlaceCornerBoxes(drawing, layout, true, QSizeF(150, 60), LabelFont()));
    EXPECT_EQ(drawing.legendEntries.size(), 3u);
    EXPECT_FALSE(drawing.scaleBar);
    EXPECT_TRUE(StatusBoxSize(QString(), 200, LabelFont()).isEmpty());
}

}  // namespace
}  // namespace kavinor
