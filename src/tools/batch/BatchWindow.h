#pragma once
// A window that keeps what it is given: the controls' texts and selections, the result fields and
// the table, with every write of a click recorded as an event in the batch tool's words
// (["text", field, text], ["hint", field, text], ["notice", text], ["rowCount", n],
// ["cell", column, row, text]). The default passage's report reads its fields.

#include <iterator>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "calculation/CalculatorWindow.h"
#include "platform/StringGridModel.h"
#include "tools/batch/ClickRecord.h"

namespace kavinor {

class BatchWindow : public CalculatorWindow {
public:
    // At start: the window's defaults.
    BatchWindow();
    // With the controls typed.
    explicit BatchWindow(const TypedInputs& passage);

    std::string EditText(InputEdit edit) const override;
    int SelectedIndex(HemisphereList list) const override;
    void SetFieldText(ResultField field, std::string_view text) override;
    void SetFieldHint(ResultField field, std::string_view hint) override;
    void SetPointTableRowCount(int count) override;
    void SetPointTableCell(int column, int row, std::string_view text) override;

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

}  // namespace kavinor
