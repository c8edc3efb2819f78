// The route page's planner without the page: what the navigator types, read into a plan and the
// lines that say what became of each input.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TypedPassages.h"
#include "plan/typed/RoutePlanner.h"
#include "platform/Conversions.h"

namespace kavinor {
namespace {

using namespace std::chrono_literals;

// A fixed departure shared by every typed case, so that each schedule's departure can be compared
// exactly against this one constant.
constexpr UtcTime kNewYear2027 = std::chrono::sys_days{std::chrono::year{2027} / 1 / 1};

// Fills the inputs in the struct's member order, always with the shared departure. A test that
// needs another departure overwrites that field afterwards, as the late-arrival case does.
TypedPlanInputs Typed(bool limitAsked, const char* degrees, const char* minutes, const char* speed,
                      WaypointSpacing::Kind spacing, const char* step)
{
    return {limitAsked, degrees, minutes, speed, kNewYear2027, spacing, step};
}

constexpr auto kAsTable = WaypointSpacing::Kind::AsTable;
constexpr auto kDegrees = WaypointSpacing::Kind::Degrees;
constexpr auto kMiles = WaypointSpacing::Kind::Miles;

// The planner's expected wording, kept as constants because several cases expect the same line.
// Lines are compared as exact strings, so any change to the planner's text has to be repeated
// here.
const char* const kNotLimited = "Широта не ограничена";
const char* const kComposite =
    "Составное плавание: по ортодромии до ограничительной широты, по параллели, по ортодромии до конца";
const char* const kUnreadLimit = "Ограничительная широта не прочитана: градусы и минуты должны быть числами";
const char* const kUnreadSpeed = "Скорость не прочитана: время в пути не рассчитано";
const char* const kSpeedOutOfRange = "Скорость должна быть от 0.1 до 99.9 уз: время в пути не рассчитано";
const char* const kUnreadStep = "Шаг точек маршрута не прочитан: точки маршрута как в таблице";

// Each input as typed against the plan it gives and the page's lines; the North Pacific's vertex,
// 32 59.7' N, lies on the passage.
TEST(RoutePlanner, TypedInputsGiveThePlanAndItsLines)
{
    // Each case pairs what the navigator typed with the lines expected, in order, and with the
    // plan's fields. A missing limit means the composite state must be NotAsked. Missing knots
    // means no schedule at all.
    const struct {
        const char* name;
        TypedPlanInputs typed;
        std::vector<std::string> lines;
        std::optional<double> limit;  // the composite sailing's, when asked for
        std::optional<double> knots;
        // The spacing the plan ends with, not the one typed. An unreadable or out-of-range step
        // falls back to AsTable.
        WaypointSpacing::Kind spacing;
    } cases[] = {
        {"as the page opens", Typed(false, "60", "0", "12.0", kAsTable, ""), {kNotLimited}, std::nullopt, 12.0, kAsTable},
        {"a limit that bites", Typed(true, "30", "0", "12.0", kAsTable, ""), {kComposite}, 30.0, 12.0, kAsTable},
        {"minutes with a comma", Typed(true, "33", "30,0", "12.0", kAsTable, ""),
         {"Ортодромия не выходит за ограничительную широту: плавание по ортодромии"}, 33.5, 12.0, kAsTable},
        {"blank minutes", Typed(true, "32", "", "12.0", kAsTable, ""), {kComposite}, 32.0, 12.0, kAsTable},
        {"a limit off is not read", Typed(false, "abc", "x", "12.0", kAsTable, ""), {kNotLimited}, std::nullopt, 12.0,
         kAsTable},
        {"unreadable degrees", Typed(true, "abc", "0", "12.0", kAsTable, ""), {kUnreadLimit}, std::nullopt, 12.0, kAsTable},
        {"unreadable minutes", Typed(true, "30", "x", "12.0", kAsTable, ""), {kUnreadLimit}, std::nullopt, 12.0, kAsTable},
        {"a limit beyond the double", Typed(true, "1e400", "0", "12.0", kAsTable, ""), {kUnreadLimit}, std::nullopt,
         12.0, kAsTable},
        {"a limit of 90", Typed(true, "90", "0", "12.0", kAsTable, ""),
         {"Ограничительная широта должна быть больше 0° и меньше 90°"}, 90.0, 12.0, kAsTable},
        {"unreadable speed", Typed(false, "", "", "fast", kAsTable, ""), {kNotLimited, kUnreadSpeed}, std::nullopt,
         std::nullopt, kAsTable},
        {"speed of 100 knots", Typed(false, "", "", "100", kAsTable, ""), {kNotLimited, kSpeedOutOfRange}, std::nullopt,
         std::nullopt, kAsTable},
        {"speed with a comma", Typed(false, "", "", "9,5", kAsTable, ""), {kNotLimited}, std::nullopt, 9.5, kAsTable},
        {"every 5 degrees", Typed(false, "", "", "12", kDegrees, "5"), {kNotLimited}, std::nullopt, 12.0, kDegrees},
        {"every 250.5 miles", Typed(false, "", "", "12", kMiles, "250,5"), {kNotLimited}, std::nullopt, 12.0, kMiles},
        {"unreadable step", Typed(false, "", "", "12", kDegrees, "five"), {kNotLimited, kUnreadStep}, std::nullopt, 12.0,
         kAsTable},
        {"a step of 91 degrees", Typed(false, "", "", "12", kDegrees, "91"),
         {kNotLimited, "Шаг точек маршрута по долготе должен быть от 0.1° до 90°: точки маршрута как в таблице"},
         std::nullopt, 12.0, kAsTable},
        // The limit's line first, then the step's, then the speed's.
        {"everything unreadable", Typed(true, "?", "0", "?", kMiles, "?"), {kUnreadLimit, kUnreadStep, kUnreadSpeed},
         std::nullopt, std::nullopt, kAsTable},
    };
    // Built once and reused by every case, since only the typed inputs vary.
    const Passage northPacific = PassageOf(kNorthPacific);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With an empty Voyage, each difference between the cases comes from the typed inputs
        // alone.
        const TypedPlanOutcome outcome = PlanTyped(northPacific, Voyage{}, c.typed);
        // Every case in this table still yields a plan. Unreadable or out-of-range inputs only add
        // lines and fall back to defaults.
        ASSERT_TRUE(outcome.plan.has_value());
        EXPECT_EQ(outcome.statusLines, c.lines);
        const SailingPlan& plan = *outcome.plan;
        // Exact double comparison holds because the expected values are exactly representable. For
        // example, 33 degrees plus "30,0" minutes is 33 + 30/60 = 33.5.
        if (c.limit) EXPECT_EQ(plan.composite.limitLatitude, *c.limit);
        else EXPECT_EQ(plan.composite.state, CompositeState::NotAsked);
        // Asserted rather than expected, so the dereference below never runs when the schedule is
        // missing.
        ASSERT_EQ(plan.schedule.has_value(), c.knots.has_value());
        if (c.knots) {
            EXPECT_EQ(plan.schedule->SpeedKnots(), *c.knots);
            EXPECT_EQ(plan.schedule->Departure(), kNewYear2027);
        }
        EXPECT_EQ(plan.spacing.kind, c.spacing);
    }
}

// The window's own separator reads as the point too, beside "." and ",".
TEST(RoutePlanner, TheWindowsSeparatorReadsAsThePoint)
{
    // With an apostrophe as the separator, "30'5" reads as 30.5 degrees and blank minutes add
    // nothing, giving a limit of 30.5. Likewise "12'5" gives 12.5 knots.
    const ScopedDecimalSeparator separator("'");
    const TypedPlanOutcome outcome =
        PlanTyped(PassageOf(kNorthPacific), Voyage{}, Typed(true, "30'5", "", "12'5", kAsTable, ""));
    ASSERT_TRUE(outcome.plan.has_value());
    EXPECT_EQ(outcome.plan->composite.limitLatitude, 30.5);
    EXPECT_EQ(outcome.plan->schedule->SpeedKnots(), 12.5);
}

// Each case here makes the planner refuse the route entirely. The outcome has no plan and exactly
// one line giving the reason.
TEST(RoutePlanner, ARouteThePlanRefusesIsNoneAndItsOneLineSaysWhy)
{
    // 0.1 knots is the lowest speed the range line allows, so the passage takes longest and the
    // arrival lands furthest past the departure.
    TypedPlanInputs late = Typed(false, "", "", "0.1", kAsTable, "");
    late.departure = std::chrono::sys_days{std::chrono::year{9999} / 12 / 31} + 23h;
    // 10 N 0 E to 10 S 179 E: nearly half the Earth, more than 100000 waypoints at a tenth of a mile.
    const Passage halfTheEarth = PassageOf(PassageEnds{10, 0, -10, 179}, 2);
    // The expected line is checked only by its start and its end. The middle of the waypoint
    // message holds a count that this test does not fix.
    const struct {
        const char* name;
        Passage passage;
        TypedPlanInputs typed;
        const char *opening, *close;
    } cases[] = {
        {"too many waypoints", halfTheEarth, Typed(false, "", "", "12", kMiles, "0.1"),
         "Слишком много точек маршрута: ", " (не более 100000): маршрут не построен"},
        {"an arrival after the year 9999", PassageOf(kNorthPacific), late,
         "Прибытие позже 31.12.9999: время отхода слишком позднее, план перехода не построен", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TypedPlanOutcome outcome = PlanTyped(c.passage, Voyage{}, c.typed);
        EXPECT_FALSE(outcome.plan.has_value());
        ASSERT_EQ(outcome.statusLines.size(), 1u);
        // Streaming the actual line means a failure shows what the planner wrote.
        EXPECT_TRUE(outcome.statusLines[0].starts_with(c.opening)) << outcome.statusLines[0];
        EXPECT_TRUE(outcome.statusLines[0].ends_with(c.close)) << outcome.statusLines[0];
    }
}

// The typed speed against the legs' own: legs with speeds all round need none typed, and a
// voyage with a leg at the page's speed has no times without a readable one.
TEST(RoutePlanner, TheLegsOwnSpeedsAndThePagesSpeed)
{
    const Passage northPacific = PassageOf(kNorthPacific);
    // One waypoint at 30 N 170 W splits the passage into two legs. In allOwn both legs carry their
    // own speed, so no typed speed is needed.
    const Voyage allOwn{{{30, -170}}, {{LegSailing::GreatCircle, 10.0}, {LegSailing::RhumbLine, 15.0}}};
    const Voyage oneOwn{{{30, -170}}, {{LegSailing::GreatCircle, 10.0}, {LegSailing::RhumbLine, std::nullopt}}};
    // The typed speed is blank, yet a schedule is still expected because every leg has its own
    // speed.
    const TypedPlanOutcome own = PlanTyped(northPacific, allOwn, Typed(false, "", "", "", kAsTable, ""));
    ASSERT_TRUE(own.plan.has_value());
    EXPECT_EQ(own.statusLines, std::vector<std::string>{kNotLimited});
    ASSERT_TRUE(own.plan->schedule.has_value());
    // The legs sail at 10 and 15 knots, so the schedule has no single steady speed.
    EXPECT_FALSE(own.plan->schedule->SteadySpeed());
    // The second leg of oneOwn has no speed of its own and needs the page's. "fast" cannot be
    // read, so the plan is built without times.
    const TypedPlanOutcome untimed = PlanTyped(northPacific, oneOwn, Typed(false, "", "", "fast", kAsTable, ""));
    ASSERT_TRUE(untimed.plan.has_value());
    EXPECT_EQ(untimed.statusLines, (std::vector<std::string>{kNotLimited, kUnreadSpeed}));
    EXPECT_FALSE(untimed.plan->schedule.has_value());
    // The limit bites on the great circle along 25 N from 140 E to 170 W, whose vertex is 27 12' N.
    const Voyage alongTwentyFive{{{25, -170}}, {{LegSailing::GreatCircle, 10.0}, {LegSailing::RhumbLine, std::nullopt}}};
    // A limit of 26 N lies below the leg's vertex at 27 12' N, so the composite sailing applies
    // and only its line is given.
    const TypedPlanOutcome limited =
        PlanTyped(northPacific, alongTwentyFive, Typed(true, "26", "0", "12", kAsTable, ""));
    ASSERT_TRUE(limited.plan.has_value());
    EXPECT_EQ(limited.statusLines, std::vector<std::string>{kComposite});
    // A limit asked for on rhumb lines alone says why it limits nothing.
    const Voyage rhumbOnly{{}, {{LegSailing::RhumbLine, std::nullopt}}};
    const TypedPlanOutcome unlimited = PlanTyped(northPacific, rhumbOnly, Typed(true, "26", "0", "12", kAsTable, ""));
    ASSERT_TRUE(unlimited.plan.has_value());
    EXPECT_EQ(unlimited.statusLines,
              std::vector<std::string>{"Широта не ограничена: в рейсе нет плаваний по ортодромии"});
}

}  // namespace
}  // namespace kavinor
