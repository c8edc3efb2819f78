/*
 * Builds a RouteRequest: every field starts from its default, then ReadRouteRequest reads one JSON
 * request through ReadWindowSettings, with a callback that takes the keys only a route has
 * (limitLatitude, speedKnots, departureUtc, spacing, via, legs). Each reader works on a copy and
 * writes the request back only after every check has passed, so a refused request leaves the
 * caller's request as it was. VoyageProblem is the check shared with LayRouteIntoRequest, which
 * lays the fields and the voyage of an opened route file into the request. RouteRequestWindow
 * reads the request's texts and selections.
 */
#include "tools/route/RouteRequest.h"

#include <cmath>

#include "calculation/WindowDefaults.h"
#include "keys/WindowSettings.h"
#include "plan/sailing/PassageSchedule.h"
#include "plan/sailing/VoyagePlan.h"
#include "plan/typed/OpenedVoyage.h"

namespace kavinor {

// Every input edit gets its default text and every hemisphere list its default index.
RouteRequest DefaultRouteRequest(std::string decimalSeparator)
{
    RouteRequest request;
    for (InputEdit edit : kInputEdits) request.editTexts[Index(edit)] = std::string(DefaultEditText(edit));
    for (HemisphereList list : kHemisphereLists) request.selectedIndices[Index(list)] = DefaultSelectedIndex(list);
    request.decimalSeparator = std::move(decimalSeparator);
    return request;
}

namespace {

std::optional<double> Number(const nlohmann::json& value)
{
    // Integers count as numbers too; any other type gives no value.
    return value.is_number() ? std::optional<double>(value.get<double>()) : std::nullopt;
}

// The via-points, or what is wrong with them, naming the first point at fault (counted from 1).
std::optional<std::string> ReadVia(const nlohmann::json& value, std::vector<GeoPosition>& via)
{
    const char* const shape = "via must be an array of {\"lat\": N, \"lon\": N}";
    if (!value.is_array()) return std::string(shape);
    for (std::size_t k = 0; k < value.size(); ++k) {
        const nlohmann::json& point = value[k];
        const std::string which = "via point " + std::to_string(k + 1);
        // A point must have exactly the two keys, so an extra key is refused.
        if (!point.is_object() || point.size() != 2 || !point.contains("lat") || !point.contains("lon"))
            return which + " must be {\"lat\": N, \"lon\": N}";
        const std::optional<double> latitude = Number(point["lat"]);
        const std::optional<double> longitude = Number(point["lon"]);
        // The negated comparison also refuses NaN, which fails every comparison.
        if (!latitude || !(std::fabs(*latitude) <= 90.0))
            return which + ": lat must be a number of degrees from -90 to 90";
        if (!longitude || !(std::fabs(*longitude) <= 180.0))
            return which + ": lon must be a number of degrees from -180 to 180";
        via.push_back({*latitude, *longitude});
    }
    return std::nullopt;
}

// The legs, or what is wrong with them, naming the first leg at fault (counted from 1).
std::optional<std::string> ReadLegs(const nlohmann::json& value, std::vector<VoyageLeg>& legs)
{
    // An empty array is refused, so at least one leg is always described.
    if (!value.is_array() || value.empty())
        return std::string("legs must be an array of one object per leg, {\"sailing\", \"speedKnots\"} both optional");
    for (std::size_t k = 0; k < value.size(); ++k) {
        const nlohmann::json& object = value[k];
        const std::string which = "leg " + std::to_string(k + 1);
        if (!object.is_object()) return which + " must be an object";
        VoyageLeg leg;
        // A key not set leaves the VoyageLeg's own default; any key other than the two is refused.
        for (const auto& [key, field] : object.items()) {
            if (key == "sailing") {
                if (field == "greatCircle") leg.sailing = LegSailing::GreatCircle;
                else if (field == "rhumbLine") leg.sailing = LegSailing::RhumbLine;
                else return which + ": sailing must be \"greatCircle\" or \"rhumbLine\"";
            } else if (key == "speedKnots") {
                const std::optional<double> speed = Number(field);
                if (!speed || !(*speed >= kLowestSpeedKnots && *speed <= kHighestSpeedKnots))
                    return which + ": speedKnots must be a number of knots from 0.1 to 99.9";
                leg.speedKnots = speed;
            } else {
                return which + ": unknown key \"" + key + "\"";
            }
        }
        legs.push_back(leg);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> VoyageProblem(const RouteRequest& request)
{
    const Voyage& voyage = request.voyage;
    // A voyage through n via points has n + 1 legs: 2 via points need 3 legs.
    if (voyage.legs.size() != voyage.via.size() + 1)
        return "legs must hold " + std::to_string(voyage.via.size() + 1) + " objects, one per leg of the voyage through " +
               std::to_string(voyage.via.size()) + " via points, not " + std::to_string(voyage.legs.size());
    // A clock time needs a speed to run on.
    if (request.departure && !VoyageHasSpeeds(voyage, request.speedKnots))
        return std::string("departureUtc needs speedKnots, or a speedKnots on every leg");
    return std::nullopt;
}

// A key of the voyage's positions beside a route file that gives them.
std::string GivenWithRouteFile(std::string_view key)
{
    return std::string(key) + " must not be given with --import: the route file gives the voyage's points and legs";
}

// Works on a copy, so on any problem the request is left untouched.
std::optional<std::string> ReadRouteRequest(std::string_view text, RouteRequest& request, VoyagePositions positions)
{
    RouteRequest own = request;
    const auto number = Number;
    bool viaGiven = false;
    std::optional<std::vector<VoyageLeg>> legs;
    // Returns false for a key it does not take, leaving it to ReadWindowSettings; otherwise it
    // reports any problem through problem.
    const auto readOwn = [&](const std::string& key, const nlohmann::json& value, std::optional<std::string>& problem) {
        if (key == "limitLatitude") {
            const std::optional<double> limit = number(value);
            // Both ends are excluded: 0 and 90 are refused.
            if (limit && *limit > 0.0 && *limit < 90.0) own.limitLatitude = limit;
            else problem = "limitLatitude must be a number of degrees above 0 and below 90";
        } else if (key == "speedKnots") {
            const std::optional<double> speed = number(value);
            if (speed && *speed >= kLowestSpeedKnots && *speed <= kHighestSpeedKnots) own.speedKnots = speed;
            else problem = "speedKnots must be a number of knots from 0.1 to 99.9";
        } else if (key == "departureUtc") {
            // A value that is not a string counts the same as a time that cannot be read.
            own.departure = value.is_string() ? ReadIsoUtc(value.get<std::string>()) : std::nullopt;
            if (!own.departure)
                problem = "departureUtc must be an ISO 8601 time such as \"2026-12-17T06:00:00Z\", from the year 1 to "
                          "9999";
        } else if (key == "spacing") {
            // Exactly one key, "degrees" or "miles"; value.begin() is then that key's value. The
            // spacing is stored before SpacingStepRefusal checks it.
            const auto kind = value.is_object() && value.size() == 1
                                  ? (value.contains("degrees") ? std::optional(WaypointSpacing::Kind::Degrees)
                                     : value.contains("miles") ? std::optional(WaypointSpacing::Kind::Miles)
                                                               : std::nullopt)
                                  : std::nullopt;
            const std::optional<double> step = kind ? number(value.begin().value()) : std::nullopt;
            if (step) own.spacing = {*kind, *step};
            if (!step || SpacingStepRefusal(own.spacing))
                problem = "spacing must be {\"degrees\": N} with N from 0.1 to 90 or {\"miles\": N} with N from 0.1 "
                          "to 10800";
        } else if (key == "via") {
            // The list is cleared before reading, so points from an earlier "via" are not kept.
            own.voyage.via.clear();
            problem = ReadVia(value, own.voyage.via);
            // viaGiven records the key for the route-file check below, even when the points were
            // refused.
            own.voyageGiven = viaGiven = true;
        } else if (key == "legs") {
            // Emplaced before reading, so "legs" counts as given even when it is refused.
            legs.emplace();
            problem = ReadLegs(value, *legs);
            own.voyageGiven = true;
        } else {
            return false;
        }
        return true;
    };
    WindowSettings settings;
    if (auto problem = ReadWindowSettings(text, settings, readOwn)) return problem;
    // With a route file the points come from the file: any edit other than EdNPts, any hemisphere,
    // "via" or "legs" is refused.
    if (positions == VoyagePositions::RouteFile) {
        for (InputEdit edit : kInputEdits)
            if (edit != InputEdit::EdNPts && settings.edits[Index(edit)]) return GivenWithRouteFile(ControlName(edit));
        for (HemisphereList list : kHemisphereLists)
            if (settings.selections[Index(list)]) return GivenWithRouteFile(ControlName(list));
        if (viaGiven) return GivenWithRouteFile("via");
        if (legs) return GivenWithRouteFile("legs");
    }
    // Without legs, each leg a great circle at the request's speed.
    own.voyage.legs = legs ? std::move(*legs) : std::vector<VoyageLeg>(own.voyage.via.size() + 1);
    if (auto problem = VoyageProblem(own)) return problem;

    // The window settings are applied only after every check has passed.
    for (InputEdit edit : kInputEdits)
        if (settings.edits[Index(edit)]) own.editTexts[Index(edit)] = std::move(*settings.edits[Index(edit)]);
    for (HemisphereList list : kHemisphereLists)
        if (settings.selections[Index(list)]) own.selectedIndices[Index(list)] = *settings.selections[Index(list)];
    if (settings.decimalSeparator) own.decimalSeparator = std::move(*settings.decimalSeparator);
    request = std::move(own);
    return std::nullopt;
}

// The opened route's fields and voyage replace the request's, and they are kept only when
// VoyageProblem finds nothing wrong.
std::optional<std::string> LayRouteIntoRequest(const OpenedRoute& route, RouteRequest& request)
{
    const OpenedVoyage opened = VoyageOfRoute(route, request.decimalSeparator);
    RouteRequest own = request;
    for (const FieldText& field : opened.fields) own.editTexts[Index(field.edit)] = field.text;
    for (const HemisphereChoice& choice : opened.hemispheres) own.selectedIndices[Index(choice.list)] = choice.index;
    own.voyage = opened.voyage;
    if (auto problem = VoyageProblem(own)) return problem;
    request = std::move(own);
    return std::nullopt;
}

std::string RouteRequestWindow::EditText(InputEdit edit) const { return request_.editTexts[Index(edit)]; }

int RouteRequestWindow::SelectedIndex(HemisphereList list) const { return request_.selectedIndices[Index(list)]; }

}  // namespace kavinor
