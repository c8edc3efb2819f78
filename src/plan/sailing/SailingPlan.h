#pragma once
// The passage as a navigator sails it: where its great circle reaches its highest latitude (the
// vertex), the rhumb-line legs from the start through the great circle's waypoints to the end with
// their totals, and, when a limiting latitude is set, the composite sailing that keeps the route
// out of the high latitudes. The waypoints lie where the plan's spacing puts them
// (WaypointSpacing.h); with a schedule the plan also says when each is reached (PassageSchedule.h).
//
// Units: latitudes and longitudes in signed decimal degrees, north and east positive; courses in
// degrees from 0 up to 360, clockwise from north; distances in nautical miles.
//
// Every leg is sailed on the sphere of the great circle, on which a minute of arc is a mile
// (SailRhumbLineOnSphere, exact pi), so that the legs through the great circle's waypoints add up
// to its length as the waypoints grow dense, and legs along a parallel to the parallel. A single
// leg therefore differs a little from the first page's rhumb line, which takes the spheroid's
// meridional parts as the nautical tables have them. The vertex and the composite sailing are
// worked out on the same sphere. Nothing here raises the calculator's floating-point faults or
// reports a notice.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "passage/Passage.h"
#include "plan/sailing/PassageSchedule.h"
#include "plan/sailing/Voyage.h"
#include "plan/sailing/WaypointSpacing.h"
#include "sphere/GeoPosition.h"
#include "sphere/SphereRhumbLine.h"

namespace kavinor {

// As the first page holds it: the start and end as typed, the waypoints in range.
using PlanPosition = GeoPosition;

struct PlanLeg {
    PlanPosition from;
    PlanPosition to;
    std::optional<double> course;  // none for a leg of zero length
    double distance;
    double runningTotal;  // from the start to the end of this leg
};

struct LegTotals {
    double sumOfLegs;
    double excessOverGreatCircle;  // the sum less Sort
};

// One of the great circle's two vertices, the northern or the southern.
struct GreatCircleVertex {
    double latitude;
    double longitude;  // -180 <= longitude < 180
    bool onPassage;    // between the start and the end, ends included
};

struct PlanVertices {
    // A passage along the equator has no vertex, one along a meridian none of its own (unless it
    // runs to or over a pole, which is then its vertex); the rest is then unset.
    bool alongEquator;
    bool alongMeridian;
    GreatCircleVertex northern;
    GreatCircleVertex southern;
};

enum class CompositeState {
    NotAsked,
    InvalidLimit,  // a limit not above 0 and below 90
    GreatCircleStands,
    StartBeyondLimit,
    EndBeyondLimit,
    StartAndEndBeyondLimit,
    Composite,
};

// The great circle from the start that touches the limiting parallel, the parallel, and the great
// circle from the parallel to the end (Clairaut: cos(latitude) sin(course) is constant along a
// great circle). The limit is hemisphere-free: it bounds the latitude in the hemisphere of the
// vertex on the passage. Everything but the state and the limit is set for Composite only.
struct CompositeSailing {
    CompositeState state = CompositeState::NotAsked;
    double limitLatitude = 0;  // as asked, degrees
    PlanPosition firstTouch{};  // where the first great circle meets the parallel
    PlanPosition secondTouch{};  // where the second one leaves it
    double firstGreatCircleDistance = 0;
    double parallelDistance = 0;
    double secondGreatCircleDistance = 0;
    double totalDistance = 0;
    // Between the start and the end, in order: those of the plan's spacing (as in the table: one at
    // each of the passage's equal longitude steps) and both touching points among them, into which
    // a waypoint of the spacing within a tenth of its step merges.
    std::vector<PlanPosition> waypoints;
    // The touching points' places in the waypoints.
    std::size_t firstTouchIndex = 0;
    std::size_t secondTouchIndex = 0;
    std::vector<PlanLeg> legs;
    LegTotals legTotals{};
};

struct SailingPlan;

// One leg of a voyage through via-points (VoyagePlan.h): from one of the voyage's own points to
// the next, sailed along the waypoint legs plan.legs[firstLeg] to plan.legs[firstLeg + legCount - 1].
struct VoyagePlanLeg {
    PlanPosition from;
    PlanPosition to;
    LegSailing sailing;
    // The great circle's initial course and length, or the rhumb line's course and length, on the
    // sphere of the legs.
    double course;
    double distance;
    // The miles of its waypoint legs: for a great circle the sum of the legs through its
    // waypoints, or of its composite route's; for a rhumb line its distance.
    double sailedMiles;
    std::size_t firstLeg;
    std::size_t legCount;
    // A great-circle leg's own plan, without times: its vertices, its composite sailing, its
    // totals. Its waypoints and legs are the voyage's (plan.legs from firstLeg), held once: its own
    // legs, composite legs and composite waypoints are empty, so RouteLegs and RouteMiles are not
    // for it; a touching point at index i is plan.legs[firstLeg + i].to.
    std::shared_ptr<const SailingPlan> greatCircle;
    // The name `to` came with from a route file (Voyage.h); empty when it has none.
    std::string toName;
};

struct SailingPlan {
    PlanPosition start{};
    PlanPosition end{};
    double DL = 0;    // the passage's difference of longitude, east positive
    double Sort = 0;  // the great circle's length
    // The rhumb line's length on the great circle's sphere, on which the legs are sailed; not the
    // first page's Slok, whose meridional parts are the spheroid's.
    double rhumbLine = 0;
    PlanVertices vertices{};
    std::vector<PlanLeg> legs;  // start, the great circle's waypoints, end
    WaypointSpacing spacing;
    std::optional<PassageSchedule> schedule;  // none: no speed, no times
    LegTotals legTotals{};
    double greatCircleSaving = 0;  // rhumbLine less Sort: like against like, both on the sphere
    CompositeSailing composite;
    // The passage's note: why it was worked out from its ends, when it was.
    std::string note;
    // Empty for the first page's passage; for a voyage through via-points (or one rhumb-line leg)
    // its legs in order. A voyage's legs are then every voyage leg's waypoint legs, start to end,
    // its composite sailing not asked (each great-circle leg has its own), and the figures of the
    // passage (DL, Sort, rhumbLine, vertices, greatCircleSaving) the first page's start to end.
    std::vector<VoyagePlanLeg> voyageLegs;
    // The names the start and the end came with from a route file (Voyage.h), for the first page's
    // passage too; empty when they have none.
    std::string startName;
    std::string endName;
};

struct PlanOptions {
    std::optional<double> limitLatitude;  // asks for composite sailing
    WaypointSpacing spacing;
    std::optional<PassageSchedule> schedule;
};

// The plan, or the one line saying why there is none: a spacing step out of range, more than
// kMostWaypoints waypoints (refused before any is worked out), an arrival after the year 9999.
struct PlanOutcome {
    std::optional<SailingPlan> plan;
    std::string refusal;
};
PlanOutcome PlanPassage(const Passage& passage, const PlanOptions& options);

// The plan with the waypoints of the table and no times, which is never refused; the limit, when
// given, asks for composite sailing.
SailingPlan MakeSailingPlan(const Passage& passage, std::optional<double> limitLatitude = std::nullopt);

// The state of the composite sailing the plan answers with: the passage's, or for a voyage its
// great-circle legs': Composite when the limit bites on any, else the first one's.
CompositeState VoyageCompositeState(const SailingPlan& plan);

// The legs to sail: the composite route's when there is one, else the great circle's.
const std::vector<PlanLeg>& RouteLegs(const SailingPlan& plan);
// The miles of those legs from the start to the end.
double RouteMiles(const SailingPlan& plan);

// The composite route at samples + 1 (samples of 1 or more) evenly spaced longitudes and at both
// touching points, the longitudes continuous from the start as on the chart; empty without a
// composite route.
inline constexpr int kCompositeTrackSamples = 256;
std::vector<GeoPosition> CompositeTrack(const SailingPlan& plan, int samples = kCompositeTrackSamples);

}  // namespace kavinor
