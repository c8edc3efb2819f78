/*
 * Keeps a click's window in memory: the constructor copies the passage's edit texts and selections
 * (its decimal separator is not kept) and writes the table header into row 0. Each result write
 * both updates the stored field or table and appends a JSON event in the same call, so the stored
 * state and the event list stay in step. TakeEvents hands the list over and starts a fresh one.
 */
#include "tools/batch/BatchWindow.h"

#include <utility>

#include "calculation/WindowDefaults.h"

namespace kavinor {

namespace {

using Json = nlohmann::ordered_json;

// Turns an enumerator into its slot in the arrays sized by the matching list.
template <typename Enum>
std::size_t Index(Enum value)
{
    return static_cast<std::size_t>(value);
}

}  // namespace

// At start means the window's defaults, with "." as the decimal separator.
BatchWindow::BatchWindow() : BatchWindow(TypedInputs::AtStart(".")) {}

BatchWindow::BatchWindow(const TypedInputs& passage)
    : pointTable_(kPointTableInitialRows, kPointTableInitialFixedRows)
{
    for (InputEdit edit : kInputEdits) editTexts_[Index(edit)] = passage.edits[Index(edit)];
    for (HemisphereList list : kHemisphereLists) selectedIndices_[Index(list)] = passage.selections[Index(list)];
    for (int column = 0; column < StringGridModel::kColumnCount; ++column)
        pointTable_.SetCell(column, 0, std::string(kPointTableHeader[column]));
}

std::string BatchWindow::EditText(InputEdit edit) const { return editTexts_[Index(edit)]; }

int BatchWindow::SelectedIndex(HemisphereList list) const { return selectedIndices_[Index(list)]; }

void BatchWindow::SetFieldText(ResultField field, std::string_view text)
{
    fieldTexts_[Index(field)] = text;
    events_.push_back(Json::array({"text", ControlName(field), std::string(text)}));
}

void BatchWindow::SetFieldHint(ResultField field, std::string_view hint)
{
    fieldHints_[Index(field)] = hint;
    events_.push_back(Json::array({"hint", ControlName(field), std::string(hint)}));
}

void BatchWindow::SetPointTableRowCount(int count)
{
    // The event is recorded before the table takes the new count.
    events_.push_back(Json::array({"rowCount", count}));
    pointTable_.SetRowCount(count);
}

void BatchWindow::SetPointTableCell(int column, int row, std::string_view text)
{
    events_.push_back(Json::array({"cell", column, row, std::string(text)}));
    pointTable_.SetCell(column, row, text);
}

void BatchWindow::SetEditText(InputEdit edit, std::string text) { editTexts_[Index(edit)] = std::move(text); }

void BatchWindow::SetSelectedIndex(HemisphereList list, int index) { selectedIndices_[Index(list)] = index; }

std::string BatchWindow::FieldText(ResultField field) const { return fieldTexts_[Index(field)]; }

std::string BatchWindow::FieldHint(ResultField field) const { return fieldHints_[Index(field)]; }

void BatchWindow::RecordNotice(const std::string& notice) { events_.push_back(Json::array({"notice", notice})); }

// std::exchange returns the events and leaves an empty array. For example, two SetFieldText calls
// followed by TakeEvents give two events, and an immediate second call gives [].
Json BatchWindow::TakeEvents() { return std::exchange(events_, Json::array()); }

}  // namespace kavinor
