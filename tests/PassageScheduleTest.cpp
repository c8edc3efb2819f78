// The passage's times at a speed: hours against distance over speed, clock times across midnight
// and the year's end, and the texts the route page, the printed plan and the files show.

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TypedPassages.h"
#include "plan/sailing/PassageSchedule.h"
#include "plan/sailing/SailingPlan.h"
#include "texts/RussianCounts.h"
#include "texts/TimeTexts.h"

namespace kavinor {
namespace {

using namespace std::chrono;

// Builds a UTC time by adding the hours, minutes and seconds to the day's midnight, so seconds
// above 59 carry on: At(2028, 2, 28, 23, 55, 514) is 00:03:34 on 29 February 2028.
UtcTime At(int y, unsigned mo, unsigned d, int h, int mi, int s = 0)
{
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

// The range holds at both ends: 0.1 and 99.9 are taken, while 0.09 just below and 99.95 just above
// are refused, as are zero, a negative speed, NaN and infinity.
TEST(PassageSchedule, SpeedsFromATenthTo99point9Knots)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double speed : {0.1, 12.0, 99.9}) EXPECT_TRUE(PassageSchedule::AtSpeed(speed)) << speed;
    for (double speed : {0.0, 0.09, -12.0, 99.95, 100.0, nan, std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(PassageSchedule::AtSpeed(speed)) << speed;
}

// A voyage's stages: 60 miles at 12 knots, then 45 at 9; the border itself is the first stage's
// end, a leg is timed at the speed of the stage it lies in.
TEST(PassageSchedule, StagesAtTheirOwnSpeeds)
{
    // Two stages, from mile 0 at 12 knots and from mile 60 at 9 knots, leaving at 22:00 on the
    // last day of 2026.
    const auto staged = PassageSchedule::InStages({{0, 12}, {60, 9}}, At(2026, 12, 31, 22, 0));
    ASSERT_TRUE(staged);
    EXPECT_FALSE(staged->SteadySpeed());
    EXPECT_DOUBLE_EQ(staged->Hours(30), 2.5);
    EXPECT_DOUBLE_EQ(staged->Hours(60), 5);
    // Hours(105) is 60/12 + 45/9 = 5 + 5 = 10, so TimeAt(105) lands at 08:00 on 1 January 2027.
    EXPECT_DOUBLE_EQ(staged->Hours(105), 10);
    EXPECT_EQ(staged->TimeAt(105), At(2027, 1, 1, 8, 0));
    // Traced from the expected values, the first argument is a leg's length and the second the
    // mile it ends at: 20 miles ending at mile 60 take 20/12 hours at 12 knots, and 18 miles
    // ending at mile 78 take 18/9 = 2 hours.
    EXPECT_DOUBLE_EQ(staged->LegHours(20, 60), 20.0 / 12);
    EXPECT_DOUBLE_EQ(staged->LegHours(18, 78), 2);
    // A leg of no length that ends on the border still gets the first stage's 12 knots.
    EXPECT_EQ(staged->LegSpeedKnots(0, 60), 12);
    // Stages at one speed are one.
    EXPECT_TRUE(PassageSchedule::InStages({{0, 12}, {60, 12}})->SteadySpeed());
    // Refused in turn: no stages at all, a first stage that does not start at mile 0, a stage
    // speed of 100 knots outside the accepted range, and a stage that starts before the one ahead
    // of it.
    const std::vector<ScheduleStage> refused[] = {{}, {{5, 12}}, {{0, 12}, {60, 100}}, {{0, 12}, {60, 9}, {30, 10}}};
    for (const auto& stages : refused) EXPECT_FALSE(PassageSchedule::InStages(stages)) << stages.size();
}

TEST(PassageSchedule, TimesAreDistanceOverSpeed)
{
    // 60 miles at 12 knots are 5 hours, so leaving at 22:00 on 31 December 2026 arrives at 03:00
    // on 1 January 2027.
    const auto schedule = PassageSchedule::AtSpeed(12.0, At(2026, 12, 31, 22, 0));
    ASSERT_TRUE(schedule);
    EXPECT_DOUBLE_EQ(schedule->Hours(60), 5);
    EXPECT_EQ(schedule->TimeAt(0), At(2026, 12, 31, 22, 0));
    // Across midnight and the year's end.
    EXPECT_EQ(schedule->TimeAt(60), At(2027, 1, 1, 3, 0));
    // 1 mile at 7 knots is 514.29 s, 1.5 miles 771.43 s; half a second goes up.
    const auto seven = PassageSchedule::AtSpeed(7.0, At(2028, 2, 28, 23, 55));
    // 2028 is a leap year, so both times after midnight fall on 29 February: 514 s after 23:55 is
    // 00:03:34, and 771 s is 00:07:51.
    EXPECT_EQ(seven->TimeAt(1), At(2028, 2, 28, 23, 55, 514));
    EXPECT_EQ(seven->TimeAt(1.5), At(2028, 2, 29, 0, 7, 51));
    // 0.0005 miles at 3.6 knots is exactly half a second, which rounds up to 1 s.
    EXPECT_EQ(PassageSchedule::AtSpeed(3.6, At(2026, 1, 1, 0, 0))->TimeAt(0.0005), At(2026, 1, 1, 0, 0, 1));
    // No departure, no clock times.
    EXPECT_EQ(PassageSchedule::AtSpeed(12.0)->TimeAt(60), std::nullopt);
}

TEST(PassageSchedule, ThePlanCarriesItsScheduleAndRefusesAnArrivalAfter9999)
{
    FirstPageWindow window = TypedWindow(kDefaultPassage);
    const Passage passage = *WorkOutPassage(window).passage;
    const auto schedule = PassageSchedule::AtSpeed(12.5, At(2026, 12, 17, 6, 0));
    // The schedule goes in as the third field of the plan's options, and the plan keeps it with
    // its speed of 12.5 knots.
    const PlanOutcome outcome = PlanPassage(passage, {std::nullopt, {}, schedule});
    ASSERT_TRUE(outcome.plan) << outcome.refusal;
    ASSERT_TRUE(outcome.plan->schedule);
    EXPECT_EQ(outcome.plan->schedule->SpeedKnots(), 12.5);
    // RouteMiles agrees with the sum of the legs held in the plan's leg totals.
    EXPECT_DOUBLE_EQ(RouteMiles(*outcome.plan), outcome.plan->legTotals.sumOfLegs);

    // 5234 miles at 0.1 knots are nearly six years: from 9994 the arrival is in December 9999.
    const auto late = PassageSchedule::AtSpeed(0.1, At(9995, 1, 1, 0, 0));
    // Leaving in 9995, 5234 miles at 0.1 knots take 52340 hours, about 2181 days, which runs past
    // the end of 9999, so no plan is built and the refusal line gives the reason.
    const PlanOutcome refused = PlanPassage(passage, {std::nullopt, {}, late});
    EXPECT_FALSE(refused.plan);
    EXPECT_EQ(refused.refusal, "Прибытие позже 31.12.9999: время отхода слишком позднее, план перехода не построен");
    // A year earlier the same passage arrives within 9999, and the plan is built.
    EXPECT_TRUE(PlanPassage(passage, {std::nullopt, {}, PassageSchedule::AtSpeed(0.1, At(9994, 1, 1, 0, 0))}).plan);
}

TEST(TimeTexts, IsoTimesReadAndWritten)
{
    // The year is always written with four digits, even for year 1, and the text ends in Z.
    EXPECT_EQ(IsoUtcText(At(2026, 12, 17, 6, 0)), "2026-12-17T06:00:00Z");
    EXPECT_EQ(IsoUtcText(At(1, 1, 1, 0, 0)), "0001-01-01T00:00:00Z");
    EXPECT_EQ(IsoUtcText(kLatestUtcTime), "9999-12-31T23:59:59Z");
    // A case whose time is nullopt expects the text to be refused.
    const struct {
        const char* text;
        std::optional<UtcTime> time;
    } cases[] = {
        {"2026-12-17T06:00:00Z", At(2026, 12, 17, 6, 0)},
        {"2026-12-17T06:00Z", At(2026, 12, 17, 6, 0)},
        {"2026-12-17T06:00:07", At(2026, 12, 17, 6, 0, 7)},
        {"2026-12-17T06:00", At(2026, 12, 17, 6, 0)},
        // Offsets taken back to UTC, over midnight and the year's end.
        {"2027-01-01T01:30:00+03:00", At(2026, 12, 31, 22, 30)},
        {"2026-12-31T22:30-05:30", At(2027, 1, 1, 4, 0)},
        {"2028-02-29T12:00:00Z", At(2028, 2, 29, 12, 0)},
        {"9999-12-31T23:59:59Z", kLatestUtcTime},
        {"2027-02-29T12:00:00Z", std::nullopt},
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-12-32T00:00:00Z", std::nullopt},
        {"2026-12-17T24:00:00Z", std::nullopt},
        {"2026-12-17T06:60:00Z", std::nullopt},
        {"2026-12-17T06:00:60Z", std::nullopt},
        {"0000-12-31T00:00:00Z", std::nullopt},
        {"9999-12-31T23:00:00-01:00", std::nullopt},
        {"2026-12-17 06:00:00Z", std::nullopt},
        {"2026-12-17T06:00:00.5Z", std::nullopt},
        {"2026-12-17T06:00:00Zjunk", std::nullopt},
        {"2026-12-17T06:00:00+0300", std::nullopt},
        {"2026-12-17", std::nullopt},
        {"+2026-12-17T06:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    // A text reads without seconds and without a zone, a missing zone counting as UTC; an offset
    // is subtracted, so 01:30+03:00 is 22:30 UTC the day before. Refused are 29 February 2027,
    // month 13, day 32, hour 24, minute or second 60, year 0, a time whose offset takes it past
    // 9999-12-31T23:59:59, a space for the T, fractions of a second, trailing text, an offset
    // without a colon, a bare date, a leading plus and an empty string.
    for (const auto& c : cases) EXPECT_EQ(ReadIsoUtc(c.text), c.time) << c.text;
}

TEST(TimeTexts, ClockTimesToTheMinute)
{
    // ClockText rounds to the nearest minute: 29 s stays at 06:00, 30 s goes to 06:01, and
    // 23:59:30 on 31 December rolls over to 00:00 of the new year.
    EXPECT_EQ(ClockText(At(2026, 12, 17, 6, 0)), "17.12.2026 06:00");
    EXPECT_EQ(ClockText(At(2026, 12, 17, 6, 0, 29)), "17.12.2026 06:00");
    EXPECT_EQ(ClockText(At(2026, 12, 17, 6, 0, 30)), "17.12.2026 06:01");
    EXPECT_EQ(ClockText(At(2026, 12, 31, 23, 59, 30)), "01.01.2027 00:00");
    // The latest time keeps 23:59 rather than rounding into a year past 9999.
    EXPECT_EQ(ClockText(kLatestUtcTime), "31.12.9999 23:59");
}

TEST(TimeTexts, TimesEnRoute)
{
    // Each case gives the hours as a fraction, the leg column's h:mm text and the whole passage's
    // text in days, hours and minutes.
    const struct {
        double hours;
        const char* leg;
        const char* whole;
    } cases[] = {
        {0, "0:00", "0 часов 0 минут"},
        {1.0 / 60, "0:01", "0 часов 1 минута"},
        {0.75, "0:45", "0 часов 45 минут"},
        {1 + 22.0 / 60, "1:22", "1 час 22 минуты"},
        {2 + 11.0 / 60, "2:11", "2 часа 11 минут"},
        {5 + 21.0 / 60, "5:21", "5 часов 21 минута"},
        {27 + 5.0 / 60, "27:05", "1 сутки 3 часа 5 минут"},
        {48 + 1.0 / 60, "48:01", "2 суток 0 часов 1 минута"},
        {21 * 24 + 24 + 14.0 / 60, "528:14", "22 суток 0 часов 14 минут"},
        {21 * 24 + 23 + 59.6 / 60, "528:00", "22 суток 0 часов 0 минут"},
        {11 * 24 + 12 + 12.0 / 60, "276:12", "11 суток 12 часов 12 минут"},
        // Half a minute goes up.
        {0.5 / 60, "0:01", "0 часов 1 минута"},
        {0.49 / 60, "0:00", "0 часов 0 минут"},
    };
    // The minutes are rounded before the split, so 527 hours 59.6 minutes becomes 528:00, that is
    // 22 days 0 hours 0 minutes; days appear only from 24 hours on, and each figure takes the
    // Russian form that agrees with it.
    for (const auto& c : cases) {
        EXPECT_EQ(LegTimeText(c.hours), c.leg) << c.hours;
        EXPECT_EQ(TimeEnRouteText(c.hours), c.whole) << c.hours;
    }
}

TEST(RussianCounts, FormsAgreeWithTheFigure)
{
    const struct {
        const char* figure;
        const char* form;
    } cases[] = {
        {"1", "миля"},   {"21", "миля"},  {"101", "миля"}, {"2", "мили"},   {"4", "мили"},   {"34", "мили"},
        {"0", "миль"},   {"5", "миль"},   {"11", "миль"},  {"12", "миль"},  {"14", "миль"},  {"111", "миль"},
        {"27.1", "мили"}, {"1.0", "мили"}, {"0,5", "мили"}, {"-1", "миля"},  {"", "миль"},    {"x", "миль"},
    };
    // The form follows the figure's last digits: ending in 1 but not 11 gives миля, 2 to 4 but not
    // 12 to 14 gives мили, anything else gives миль; a fraction written with a point or a comma
    // takes мили; the minus sign of -1 still gives миля; an empty or non-numeric text falls to
    // миль.
    for (const auto& c : cases) EXPECT_STREQ(RussianFormAfter(c.figure, kMileForms), c.form) << c.figure;
}

}  // namespace
}  // namespace kavinor
