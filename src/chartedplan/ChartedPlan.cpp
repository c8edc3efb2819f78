/*
 * Turns a sailing plan's composite result and its legs into the chart's route and waypoint types.
 * CompositeRouteOf settles the sign of the limiting parallel before it builds the track, and
 * WithPlanWaypoints swaps the passage's waypoints for the ends of the plan's legs.
 */
#include "chartedplan/ChartedPlan.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace kavinor {

CompositeChartRoute CompositeRouteOf(const SailingPlan& plan)
{
    const CompositeSailing& composite = plan.composite;
    // With no limit asked for, or an invalid one, there is nothing to weigh, so the result is
    // empty and carries no limit.
    if (composite.state == CompositeState::NotAsked || composite.state == CompositeState::InvalidLimit) return {};
    // The limit bounds the hemisphere of the passage's highest latitude: its vertex's, else the
    // farther end's.
    double highest = std::fabs(plan.start.latitude) >= std::fabs(plan.end.latitude) ? plan.start.latitude
                                                                                   : plan.end.latitude;
    // A vertex on the passage overrides the ends' choice, with the southern one checked last; for
    // a composite route the first touching point decides over both.
    if (plan.vertices.northern.onPassage && !plan.vertices.alongEquator) highest = 1.0;
    if (plan.vertices.southern.onPassage && !plan.vertices.alongEquator) highest = -1.0;
    if (composite.state == CompositeState::Composite) highest = composite.firstTouch.latitude;
    // Only the sign of highest counts: start 40S, end 30S and limit 50 give highest -40 and a
    // limit of -50; a highest of exactly 0 keeps the limit north.
    const double limit = highest < 0.0 ? -composite.limitLatitude : composite.limitLatitude;
    if (composite.state != CompositeState::Composite) return {{}, {}, 0, 0, limit};
    return {CompositeTrack(plan), ContinuousPositions(composite.waypoints, plan.start.longitude),
            composite.firstTouchIndex, composite.secondTouchIndex, limit};
}

PassageOutcome WithPlanWaypoints(PassageOutcome outcome, const SailingPlan& plan)
{
    if (!outcome.passage) return outcome;
    std::vector<GeoPosition>& points = outcome.passage->points;
    points.clear();
    points.reserve(plan.legs.size());
    // Takes the destination of every leg but the last, so n legs give n - 1 waypoints, and one leg
    // or none gives no waypoints.
    for (std::size_t k = 0; k + 1 < plan.legs.size(); ++k) points.push_back(plan.legs[k].to);
    return outcome;
}

}  // namespace kavinor
