#pragma once
// What the Calculate command needs of the window: the texts of its edits, the selections of its
// hemisphere lists, and setters for the result fields and the table of intermediate points. The
// window and the batch tool both implement it, so the command exists once.

#include <string>
#include <string_view>

namespace kavinor {

enum class InputEdit { EdFnG, EdFnM, EdLnG, EdLnM, EdFkG, EdFkM, EdLkG, EdLkM, EdNPts };

// Item 0 is north (or east), any other item south (or west).
enum class HemisphereList { CBoxFnSN, CBoxLnEW, CBoxFkSN, CBoxLkEW };

enum class ResultField { EdDL, EdDF, EdLsr, EdX, EdL0, EdK0, EdKort, EdSort, EdMP1, EdMP2, EdRMP, EdKlok, EdSlok };

inline constexpr InputEdit kInputEdits[] = {InputEdit::EdFnG, InputEdit::EdFnM, InputEdit::EdLnG,
                                           InputEdit::EdLnM, InputEdit::EdFkG, InputEdit::EdFkM,
                                           InputEdit::EdLkG, InputEdit::EdLkM, InputEdit::EdNPts};
inline constexpr HemisphereList kHemisphereLists[] = {HemisphereList::CBoxFnSN, HemisphereList::CBoxLnEW,
                                                      HemisphereList::CBoxFkSN, HemisphereList::CBoxLkEW};
inline constexpr ResultField kResultFields[] = {
    ResultField::EdDL,  ResultField::EdDF,  ResultField::EdLsr, ResultField::EdX,    ResultField::EdL0,
    ResultField::EdK0,  ResultField::EdKort, ResultField::EdSort, ResultField::EdMP1, ResultField::EdMP2,
    ResultField::EdRMP, ResultField::EdKlok, ResultField::EdSlok};

// The controls' names as the window and the batch protocol spell them ("EdFnG", "CBoxLkEW").
std::string_view ControlName(InputEdit edit);
std::string_view ControlName(HemisphereList list);
std::string_view ControlName(ResultField field);

class CalculatorWindow {
public:
    virtual ~CalculatorWindow() = default;

    virtual std::string EditText(InputEdit edit) const = 0;
    virtual int SelectedIndex(HemisphereList list) const = 0;

    // The texts given to the setters last only for the call: a window that keeps them copies them.
    virtual void SetFieldText(ResultField field, std::string_view text) = 0;
    // The field's tooltip; setting it does nothing else.
    virtual void SetFieldHint(ResultField field, std::string_view hint) = 0;

    // The count as the command hands it over; the table applies its own row-count rule.
    virtual void SetPointTableRowCount(int count) = 0;
    virtual void SetPointTableCell(int column, int row, std::string_view text) = 0;
};

}  // namespace kavinor
