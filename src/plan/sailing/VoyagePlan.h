#pragma once
// The voyage planned leg by leg (Voyage.h): each great-circle leg through its own waypoints at the
// plan's spacing ("as in the table": the first page's count of points at equal steps of that leg's
// longitude) and, under a limiting latitude that bites, as a composite sailing; each rhumb-line leg
// as one leg. The result is one SailingPlan whose legs run through the whole voyage in order, with
// a VoyagePlanLeg for each voyage leg; a voyage without via-points whose one leg is a great circle
// is the first page's passage, planned exactly as PlanPassage plans it, at the leg's speed when it
// has one. The names the voyage's points came with from a route file go into the plan with them:
// the start's and the end's as its startName and endName, each voyage leg's point's as its toName.
//
// Times: each voyage leg at its own speed, else at the page's; with a leg that has neither, the
// plan has no times. The schedule runs in stages, one a voyage leg, from the departure.
//
// Refused with one Russian line: two consecutive points of the voyage that coincide or lie exactly
// opposite each other (no one leg between them), a leg's speed out of 0.1 to 99.9 knots, legs that
// do not number one more than the via-points, a via-point beyond a pole or off the longitudes, more
// than kMostWaypoints waypoints in the whole voyage (via-points included), and what PlanPassage
// refuses.
//
// Units as in SailingPlan.h and Voyage.h.

#include <optional>
#include <string>

#include "passage/Passage.h"
#include "plan/sailing/SailingPlan.h"
#include "plan/sailing/Voyage.h"
#include "texts/TimeTexts.h"

namespace kavinor {

struct VoyageOptions {
    std::optional<double> limitLatitude;  // asks for composite sailing on every great-circle leg
    WaypointSpacing spacing;
    std::optional<double> pageSpeedKnots;  // the speed of a leg without its own
    std::optional<UtcTime> departure;      // the clock times, with a speed on every leg
};

// The name of the voyage's point k (0 the start, then the via-points, the last the end):
// "Начало", "П1", "П2", ..., "Конец".
std::string VoyagePointName(std::size_t point, std::size_t viaCount);

PlanOutcome PlanVoyage(const Passage& firstPage, const Voyage& voyage, const VoyageOptions& options);

// Whether every leg has a speed, its own or the page's: the voyage can then be timed.
bool VoyageHasSpeeds(const Voyage& voyage, std::optional<double> pageSpeedKnots);

}  // namespace kavinor
