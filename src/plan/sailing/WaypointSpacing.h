#pragma once
// Where the route's waypoints lie between the start and the end:
//   AsTable  the first page's intermediate points (the composite route: the passage's equal
//            steps of longitude);
//   Degrees  on every meridian between the ends whose signed longitude (-180 to 180) is a whole
//            multiple of the step, 0.1 to 90 degrees: with 5, 175 E, 180, 175 W; with 7 beside
//            the date line, 175 E and 175 W. A passage along a meridian crosses none;
//   Miles    every step, 0.1 to 10800 miles (half the Earth), from the start along the route
//            itself, the great circle or the composite's circles and parallel; the last leg is
//            the shorter one.
// Whatever the spacing, the composite route keeps its two touching points and the passage over a
// pole its pole; a waypoint of the spacing within a tenth of its step of one of them merges into
// it (the table's step and the meridians' in longitude, over a pole the table's along the arc, the
// miles' along the route). A route of more than kMostWaypoints waypoints between its ends is
// refused.

#include <cstddef>
#include <optional>
#include <string>

namespace kavinor {

struct WaypointSpacing {
    enum class Kind { AsTable, Degrees, Miles };
    Kind kind = Kind::AsTable;
    double step = 0;  // degrees of longitude or miles; unused as in the table
};

inline constexpr double kLeastDegreesStep = 0.1;
inline constexpr double kMostDegreesStep = 90;
inline constexpr double kLeastMilesStep = 0.1;
inline constexpr double kMostMilesStep = 10800;
inline constexpr std::size_t kMostWaypoints = 100000;

// Why the step cannot be taken, in Russian; none when it can.
std::optional<std::string> SpacingStepRefusal(const WaypointSpacing& spacing);

// The line saying a route would have too many waypoints.
std::string TooManyWaypointsText(double count);

// "как в таблице", "через 5° долготы", "через 2.5 мили", "через 100 миль".
std::string SpacingText(const WaypointSpacing& spacing);

}  // namespace kavinor
