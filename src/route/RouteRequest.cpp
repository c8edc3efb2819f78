#include "route/RouteRequest.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "calculation/WindowDefaults.h"
#include "platform/Conversions.h"

namespace kavinor {

namespace {

template <typename Enum>
std::size_t Index(Enum value)
{
    return static_cast<std::size_t>(value);
}

bool FitsInt32(const nlohmann::json& value)
{
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= 2147483647u;
    const std::int64_t number = value.get<std::int64_t>();
    return number >= -2147483648LL && number <= 2147483647LL;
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
    nlohmann::json input;
    try {
        input = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        return std::string("not valid JSON: ") + error.what();
    }
    if (!input.is_object()) return "not a JSON object";

    RouteRequest read = request;
    for (const auto& [key, value] : input.items()) {
        bool known = false;
        for (InputEdit edit : kInputEdits) {
            if (key != ControlName(edit)) continue;
            known = true;
            if (!value.is_string()) return key + " must be a string";
            read.editTexts[Index(edit)] = value.get<std::string>();
        }
        for (HemisphereList list : kHemisphereLists) {
            if (key != ControlName(list)) continue;
            known = true;
            if (!value.is_number_integer()) return key + " must be an integer";
            if (!FitsInt32(value)) return key + " must be a 32-bit integer";
            read.selectedIndices[Index(list)] = static_cast<int>(value.get<std::int64_t>());
        }
        if (key == "decimalSeparator") {
            known = true;
            if (!value.is_string() || !IsOneCharacter(value.get_ref<const std::string&>()))
                return "decimalSeparator must be a one-character string";
            read.decimalSeparator = value.get<std::string>();
        }
        if (key == "limitLatitude") {
            known = true;
            const bool inRange = value.is_number() && value.get<double>() > 0.0 && value.get<double>() < 90.0;
            if (!inRange) return "limitLatitude must be a number of degrees above 0 and below 90";
            read.limitLatitude = value.get<double>();
        }
        if (!known) return "unknown key " + nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    request = std::move(read);
    return std::nullopt;
}

std::string RouteRequestWindow::EditText(InputEdit edit) const { return request_.editTexts[Index(edit)]; }

int RouteRequestWindow::SelectedIndex(HemisphereList list) const { return request_.selectedIndices[Index(list)]; }

}  // namespace kavinor
