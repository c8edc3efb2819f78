#pragma once
// The conversions of the window's input texts into numbers.
//
// ParseFloatInput accepts, left to right: blanks (spaces only), an optional sign, digits,
// optionally the decimal separator with digits (at least one digit or the separator after the
// sign), optionally an exponent "E" or "e" with an optional sign and digits (none means 0; digits
// are taken only while the exponent read so far is below 500), blanks, the end. The number is
// formed in extended precision and rounded to double: beyond the extended range it is rejected,
// beyond the double range it is the overflow fault (EOverflow), below it a denormal or zero.
//
// ParseIntInput skips leading blanks and accepts an optional sign with decimal digits in the
// 32-bit range, or "$", "x", "X", "0x", "0X" with at most eight significant hexadecimal digits
// taken as the 32-bit pattern ("$FFFFFFFF" is -1). Nothing may follow the digits.
//
// A rejection is EConvertError, its message carrying the whole text exactly as typed.

#include <string>
#include <string_view>

namespace kavinor {

double ParseFloatInput(std::string_view text);
// The same with the decimal separator given.
double ParseFloatInput(std::string_view text, std::string_view separator);
int ParseIntInput(std::string_view text);

// The decimal separator of the input texts: one character (a UTF-8 sequence of one code point),
// "." by default. Number texts written by the system always use "." whatever this says.
const std::string& DecimalSeparator();
void SetDecimalSeparator(std::string separator);

// The separator that a locale's numeric setting names: "." when there is none or when it is
// longer than one character.
std::string SeparatorOrDefault(std::string_view localeSeparator);

// The separator of the user's locale (LC_NUMERIC from the environment), by the rule above.
std::string UserLocaleDecimalSeparator();

// Sets the separator for its lifetime and restores the previous one afterwards.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(std::string separator);
    ~ScopedDecimalSeparator();
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    std::string previous_;
};

// True when the text is exactly one UTF-8 encoded character.
bool IsOneCharacter(std::string_view text);

}  // namespace kavinor
