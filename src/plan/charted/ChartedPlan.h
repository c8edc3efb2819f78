#pragma once
// The sailing plan as the charts take it: its composite route, its great-circle waypoints and its
// voyage put into the chart's own terms, so that the chart knows nothing of the plan and the plan
// nothing of the chart. The route page, the route tool and the printed chart all pass the plan
// through here, as one ChartedPlan.

#include <string>
#include <vector>

#include "chart/PassageProjection.h"
#include "chart/PassageTracks.h"
#include "passage/Passage.h"
#include "plan/sailing/SailingPlan.h"
#include "sphere/GeoPosition.h"

namespace kavinor {

// The composite route of the first page's passage; for a voyage none, its legs' composite parts
// being the voyage's track, and the limiting parallel of the first leg on which the limit bites.
CompositeChartRoute CompositeRouteOf(const SailingPlan& plan);

// The passage with the plan's waypoints in place of the table's, wherever the plan's spacing put
// them and through the whole voyage, so that the chart numbers them as the legs table does.
PassageOutcome WithPlanWaypoints(PassageOutcome outcome, const SailingPlan& plan);

// The voyage as the charts draw it: its via-points, and its track from the start through them to
// the end, each great-circle leg along its great circle (or its composite route where the limit
// bites), each rhumb-line leg along its rhumb line. The track's longitudes run on from the start
// without a break, across the 180th meridian and round the globe, however far from the first
// page's end that leaves the voyage's own; both empty for the first page's passage.
struct ChartVoyage {
    std::vector<GeoPosition> viaPoints;
    std::vector<GeoPosition> track;
};
// The track has at most about kVoyageTrackPoints points, each leg at least its two ends and a
// point between them.
inline constexpr int kVoyageTrackPoints = 20000;
ChartVoyage VoyageOf(const SailingPlan& plan);

// What a chart shows of a route, in one value. Without a plan (a passage the route page has no
// route for) only the passage, with the table's points, no composite route and no voyage.
struct ChartedPlan {
    PassageOutcome passage;
    CompositeChartRoute composite;
    ChartVoyage voyage;
    // What became of the navigator's voyage, a line under the chart; empty for nothing to say.
    std::string voyageNote;
};
// The passage with the plan's waypoints, its composite route and its voyage.
ChartedPlan ChartPlan(const PassageOutcome& outcome, const SailingPlan& plan);

}  // namespace kavinor
