#pragma once
// The whole sailing plan as one JSON object, for scripts (kavinor-route --format json):
//
//   {"state", "stateText", "start", "end", "vertex": {"alongMeridian", "text", "vertices"},
//    "legs": [{"from", "to", "course", "distance", "total"}, ...],
//    "totals": {"greatCircle", "rhumbLine", "sumOfLegs", "excessOverGreatCircle",
//               "greatCircleSaving"},
//    "composite": {"state", "text", "limitLatitude", and for a composite route "firstTouch",
//                  "secondTouch", "parts": {"firstGreatCircle", "parallel", "secondGreatCircle",
//                  "total"}, "waypoints", "legs", "totals": {"sumOfLegs", "excessOverGreatCircle"}}}
//
// Positions are {"lat", "lon"} in decimal degrees as the plan holds them; a course of a leg of
// zero length is null. Units as in SailingPlan.h. A plan that was not built has only the state,
// its text, the start and the end.

#include <string>

#include "plan/SailingPlan.h"

namespace kavinor {

std::string PlanJson(const SailingPlan& plan);

}  // namespace kavinor
