// The passage the other pages show: the first page's own table and figures when the command
// completes, the great circle from the two ends (against GeographicLib's geodesic on the sphere)
// when it stops on the arithmetic, and one line when there is no passage to show.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "passage/Passage.h"
#include "platform/MathFunctions.h"
#include "SphereReference.h"
#include "texts/AngleTexts.h"
#include "TypedPassages.h"

namespace kavinor {
namespace {

using reference::AngleGap;
using reference::Course;
using reference::kSphere;
using reference::kSphereRhumb;
using reference::Miles;

TEST(Passage, OfACompletedCommandIsTheFirstPagesOwn)
{
    const PassageSolution solution = Solve(kDefaultPassage);
    const PassageOutcome outcome = WorkOut(kDefaultPassage);
    ASSERT_TRUE(outcome.passage) << outcome.noPassage;
    const Passage& passage = *outcome.passage;
    EXPECT_EQ(passage.Kort, solution.Kort);
    EXPECT_EQ(passage.Sort, solution.Sort);
    EXPECT_EQ(passage.Klok, solution.Klok);
    EXPECT_EQ(passage.Slok, solution.Slok);
    EXPECT_EQ(passage.DL, solution.DL);
    EXPECT_EQ(passage.pointCount, 2);
    ASSERT_EQ(passage.points.size(), solution.points.size());
    for (std::size_t k = 0; k < passage.points.size(); ++k) {
        EXPECT_EQ(passage.points[k].latitude, solution.points[k].latitude) << k;
        EXPECT_EQ(passage.points[k].longitude, solution.points[k].longitude) << k;
    }
    EXPECT_TRUE(passage.note.empty());
    EXPECT_TRUE(outcome.boxText.empty());
    EXPECT_TRUE(outcome.positionsRead);
}

// Working the passage out leaves the first page as the command leaves it, whether the command
// completes or stops.
TEST(Passage, LeavesTheFirstPageAsTheCommandDoes)
{
    for (const TypedPassage& typed : {kDefaultPassage, kAlongAParallel, kOverTheNorthPole, kUpAMeridian}) {
        FirstPageWindow byCommand = TypedWindow(typed), byPassage = TypedWindow(typed);
        try {
            RunCalculateCommand(byCommand);
        } catch (const Exception&) {
        }
        ASSERT_TRUE(WorkOutPassage(byPassage).passage) << typed.name;
        for (ResultField field : kResultFields) {
            const std::string where = std::string(typed.name) + " " + std::string(ControlName(field));
            EXPECT_EQ(byPassage.FieldText(field), byCommand.FieldText(field)) << where;
            EXPECT_EQ(byPassage.FieldHint(field), byCommand.FieldHint(field)) << where;
        }
        EXPECT_EQ(byPassage.PointTable().RowCount(), byCommand.PointTable().RowCount()) << typed.name;
    }
}

// The passages the first page stops on, worked out from their ends: the waypoints at the table's
// equal longitude steps where the geodesic crosses their meridians, or along a meridian at equal
// distances; the course and length of the geodesic and of the rhumb line.
TEST(Passage, FromItsEndsWhenTheFirstPageStops)
{
    const struct {
        TypedPassage typed;
        const char* box;
        const char* fault;
        GeoPosition start, end;
        double DL;
    } cases[] = {
        {kAlongAParallel, "Floating point division by zero.", "деление на ноль", {37, -76}, {37, -9}, 67},
        {kStartOnTheEquator, "Floating point division by zero.", "деление на ноль", {0, -10}, {20, -60}, -50},
        {kAlongTheEquator, "Invalid floating point operation.", "недопустимая операция", {0, 10}, {0, 70}, 60},
        {kUpAMeridian, "Invalid floating point operation.", "недопустимая операция", {10, 20}, {30, 20}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.name);
        const PassageOutcome outcome = WorkOut(c.typed);
        ASSERT_TRUE(outcome.passage) << outcome.noPassage;
        EXPECT_EQ(outcome.boxText, c.box);
        const Passage& passage = *outcome.passage;
        EXPECT_EQ(passage.note, std::string("Расчёт на первой странице остановлен: ") + c.fault +
                                    ". Маршрут рассчитан по началу и концу перехода");
        EXPECT_EQ(passage.start.latitude, c.start.latitude);
        EXPECT_EQ(passage.start.longitude, c.start.longitude);
        EXPECT_EQ(passage.end.latitude, c.end.latitude);
        EXPECT_EQ(passage.end.longitude, c.end.longitude);
        EXPECT_EQ(passage.DL, c.DL);

        double metres = 0, azimuth = 0, azimuthAtEnd = 0;
        kSphere.Inverse(c.start.latitude, c.start.longitude, c.end.latitude, c.end.longitude, metres, azimuth,
                        azimuthAtEnd);
        EXPECT_NEAR(AngleGap(passage.Kort, Course(azimuth)), 0, 1e-6);
        EXPECT_NEAR(passage.Sort, Miles(metres), 1e-3);
        kSphereRhumb.Inverse(c.start.latitude, c.start.longitude, c.end.latitude, c.end.longitude, metres, azimuth);
        EXPECT_NEAR(AngleGap(passage.Klok, Course(azimuth)), 0, 1e-6);
        EXPECT_NEAR(passage.Slok, Miles(metres), 1e-3);

        const int count = std::stoi(c.typed.points);
        EXPECT_EQ(passage.pointCount, count);
        ASSERT_EQ(passage.points.size(), static_cast<std::size_t>(count));
        const GeographicLib::GeodesicLine line =
            kSphere.InverseLine(c.start.latitude, c.start.longitude, c.end.latitude, c.start.longitude + c.DL);
        for (int k = 1; k <= count; ++k) {
            const GeoPosition expected =
                c.DL == 0 ? reference::AtArc(line, line.Arc() * k / (count + 1))
                          : reference::AtLongitude(line, c.start.longitude + c.DL * k / (count + 1));
            const GeoPosition& waypoint = passage.points[static_cast<std::size_t>(k - 1)];
            EXPECT_NEAR(waypoint.latitude, expected.latitude, 1e-6) << k;
            EXPECT_NEAR(waypoint.longitude, expected.longitude, 1e-9) << k;
        }
    }
}

// From its ends the passage keeps the difference of longitude the first page showed before it
// stopped: rounded as the first page rounds it, 0 06' W to 179 54' E is half a turn east, which
// the exact difference, a trace more, would make half a turn west.
TEST(Passage, FromItsEndsKeepsTheFirstPagesDifferenceOfLongitude)
{
    const TypedPassage fromTheEquatorOverThePole{
        "from the equator over the pole", "0", "0", 0, "0", "6", 1, "20", "0", 0, "179", "54", 0, "2"};
    for (const TypedPassage& typed : {kAlongAParallel, kStartOnTheEquator, kFromTheEquator, kAlongTheEquator,
                                      kUpAMeridian, kAlongAMeridian, fromTheEquatorOverThePole}) {
        FirstPageWindow window = TypedWindow(typed);
        const PassageOutcome outcome = WorkOutPassage(window);
        ASSERT_TRUE(outcome.passage) << typed.name << ": " << outcome.noPassage;
        EXPECT_FALSE(outcome.passage->note.empty()) << typed.name;
        EXPECT_EQ(ValueText(outcome.passage->DL), window.FieldText(ResultField::EdDL)) << typed.name;
    }
}

// Half a turn of longitude: the table's rows lie elsewhere, so the waypoints are the great
// circle's, at equal distances over the pole, the pole among them.
TEST(Passage, OverThePoleThePoleIsAWaypoint)
{
    // With no points asked for the pole is the one waypoint.
    for (const char* points : {"0", "1", "3", "4"}) {
        TypedPassage typed = kOverTheNorthPole;
        typed.points = points;
        SCOPED_TRACE(points);
        const PassageSolution solution = Solve(typed);
        const PassageOutcome outcome = WorkOut(typed);
        ASSERT_TRUE(outcome.passage) << outcome.noPassage;
        const Passage& passage = *outcome.passage;
        EXPECT_TRUE(outcome.boxText.empty());
        // The first page's own figures stand: its length carries its angle factor.
        EXPECT_EQ(passage.Sort, solution.Sort);
        EXPECT_NE(passage.Sort, 3000);
        EXPECT_EQ(passage.Kort, solution.Kort);

        const int count = std::stoi(points);
        EXPECT_EQ(passage.pointCount, count);
        const GeographicLib::GeodesicLine line = kSphere.InverseLine(60, 0, 70, 180);
        ASSERT_NEAR(line.Arc(), 50, 1e-9);
        std::vector<double> arcs;
        for (int k = 1; k <= count; ++k) arcs.push_back(50.0 * k / (count + 1));
        if (std::find(arcs.begin(), arcs.end(), 30.0) == arcs.end())
            arcs.insert(std::upper_bound(arcs.begin(), arcs.end(), 30.0), 30.0);
        ASSERT_EQ(passage.points.size(), arcs.size());
        for (std::size_t k = 0; k < arcs.size(); ++k) {
            const GeoPosition expected = reference::AtArc(line, arcs[k]);
            EXPECT_NEAR(passage.points[k].latitude, expected.latitude, 1e-9) << k;
            if (arcs[k] != 30) EXPECT_NEAR(AngleGap(passage.points[k].longitude, expected.longitude), 0, 1e-9) << k;
            EXPECT_GE(passage.points[k].longitude, -180) << k;
            EXPECT_LT(passage.points[k].longitude, 180) << k;
        }
    }
}

TEST(Passage, NextToAHalfTurnTheTablesRowsGiveWayToTheCircle)
{
    // Half a turn less some 0.0011 degrees of longitude: the first page's node course is so steep
    // that its three rows fall by the South Pole, while the great circle runs by the North Pole.
    const TypedPassage typed{"next to a half turn", "0.2146", "0", 0, "168.6155", "0", 1,
                             "78.1667", "0", 0, "11.3856", "0", 0, "3"};
    const PassageSolution solution = Solve(typed);
    ASSERT_EQ(solution.points.size(), 3u);
    EXPECT_LT(solution.points[1].latitude, -89.0);
    const Passage passage = PassageOf(typed);
    const GeographicLib::GeodesicLine line = kSphere.InverseLine(0.2146, -168.6155, 78.1667, 11.3856);
    ASSERT_EQ(passage.points.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        // At the table's longitudes, on the geodesic.
        EXPECT_NEAR(AngleGap(passage.points[k].longitude, solution.points[k].longitude), 0, 1e-9) << k;
        const double onward = -168.6155 + solution.DL * static_cast<double>(k + 1) / 4;
        EXPECT_NEAR(passage.points[k].latitude, reference::AtLongitude(line, onward).latitude, 1e-6) << k;
    }
}

TEST(Passage, NoneWithTheLineThatSaysWhy)
{
    const auto with = [](TypedPassage typed, const char* TypedPassage::*field, const char* text) {
        typed.*field = text;
        return typed;
    };
    const std::string afterDivision = "Расчёт на первой странице остановлен: деление на ноль";
    const struct {
        const char* name;
        TypedPassage typed;
        std::string noPassage;
        bool positionsRead;
    } cases[] = {
        {"a letter in a position", with(kDefaultPassage, &TypedPassage::lnDegrees, "17x"),
         "Расчёт закончился ошибкой: «17x» — не число. Маршрут не построен", false},
        {"a count that does not convert", with(kDefaultPassage, &TypedPassage::points, "2.5"),
         "Расчёт закончился ошибкой: «2.5» — не целое число. Маршрут не построен", true},
        {"a count above 100000", with(kDefaultPassage, &TypedPassage::points, "100001"),
         "Расчёт закончился ошибкой: «Слишком много промежуточных точек: 100001 (не более 100000)». Маршрут не "
         "построен",
         true},
        // No divisions of the difference of longitude: the first page divides by zero.
        {"a count of -1", with(kDefaultPassage, &TypedPassage::points, "-1"),
         afterDivision + ". Число промежуточных точек -1 меньше нуля: маршрут не построен", true},
        // The first page completes with an empty table, but a negative count is no route here either.
        {"a count of -2", with(kDefaultPassage, &TypedPassage::points, "-2"),
         "Число промежуточных точек -2 меньше нуля: маршрут не построен", true},
        {"from the ends, a count that does not convert", with(kAlongAParallel, &TypedPassage::points, "x"),
         afterDivision + ". Число промежуточных точек не прочитано: «x» — не целое число. Маршрут не построен",
         true},
        {"from the ends, a negative count", with(kAlongAParallel, &TypedPassage::points, "-3"),
         afterDivision + ". Число промежуточных точек -3 меньше нуля: маршрут не построен", true},
        {"from the ends, a count above 100000", with(kAlongAParallel, &TypedPassage::points, "100001"),
         afterDivision + ". Число промежуточных точек не прочитано: «Слишком много промежуточных точек: 100001 (не "
                         "более 100000)». Маршрут не построен",
         true},
        {"a latitude beyond the pole", with(kDefaultPassage, &TypedPassage::fnDegrees, "95"),
         "Расчёт на первой странице остановлен: недопустимая операция. Широта начала или конца "
         "перехода за полюсом: план перехода не построен",
         true},
        // Typed a turn too far east: the table would go the long way round.
        {"a difference of longitude beyond 180", with(kDefaultPassage, &TypedPassage::lnDegrees, "538"),
         "Разность долгот больше 180°: план перехода не построен", true},
        {"coincident ends", {"coincident", "42", "0", 0, "178", "12", 0, "42", "0", 0, "178", "12", 0, "2"},
         "Расчёт на первой странице остановлен: недопустимая операция. Начало и конец перехода "
         "совпадают: маршрут не построен",
         true},
        {"antipodal ends", kAntipodes,
         "Начало и конец перехода диаметрально противоположны: через них проходит не одна ортодромия, маршрут не "
         "построен",
         true},
    };
    // The first page's own notices (the logarithm of 95 degrees' meridional parts) are not
    // looked at here.
    ScopedNoticeSink quiet([](const std::string&) {});
    for (const auto& c : cases) {
        const PassageOutcome outcome = WorkOut(c.typed);
        EXPECT_FALSE(outcome.passage) << c.name;
        EXPECT_EQ(outcome.noPassage, c.noPassage) << c.name;
        EXPECT_EQ(outcome.positionsRead, c.positionsRead) << c.name;
    }
}

}  // namespace
}  // namespace kavinor
