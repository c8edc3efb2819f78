/*
 * Gives each input edit, hemisphere list and result field the control name the window and the
 * batch protocol use, one switch per enum, each name spelled exactly as its enumerator. Each name
 * is a string literal, so the returned view stays valid for the whole program.
 */
#include "calculation/CalculatorWindow.h"

namespace kavinor {

std::string_view ControlName(InputEdit edit)
{
    switch (edit) {
    case InputEdit::EdFnG: return "EdFnG";
    case InputEdit::EdFnM: return "EdFnM";
    case InputEdit::EdLnG: return "EdLnG";
    case InputEdit::EdLnM: return "EdLnM";
    case InputEdit::EdFkG: return "EdFkG";
    case InputEdit::EdFkM: return "EdFkM";
    case InputEdit::EdLkG: return "EdLkG";
    case InputEdit::EdLkM: return "EdLkM";
    case InputEdit::EdNPts: return "EdNPts";
    }
    // A value outside the listed enumerators, such as one cast from an integer, falls through the
    // switch and gets a view of no characters rather than a name.
    return {};
}

std::string_view ControlName(HemisphereList list)
{
    switch (list) {
    case HemisphereList::CBoxFnSN: return "CBoxFnSN";
    case HemisphereList::CBoxLnEW: return "CBoxLnEW";
    case HemisphereList::CBoxFkSN: return "CBoxFkSN";
    case HemisphereList::CBoxLkEW: return "CBoxLkEW";
    }
    // As above: a list value not named in the switch gives a view of no characters.
    return {};
}

std::string_view ControlName(ResultField field)
{
    switch (field) {
    case ResultField::EdDL: return "EdDL";
    case ResultField::EdDF: return "EdDF";
    case ResultField::EdLsr: return "EdLsr";
    case ResultField::EdX: return "EdX";
    case ResultField::EdL0: return "EdL0";
    case ResultField::EdK0: return "EdK0";
    case ResultField::EdKort: return "EdKort";
    case ResultField::EdSort: return "EdSort";
    case ResultField::EdMP1: return "EdMP1";
    case ResultField::EdMP2: return "EdMP2";
    case ResultField::EdRMP: return "EdRMP";
    case ResultField::EdKlok: return "EdKlok";
    case ResultField::EdSlok: return "EdSlok";
    }
    // As above: a field value not named in the switch gives a view of no characters.
    return {};
}

}  // namespace kavinor
