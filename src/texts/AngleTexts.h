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
//
// The table's texts can also be formed into a buffer the caller keeps, so that a table of a
// hundred thousand positions is written without an allocation a cell; the view they return
// lasts until the buffer is formed into again.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kavinor {

// Room for the longest of these texts: degrees of the largest double have 309 digits.
inline constexpr std::size_t kAngleTextCapacity = 800;
using AngleTextBuffer = std::array<char, kAngleTextCapacity>;

std::string ValueText(double value);
std::string DegMinTextNS(double value);
std::string DegMinTextEW(double value);
std::string RowNumberText(int row);

std::string_view ValueText(double value, AngleTextBuffer& buffer);
std::string_view DegMinTextNS(double value, AngleTextBuffer& buffer);
std::string_view DegMinTextEW(double value, AngleTextBuffer& buffer);
std::string_view RowNumberText(int row, AngleTextBuffer& buffer);

}  // namespace kavinor
