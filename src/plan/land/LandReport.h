#pragma once
// The sailing plan checked against the shoreline at the intermediate resolution (LandCheck.h):
// every leg the route page sails (the waypoint legs of the plan, a composite route's or a
// voyage's), each waypoint and via-point, and the first page's two tracks as the charts draw
// them, its rhumb line and the great circle through its ends. Then the lines the route page, the
// printed plan and the route tool say, each written here once:
//   "Плавание 4 → 5 проходит по суше: 48°14.40′ N 53°57.00′ W — 40°58.20′ N 72°56.40′ W, 4 раза"
//     (where it first enters land, where it last leaves it, how many times it runs over it; the
//     legs numbered as in the legs table, a voyage's by its own points, "Плавание Начало → П1"),
//   "Локсодромия первой страницы проходит по суше: …", "Ортодромия первой страницы проходит по
//     суше: …",
//   "Пункт П2 на суше: 48°51.00′ N 2°21.00′ E" (a via-point by its name, a waypoint by its row),
//   "Начало на суше по данным береговой линии", "Конец на суше по данным береговой линии",
//   and, where no sailed leg runs over land, "Суша не ближе 12.4 мили: плавание 7 → 8", the least
//   distance on the sphere from the sailed legs to the shore and the leg that comes closest;
//   without the shoreline's files only "Нет данных береговой линии: суша не показана и не
//   проверена".
//
// The route's start and end may lie inside the data's land (a berth up a river, a port the
// coastline closes): it is said as such, the check of that end starts where the track first
// reaches the sea, and the nearest approach leaves out kLandEndClearanceMiles from there. A
// crossing belongs to the leg on which the track enters land. The check of a long route may be
// cancelled between its legs.
//
// Units: positions in degrees, longitudes from -180 up to 180; distances in nautical miles.

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "coast/CoastTexts.h"
#include "coast/CoastlineLibrary.h"
#include "coast/LandCheck.h"
#include "passage/Passage.h"
#include "plan/sailing/SailingPlan.h"

namespace kavinor {

inline constexpr const char* kLandEndStartText = "Начало на суше по данным береговой линии";
inline constexpr const char* kLandEndEndText = "Конец на суше по данным береговой линии";
// While the check of a long route runs off the window's thread.
inline constexpr const char* kCheckingCoastText = "Проверка берега…";
// Beside the tabs over the legs when a line warns, the lines themselves under the legs.
inline constexpr const char* kLandOnRouteText = "Суша на маршруте: см. строки под плаваниями";

inline constexpr CoastResolution kLandCheckResolution = CoastResolution::Intermediate;
// The first page's great circle is checked through a point every this many miles.
inline constexpr double kGreatCircleCheckStepMiles = 10.0;

// One leg of RouteLegs(plan): the crossings that enter land on it, and how close it comes to the
// shore (0 over land; none where all of it lies within the clearance from an end on land).
struct LegLand {
    std::vector<LandStretch> crossings;
    std::optional<double> nearestLandMiles;
};

struct PlanLandReport {
    // The resolution checked; none without the shoreline's files, and then nothing else is set.
    std::optional<CoastResolution> coastlineData;
    // Why the intermediate shoreline was not the one checked; empty when it was.
    std::string intermediateFault;
    std::vector<LegLand> legs;
    // The whole route's crossings in order, enterLeg and leaveLeg indices into legs.
    std::vector<LandStretch> crossings;
    bool startOnLand = false;
    bool endOnLand = false;
    // The places of the route's points between its ends that lie on land: k is the end of leg
    // k - 1 (the legs table's row k).
    std::vector<std::size_t> waypointsOnLand;
    // The least distance from the sailed legs to the shore, with the end clearance; none where
    // nothing was checked.
    std::optional<double> nearestLandMiles;
    // The leg that comes closest.
    std::optional<std::size_t> nearestLeg;
    // The first page's tracks, none without a passage to go with the plan.
    std::optional<TrackLandCheck> firstPageRhumbLine;
    std::optional<TrackLandCheck> firstPageGreatCircle;
    // The check was cancelled before it was done: nothing in it holds.
    bool cancelled = false;

    bool CrossesLand() const { return !crossings.empty(); }
};

// The plan's legs against the coast; the first page's tracks too when the passage is given. A
// cancel flag that turns true stops the check between legs, the report then marked cancelled.
PlanLandReport CheckPlanAgainstLand(const Coastline* coast, const SailingPlan& plan, const Passage* firstPage,
                                    const std::atomic<bool>* cancel = nullptr);
// The same against the configured library's intermediate shoreline, the nearest one there is
// when that file is absent.
PlanLandReport CheckPlanAgainstLand(const CoastlineLibrary& library, const SailingPlan& plan,
                                    const Passage* firstPage, const std::atomic<bool>* cancel = nullptr);

// The first page's great circle through its waypoints (plan.legs) against the same shoreline, when
// the route sailed is the composite route; none when plan.legs are the route sailed. Its first-page
// tracks are not checked again.
std::optional<PlanLandReport> CheckGreatCircleLegsAgainstLand(const CoastlineLibrary& library, const SailingPlan& plan);

// For each leg of the report, whether any of it lies over land: it enters land, or runs on inside
// a stretch entered on a leg before it.
std::vector<bool> LegsOverLand(const PlanLandReport& report);

// Where the intermediate shoreline was not checked: "Нет данных береговой линии: суша не показана
// и не проверена (no file …)" without any data, "Суша проверена по данным «crude», не
// «intermediate» (…)" with a coarser one, each with the reason; none where it was.
std::optional<std::string> CoastlineDataLine(const PlanLandReport& report);

// A long route over land would give a line for each of its legs and points: the lines say the
// first this many, and then how many more there are, "И ещё 199899 строк о суше"; the report
// keeps every crossing, and the lines of the ends, the first page's tracks and the shoreline's
// data are said whatever their number.
inline constexpr std::size_t kLandLinesOfLegsAndPoints = 100;

// The lines above, in the order given there: the warnings first, the nearest approach last.
std::vector<std::string> LandReportLines(const SailingPlan& plan, const PlanLandReport& report);
// Only the lines that warn: a coarser shoreline checked (CoastlineDataLine), a crossing, a point or
// an end on land; none without data.
std::vector<std::string> LandWarningLines(const SailingPlan& plan, const PlanLandReport& report);
// Whether any line warns: a crossing, a point or an end on land.
bool LandReportWarns(const PlanLandReport& report);

// Where the charts mark land: every crossing's enter and leave, the route's and the first page's
// tracks'.
std::vector<GeoPosition> LandCrossingMarks(const PlanLandReport& report);

}  // namespace kavinor
