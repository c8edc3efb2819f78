#pragma once
// The names of the voyage's own points and sailings, as its table, its charts, its plan and its
// files write them: the start "Начало", the via-points "П1", "П2"… in order, the end "Конец" (the
// table's row of the leg to the end as well), and the sailing of a leg, "ортодромия" (a great
// circle) or "локсодромия" (a rhumb line).

#include <cstddef>
#include <string>

namespace kavinor {

inline constexpr const char* kVoyageStartName = "Начало";
// Via-point index 0 is "П1".
std::string ViaPointName(std::size_t index);
inline constexpr const char* kVoyageEndName = "Конец";

inline constexpr const char* kGreatCircleName = "ортодромия";
inline constexpr const char* kRhumbLineName = "локсодромия";
// Both, in the order of a leg's sailing (LegSailing): the great circle's, then the rhumb line's.
inline constexpr const char* kSailingNames[] = {kGreatCircleName, kRhumbLineName};

}  // namespace kavinor
