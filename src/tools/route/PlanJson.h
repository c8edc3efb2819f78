#pragma once
// The whole sailing plan as one JSON object, for scripts (kavinor-route --format json):
//
//   {"start", "end", "note" (when the first page stopped and the route was worked out from the
//    ends), "notices" (only when the first page's mathematics functions reported, their reports
//    as the batch tool gives them: ["log: SING error"]), "vertex": {"alongMeridian", "alongEquator", "text", "vertices": [northern, southern]},
//    "legs": [{"from", "to", "course", "distance", "total"}, ...], "legsText",
//    "totals": {"greatCircle", "rhumbLine" (on the same sphere, not the first page's), "sumOfLegs",
//               "excessOverGreatCircle", "greatCircleSaving"},
//    "schedule" (with a speed): {"speedKnots", "departureUtc", "hours", "timeEnRoute",
//                                "arrivalUtc"}, the hours and the arrival those of the route sailed,
//    "composite": {"state", "text", "limitLatitude", and for a composite route "firstTouch",
//                  "secondTouch", "touchIndices" (their places among the waypoints), "parts": {"firstGreatCircle", "parallel", "secondGreatCircle",
//                  "total"}, "waypoints", "legs", "totals": {"sumOfLegs", "excessOverGreatCircle"}}}
//
// A voyage through via-points (or of one rhumb-line leg) adds "voyageLegs" at the end: one object
// per voyage leg, {"from", "to", "sailing": "greatCircle"|"rhumbLine", "course" (a great circle's
// initial one), "distance" (the great circle's or the rhumb line's length), "sailed" (the miles of
// its waypoint legs), "waypointLegs": [first, count] (their places in "legs"), for a great circle
// "compositeState", and with a speed "speedKnots" and "hours"}; its "legs" are then every waypoint
// leg of the voyage, "composite" is not asked, and "schedule"'s "speedKnots" is null when the legs
// are sailed at different speeds.
//
// With the land check (LandReport.h) every leg the route sails (the composite route's legs when
// there is one, else "legs") carries "landCrossings": [{"enter", "leave"}, ...] (the crossings that
// enter land on it), "nearestLandMiles" and "overLand" (whether any of it lies over land, a leg
// inside a stretch entered before it included), and the plan ends with "crossesLand",
// "nearestLandMiles", "startOnLand", "endOnLand", "waypointsOnLand" (the places in the route's
// points, 0 the start, of the points between the ends that lie on land), "coastlineData"
// ("crude", "low" or "intermediate": the resolution checked) and "landLegs" ("legs" or
// "composite.legs": the list those figures count in). Without the shoreline's files each of them
// but "landLegs" is null. When the composite route is sailed, "composite" also carries its route's
// "crossesLand", "nearestLandMiles" and "waypointsOnLand", the great circle's own "legs" carry
// their land fields from a check of their own, and "greatCircleLand" holds that route's
// "crossesLand", "nearestLandMiles" and "waypointsOnLand", counted in "legs".
//
// With a speed every leg also carries "hours" (its own time) and "totalHours" (from the start to
// its end), and with a departure "eta" there; the clock times are ISO 8601 UTC to the second,
// "departureUtc" and "arrivalUtc" only with a departure.
//
// Positions are {"lat", "lon"} in decimal degrees as the plan holds them; a course of a leg of
// zero length is null. Units as in SailingPlan.h. The layout is nlohmann::json's dump with an
// indent of 2, invalid UTF-8 replaced, and a line end after the closing brace.

#include <cstdio>
#include <string>
#include <vector>

#include "plan/land/LandReport.h"
#include "plan/sailing/SailingPlan.h"

class QIODevice;

namespace kavinor {

// Writes the plan to out as it is formed, a leg at a time, so that a plan of many points is never
// held twice over as text. Stops at the first write that fails and returns false, errno as that
// write left it; true once everything went out and was flushed.
// What the answer carries beside the plan, each none when it was not worked out: the check of the
// route sailed, the great circle's own legs checked when the composite route is the one sailed,
// and the first page's reports of its mathematics functions.
struct PlanJsonChecks {
    const PlanLandReport* land = nullptr;
    const PlanLandReport* greatCircleLand = nullptr;
    const std::vector<std::string>* notices = nullptr;
};

bool WritePlanJson(const SailingPlan& plan, std::FILE* out, const PlanJsonChecks& checks = {});
// The same into a device (the temporary file of a file written whole); false once a write
// fell short.
bool WritePlanJson(const SailingPlan& plan, QIODevice& out, const PlanJsonChecks& checks = {});

}  // namespace kavinor
