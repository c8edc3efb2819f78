#pragma once
// The sailing plan as the charts take it: its composite route and its great-circle waypoints put
// into the chart's own terms, so that the chart knows nothing of the plan and the plan nothing of
// the chart. The route page, the route tool and the printed chart all pass the plan through here.

#include "chart/PassageProjection.h"
#include "chart/PassageTracks.h"
#include "passage/Passage.h"
#include "plan/SailingPlan.h"

namespace kavinor {

CompositeChartRoute CompositeRouteOf(const SailingPlan& plan);

// The passage with the plan's great-circle waypoints in place of the table's, wherever the
// plan's spacing put them, so that the chart numbers them as the legs table does.
PassageOutcome WithPlanWaypoints(PassageOutcome outcome, const SailingPlan& plan);

}  // namespace kavinor
