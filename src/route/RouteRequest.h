#pragma once
// What kavinor-route reads on its standard input: one JSON object with the batch tool's keys and
// one of its own, every key optional.
//
//   the nine edits EdFnG ... EdNPts   strings, the texts as typed
//   the four lists CBoxFnSN ... CBoxLkEW   0 or 1, the selected items (0 north or east)
//   decimalSeparator   a one-character string
//   limitLatitude      a number of degrees above 0 and below 90: the limit of composite sailing
//
// An absent key keeps the window's default (and the separator the one the tool starts from).
// Anything else is refused whole, with a message of the batch tool's kind.

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "calculation/CalculatorWindow.h"

namespace kavinor {

struct RouteRequest {
    std::string editTexts[std::size(kInputEdits)];
    int selectedIndices[std::size(kHemisphereLists)];
    std::string decimalSeparator;
    std::optional<double> limitLatitude;
};

// The window's defaults and the given separator.
RouteRequest DefaultRouteRequest(std::string decimalSeparator);

// Reads the object over the defaults in the request; returns what is wrong, the request then
// unchanged.
std::optional<std::string> ReadRouteRequest(std::string_view text, RouteRequest& request);

// The window the Calculate command reads the request from; what it writes is not kept, since the
// tool needs only the solution the command hands back.
class RouteRequestWindow : public CalculatorWindow {
public:
    explicit RouteRequestWindow(const RouteRequest& request) : request_(request) {}

    std::string EditText(InputEdit edit) const override;
    int SelectedIndex(HemisphereList list) const override;
    void SetFieldText(ResultField, std::string_view) override {}
    void SetFieldHint(ResultField, std::string_view) override {}
    void SetPointTableRowCount(int) override {}
    void SetPointTableCell(int, int, std::string_view) override {}

private:
    const RouteRequest& request_;
};

}  // namespace kavinor
