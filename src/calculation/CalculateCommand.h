#pragma once
// The Calculate command: one click of the calculate button.
//
// It reads the passage from the window, works out the differences, the great circle, the rhumb
// line and the intermediate points in that order, and writes each result (text, then hint) the
// moment it is stored, before the next value is computed. It catches nothing: a rejected text
// or a floating-point fault leaves the command at once, every write before it stays and nothing
// after it happens. Reports of the mathematics functions go to the notice sink and the command
// goes on.

#include "calculation/CalculatorWindow.h"

namespace kavinor {

void RunCalculateCommand(CalculatorWindow& window);

}  // namespace kavinor
