#include "plan/charted/ChartedPlan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kavinor {

namespace {

// The limit as the chart draws it: signed to the hemisphere it bounds.
double SignedLimit(const SailingPlan& plan)
{
    const CompositeSailing& composite = plan.composite;
    // The limit bounds the hemisphere of the passage's highest latitude: its vertex's, else the
    // farther end's.
    double highest = std::fabs(plan.start.latitude) >= std::fabs(plan.end.latitude) ? plan.start.latitude
                                                                                   : plan.end.latitude;
    if (plan.vertices.northern.onPassage && !plan.vertices.alongEquator) highest = 1.0;
    if (plan.vertices.southern.onPassage && !plan.vertices.alongEquator) highest = -1.0;
    if (composite.state == CompositeState::Composite) highest = composite.firstTouch.latitude;
    return highest < 0.0 ? -composite.limitLatitude : composite.limitLatitude;
}

// A voyage's limiting parallel: that of its first great-circle leg on which the limit bites.
CompositeChartRoute VoyageLimit(const SailingPlan& plan)
{
    for (const VoyagePlanLeg& leg : plan.voyageLegs)
        if (leg.greatCircle && leg.greatCircle->composite.state == CompositeState::Composite)
            return {{}, {}, 0, 0, SignedLimit(*leg.greatCircle)};
    return {};
}

// The shorter way in longitude, as a rhumb-line leg is sailed: a difference of exactly 180 keeps
// its sign.
double RhumbDL(const GeoPosition& from, const GeoPosition& to)
{
    double DL = to.longitude - from.longitude;
    if (DL > 180.0) DL -= 360.0;
    if (DL < -180.0) DL += 360.0;
    return DL;
}

// One voyage leg's track, its longitudes continuous from its own start.
std::vector<GeoPosition> LegTrack(const VoyagePlanLeg& leg, int samples)
{
    if (leg.sailing == LegSailing::RhumbLine) {
        const double DL = RhumbDL(leg.from, leg.to);
        return RhumbLineTrack(leg.from, {leg.to.latitude, leg.from.longitude + DL}, DL, samples);
    }
    const SailingPlan& own = *leg.greatCircle;
    if (own.composite.state == CompositeState::Composite) return CompositeTrack(own, samples);
    // The plan refuses a leg between coincident or opposite points, so the arc is there.
    if (const std::optional<GreatCircleArc> arc = GreatCircleArc::Between(leg.from, leg.to, own.DL))
        return GreatCircleTrack(*arc, samples);
    return {leg.from, leg.to};
}

}  // namespace

CompositeChartRoute CompositeRouteOf(const SailingPlan& plan)
{
    if (!plan.voyageLegs.empty()) return VoyageLimit(plan);
    const CompositeSailing& composite = plan.composite;
    if (composite.state == CompositeState::NotAsked || composite.state == CompositeState::InvalidLimit) return {};
    const double limit = SignedLimit(plan);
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
    for (std::size_t k = 0; k + 1 < plan.legs.size(); ++k) points.push_back(plan.legs[k].to);
    return outcome;
}

ChartVoyage VoyageOf(const SailingPlan& plan)
{
    ChartVoyage voyage;
    const std::vector<VoyagePlanLeg>& legs = plan.voyageLegs;
    if (legs.empty()) return voyage;
    for (std::size_t k = 0; k + 1 < legs.size(); ++k) voyage.viaPoints.push_back(legs[k].to);
    const int samples =
        std::clamp(kVoyageTrackPoints / static_cast<int>(std::min<std::size_t>(legs.size(), kVoyageTrackPoints)), 2,
                   kGreatCircleSamples);
    double longitude = plan.start.longitude;
    for (const VoyagePlanLeg& leg : legs) {
        const std::vector<GeoPosition> piece = LegTrack(leg, samples);
        // Each leg goes on from where the one before ended, moved by whole turns.
        const double turns = ContinuousLongitude(piece.front().longitude, longitude) - piece.front().longitude;
        for (std::size_t k = voyage.track.empty() ? 0 : 1; k < piece.size(); ++k)
            voyage.track.push_back({piece[k].latitude, piece[k].longitude + turns});
        longitude = voyage.track.back().longitude;
    }
    return voyage;
}

ChartedPlan ChartPlan(const PassageOutcome& outcome, const SailingPlan& plan)
{
    return {WithPlanWaypoints(outcome, plan), CompositeRouteOf(plan), VoyageOf(plan)};
}

}  // namespace kavinor
