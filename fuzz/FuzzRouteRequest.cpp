// libFuzzer target: arbitrary bytes as kavinor-route's request, then the passage, the voyage's
// plan and its JSON answer from a request taken. A refused request leaves the defaults as they were; a
// taken one holds only values in range, and its plan comes out as one JSON object. A property
// below that does not hold stops the run with a trap, as a crash, a leak, undefined behaviour or
// an exception of another kind does.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "passage/Passage.h"
#include "plan/sailing/PassageSchedule.h"
#include "plan/sailing/SailingPlan.h"
#include "plan/sailing/VoyagePlan.h"
#include "platform/Conversions.h"
#include "platform/MathFunctions.h"
#include "tools/route/PlanJson.h"
#include "tools/route/RouteRequest.h"

namespace {

void Require(bool holds)
{
    if (!holds) __builtin_trap();
}

bool SameRequest(const kavinor::RouteRequest& a, const kavinor::RouteRequest& b)
{
    for (std::size_t k = 0; k < std::size(a.editTexts); ++k)
        if (a.editTexts[k] != b.editTexts[k]) return false;
    for (std::size_t k = 0; k < std::size(a.selectedIndices); ++k)
        if (a.selectedIndices[k] != b.selectedIndices[k]) return false;
    return a.decimalSeparator == b.decimalSeparator && a.limitLatitude == b.limitLatitude &&
           a.speedKnots == b.speedKnots && a.departure.has_value() == b.departure.has_value() &&
           a.spacing.kind == b.spacing.kind && a.spacing.step == b.spacing.step &&
           a.voyage.via.size() == b.voyage.via.size() && a.voyage.legs.size() == b.voyage.legs.size() &&
           a.voyageGiven == b.voyageGiven;
}

// The ranges kavinor-route --help gives for its own keys.
void CheckTaken(const kavinor::RouteRequest& request)
{
    if (request.limitLatitude) Require(*request.limitLatitude > 0.0 && *request.limitLatitude < 90.0);
    if (request.speedKnots) Require(*request.speedKnots >= 0.1 && *request.speedKnots <= 99.9);
    Require(!request.departure || kavinor::VoyageHasSpeeds(request.voyage, request.speedKnots));
    Require(request.voyage.legs.size() == request.voyage.via.size() + 1);
    for (const kavinor::GeoPosition& point : request.voyage.via)
        Require(std::fabs(point.latitude) <= 90.0 && std::fabs(point.longitude) <= 180.0);
    for (const kavinor::VoyageLeg& leg : request.voyage.legs)
        if (leg.speedKnots) Require(*leg.speedKnots >= 0.1 && *leg.speedKnots <= 99.9);
    switch (request.spacing.kind) {
    case kavinor::WaypointSpacing::Kind::AsTable: break;
    case kavinor::WaypointSpacing::Kind::Degrees:
        Require(request.spacing.step >= 0.1 && request.spacing.step <= 90.0);
        break;
    case kavinor::WaypointSpacing::Kind::Miles:
        Require(request.spacing.step >= 0.1 && request.spacing.step <= 10800.0);
        break;
    }
    Require(!request.decimalSeparator.empty());
}

// The plan's answer as the tool writes it: one JSON object and a line end.
void CheckPlanJson(const kavinor::SailingPlan& plan)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    Require(out != nullptr);
    Require(kavinor::WritePlanJson(plan, out));
    std::fclose(out);
    const std::string text(buffer, size);
    std::free(buffer);
    Require(!text.empty() && text.back() == '\n');
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    Require(answer.is_object() && answer.contains("legs") && answer["legs"].is_array());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kavinor::RouteRequest defaults = kavinor::DefaultRouteRequest(".");
    kavinor::RouteRequest request = defaults;
    if (const auto problem = kavinor::ReadRouteRequest(text, request)) {
        Require(!problem->empty() && SameRequest(request, defaults));
        return 0;
    }
    CheckTaken(request);

    kavinor::RouteRequestWindow window(request);
    kavinor::PassageOutcome outcome;
    {
        kavinor::ScopedDecimalSeparator separator(request.decimalSeparator);
        // The first page's reports are the tool's to say, not the run's log: each is one of the
        // three the functions give.
        kavinor::ScopedNoticeSink notices([](const std::string& notice) {
            const std::string_view kind = std::string_view(notice).substr(notice.find(": ") + 2);
            Require(kind == "SING error" || kind == "DOMAIN error" || kind == "OVERFLOW error");
        });
        outcome = kavinor::WorkOutPassage(window);
    }
    if (!outcome.passage) {
        Require(!outcome.noPassage.empty());
        return 0;
    }
    const kavinor::PlanOutcome planned = kavinor::PlanVoyage(
        *outcome.passage, request.voyage, {request.limitLatitude, request.spacing, request.speedKnots, request.departure});
    if (!planned.plan) {
        Require(!planned.refusal.empty());
        return 0;
    }
    CheckPlanJson(*planned.plan);
    return 0;
}
