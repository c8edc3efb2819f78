#pragma once
// What the window shows at start: the default passage from 42 00 N 178 12 E to 27 00 S 123 54 W
// with two intermediate points, and the table's header row. The window's form description holds
// the same texts; the batch tool starts from these.

#include <string_view>

#include "calculation/CalculatorWindow.h"

namespace kavinor {

std::string_view DefaultEditText(InputEdit edit);
int DefaultSelectedIndex(HemisphereList list);

// The table starts with the header row, fixed, and one empty row.
inline constexpr int kPointTableInitialRows = 2;
inline constexpr int kPointTableInitialFixedRows = 1;
inline constexpr std::string_view kPointTableHeader[] = {"№", "Широта", "Долгота"};

// The label beside each result field.
std::string_view ResultFieldLabel(ResultField field);

}  // namespace kavinor
