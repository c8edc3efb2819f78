// The passage's chart as the renderer composes it, without widgets: every waypoint numbered
// beside crowds of ends and touching points, the gnomonic chart's reach, the limiting parallel
// and the vertex, the Mercator chart's scale bar and numbers kept off the tracks.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../TypedPassages.h"
#include "chart/ChartLabels.h"
#include "plan/SailingPlan.h"
#include "render/PassageChartRenderer.h"

namespace kavinor {
namespace {

using Drawing = PassageChartRenderer::Drawing;
using Label = PassageChartRenderer::Label;
using Marker = PassageChartRenderer::Marker;

// The chart page's drawing in the window at its designed size, in the window's 11 px font.
const QSizeF kDesignedChartSize(660, 169);

inline constexpr TypedPassage kYokohamaToSanFrancisco{
    "Yokohama to San Francisco", "35", "27", 0, "139", "39", 0, "37", "48", 0, "122", "25", 1, "10"};
inline constexpr TypedPassage kCapeTownToMelbourne{
    "Cape Town to Melbourne", "33", "55", 1, "18", "25", 0, "38", "05", 1, "144", "55", 0, "20"};
inline constexpr TypedPassage kVladivostokToPetropavlovsk{
    "Vladivostok to Petropavlovsk", "43", "05", 0, "131", "53", 0, "53", "00", 0, "158", "40", 0, "5"};
inline constexpr TypedPassage kNearlyAntipodal{
    "nearly antipodal", "40", "0", 0, "10", "0", 0, "40", "05", 1, "169", "50", 1, "5"};

TypedPassage WithPoints(TypedPassage passage, const char* points)
{
    passage.points = points;
    return passage;
}

// The chart as the route page gives it: the plan's waypoints, its composite route and limit.
PassageChartRenderer ChartOf(const TypedPassage& typed, const PlanOptions& options = {})
{
    const PassageOutcome outcome = WorkOut(typed);
    const SailingPlan plan = PlanPassage(*outcome.passage, options).plan.value();
    PassageChartRenderer chart;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    chart.SetFont(font);
    chart.ShowPassage(WithPlanWaypoints(outcome, plan));
    chart.ShowCompositeRoute(CompositeRouteOf(plan));
    return chart;
}

PlanOptions LimitedTo(double latitude) { return {latitude, {}, std::nullopt}; }

std::vector<std::pair<int, int>> NumberRanges(const Drawing& drawing)
{
    std::vector<std::pair<int, int>> ranges;
    for (const Label& label : drawing.labels) {
        if (label.kind != Label::Kind::Number) continue;
        const QStringList ends = label.text.split(QString::fromUtf8("–"));
        ranges.emplace_back(ends.front().toInt(), ends.back().toInt());
    }
    return ranges;
}

// The waypoints the chart shows (numbered k, the start being 0) that no number names.
std::vector<int> Unnumbered(const Drawing& drawing)
{
    const auto ranges = NumberRanges(drawing);
    std::vector<int> left;
    for (std::size_t index = 0; index < drawing.passage.points.size(); ++index) {
        if (!drawing.passage.points[index]) continue;
        const int number = int(index) + 1;
        if (std::none_of(ranges.begin(), ranges.end(),
                         [&](const auto& r) { return r.first <= number && number <= r.second; }))
            left.push_back(number);
    }
    return left;
}

struct NumberingCase {
    const char* name;
    TypedPassage passage;
    PlanOptions options;
};

// Waypoints that crowd a touching point's diamond or an end's marker share a range with them, and
// no number goes missing: Yokohama at 45° N lost 5 beside diamond 6, Cape Town at 50° S lost 15,
// the defaults with 200 points 1–17 and 191–200, with 100000 points 1–8192.
TEST(PassageChartRenderer, EveryWaypointIsNumberedBesideCrowdedEndsAndTouchingPoints)
{
    const NumberingCase cases[] = {
        {"Yokohama at 45 N", kYokohamaToSanFrancisco, LimitedTo(45)},
        {"Cape Town at 50 S", kCapeTownToMelbourne, LimitedTo(50)},
        {"defaults, 200 points", WithPoints(kDefaultPassage, "200"), {}},
        {"defaults, 100000 points", WithPoints(kDefaultPassage, "100000"), {}},
    };
    for (const NumberingCase& c : cases)
        for (const ChartProjection projection : {ChartProjection::Mercator, ChartProjection::Gnomonic}) {
            PassageChartRenderer chart = ChartOf(c.passage, c.options);
            chart.SetProjection(projection);
            const Drawing drawing = chart.Compose(kDesignedChartSize);
            SCOPED_TRACE(std::string(c.name) + (projection == ChartProjection::Mercator ? ", Mercator" : ", gnomonic"));
            ASSERT_TRUE(drawing.passage.drawn);
            EXPECT_EQ(Unnumbered(drawing), std::vector<int>{});
            for (const Label& label : drawing.labels)
                for (const Marker& marker : drawing.markers) {
                    const QRectF box(marker.centre - QPointF(marker.radius, marker.radius),
                                     QSizeF(2 * marker.radius, 2 * marker.radius));
                    EXPECT_FALSE(label.box.intersects(box)) << label.text.toStdString();
                }
        }
}

}  // namespace
}  // namespace kavinor
