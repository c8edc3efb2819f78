/*
 * Works out a request in three stages: the first page's passage through a RouteRequestWindow that
 * reads the request, the voyage planned over that passage, then the plan checked against the
 * coastline library. A stage that fails ends the work with its reason in failure and an exit
 * status, and the later fields stay empty. Notes are kept in order: the caught notices, the
 * passage's note, then the composite state.
 */
#include "tools/route/RouteWork.h"

#include "plan/sailing/VoyagePlan.h"
#include "plan/texts/PlanTexts.h"
#include "platform/Conversions.h"
#include "platform/MathFunctions.h"
#include "texts/FaultTexts.h"

namespace kavinor {

WorkedRoute WorkOutRoute(const RouteRequest& request, const CoastlineLibrary& library)
{
    WorkedRoute worked;
    {
        // The separator and the notice sink hold only inside this block, while the window is read.
        ScopedDecimalSeparator separator(request.decimalSeparator);
        // The window shows each report in a box; the tool says it beside its answer.
        ScopedNoticeSink notices([&worked](const std::string& notice) { worked.notices.push_back(notice); });
        RouteRequestWindow window(request);
        worked.passage = WorkOutPassage(window);
    }
    for (const std::string& notice : worked.notices) worked.notes.push_back(FirstPageNoticeText(notice));
    const PassageOutcome& outcome = worked.passage;
    if (!outcome.passage) {
        // Status 2 with the exception box's text when the positions were never read; 1 with
        // noPassage when they were.
        worked.failure = outcome.positionsRead ? outcome.noPassage : outcome.boxText;
        worked.failureStatus = outcome.positionsRead ? 1 : 2;
        return worked;
    }
    if (!outcome.passage->note.empty()) worked.notes.push_back(outcome.passage->note);

    PlanOutcome planned = PlanVoyage(*outcome.passage, request.voyage,
                                     {request.limitLatitude, request.spacing, request.speedKnots, request.departure});
    if (!planned.plan) {
        worked.failure = planned.refusal;
        worked.failureStatus = 1;
        return worked;
    }
    worked.plan = std::move(planned.plan);
    const CompositeState composite = VoyageCompositeState(*worked.plan);
    // Only a composite sailing that was asked for and not made gets a note.
    if (composite != CompositeState::NotAsked && composite != CompositeState::Composite)
        worked.notes.push_back(CompositeStateText(composite));
    worked.land = CheckPlanAgainstLand(library, *worked.plan, &*outcome.passage);
    worked.greatCircleLand = CheckGreatCircleLegsAgainstLand(library, *worked.plan);
    return worked;
}

PlanJsonChecks JsonChecksOf(const WorkedRoute& worked)
{
    // A null great-circle report when the composite route is not sailed; each pointer lives only
    // as long as worked.
    return {&worked.land, worked.greatCircleLand ? &*worked.greatCircleLand : nullptr, &worked.notices};
}

std::vector<std::string> LandNotes(const WorkedRoute& worked, bool withWarnings)
{
    std::vector<std::string> notes;
    // Without the shoreline's data, the one line saying so is all, whatever withWarnings asks.
    if (!worked.land.coastlineData) {
        notes.push_back(*CoastlineDataLine(worked.land));
        return notes;
    }
    // Dereferences plan, so a route without a plan must not come here with warnings.
    if (withWarnings) return LandWarningLines(*worked.plan, worked.land);
    return notes;
}

}  // namespace kavinor
