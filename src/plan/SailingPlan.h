#pragma once
// The passage as a navigator sails it: where its great circle reaches its highest latitude (the
// vertex), the rhumb-line legs from the start through the table's points to the end with their
// totals, and, when a limiting latitude is set, the composite sailing that keeps the route out of
// the high latitudes.
//
// Units: latitudes and longitudes in signed decimal degrees, north and east positive; courses in
// degrees from 0 to 360, clockwise from north; distances in nautical miles (minutes of arc of the
// calculator's sphere).
//
// Precision. A leg clear of the parallel is sailed by the calculator's own rhumb-line functions
// (RhumbLineCourse, RhumbLineDistance) in its extended arithmetic and with its angle factors, from
// the first page's MP1 and MP2 at the start and the end, so that a passage without intermediate
// points has one leg with the first page's Slok and, where the first page's quadrant rule is
// right, its Klok. That rule puts a course to the south-west, and one due south, half a turn out;
// a leg takes the true quadrant. The meridional parts of the points between, which the first page
// does not show, follow MeridionalParts' formula and factors in double arithmetic (within 1e-11
// minutes of it below 70 degrees, 1e-10 nearer the poles), so that a leg costs no more than the
// table row it comes from. A leg along the parallel, or within kNearParallelDegrees of it, is
// sailed by parallel sailing in long double. The vertex is read off the K0 and L0 that the first
// page shows; the composite sailing and the tracks are worked out in long double on the sphere
// with the exact pi.
//
// A passage the plan cannot sail gives a state and no legs: a start or end latitude beyond a
// pole (the calculator takes 300 degrees as it takes -60), a difference of longitude beyond 180
// degrees (the table's points then go the long way round), or a value that is not a number.
// Nothing here raises the calculator's floating-point faults or reports a notice.

#include <optional>
#include <string>
#include <vector>

#include "calculation/CalculateCommand.h"
#include "chart/PassageTracks.h"

namespace kavinor {

// A latitude difference below this (about 11 m) makes a leg one of parallel sailing: below it the
// rhumb-line rule's quotient of the difference of latitude by the difference of meridional parts
// loses ever more of its digits to rounding, and at zero divides by zero.
inline constexpr double kNearParallelDegrees = 1e-4;

struct PlanPosition {
    double latitude;
    double longitude;  // as the first page holds it: the start and end as typed, points in range
};

// How a rhumb-line leg is sailed.
struct LegSailing {
    std::optional<double> course;  // none for a leg of zero length
    double distance;
};

// The rhumb line from one position to the next, the shorter way in longitude (one turn taken off
// the difference, as the first page does). Clear of the parallel: the calculator's course and
// distance, the course in its true quadrant. Along or near the parallel: parallel sailing, the
// departure DL x 60 x cos(latitude) at the middle latitude, with the cosine the calculator's
// meridional parts imply (60 over their slope, about cos(lat) (1 - e^2 sin^2 lat) / (1 - e^2));
// the distance is the hypotenuse of departure and difference of latitude, so that it joins the
// rhumb-line rule without a step as a leg closes on the parallel. Course 90 or 270 exactly along
// the parallel. Latitudes above -90 up to 90 and finite longitudes; a leg at the North Pole
// takes the calculator's finite meridional parts there.
LegSailing SailRhumbLeg(const PlanPosition& from, const PlanPosition& to);

struct PlanLeg {
    PlanPosition from;
    PlanPosition to;
    std::optional<double> course;
    double distance;
    double runningTotal;  // from the start to the end of this leg
};

struct LegTotals {
    double sumOfLegs;
    double excessOverGreatCircle;  // the sum less Sort
};

// One of the great circle's two vertices: latitude 90 - |K0|, north at L0 + 90 when K0 is
// positive, the opposite vertex half a turn away.
struct GreatCircleVertex {
    double latitude;
    double longitude;  // -180 <= longitude < 180
    bool onPassage;    // between the start and the end longitude, ends included
};

struct PlanVertices {
    // A passage along a meridian (DL or K0 of zero) has no vertex of its own; the rest is then
    // unset.
    bool alongMeridian;
    GreatCircleVertex atNodePlus90;
    GreatCircleVertex atNodeMinus90;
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
    // At the longitudes of the table's points, one each.
    std::vector<PlanPosition> waypoints;
    std::vector<PlanLeg> legs;
    LegTotals legTotals{};
};

enum class PlanState { Planned, LatitudeBeyondPole, LongitudeDifferenceBeyond180, NotANumber };

struct SailingPlan {
    PlanState state = PlanState::NotANumber;
    PlanPosition start{};
    PlanPosition end{};
    double DL = 0;    // the passage's difference of longitude, east positive
    double Sort = 0;  // the first page's great-circle and rhumb-line distances
    double Slok = 0;
    // Set when the state is Planned.
    PlanVertices vertices{};
    std::vector<PlanLeg> legs;  // start, the table's points, end
    LegTotals legTotals{};
    double greatCircleSaving = 0;  // Slok less Sort
    CompositeSailing composite;
};

// The plan of what a completed Calculate command hands back (so neither end lies at 90 S, where
// the command faults); the limit, when given, asks for composite sailing.
SailingPlan MakeSailingPlan(const PassageSolution& solution, std::optional<double> limitLatitude = std::nullopt);

// The legs to sail: the composite route's when there is one, else the great circle's.
const std::vector<PlanLeg>& RouteLegs(const SailingPlan& plan);

// The composite route at samples + 1 (samples of 1 or more) evenly spaced longitudes and at both
// touching points, the longitudes continuous from the start as on the chart; empty without a
// composite route.
std::vector<ChartPoint> CompositeTrack(const SailingPlan& plan, int samples = kGreatCircleSamples);

// The one-line texts shown for each state; a planned passage has none.
std::string PlanStateText(PlanState state);
std::string CompositeStateText(CompositeState state);
std::string VertexText(const PlanVertices& vertices);

}  // namespace kavinor
