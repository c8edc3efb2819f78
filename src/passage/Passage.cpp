#include "passage/Passage.h"

#include <algorithm>
#include <cmath>

#include "calculation/Coordinates.h"
#include "sphere/SphereRhumbLine.h"
#include "texts/FaultTexts.h"

namespace kavinor {

namespace {

const char* const kLatitudeBeyondPole = "Широта начала или конца перехода за полюсом: план перехода не построен";
const char* const kDifferenceBeyond180 = "Разность долгот больше 180°: план перехода не построен";
const char* const kCoincidentEnds = "Начало и конец перехода совпадают: маршрут не построен";
const char* const kAntipodalEnds =
    "Начало и конец перехода диаметрально противоположны: через них проходит не одна ортодромия, "
    "маршрут не построен";

PassageOutcome NoPassage(std::string why, bool positionsRead = true)
{
    PassageOutcome outcome;
    outcome.noPassage = std::move(why);
    outcome.positionsRead = positionsRead;
    return outcome;
}

// The great circle between the ends, or why there is none.
std::optional<GreatCircleArc> ArcBetween(const GeoPosition& start, const GeoPosition& end, double DL, std::string& why)
{
    if (!(std::fabs(start.latitude) <= 90.0 && std::fabs(end.latitude) <= 90.0)) {
        why = kLatitudeBeyondPole;
        return std::nullopt;
    }
    if (!(std::fabs(DL) <= 180.0)) {
        why = kDifferenceBeyond180;
        return std::nullopt;
    }
    GreatCircleArc::Refusal refusal{};
    std::optional<GreatCircleArc> arc = GreatCircleArc::Between(start, end, DL, &refusal);
    if (!arc) why = refusal == GreatCircleArc::Refusal::CoincidentEnds ? kCoincidentEnds : kAntipodalEnds;
    return arc;
}

std::string NegativeCountText(int pointCount)
{
    return "Число промежуточных точек " + std::to_string(pointCount) + " меньше нуля: маршрут не построен";
}

// The table's rows lie on the great circle through the ends, up to the first page's angle factor,
// unless its node describes another circle: next to a half turn of longitude the node's course is
// so steep that the rows can fall by the other pole.
bool RowsOnTheCircle(const std::vector<IntermediatePoint>& rows, const GreatCircleArc& arc)
{
    // Degrees, some 0.6 miles: the first page's angle factor moves its rows off the circle by a few
    // millionths of a degree, and by up to some thousandths where the circle climbs steeply.
    constexpr double kOffTheCircle = 0.01;
    for (const IntermediatePoint& row : rows) {
        if (!std::isfinite(row.latitude) || !std::isfinite(row.longitude)) return false;
        if (!arc.WithinOfLatitudeAt(row.latitude, row.longitude, kOffTheCircle)) return false;
    }
    return true;
}

// What the other pages can still show after the command stopped.
PassageOutcome StoppedPassage(const CalculatorWindow& window, const Exception& stop)
{
    const std::string stopped = "Расчёт закончился ошибкой: " + FaultText(stop) + ". Маршрут не построен";
    PassageEnds ends;
    try {
        ends = ReadPassageEnds(window);
    } catch (const Exception&) {
        return NoPassage(stopped, false);
    }
    // Only the arithmetic's faults leave the positions to work from; a refused count, or a
    // failure of another kind, is the click's answer.
    if (!dynamic_cast<const EMathError*>(&stop)) return NoPassage(stopped);

    const std::string cause = "Расчёт на первой странице остановлен: " + FaultText(stop);
    const GeoPosition start{ends.Fn, ends.Ln}, end{ends.Fk, ends.Lk};
    // As the first page forms it, without its faults: a difference beyond the doubles is
    // infinite and refused.
    const double DL = DifferenceOfLongitudeIn<long double>(ends.Ln, ends.Lk);
    std::string why;
    std::optional<GreatCircleArc> arc = ArcBetween(start, end, DL, why);
    if (!arc) return NoPassage(cause + ". " + why);

    int pointCount = 0;
    try {
        pointCount = ReadPointCount(window);
    } catch (const Exception& refusal) {
        return NoPassage(cause + ". Число промежуточных точек не прочитано: " + FaultText(refusal) +
                         ". Маршрут не построен");
    }
    if (pointCount < 0) return NoPassage(cause + ". " + NegativeCountText(pointCount));

    const RhumbLeg rhumb = SailRhumbLineOnSphere(start, end);
    return {Passage{start, end, DL, *arc, pointCount, GreatCircleWaypoints(*arc, pointCount), arc->InitialCourse(),
                    arc->Distance(), rhumb.course.value_or(0.0), rhumb.distance,
                    cause + ". Маршрут рассчитан по началу и концу перехода"},
            "", true, ""};
}

}  // namespace

std::vector<GeoPosition> GreatCircleWaypoints(const GreatCircleArc& arc, int pointCount)
{
    std::vector<GeoPosition> points;
    // A pole the arc runs over is a waypoint even when no points are asked for.
    pointCount = std::max(pointCount, 0);
    points.reserve(static_cast<std::size_t>(pointCount) + 1);
    const long double parts = static_cast<long double>(pointCount) + 1;
    const GeoPosition start = arc.Start();
    if (!arc.AlongMeridians()) {
        for (int k = 1; k <= pointCount; ++k) {
            const long double longitude = start.longitude + k * static_cast<long double>(arc.DL()) / parts;
            points.push_back({arc.LatitudeAtLongitude(longitude), LongitudeInRange(longitude)});
        }
        return points;
    }
    const std::optional<double> pole = arc.PoleCrossed();
    const long double toPole = pole ? std::fabs(*pole - start.latitude) : 0;
    bool poleAdded = !pole;
    for (int k = 1; k <= pointCount; ++k) {
        const long double along = arc.ArcDegrees() * static_cast<long double>(k) / parts;
        if (!poleAdded && along >= toPole) {
            if (along > toPole) points.push_back({*pole, LongitudeInRange(start.longitude)});
            poleAdded = true;
        }
        const GeoPosition point = arc.PointAtFraction(k / parts);
        points.push_back({point.latitude, LongitudeInRange(point.longitude)});
    }
    if (!poleAdded) points.push_back({*pole, LongitudeInRange(start.longitude)});
    return points;
}

std::optional<FirstPageFigures> FirstPageFiguresOf(const Passage& passage)
{
    if (!passage.note.empty()) return std::nullopt;
    return FirstPageFigures{passage.Kort, passage.Sort, passage.Klok, passage.Slok};
}

PassageOutcome PassageOfSolution(const PassageSolution& solution)
{
    const GeoPosition start{solution.Fn, solution.Ln}, end{solution.Fk, solution.Lk};
    std::string why;
    std::optional<GreatCircleArc> arc = ArcBetween(start, end, solution.DL, why);
    if (!arc) return NoPassage(why);
    // The first page leaves the table empty for a negative count; the route refuses it, as it does
    // where the first page stops.
    if (solution.NPts < 0) return NoPassage(NegativeCountText(solution.NPts));

    const int pointCount = static_cast<int>(solution.points.size());
    std::vector<GeoPosition> points;
    // The node and its course describe no circle through the poles, and next to one may describe
    // another circle: the circle's own waypoints then stand in for the rows.
    if (!arc->AlongMeridians() && RowsOnTheCircle(solution.points, *arc)) {
        points.reserve(solution.points.size());
        for (const IntermediatePoint& row : solution.points) points.push_back({row.latitude, row.longitude});
    } else {
        points = GreatCircleWaypoints(*arc, pointCount);
    }
    const RhumbLeg rhumb = SailRhumbLineOnSphere(start, end);
    const auto either = [](double firstPage, double sphere) { return std::isfinite(firstPage) ? firstPage : sphere; };
    return {Passage{start, end, solution.DL, *arc, pointCount, std::move(points),
                    either(solution.Kort, arc->InitialCourse()), either(solution.Sort, arc->Distance()),
                    either(solution.Klok, rhumb.course.value_or(0.0)), either(solution.Slok, rhumb.distance), ""},
            "", true, ""};
}

PassageOutcome PassageAfterStop(const CalculatorWindow& window, const Exception& stop)
{
    PassageOutcome outcome = StoppedPassage(window, stop);
    outcome.boxText = ExceptionBoxText(stop.Message());
    return outcome;
}

void CalculateThenShowPassage(CalculatorWindow& window, const std::function<void(const PassageOutcome&)>& show)
{
    PassageSolution solution;
    try {
        solution = RunCalculateCommand(window);
    } catch (const Exception& stop) {
        show(PassageAfterStop(window, stop));
        throw;
    }
    show(PassageOfSolution(solution));
}

PassageOutcome WorkOutPassage(CalculatorWindow& window)
{
    PassageOutcome outcome;
    try {
        CalculateThenShowPassage(window, [&](const PassageOutcome& shown) { outcome = shown; });
    } catch (const Exception&) {
        // The outcome says why the command stopped.
    }
    return outcome;
}

}  // namespace kavinor
