#pragma once
// The first page without a screen, so that the tests type their passages without a tool's window:
// it starts as the window does, takes the edits and the hemisphere lists as typed, and keeps what
// the Calculate command writes, the result fields with their hints and the table of intermediate
// points.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "calculation/CalculatorWindow.h"
#include "calculation/WindowDefaults.h"
#include "platform/StringGridModel.h"

namespace kavinor {

class FirstPageWindow final : public CalculatorWindow {
public:
    FirstPageWindow() : pointTable_(kPointTableInitialRows, kPointTableInitialFixedRows)
    {
        for (InputEdit edit : kInputEdits) editTexts_[Index(edit)] = std::string(DefaultEditText(edit));
        for (HemisphereList list : kHemisphereLists) selectedIndices_[Index(list)] = DefaultSelectedIndex(list);
        for (int column = 0; column < StringGridModel::kColumnCount; ++column)
            pointTable_.SetCell(column, 0, kPointTableHeader[column]);
    }

    std::string EditText(InputEdit edit) const override { return editTexts_[Index(edit)]; }
    int SelectedIndex(HemisphereList list) const override { return selectedIndices_[Index(list)]; }
    void SetFieldText(ResultField field, std::string_view text) override { fieldTexts_[Index(field)] = text; }
    void SetFieldHint(ResultField field, std::string_view hint) override { fieldHints_[Index(field)] = hint; }
    void SetPointTableRowCount(int count) override { pointTable_.SetRowCount(count); }
    void SetPointTableCell(int column, int row, std::string_view text) override
    {
        pointTable_.SetCell(column, row, text);
    }

    void SetEditText(InputEdit edit, std::string text) { editTexts_[Index(edit)] = std::move(text); }
    void SetSelectedIndex(HemisphereList list, int index) { selectedIndices_[Index(list)] = index; }
    const std::string& FieldText(ResultField field) const { return fieldTexts_[Index(field)]; }
    const std::string& FieldHint(ResultField field) const { return fieldHints_[Index(field)]; }
    const StringGridModel& PointTable() const { return pointTable_; }

private:
    template <typename Control>
    static std::size_t Index(Control control)
    {
        return static_cast<std::size_t>(control);
    }

    std::string editTexts_[std::size(kInputEdits)];
    int selectedIndices_[std::size(kHemisphereLists)];
    std::string fieldTexts_[std::size(kResultFields)];
    std::string fieldHints_[std::size(kResultFields)];
    StringGridModel pointTable_;
};

}  // namespace kavinor
