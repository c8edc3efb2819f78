// The sailing plan: vertex, composite sailing and rhumb-line legs, against GeographicLib on the
// sphere on which a minute of arc is a mile, and against its rhumb line on the calculator's
// spheroid for the courses.

#include <cmath>
#include <limits>
#include <string>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <gtest/gtest.h>

#include "batch/BatchSession.h"
#include "calculation/NavigationConstants.h"
#include "geodesy/EllipsoidComparison.h"
#include "platform/MathFunctions.h"
#include "plan/SailingPlan.h"

namespace kavinor {
namespace {

// A minute of arc of this sphere is 1852 m.
const GeographicLib::Geodesic kSphere(6366707.0195, 0);
const GeographicLib::Rhumb kSphereRhumb(6366707.0195, 0, false);
// The spheroid of the calculator's meridional parts: only its eccentricity matters for a course.
const GeographicLib::Rhumb kPartsSpheroid(6378245.0, 1 - std::sqrt(1 - kEccentricity * kEccentricity), false);

struct Passage {
    double Fn, Ln, Fk, Lk;
};

void SetCoordinate(BatchWindow& window, InputEdit degrees, InputEdit minutes, HemisphereList hemisphere, double value)
{
    window.SetEditText(degrees, std::to_string(std::fabs(value)));
    window.SetEditText(minutes, "0");
    window.SetSelectedIndex(hemisphere, value < 0 ? 1 : 0);
}

PassageSolution Solve(const Passage& passage, int points)
{
    BatchWindow window;
    SetCoordinate(window, InputEdit::EdFnG, InputEdit::EdFnM, HemisphereList::CBoxFnSN, passage.Fn);
    SetCoordinate(window, InputEdit::EdLnG, InputEdit::EdLnM, HemisphereList::CBoxLnEW, passage.Ln);
    SetCoordinate(window, InputEdit::EdFkG, InputEdit::EdFkM, HemisphereList::CBoxFkSN, passage.Fk);
    SetCoordinate(window, InputEdit::EdLkG, InputEdit::EdLkM, HemisphereList::CBoxLkEW, passage.Lk);
    window.SetEditText(InputEdit::EdNPts, std::to_string(points));
    return RunCalculateCommand(window);
}

const Passage kDefault{42, 178.2, -27, -123.9};
// Over the 180th meridian with the vertex, 32 59.7' N, on the passage.
const Passage kNorthPacific{25, 140, 20, -120};
const Passage kSouthPacific{-30, 150, -35, -75};

double LongitudeGap(double a, double b) { return std::remainder(a - b, 360.0); }

double Miles(double metres) { return metres / kMetresPerNauticalMile; }

// The course in 0..360 of GeographicLib's azimuth in -180..180.
double Course(double azimuth) { return azimuth < 0 ? azimuth + 360 : azimuth; }

TEST(SailingPlanVertex, AgainstTheGeodesicOnTheSphere)
{
    const Passage passages[] = {kDefault, kNorthPacific, kSouthPacific, {20, -120, 25, 140}, {10, 20, 15, 30}, {-5, 10, 40, 60}};
    for (const Passage& passage : passages) {
        SCOPED_TRACE(std::to_string(passage.Fn) + " " + std::to_string(passage.Ln));
        const SailingPlan plan = MakeSailingPlan(Solve(passage, 2));
        ASSERT_EQ(plan.state, PlanState::Planned);
        ASSERT_FALSE(plan.vertices.alongMeridian);
        const GeographicLib::GeodesicLine line = kSphere.InverseLine(passage.Fn, passage.Ln, passage.Fk, passage.Lk);
        // The northern vertex lies a quarter of the circle past the northward node, the southern
        // one a quarter before it.
        for (double quarter : {90.0, -90.0}) {
            const double arc = std::fmod(quarter - line.EquatorialArc() + 720.0, 360.0);
            double latitude, longitude;
            line.ArcPosition(arc, latitude, longitude);
            const GreatCircleVertex& vertex =
                (plan.vertices.atNodePlus90.latitude > 0) == (quarter > 0) ? plan.vertices.atNodePlus90 : plan.vertices.atNodeMinus90;
            // K0 carries the calculator's angle factor, 3e-8 short of pi / 180.
            EXPECT_NEAR(vertex.latitude, latitude, 1e-5);
            EXPECT_NEAR(LongitudeGap(vertex.longitude, longitude), 0, 1e-5);
            EXPECT_EQ(vertex.onPassage, arc <= line.Arc());
            EXPECT_GE(vertex.longitude, -180);
            EXPECT_LT(vertex.longitude, 180);
        }
    }
}

TEST(SailingPlanVertex, AlongAMeridianThereIsNone)
{
    const SailingPlan plan = MakeSailingPlan(Solve({42, 178.2, -27, 178.2}, 0), 50.0);
    ASSERT_EQ(plan.state, PlanState::Planned);
    EXPECT_TRUE(plan.vertices.alongMeridian);
    EXPECT_EQ(VertexText(plan.vertices), "Переход по меридиану: своей вершины у ортодромии нет");
    EXPECT_EQ(plan.composite.state, CompositeState::GreatCircleStands);
    // Due south, where the first page's rule shows a course of zero.
    ASSERT_EQ(plan.legs.size(), 1u);
    EXPECT_EQ(plan.legs[0].course, 180.0);
    EXPECT_NEAR(plan.legs[0].distance, 4140, 1e-9);
}

TEST(SailingPlanComposite, PartsAndTouchingPointsAgainstTheGeodesicOnTheSphere)
{
    const struct {
        Passage passage;
        double limit;
    } cases[] = {
        {kNorthPacific, 30},
        {kSouthPacific, 45},
        // Westward in the south, and a start in the other hemisphere than the vertex.
        {{-35, -75, -30, 150}, 50},
        {{-5, 0, 10, 177}, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.passage.Fn) + " " + std::to_string(c.limit));
        const PassageSolution solution = Solve(c.passage, 24);
        const SailingPlan plan = MakeSailingPlan(solution, c.limit);
        const CompositeSailing& composite = plan.composite;
        ASSERT_EQ(composite.state, CompositeState::Composite);
        const double hemisphere = composite.firstTouch.latitude > 0 ? 1 : -1;
        const double eastward = solution.DL > 0 ? 90 : -90;
        EXPECT_EQ(composite.firstTouch.latitude, hemisphere * c.limit);
        EXPECT_EQ(composite.secondTouch.latitude, hemisphere * c.limit);

        // Each great circle meets the parallel heading due east or west: it touches it.
        double s12, azi1, azi2;
        kSphere.Inverse(c.passage.Fn, c.passage.Ln, composite.firstTouch.latitude, composite.firstTouch.longitude, s12,
                        azi1, azi2);
        EXPECT_NEAR(composite.firstGreatCircleDistance, Miles(s12), 1e-6);
        EXPECT_NEAR(azi2, eastward, 1e-7);
        const double firstCourse = azi1;
        kSphere.Inverse(composite.secondTouch.latitude, composite.secondTouch.longitude, c.passage.Fk, c.passage.Lk,
                        s12, azi1, azi2);
        EXPECT_NEAR(composite.secondGreatCircleDistance, Miles(s12), 1e-6);
        EXPECT_NEAR(azi1, eastward, 1e-7);
        const double lastCourse = azi2;
        double along, rhumbAzimuth;
        kSphereRhumb.Inverse(composite.firstTouch.latitude, composite.firstTouch.longitude, composite.secondTouch.latitude,
                             composite.secondTouch.longitude, along, rhumbAzimuth);
        EXPECT_NEAR(composite.parallelDistance, Miles(along), 1e-6);
        EXPECT_NEAR(composite.totalDistance,
                    composite.firstGreatCircleDistance + composite.parallelDistance + composite.secondGreatCircleDistance,
                    1e-9);
        EXPECT_GT(composite.totalDistance, solution.Sort);

        // The waypoints keep the table's longitudes and lie on the three parts, never beyond the
        // limit.
        ASSERT_EQ(composite.waypoints.size(), solution.points.size());
        const double firstTouchOffset = std::fabs(LongitudeGap(composite.firstTouch.longitude, c.passage.Ln));
        const double secondTouchOffset = std::fabs(LongitudeGap(composite.secondTouch.longitude, c.passage.Ln));
        for (std::size_t k = 0; k < composite.waypoints.size(); ++k) {
            const PlanPosition& waypoint = composite.waypoints[k];
            EXPECT_EQ(waypoint.longitude, solution.points[k].longitude);
            EXPECT_LE(std::fabs(waypoint.latitude), c.limit);
            const double offset = std::fabs(LongitudeGap(waypoint.longitude, c.passage.Ln));
            if (offset < firstTouchOffset) {
                kSphere.Inverse(c.passage.Fn, c.passage.Ln, waypoint.latitude, waypoint.longitude, s12, azi1, azi2);
                EXPECT_NEAR(azi1, firstCourse, 1e-7) << k;
            } else if (offset > secondTouchOffset) {
                kSphere.Inverse(waypoint.latitude, waypoint.longitude, c.passage.Fk, c.passage.Lk, s12, azi1, azi2);
                EXPECT_NEAR(azi2, lastCourse, 1e-7) << k;
            } else {
                EXPECT_EQ(waypoint.latitude, hemisphere * c.limit) << k;
            }
        }
        ASSERT_EQ(composite.legs.size(), solution.points.size() + 1);
        EXPECT_EQ(&RouteLegs(plan), &composite.legs);
        EXPECT_EQ(composite.legTotals.sumOfLegs, composite.legs.back().runningTotal);
        EXPECT_NEAR(composite.legTotals.excessOverGreatCircle, composite.legTotals.sumOfLegs - solution.Sort, 1e-9);
    }
}

TEST(SailingPlanComposite, StatesAndTheirTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Passage passage;
        std::optional<double> limit;
        CompositeState state;
        const char* text;
    } cases[] = {
        {kDefault, std::nullopt, CompositeState::NotAsked, "Широта не ограничена"},
        {kDefault, 0.0, CompositeState::InvalidLimit, "Ограничительная широта должна быть больше 0° и меньше 90°"},
        {kDefault, 90.0, CompositeState::InvalidLimit, "Ограничительная широта должна быть больше 0° и меньше 90°"},
        {kDefault, nan, CompositeState::InvalidLimit, "Ограничительная широта должна быть больше 0° и меньше 90°"},
        {kDefault, 40.0, CompositeState::StartBeyondLimit,
         "Начало перехода лежит за ограничительной широтой: составное плавание не построено"},
        {{-27, -123.9, 42, 178.2}, 40.0, CompositeState::EndBeyondLimit,
         "Конец перехода лежит за ограничительной широтой: составное плавание не построено"},
        {{-42, 10, 45, 20}, 40.0, CompositeState::StartAndEndBeyondLimit,
         "Начало и конец перехода лежат за ограничительной широтой: составное плавание не построено"},
        // The default passage's vertex, 55 50.1' N 125 52.1' E, lies behind its start.
        {kDefault, 50.0, CompositeState::GreatCircleStands,
         "Ортодромия не выходит за ограничительную широту: плавание по ортодромии"},
        {kNorthPacific, 33.0, CompositeState::GreatCircleStands,
         "Ортодромия не выходит за ограничительную широту: плавание по ортодромии"},
        {kNorthPacific, 32.9, CompositeState::Composite,
         "Составное плавание: по ортодромии до ограничительной широты, по параллели, по ортодромии до конца"},
    };
    for (const auto& c : cases) {
        const SailingPlan plan = MakeSailingPlan(Solve(c.passage, 2), c.limit);
        EXPECT_EQ(plan.composite.state, c.state) << c.text;
        EXPECT_EQ(CompositeStateText(plan.composite.state), c.text);
        if (c.state != CompositeState::Composite) {
            EXPECT_TRUE(plan.composite.legs.empty());
            EXPECT_EQ(&RouteLegs(plan), &plan.legs);
        }
    }
    EXPECT_EQ(VertexText(MakeSailingPlan(Solve(kDefault, 2)).vertices), "Вершины ортодромии лежат вне перехода");
    EXPECT_EQ(VertexText(MakeSailingPlan(Solve(kNorthPacific, 2)).vertices), "Вершина ортодромии лежит на переходе");
}

// The course from GeographicLib's rhumb line on the spheroid of the meridional parts; the
// distance by the calculator's rule, the difference of latitude in miles over the cosine of the
// course.
LegSailing ReferenceLeg(const PlanPosition& from, const PlanPosition& to)
{
    double s12, azimuth;
    kPartsSpheroid.Inverse(from.latitude, from.longitude, to.latitude, to.longitude, s12, azimuth);
    const double course = Course(azimuth);
    return {course, std::fabs((to.latitude - from.latitude) * 60 / std::cos(course * M_PI / 180))};
}

// Parallel sailing by the slope of the calculator's meridional parts.
double ParallelDistance(double latitude, double DL)
{
    const double e2 = kEccentricity * kEccentricity;
    const double s = std::sin(latitude * M_PI / 180);
    return std::fabs(DL) * 60 * std::cos(latitude * M_PI / 180) * (1 - e2 * s * s) / (1 - e2);
}

TEST(SailingPlanLegs, TableOfLegs)
{
    const struct {
        const char* name;
        PlanPosition from, to;
        std::optional<double> course;
        double distance;
    } cases[] = {
        {"along the equator", {0, 10}, {0, 20}, 90.0, ParallelDistance(0, 10)},
        {"along a parallel, west", {60, 10}, {60, 0}, 270.0, ParallelDistance(60, 10)},
        {"along a parallel across 180", {-45, 175}, {-45, -175}, 90.0, ParallelDistance(-45, 10)},
        {"zero length", {10, 20}, {10, 20}, std::nullopt, 0},
        {"due north", {10, 20}, {15, 20}, 0.0, 300},
        {"due south", {15, 20}, {10, 20}, 180.0, 300},
    };
    for (const auto& c : cases) {
        const LegSailing leg = SailRhumbLeg(c.from, c.to);
        EXPECT_EQ(leg.course.has_value(), c.course.has_value()) << c.name;
        if (leg.course && c.course) EXPECT_NEAR(*leg.course, *c.course, 1e-9) << c.name;
        // The calculator's angle factor, 3e-8 short of pi / 180, is in its meridional parts.
        EXPECT_NEAR(leg.distance, c.distance, 3e-7 * c.distance + 1e-9) << c.name;
    }

    const struct {
        const char* name;
        PlanPosition from, to;
    } rhumbLines[] = {
        {"across 180 to the north-east", {10, 179}, {11, -179}},
        {"across 180 to the south-west", {11, -179}, {10, 179}},
        {"to the south-east", {42, 178.2}, {-27, -123.9}},
        {"to the north-west", {-27, -123.9}, {42, 178.2}},
        {"in high latitudes", {60, 0}, {70, 40}},
    };
    for (const auto& c : rhumbLines) {
        const LegSailing leg = SailRhumbLeg(c.from, c.to);
        const LegSailing reference = ReferenceLeg(c.from, c.to);
        ASSERT_TRUE(leg.course) << c.name;
        EXPECT_NEAR(*leg.course, *reference.course, 1e-5) << c.name;
        EXPECT_NEAR(leg.distance, reference.distance, 1e-6 * reference.distance) << c.name;
    }
}

TEST(SailingPlanLegs, ParallelSailingJoinsTheRhumbLineWithoutAStep)
{
    for (double latitude : {0.0, 30.0, -70.0}) {
        for (double side : {1.0, -1.0}) {
            const auto leg = [&](double DF) { return SailRhumbLeg({latitude, 10}, {latitude + side * DF, 25}); };
            // Either side of the switch, and the rhumb-line rule well clear of it.
            const LegSailing rhumb = leg(kNearParallelDegrees * 1.0001);
            const LegSailing parallel = leg(kNearParallelDegrees * 0.9999);
            EXPECT_NEAR(rhumb.distance, parallel.distance, 1e-8 * parallel.distance) << latitude;
            EXPECT_NEAR(*rhumb.course, *parallel.course, 1e-6) << latitude;
            EXPECT_EQ(*leg(0).course, 90.0);
        }
    }
}

TEST(SailingPlanLegs, WithoutPointsTheOneLegIsTheFirstPagesRhumbLine)
{
    // North-east, south-east and north-west the first page's course stands; south-west it is
    // put half a turn round.
    const struct {
        Passage passage;
        double halfTurns;
    } cases[] = {{{10, -10, 20, 20}, 0}, {{10, -10, -20, 20}, 0}, {{10, -10, 20, -40}, 0}, {{10, -10, -20, -40}, 1}};
    for (const auto& c : cases) {
        const PassageSolution solution = Solve(c.passage, 0);
        const SailingPlan plan = MakeSailingPlan(solution);
        ASSERT_EQ(plan.legs.size(), 1u);
        EXPECT_EQ(plan.legs[0].distance, solution.Slok);
        EXPECT_EQ(*plan.legs[0].course, solution.Klok + 180 * c.halfTurns);
        EXPECT_NEAR(*plan.legs[0].course, *ReferenceLeg(plan.start, plan.end).course, 1e-5);
    }
}

TEST(SailingPlanLegs, DefaultPassageLegsAndTotals)
{
    const PassageSolution solution = Solve(kDefault, 2);
    const SailingPlan plan = MakeSailingPlan(solution);
    ASSERT_EQ(plan.legs.size(), 3u);
    EXPECT_EQ(plan.legs[0].from.latitude, 42);
    EXPECT_EQ(plan.legs[0].to.latitude, solution.points[0].latitude);
    EXPECT_EQ(plan.legs[1].to.longitude, solution.points[1].longitude);
    EXPECT_EQ(plan.legs[2].to.longitude, -123.9);
    double total = 0;
    for (const PlanLeg& leg : plan.legs) {
        const LegSailing reference = ReferenceLeg(leg.from, leg.to);
        EXPECT_NEAR(*leg.course, *reference.course, 1e-5);
        EXPECT_NEAR(leg.distance, reference.distance, 1e-6 * reference.distance);
        total += leg.distance;
        EXPECT_NEAR(leg.runningTotal, total, 1e-9);
    }
    EXPECT_NEAR(plan.legTotals.sumOfLegs, 5248.958184, 1e-6);
    EXPECT_NEAR(plan.legTotals.excessOverGreatCircle, 5248.958184 - 5234.632111, 1e-6);
    EXPECT_NEAR(plan.greatCircleSaving, 5256.944875 - 5234.632111, 1e-6);
}

TEST(SailingPlan, PassagesItCannotSailGiveAStateAndNoNotice)
{
    int notices = 0;
    ScopedNoticeSink sink([&](const std::string&) { ++notices; });

    // 300 N is taken by the first page as 60 S would be.
    PassageSolution beyondPole = Solve({300, 178.2, -27, -123.9}, 2);
    // Typed a turn too far east, the start makes the table's points go the long way round.
    PassageSolution longWay = Solve({42, 538.2, -27, -123.9}, 2);
    PassageSolution notANumber = Solve(kDefault, 2);
    notANumber.points[1].latitude = std::numeric_limits<double>::quiet_NaN();
    notices = 0;

    const struct {
        const PassageSolution& solution;
        PlanState state;
        const char* text;
    } cases[] = {
        {beyondPole, PlanState::LatitudeBeyondPole, "Широта начала или конца перехода за полюсом: план перехода не построен"},
        {longWay, PlanState::LongitudeDifferenceBeyond180, "Разность долгот больше 180°: план перехода не построен"},
        {notANumber, PlanState::NotANumber, "Расчёт дал нечисловые значения: план перехода не построен"},
    };
    for (const auto& c : cases) {
        const SailingPlan plan = MakeSailingPlan(c.solution, 30.0);
        EXPECT_EQ(plan.state, c.state);
        EXPECT_EQ(PlanStateText(plan.state), c.text);
        EXPECT_TRUE(plan.legs.empty());
        EXPECT_TRUE(RouteLegs(plan).empty());
        EXPECT_TRUE(CompositeTrack(plan).empty());
    }
    EXPECT_EQ(notices, 0);
}

TEST(CompositeTrack, ContinuousFromTheStartThroughBothTouchingPoints)
{
    const SailingPlan plan = MakeSailingPlan(Solve(kNorthPacific, 2), 30.0);
    const auto track = CompositeTrack(plan, 64);
    ASSERT_EQ(track.size(), 67u);
    EXPECT_NEAR(track.front().latitude, 25, 1e-12);
    EXPECT_EQ(track.front().longitude, 140);
    EXPECT_NEAR(track.back().latitude, 20, 1e-9);
    EXPECT_NEAR(track.back().longitude, 240, 1e-9);
    int onParallel = 0;
    for (std::size_t i = 1; i < track.size(); ++i) {
        EXPECT_GE(track[i].longitude, track[i - 1].longitude);
        EXPECT_LE(track[i].latitude, 30);
        if (track[i].latitude == 30) ++onParallel;
    }
    EXPECT_GE(onParallel, 2);
    const auto at = [&](const PlanPosition& touch) {
        for (const ChartPoint& point : track)
            if (point.latitude == touch.latitude && std::fabs(LongitudeGap(point.longitude, touch.longitude)) < 1e-9)
                return true;
        return false;
    };
    EXPECT_TRUE(at(plan.composite.firstTouch));
    EXPECT_TRUE(at(plan.composite.secondTouch));
    EXPECT_TRUE(CompositeTrack(MakeSailingPlan(Solve(kNorthPacific, 2), 35.0)).empty());
}

}  // namespace
}  // namespace kavinor
