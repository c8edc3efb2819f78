#pragma once
// The batch tool's session: one window for the whole run, one click of the calculate button for
// each input line.
//
// Input, one JSON object a line, every key optional: the nine edits (EdFnG ... EdNPts) with
// string values as typed, the four hemisphere lists (CBoxFnSN ... CBoxLkEW) with integer
// selections, and "decimalSeparator", a one-character string. An absent key keeps its value
// from the line before; the first line starts from the window's defaults and the separator of
// the user's locale.
//
// Output, one JSON object a line:
//   {"events": [...], "error": null | {"class", "message", "box"}, "grid": {"rowCount",
//    "fixedRows", "rows"}}
// with the events in the order they happened: ["text", field, text], ["hint", field, text],
// ["notice", text], ["rowCount", n], ["cell", column, row, text]. A line that is not such an
// object clicks nothing and answers {"inputError": "..."}. Blank lines are skipped.

#include <iosfwd>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "calculation/CalculatorWindow.h"
#include "platform/StringGridModel.h"

namespace kavinor {

// The window as the batch tool keeps it: the controls' texts and selections, the result fields,
// and the table; every write is recorded as an event of the click under way.
class BatchWindow : public CalculatorWindow {
public:
    BatchWindow();

    std::string EditText(InputEdit edit) const override;
    int SelectedIndex(HemisphereList list) const override;
    void SetFieldText(ResultField field, const std::string& text) override;
    void SetFieldHint(ResultField field, const std::string& hint) override;
    void SetPointTableRowCount(int count) override;
    void SetPointTableCell(int column, int row, std::string text) override;

    void SetEditText(InputEdit edit, std::string text);
    void SetSelectedIndex(HemisphereList list, int index);
    std::string FieldText(ResultField field) const;
    std::string FieldHint(ResultField field) const;
    const StringGridModel& PointTable() const { return pointTable_; }

    void RecordNotice(const std::string& notice);
    // The events recorded since the last call.
    nlohmann::ordered_json TakeEvents();

private:
    std::string editTexts_[std::size(kInputEdits)];
    int selectedIndices_[std::size(kHemisphereLists)];
    std::string fieldTexts_[std::size(kResultFields)];
    std::string fieldHints_[std::size(kResultFields)];
    StringGridModel pointTable_;
    nlohmann::ordered_json events_ = nlohmann::ordered_json::array();
};

class BatchSession {
public:
    // The decimal separator the first line starts from.
    explicit BatchSession(std::string initialDecimalSeparator);

    // Answers one non-blank input line; nullopt for a blank one.
    std::optional<std::string> HandleLine(std::string_view line);

    bool HadInputError() const { return hadInputError_; }
    BatchWindow& Window() { return window_; }

private:
    nlohmann::ordered_json Click();

    BatchWindow window_;
    std::string decimalSeparator_;
    bool hadInputError_ = false;
};

// Runs a whole session over a stream; returns the exit code: 1 when any line was an input
// error, else 0.
int RunBatch(std::istream& in, std::ostream& out, std::string initialDecimalSeparator);

// The default passage's thirteen results with their labels and hints, and the table, as text
// for a person to read.
std::string DefaultPassageReport();

}  // namespace kavinor
