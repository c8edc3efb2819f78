// The plan's texts as the route page, the printed plan and the route tool show them: plans laid
// out by hand, so that every figure in a line is known, and two ocean passages worked out.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TypedPassages.h"
#include "plan/texts/PlanTexts.h"

namespace kavinor {
namespace {

using Lines = std::vector<std::string>;

// Midnight UTC on 1 January 2027, the departure every clocked plan below uses, so each arrival
// reads as hours after that midnight.
constexpr UtcTime kNewYear2027 = std::chrono::sys_days{std::chrono::year{2027} / 1 / 1};

TEST(PlanTexts, EveryCompositeStateHasItsLine)
{
    const std::pair<CompositeState, const char*> cases[] = {
        {CompositeState::NotAsked, "Широта не ограничена"},
        {CompositeState::InvalidLimit, "Ограничительная широта должна быть больше 0° и меньше 90°"},
        {CompositeState::GreatCircleStands, "Ортодромия не выходит за ограничительную широту: плавание по ортодромии"},
        {CompositeState::StartBeyondLimit,
         "Начало перехода лежит за ограничительной широтой: составное плавание не построено"},
        {CompositeState::EndBeyondLimit, "Конец перехода лежит за ограничительной широтой: составное плавание не построено"},
        {CompositeState::StartAndEndBeyondLimit,
         "Начало и конец перехода лежат за ограничительной широтой: составное плавание не построено"},
        {CompositeState::Composite,
         "Составное плавание: по ортодромии до ограничительной широты, по параллели, по ортодромии до конца"},
    };
    // The state is streamed as its integer, so a failing case names itself.
    for (const auto& [state, text] : cases) EXPECT_EQ(CompositeStateText(state), text) << static_cast<int>(state);
}

TEST(PlanTexts, TheVertexLineNamesBothVerticesUnlessThePassageHasNone)
{
    // The third field marks the vertex that lies on the passage; 139.65° prints as 139°39.00′ and
    // 40.35° as 40°21.00′.
    const GreatCircleVertex north{45.0, 139.65, true}, south{-45.0, -40.35, false};
    // Each case gives the vertices, the short text, the line with positions, and the same line
    // with no-break spaces inside each position.
    const struct {
        const char* name;
        PlanVertices vertices;
        const char* text;
        const char* line;
        const char* unbroken;
    } cases[] = {
        {"on the passage", {false, false, north, south}, "Вершина ортодромии лежит на переходе",
         "Вершина ортодромии лежит на переходе: 45°00.00′ N 139°39.00′ E (на переходе) и 45°00.00′ S 40°21.00′ W",
         "Вершина ортодромии лежит на переходе: 45°00.00′\u00A0N\u00A0139°39.00′\u00A0E (на переходе) и "
         "45°00.00′\u00A0S\u00A040°21.00′\u00A0W"},
        {"the southern on the passage", {false, false, {45.0, 139.65, false}, {-45.0, -40.35, true}},
         "Вершина ортодромии лежит на переходе",
         "Вершина ортодромии лежит на переходе: 45°00.00′ S 40°21.00′ W (на переходе) и 45°00.00′ N 139°39.00′ E",
         "Вершина ортодромии лежит на переходе: 45°00.00′\u00A0S\u00A040°21.00′\u00A0W (на переходе) и "
         "45°00.00′\u00A0N\u00A0139°39.00′\u00A0E"},
        {"behind the ends", {false, false, {45.0, 139.65, false}, south}, "Вершины ортодромии лежат вне перехода",
         "Вершины ортодромии лежат вне перехода: 45°00.00′ N 139°39.00′ E и 45°00.00′ S 40°21.00′ W",
         "Вершины ортодромии лежат вне перехода: 45°00.00′\u00A0N\u00A0139°39.00′\u00A0E и "
         "45°00.00′\u00A0S\u00A040°21.00′\u00A0W"},
        {"along the equator", {true, false, {}, {}}, "Переход по экватору: вершины у ортодромии нет",
         "Переход по экватору: вершины у ортодромии нет", "Переход по экватору: вершины у ортодромии нет"},
        {"along a meridian", {false, true, {}, {}}, "Переход по меридиану: своей вершины у ортодромии нет",
         "Переход по меридиану: своей вершины у ортодромии нет", "Переход по меридиану: своей вершины у ортодромии нет"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The vertex on the passage is named first and marked "(на переходе)", whichever
        // hemisphere it is in; when neither lies on the passage, the line says both lie outside it
        // and keeps them in the order given. The equator and meridian flags give a fixed line with
        // no positions, the same in all three forms.
        EXPECT_EQ(VertexText(c.vertices), c.text);
        EXPECT_EQ(VertexLineText(c.vertices), c.line);
        // With BetweenPositions, only the spaces inside a position, between latitude, letter and
        // longitude, become U+00A0, so a line can break between positions but never inside one.
        EXPECT_EQ(VertexLineText(c.vertices, PositionBreaks::BetweenPositions), c.unbroken);
    }
}

// A composite route of 325 miles at 12 knots: 27 hours 5 minutes en route.
SailingPlan CompositePlan(std::optional<UtcTime> departure)
{
    // The figures are set by hand: the parts 100 + 207.8 + 17.1 add up to the 324.9 total, and the
    // one composite leg of 325 miles is longer by the 0.1 in its totals.
    SailingPlan plan;
    plan.legTotals = {330.0, 5.1};
    plan.greatCircleSaving = 21.0;
    CompositeSailing& composite = plan.composite;
    composite.state = CompositeState::Composite;
    composite.limitLatitude = 30;
    composite.firstTouch = {30, 150};
    composite.secondTouch = {30, 154};
    composite.firstGreatCircleDistance = 100;
    composite.parallelDistance = 207.8;
    composite.secondGreatCircleDistance = 17.1;
    composite.totalDistance = 324.9;
    composite.legs = {{{25, 148}, {20, 160}, 120.0, 325.0, 325.0}};
    composite.legTotals = {325.0, 0.1};
    // Leaving at new year, 325/12 = 27.08 hours gives an arrival at 03:05 on 2 January 2027; with
    // no departure the schedule still times the passage but gives no clock times.
    plan.schedule = PassageSchedule::AtSpeed(12, departure);
    return plan;
}

// Built from the plan's leg totals and its saving, with the noun agreeing with each figure: 330
// takes миль, 5.1 мили and 21 милю.
const char* const kGreatCircleLegs = "Ортодромия по точкам: сумма плаваний 330 миль, на 5.1 мили длиннее ортодромии; на "
                                     "шаре ортодромия короче локсодромии на 21 милю.";
// This note appears only in the paper lines, as their last line; the page lines never show it.
const char* const kOnTheSphere = "Плавания рассчитаны на шаре ортодромии (миля — минута дуги), поэтому одно плавание "
                                 "немного отличается от локсодромии первой страницы";

TEST(PlanTexts, TheCompositeRoutesPartsOnThePageAndOnPaper)
{
    const SailingPlan plan = CompositePlan(kNewYear2027);
    // The parts name each point where the route touches the limiting latitude, with the distance
    // to it, and then the total.
    EXPECT_EQ(CompositePartsText(plan.composite),
              "ортодромия до 30°00.00′ N 150°00.00′ E — 100 миль, по параллели до 30°00.00′ N 154°00.00′ E — 207.8 "
              "мили, ортодромия до конца — 17.1 мили; всего 324.9 мили");
    // The composite line is the state's own line, a semicolon, the parts and a closing full stop.
    EXPECT_EQ(CompositeLineText(plan.composite),
              "Составное плавание: по ортодромии до ограничительной широты, по параллели, по ортодромии до конца; "
              "ортодромия до 30°00.00′ N 150°00.00′ E — 100 миль, по параллели до 30°00.00′ N 154°00.00′ E — 207.8 "
              "мили, ортодромия до конца — 17.1 мили; всего 324.9 мили.");
    // Only the state changes; the parts stay set but are left out of the line.
    SailingPlan stands = plan;
    stands.composite.state = CompositeState::GreatCircleStands;
    EXPECT_EQ(CompositeLineText(stands.composite),
              "Ортодромия не выходит за ограничительную широту: плавание по ортодромии");
}

TEST(PlanTexts, TheTotalsUnderTheLegs)
{
    SailingPlan greatCircle = CompositePlan(std::nullopt);
    // A default composite adds no composite line to the totals, and with no schedule there is no
    // time line either.
    greatCircle.composite = {};
    greatCircle.legs = {{{25, 148}, {20, 160}, 120.0, 330.0, 330.0}};
    greatCircle.schedule.reset();
    const struct {
        const char* name;
        SailingPlan plan;
        Lines page, paper;
    } cases[] = {
        {"composite, departure set", CompositePlan(kNewYear2027),
         {kGreatCircleLegs,
          "Составное плавание: ортодромия до 30°00.00′\u00A0N\u00A0150°00.00′\u00A0E — 100 миль, по параллели до "
          "30°00.00′\u00A0N\u00A0154°00.00′\u00A0E — 207.8 мили, ортодромия до конца — 17.1 мили; всего 324.9 мили, "
          "сумма плаваний 325 миль.",
          "При 12.0 уз в пути 1 сутки 3 часа 5 минут, прибытие 02.01.2027 03:05 UTC."},
         {kGreatCircleLegs, "Составное плавание: всего 324.9 мили, сумма плаваний 325 миль.",
          "Всего в пути 1 сутки 3 часа 5 минут, прибытие 02.01.2027 03:05 (UTC).", kOnTheSphere}},
        {"composite, no departure", CompositePlan(std::nullopt),
         {kGreatCircleLegs,
          "Составное плавание: ортодромия до 30°00.00′\u00A0N\u00A0150°00.00′\u00A0E — 100 миль, по параллели до "
          "30°00.00′\u00A0N\u00A0154°00.00′\u00A0E — 207.8 мили, ортодромия до конца — 17.1 мили; всего 324.9 мили, "
          "сумма плаваний 325 миль.",
          "При 12.0 уз в пути 1 сутки 3 часа 5 минут."},
         {kGreatCircleLegs, "Составное плавание: всего 324.9 мили, сумма плаваний 325 миль.",
          "Всего в пути 1 сутки 3 часа 5 минут.", kOnTheSphere}},
        {"great circle, no speed", greatCircle, {kGreatCircleLegs}, {kGreatCircleLegs, kOnTheSphere}},
    };
    // On the page the composite line lists every part, with no-break spaces inside positions, and
    // the time line names the speed and ends in "UTC". On paper the composite line keeps only the
    // totals, the time line begins "Всего в пути" with "(UTC)" in brackets, and the note on the
    // sphere comes last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageTotalLines(c.plan), c.page);
        EXPECT_EQ(PaperTotalLines(c.plan), c.paper);
    }
}

// The saving is the sphere's, to a tenth of a mile: 91.2 and 245.1 miles; along the equator the
// legs, the great circle and the rhumb line are one line, and the figures are said to be equal.
TEST(PlanTexts, TheGreatCircleLegsOfTwoOceanPassages)
{
    // Along the equator the saving is zero, so the line says the legs equal the great circle, 3600
    // miles for 60° of longitude at one mile to a minute of arc, and that the two lines are equal.
    const std::pair<TypedPassage, const char*> cases[] = {
        {kChannelToNewYork, "; на шаре ортодромия короче локсодромии на 91.2 мили."},
        {kYokohamaToSanFrancisco, "; на шаре ортодромия короче локсодромии на 245.1 мили."},
        {kAlongTheEquator, " 3600 миль, равна ортодромии; на шаре ортодромия и локсодромия равны."},
    };
    for (const auto& [typed, ending] : cases) {
        const std::string line = GreatCircleLegsText(MakeSailingPlan(PassageOf(typed)));
        // Only the opening and the ending are compared, since the figures between them come from
        // the legs worked out for each passage.
        EXPECT_TRUE(line.starts_with("Ортодромия по точкам: сумма плаваний ")) << line;
        EXPECT_TRUE(line.ends_with(ending)) << line;
    }
}

TEST(PlanTexts, TheLegsTableHeadersAndRows)
{
    const Lines headers{"№",           "Широта",      "Долгота", "Курс, °",
                        "Плавание, мили", "Всего, мили", "В пути",  "Прибытие (UTC)"};
    // The index is cast to LegColumn, so headers must hold one entry per column, in LegColumn
    // order.
    for (int column = 0; column < kLegColumns; ++column)
        EXPECT_EQ(LegsHeaderText(static_cast<LegColumn>(column)), headers[static_cast<std::size_t>(column)]);

    // North 30 miles, a leg of no length, then a few hundredths of a mile just west of north.
    const std::vector<PlanLeg> legs{
        {{10, 20}, {10.5, 20}, 0.0, 30.0, 30.0},
        {{10.5, 20}, {10.5, 20}, std::nullopt, 0.0, 30.0},
        {{10.5, 20}, {10.5, 19.99}, 359.96, 0.04, 30.04},
    };
    // A schedule without a departure still times each leg, but it leaves the arrival column empty.
    const auto atTwelveKnots = PassageSchedule::AtSpeed(12, kNewYear2027);
    const auto noDeparture = PassageSchedule::AtSpeed(12);
    // Row 0 is the start: its position, a running total of 0.0 and the departure time, with no
    // course, leg or time.
    const struct {
        const char* name;
        std::optional<PassageSchedule> schedule;
        std::vector<Lines> rows;
    } cases[] = {
        {"at 12 knots from new year",
         atTwelveKnots,
         {{"0", "10°00.00′ N", "20°00.00′ E", "", "", "0.0", "", "01.01.2027 00:00"},
          {"1", "10°30.00′ N", "20°00.00′ E", "0.0", "30.0", "30.0", "2:30", "01.01.2027 02:30"},
          {"2", "10°30.00′ N", "20°00.00′ E", "—", "0.0", "30.0", "0:00", "01.01.2027 02:30"},
          {"3", "10°30.00′ N", "19°59.40′ E", "360.0", "0.04", "30.0", "0:00", "01.01.2027 02:30"}}},
        {"at 12 knots, no departure",
         noDeparture,
         {{"0", "10°00.00′ N", "20°00.00′ E", "", "", "0.0", "", ""},
          {"1", "10°30.00′ N", "20°00.00′ E", "0.0", "30.0", "30.0", "2:30", ""},
          {"2", "10°30.00′ N", "20°00.00′ E", "—", "0.0", "30.0", "0:00", ""},
          {"3", "10°30.00′ N", "19°59.40′ E", "360.0", "0.04", "30.0", "0:00", ""}}},
        {"no speed",
         std::nullopt,
         {{"0", "10°00.00′ N", "20°00.00′ E", "", "", "0.0", "", ""},
          {"1", "10°30.00′ N", "20°00.00′ E", "0.0", "30.0", "30.0", "", ""},
          {"2", "10°30.00′ N", "20°00.00′ E", "—", "0.0", "30.0", "", ""},
          {"3", "10°30.00′ N", "19°59.40′ E", "360.0", "0.04", "30.0", "", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t row = 0; row < c.rows.size(); ++row)
            EXPECT_EQ(LegRowTexts(legs, c.schedule, row), c.rows[row]) << row;
    }
}

// A voyage laid out by hand: a great circle of two legs of 60 miles at 12 knots to a via-point,
// then a rhumb line of 90 miles at 9 knots, ten hours each.
SailingPlan HandVoyage()
{
    SailingPlan plan;
    plan.start = {10, -20};
    plan.end = {10, -14};
    const PlanPosition via{10.5, -17}, waypoint{10.4, -18};
    // The two great-circle legs end at mile 120 at the via-point, and the rhumb line's 90 miles
    // bring the running total to 210.
    plan.legs = {{plan.start, waypoint, 80.0, 60, 60}, {waypoint, via, 100.0, 60, 120}, {via, plan.end, 95.0, 90, 210}};
    auto greatCircle = std::make_shared<SailingPlan>();
    // The great circle's course of 81.25 shows as 81.2°, and its distance shows as 120 miles.
    plan.voyageLegs = {{plan.start, via, LegSailing::GreatCircle, 81.25, 119.5, 120, 0, 2, greatCircle},
                       {via, plan.end, LegSailing::RhumbLine, 95.0, 90, 90, 2, 1, nullptr}};
    // The speed changes at mile 120, the via-point: 120/12 and 90/9 are ten hours each.
    plan.schedule = PassageSchedule::InStages({{0, 12}, {120, 9}}, kNewYear2027);
    return plan;
}

TEST(PlanTexts, AVoyagesLegsAndTotals)
{
    const SailingPlan plan = HandVoyage();
    EXPECT_EQ(VoyageLegLines(plan),
              (Lines{"Начало 10°00.00′ N 20°00.00′ W — П1 10°30.00′ N 17°00.00′ W: ортодромия, начальный курс 81.2°, "
                     "120 миль, 12.0 уз, в пути 10 часов 0 минут.",
                     "П1 10°30.00′ N 17°00.00′ W — Конец 10°00.00′ N 14°00.00′ W: локсодромия, курс 95.0°, 90 миль, 9.0 "
                     "уз, в пути 10 часов 0 минут."}));
    // The voyage leg's row holds, in order: from, to, sailing, course, distance, speed and time.
    EXPECT_EQ(VoyageLegRowTexts(plan, 1), (Lines{"П1 10°30.00′ N 17°00.00′ W", "Конец 10°00.00′ N 14°00.00′ W",
                                                 "локсодромия", "95.0", "90.0", "9.0", "10:00"}));
    // The totals count the voyage legs and sum them to 210 miles; 20 hours after midnight give an
    // arrival at 20:00.
    EXPECT_EQ(PageTotalLines(plan),
              (Lines{"Рейс: 2 плавания, всего 210 миль.", "В пути 20 часов 0 минут по скоростям плаваний, прибытие 01.01.2027 "
                                                         "20:00 UTC."}));
    // Each waypoint leg's time at its voyage leg's speed.
    EXPECT_EQ(LegRowTexts(plan.legs, plan.schedule, 3)[kLegTime], "10:00");
    // Row 3 ends at mile 210, so its 90 miles run at the second stage's 9 knots and take ten
    // hours; row 2 ends at mile 120 and arrives at 10:00.
    EXPECT_EQ(LegRowTexts(plan.legs, plan.schedule, 3)[kLegArrival], "01.01.2027 20:00");
    EXPECT_EQ(LegRowTexts(plan.legs, plan.schedule, 2)[kLegArrival], "01.01.2027 10:00");
    // At one speed the totals name it.
    SailingPlan steady = HandVoyage();
    // With both stages at 12 knots the schedule counts as steady; 210/12 = 17.5 hours, and the
    // time line names the one speed instead of "по скоростям плаваний".
    steady.schedule = PassageSchedule::InStages({{0, 12}, {120, 12}}, kNewYear2027);
    EXPECT_EQ(PageTotalLines(steady)[1], "При 12.0 уз в пути 17 часов 30 минут, прибытие 01.01.2027 17:30 UTC.");
}

}  // namespace
}  // namespace kavinor
