/*
 * Turns an opened route into what the first page and the voyage hold. FieldsOfCoordinate splits
 * one signed coordinate into a degree text, a minute text and a hemisphere index. VoyageOfRoute
 * applies it to the two end points' four coordinates, writes them into the fixed field and list
 * order, and then fills the voyage's via-points, names and leg sailings from the route.
 */
#include "plan/typed/OpenedVoyage.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace kavinor {

namespace {

// A minute holds 10000 units and a degree 600000, so one rounding of the whole coordinate settles
// degrees and minutes together.
constexpr std::int64_t kUnitsPerMinute = 10000;  // four decimals
constexpr std::int64_t kUnitsPerDegree = 60 * kUnitsPerMinute;

}  // namespace

DegreesAndMinutesFields FieldsOfCoordinate(double degrees, std::string_view decimalSeparator)
{
    // Ten-thousandths of a minute, in extended precision so that 35.45 (a trace above it as a
    // double) is 35°27.0000′ and not a unit off.
    const std::int64_t units = std::llround(std::fabs(static_cast<long double>(degrees)) * kUnitsPerDegree);
    // 21270000 % 600000 = 270000 units gives 27 whole minutes with fraction 0000, and 21270000 /
    // 600000 gives 35 degrees.
    const std::int64_t minuteUnits = units % kUnitsPerDegree;
    std::string minutes = std::to_string(minuteUnits / kUnitsPerMinute);
    minutes += decimalSeparator;
    // Four digits, their leading zeros kept: 10000 + the units, without its "1".
    minutes += std::to_string(kUnitsPerMinute + minuteUnits % kUnitsPerMinute).erase(0, 1);
    // A carry needs no extra step. 35.99999999 rounds to 21600000 units, which is 36 degrees and
    // 0.0000 minutes. A tiny negative value that rounds to 0 units keeps index 0.
    return {std::to_string(units / kUnitsPerDegree), std::move(minutes), degrees < 0 && units != 0 ? 1 : 0};
}

OpenedVoyage VoyageOfRoute(const OpenedRoute& route, std::string_view decimalSeparator)
{
    const GeoPosition start = route.points.front().position, end = route.points.back().position;
    const DegreesAndMinutesFields ends[] = {
        FieldsOfCoordinate(start.latitude, decimalSeparator), FieldsOfCoordinate(start.longitude, decimalSeparator),
        FieldsOfCoordinate(end.latitude, decimalSeparator), FieldsOfCoordinate(end.longitude, decimalSeparator)};
    // Both edit lists follow the order of ends (start latitude, start longitude, end latitude, end
    // longitude), so that slot k's degree and minute fields land at 2k and 2k+1.
    const InputEdit degreeEdits[] = {InputEdit::EdFnG, InputEdit::EdLnG, InputEdit::EdFkG, InputEdit::EdLkG};
    const InputEdit minuteEdits[] = {InputEdit::EdFnM, InputEdit::EdLnM, InputEdit::EdFkM, InputEdit::EdLkM};
    OpenedVoyage opened;
    for (std::size_t k = 0; k < std::size(ends); ++k) {
        opened.fields[2 * k] = {degreeEdits[k], ends[k].degrees};
        opened.fields[2 * k + 1] = {minuteEdits[k], ends[k].minutes};
        opened.hemispheres[k] = {kHemisphereLists[k], ends[k].hemisphere};
    }
    opened.voyage.via.clear();
    // The first and last points are skipped, so a two-point route gives no via-points. via and
    // viaNames are pushed together and stay the same length.
    for (std::size_t k = 1; k + 1 < route.points.size(); ++k) {
        opened.voyage.via.push_back(route.points[k].position);
        opened.voyage.viaNames.push_back(OneLineRouteName(route.points[k].name));
    }
    opened.voyage.startName = OneLineRouteName(route.points.front().name);
    opened.voyage.endName = OneLineRouteName(route.points.back().name);
    opened.voyage.legs.clear();
    // Each route leg keeps its sailing and gets nullopt as its second member.
    for (const LegSailing sailing : route.legs) opened.voyage.legs.push_back({sailing, std::nullopt});
    return opened;
}

}  // namespace kavinor
