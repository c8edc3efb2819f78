/*
 * Gives the window's start-up texts, its hemisphere selections and its result-field labels, one
 * switch per enum. The batch tool reads these so it starts from the same passage the window shows.
 */
#include "calculation/WindowDefaults.h"

namespace kavinor {

std::string_view DefaultEditText(InputEdit edit)
{
    switch (edit) {
    // The degree and minute texts are combined later as degrees + minutes / 60. For example, 123
    // and 54 give 123.9.
    case InputEdit::EdFnG: return "42";
    case InputEdit::EdFnM: return "0";
    case InputEdit::EdLnG: return "178";
    case InputEdit::EdLnM: return "12";
    case InputEdit::EdFkG: return "27";
    case InputEdit::EdFkM: return "0";
    case InputEdit::EdLkG: return "123";
    case InputEdit::EdLkM: return "54";
    case InputEdit::EdNPts: return "2";
    }
    // An edit value outside the listed enumerators gets a view of no characters.
    return {};
}

int DefaultSelectedIndex(HemisphereList list)
{
    switch (list) {
    case HemisphereList::CBoxFnSN: return 0;
    case HemisphereList::CBoxLnEW: return 0;
    // Item 1 negates, so the end is 27 S and 123 54 W, that is Lk -123.9. From Ln 178.2, Lk - Ln =
    // -302.1, which wraps to a DL of 57.9 east across the 180th meridian.
    case HemisphereList::CBoxFkSN: return 1;
    case HemisphereList::CBoxLkEW: return 1;
    }
    // A list value not named in the switch falls back to item 0, which reads as north or east.
    return 0;
}

std::string_view ResultFieldLabel(ResultField field)
{
    switch (field) {
    case ResultField::EdDL: return "Разность долгот";
    case ResultField::EdDF: return "Разность широт";
    case ResultField::EdLsr: return "Средняя долгота";
    case ResultField::EdX: return "X";
    case ResultField::EdL0: return "Долгота нулевая";
    case ResultField::EdK0: return "Курс нулевой";
    case ResultField::EdKort: return "Ортодромический курс";
    case ResultField::EdSort: return "Длина ортодромии";
    case ResultField::EdMP1: return "МЧ1";
    case ResultField::EdMP2: return "МЧ2";
    case ResultField::EdRMP: return "РМЧ";
    case ResultField::EdKlok: return "Локсодромичес- кий курс";
    case ResultField::EdSlok: return "Длина локсодромии";
    }
    // A field value not named in the switch gets a label of no characters.
    return {};
}

}  // namespace kavinor
