#pragma once
// The whole sailing plan as one JSON object, for scripts (kavinor-route --format json):
//
//   {"start", "end", "note" (when the first page stopped and the route was worked out from the
//    ends), "vertex": {"alongMeridian", "alongEquator", "text", "vertices": [northern, southern]},
//    "legs": [{"from", "to", "course", "distance", "total"}, ...], "legsText",
//    "totals": {"greatCircle", "rhumbLine", "sumOfLegs", "excessOverGreatCircle",
//               "greatCircleSaving"},
//    "composite": {"state", "text", "limitLatitude", and for a composite route "firstTouch",
//                  "secondTouch", "touchIndices" (their places among the waypoints), "parts": {"firstGreatCircle", "parallel", "secondGreatCircle",
//                  "total"}, "waypoints", "legs", "totals": {"sumOfLegs", "excessOverGreatCircle"}}}
//
// Positions are {"lat", "lon"} in decimal degrees as the plan holds them; a course of a leg of
// zero length is null. Units as in SailingPlan.h.

#include <string>

#include "plan/SailingPlan.h"

namespace kavinor {

std::string PlanJson(const SailingPlan& plan);

}  // namespace kavinor
