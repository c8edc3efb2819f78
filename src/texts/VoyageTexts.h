#pragma once
// The names of the voyage's own points and sailings, as its table, its charts and its plan write
// them: the via-points "П1", "П2"… in order, the row of the leg to the end "Конец", and the
// sailing of a leg, "ортодромия" (a great circle) or "локсодромия" (a rhumb line).

#include <cstddef>
#include <string>

namespace kavinor {

// Via-point index 0 is "П1".
std::string ViaPointName(std::size_t index);

inline constexpr const char* kVoyageEndName = "Конец";
// The great circle's, then the rhumb line's.
inline constexpr const char* kSailingNames[] = {"ортодромия", "локсодромия"};

}  // namespace kavinor
