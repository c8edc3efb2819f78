#pragma once
// A request worked out as the route page works it out: the first page's passage from the typed
// fields, the voyage planned over it, and the plan checked against the shoreline. The lines a run
// says beside its answer (the first page's reports of its mathematics functions, its note when it
// stopped, the composite sailing's state when it was asked for and not made) are kept in order, and why no plan could be made in place
// of one.

#include <optional>
#include <string>
#include <vector>

#include "coast/CoastlineLibrary.h"
#include "plan/land/LandReport.h"
#include "passage/Passage.h"
#include "plan/sailing/SailingPlan.h"
#include "tools/route/PlanJson.h"
#include "tools/route/RouteRequest.h"

namespace kavinor {

struct WorkedRoute {
    PassageOutcome passage;
    std::optional<SailingPlan> plan;
    // Against the library's shoreline; nothing checked without a plan.
    PlanLandReport land;
    // The great circle's own legs against it, when the composite route is the one sailed.
    std::optional<PlanLandReport> greatCircleLand;
    // The first page's reports of the mathematics functions as the batch tool gives them ("log:
    // SING error"); each is also a note, in Russian, where it came.
    std::vector<std::string> notices;
    std::vector<std::string> notes;
    // Without a plan: why, in one line, and the exit status it ends a run with: 2 when the
    // calculation stopped before it had read the four positions, else 1.
    std::string failure;
    int failureStatus = 0;
};

WorkedRoute WorkOutRoute(const RouteRequest& request, const CoastlineLibrary& library);

// What the plan's JSON carries beside a worked route's plan: its checks and its notices.
PlanJsonChecks JsonChecksOf(const WorkedRoute& worked);

// What a run says of the land beside a worked route: that the intermediate shoreline was not
// checked and why, whatever the answer's form; and with a route file's form each line that warns
// (LandWarningLines), since the file itself cannot say it.
std::vector<std::string> LandNotes(const WorkedRoute& worked, bool withWarnings);

}  // namespace kavinor
