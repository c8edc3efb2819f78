#include "tools/route/RouteRequest.h"

#include "calculation/WindowDefaults.h"
#include "keys/WindowSettings.h"
#include "plan/PassageSchedule.h"

namespace kavinor {

RouteRequest DefaultRouteRequest(std::string decimalSeparator)
{
    RouteRequest request;
    for (InputEdit edit : kInputEdits) request.editTexts[Index(edit)] = std::string(DefaultEditText(edit));
    for (HemisphereList list : kHemisphereLists) request.selectedIndices[Index(list)] = DefaultSelectedIndex(list);
    request.decimalSeparator = std::move(decimalSeparator);
    return request;
}

std::optional<std::string> ReadRouteRequest(std::string_view text, RouteRequest& request)
{
    RouteRequest own = request;
    const auto number = [](const nlohmann::json& value) {
        return value.is_number() ? std::optional<double>(value.get<double>()) : std::nullopt;
    };
    const auto readOwn = [&](const std::string& key, const nlohmann::json& value, std::optional<std::string>& problem) {
        if (key == "limitLatitude") {
            const std::optional<double> limit = number(value);
            if (limit && *limit > 0.0 && *limit < 90.0) own.limitLatitude = limit;
            else problem = "limitLatitude must be a number of degrees above 0 and below 90";
        } else if (key == "speedKnots") {
            const std::optional<double> speed = number(value);
            if (speed && *speed >= kLowestSpeedKnots && *speed <= kHighestSpeedKnots) own.speedKnots = speed;
            else problem = "speedKnots must be a number of knots from 0.1 to 99.9";
        } else if (key == "departureUtc") {
            own.departure = value.is_string() ? ReadIsoUtc(value.get<std::string>()) : std::nullopt;
            if (!own.departure)
                problem = "departureUtc must be an ISO 8601 time such as \"2026-12-17T06:00:00Z\", from the year 1 to "
                          "9999";
        } else if (key == "spacing") {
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
        } else {
            return false;
        }
        return true;
    };
    WindowSettings settings;
    if (auto problem = ReadWindowSettings(text, settings, readOwn)) return problem;
    // A clock time needs a speed to run on.
    if (own.departure && !own.speedKnots) return std::string("departureUtc needs speedKnots");

    for (InputEdit edit : kInputEdits)
        if (settings.edits[Index(edit)]) own.editTexts[Index(edit)] = std::move(*settings.edits[Index(edit)]);
    for (HemisphereList list : kHemisphereLists)
        if (settings.selections[Index(list)]) own.selectedIndices[Index(list)] = *settings.selections[Index(list)];
    if (settings.decimalSeparator) own.decimalSeparator = std::move(*settings.decimalSeparator);
    request = std::move(own);
    return std::nullopt;
}

std::string RouteRequestWindow::EditText(InputEdit edit) const { return request_.editTexts[Index(edit)]; }

int RouteRequestWindow::SelectedIndex(HemisphereList list) const { return request_.selectedIndices[Index(list)]; }

}  // namespace kavinor
