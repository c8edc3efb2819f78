#pragma once
// The texts in which the calculator shows its numbers. They always use "." as the decimal
// point, whatever the user's locale says, and keep no state.
//
// ValueText: "%3.6f" of the value (six decimals, ties to even, "-" whenever the sign bit is set,
// so also "-0.000000"); a value that is not finite reads "+INF", "-INF", "+NAN" or "-NAN" by its
// sign bit.
//
// DegMinTextNS / DegMinTextEW: an angle in signed decimal degrees as whole degrees right-aligned
// in three places, the minutes to two decimals and a letter: N or E when the value is above zero,
// S or W otherwise (zero and negative zero included), e.g. " 57 гр. 54.00 мин. E". Nothing is
// wrapped and nothing carries from the minutes into the degrees ("60.00" can show). An infinity
// or a NaN gives no text but the invalid-operation fault.
//
// RowNumberText: the row's number in decimal digits, "%d".

#include <string>

namespace kavinor {

std::string ValueText(double value);
std::string DegMinTextNS(double value);
std::string DegMinTextEW(double value);
std::string RowNumberText(int row);

}  // namespace kavinor
