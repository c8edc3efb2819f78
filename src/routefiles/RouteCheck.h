#pragma once
// The check of a route opened from a file, before it is sailed: each leg's length as the leg is
// sailed (a great circle along GreatCircleArc, a rhumb line along SailRhumbLineOnSphere, on the
// sphere on which a minute of arc is a mile), the longest and the shortest, and what a navigator
// must look at: two consecutive points that coincide (a leg of no length and no course), two
// exactly opposite (no one great circle joins them), and a waypoint id that an RTZ gives twice.
//
// Points are indices into OpenedRoute::points (from 0); the line counts them from 1, as the file
// lists them.

#include <cstddef>
#include <string>
#include <vector>

#include "routefiles/RouteImport.h"

namespace kavinor {

// A leg by its index (legs[leg] runs from points[leg] to points[leg + 1]) and its length in miles.
struct CheckedLeg {
    std::size_t leg;
    double miles;
};

enum class RouteFaultKind { CoincidentPoints, AntipodalPoints, DuplicateId };

struct RouteFault {
    RouteFaultKind kind;
    std::size_t first;   // the earlier point
    std::size_t second;  // the later: first + 1 for the ends of a leg, the repeat of an id
};

struct RouteCheck {
    std::vector<double> legMiles;  // one a leg
    CheckedLeg longest, shortest;  // the first of equal ones
    std::vector<RouteFault> faults;  // by their later point
};

// Of a route of at least two points, as ReadRoute gives one.
RouteCheck CheckRoute(const OpenedRoute& route);

// The line the window shows after opening: "Проверка маршрута: 5 плаваний, самое длинное …
// (пункты 2–3), самое короткое … (пункты 4–5); пункты 3 и 4 совпадают; …", each fault named up
// to kFaultsNamedInLine and the rest counted, or "замечаний нет".
inline constexpr std::size_t kFaultsNamedInLine = 10;
std::string RouteCheckLine(const OpenedRoute& route, const RouteCheck& check);

}  // namespace kavinor
