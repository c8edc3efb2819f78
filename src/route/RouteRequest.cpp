/*
 * Builds the request kavinor-route works from: it starts at the window's defaults, overlays what
 * the JSON input sets, and serves the result back to the Calculate command through
 * RouteRequestWindow.
 */
#include "route/RouteRequest.h"

#include "batch/WindowSettings.h"
#include "calculation/WindowDefaults.h"

namespace kavinor {

namespace {

template <typename Enum>
std::size_t Index(Enum value)
{
    // The enumerator's value is used as the position in the request's arrays.
    return static_cast<std::size_t>(value);
}

}  // namespace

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
    std::optional<double> limitLatitude;
    // Claims only the limitLatitude key and returns false for any other key, leaving that key to
    // ReadWindowSettings; both bounds are exclusive, so 0 and 90 are refused.
    const auto readLimit = [&](const std::string& key, const nlohmann::json& value,
                               std::optional<std::string>& problem) {
        if (key != "limitLatitude") return false;
        if (value.is_number() && value.get<double>() > 0.0 && value.get<double>() < 90.0)
            limitLatitude = value.get<double>();
        else
            problem = "limitLatitude must be a number of degrees above 0 and below 90";
        return true;
    };
    WindowSettings settings;
    if (auto problem = ReadWindowSettings(text, settings, readLimit)) return problem;

    // Settings are copied in only after the whole text has been read, so a problem leaves the
    // request untouched, and keys the input did not set keep their defaults.
    for (InputEdit edit : kInputEdits)
        if (settings.edits[Index(edit)]) request.editTexts[Index(edit)] = std::move(*settings.edits[Index(edit)]);
    for (HemisphereList list : kHemisphereLists)
        if (settings.selections[Index(list)]) request.selectedIndices[Index(list)] = *settings.selections[Index(list)];
    if (settings.decimalSeparator) request.decimalSeparator = std::move(*settings.decimalSeparator);
    if (limitLatitude) request.limitLatitude = limitLatitude;
    return std::nullopt;
}

// Returns a copy of the text; the window holds the request by reference, so the request must
// outlive the window.
std::string RouteRequestWindow::EditText(InputEdit edit) const { return request_.editTexts[Index(edit)]; }

int RouteRequestWindow::SelectedIndex(HemisphereList list) const { return request_.selectedIndices[Index(list)]; }

}  // namespace kavinor
