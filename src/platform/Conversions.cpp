/*
 * Converts input texts to numbers with its own scanners, so the process locale never decides the
 * syntax. It keeps a per-thread decimal separator, used by the one-argument ParseFloatInput and
 * swapped by ScopedDecimalSeparator, and reads a separator from the user's locale. A float takes
 * an exact fast path when its digits and exponent allow it. Otherwise it is rebuilt as canonical
 * text for strtold_l in the "C" locale. Both paths round once to extended and then to double.
 */
#include "platform/Conversions.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <utility>

#include "platform/Exceptions.h"
#include "platform/Extended.h"

namespace kavinor {

namespace {

// Each thread starts with "." and sees only its own settings of the separator.
thread_local std::string decimalSeparator = ".";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

[[noreturn]] void RejectFloat(std::string_view text)
{
    throw EConvertError(text, EConvertError::Wanted::Number);
}

[[noreturn]] void RejectInt(std::string_view text)
{
    throw EConvertError(text, EConvertError::Wanted::Integer);
}

// Rounds a canonical "[-]digits.digitsE[-]exp" text to the nearest extended value, independent
// of the process locale.
long double ToExtended(const std::string& canonical, bool& beyondExtended)
{
    // Created once on first use and kept. The "C" locale guarantees that the "." written into the
    // canonical text is the radix.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    errno = 0;
    const long double value = strtold_l(canonical.c_str(), nullptr, cLocale);
    // Only overflow of the extended range is flagged; a value too small for it comes back tiny or
    // zero and is not rejected here.
    beyondExtended = std::isinf(value);
    return value;
}

// 10^k = 2^k * 5^k is exact in a 64-bit significand as long as 5^k is, that is up to 10^27.
constexpr int kLargestExactPowerOfTen = 27;
constexpr long double kExactPowersOfTen[kLargestExactPowerOfTen + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// Nineteen decimal digits stay below 2^64, exact in an extended significand.
constexpr int kMostExactDigits = 19;

// The digits as one integer when there are at most kMostExactDigits of them after the leading
// zeros; nothing otherwise.
std::optional<std::uint64_t> SmallSignificand(std::string_view integerDigits, std::string_view fractionDigits)
{
    // Leading zeros are skipped, but zeros after the first non-zero digit count. For example,
    // "00123" with fraction "450" gives 123450 with six significant digits.
    std::uint64_t significand = 0;
    int significantDigits = 0;
    for (const std::string_view digits : {integerDigits, fractionDigits}) {
        for (const char digit : digits) {
            if (significantDigits == 0 && digit == '0') continue;
            // A twentieth significant digit sends the text to the general conversion.
            if (++significantDigits > kMostExactDigits) return std::nullopt;
            significand = significand * 10 + static_cast<std::uint64_t>(digit - '0');
        }
    }
    return significand;
}

}  // namespace

double ParseFloatInput(std::string_view text) { return ParseFloatInput(text, DecimalSeparator()); }

double ParseFloatInput(std::string_view text, std::string_view separator)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i] == ' ') ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t integerBegin = i;
    while (i < n && IsDigit(text[i])) ++i;
    const std::string_view integerDigits = text.substr(integerBegin, i - integerBegin);
    bool mantissaSeen = !integerDigits.empty();
    std::string_view fractionDigits;
    // The separator is compared as a whole substring, so a multi-byte UTF-8 separator works. An
    // empty separator means no fraction can be read.
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        mantissaSeen = true;
        const std::size_t fractionBegin = i;
        while (i < n && IsDigit(text[i])) ++i;
        fractionDigits = text.substr(fractionBegin, i - fractionBegin);
    }
    // A lone "." or "-." passes, since the separator counts as mantissa, and reads as 0. A lone
    // sign or an empty text is rejected.
    if (!mantissaSeen) RejectFloat(text);

    int exponent = 0;
    bool exponentNegative = false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        // A longer exponent leaves a digit over, and the text is rejected below.
        while (i < n && IsDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
    }
    skipBlanks();
    // Anything left over, including a letter or a second separator, rejects the whole text.
    if (i != n) RejectFloat(text);

    // Up to 19 significant digits scaled by at most 10^27: both factors are exact in extended
    // precision, so one multiplication or division rounds the decimal number itself, once, as the
    // general conversion below does. Typed positions are nearly always of this kind.
    const int decimalExponent =
        (exponentNegative ? -exponent : exponent) - static_cast<int>(fractionDigits.size());
    if (const auto significand = SmallSignificand(integerDigits, fractionDigits);
        significand && decimalExponent >= -kLargestExactPowerOfTen && decimalExponent <= kLargestExactPowerOfTen) {
        const long double magnitude = static_cast<long double>(*significand);
        // A negative exponent divides by an exact power instead of multiplying by an inexact
        // 10^-k, keeping the single rounding.
        const long double scaled = decimalExponent >= 0 ? magnitude * kExactPowersOfTen[decimalExponent]
                                                        : magnitude / kExactPowersOfTen[-decimalExponent];
        return RoundToDouble(Extended::FromLongDouble(negative ? -scaled : scaled));
    }

    // Formed in one piece: a short number stays within the string's own room.
    std::string canonical;
    // For example, "-.5e3" with too many digits for the fast path becomes "-0.5e3". The empty
    // integer and fraction parts are written as "0".
    canonical.reserve(integerDigits.size() + fractionDigits.size() + 10);
    if (negative) canonical += '-';
    canonical += integerDigits.empty() ? "0" : integerDigits;
    canonical += '.';
    canonical += fractionDigits.empty() ? "0" : fractionDigits;
    canonical += exponentNegative ? "e-" : "e";
    char exponentDigits[8];
    // The exponent is below 5000 here, so at most four digits fill the eight-character buffer.
    canonical.append(exponentDigits, std::to_chars(exponentDigits, exponentDigits + sizeof exponentDigits, exponent).ptr);

    bool beyondExtended = false;
    const long double value = ToExtended(canonical, beyondExtended);
    if (beyondExtended) RejectFloat(text);
    return RoundToDouble(Extended::FromLongDouble(value));
}

int ParseIntInput(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    // "$", "x" and "X" skip one character and "0x" or "0X" skips two. A sign before them falls to
    // the decimal path, where the prefix is not a digit and is rejected.
    const bool dollarOrX = i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X');
    const bool zeroX = i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
    if (dollarOrX || zeroX) {
        i += zeroX ? 2 : 1;
        std::uint32_t pattern = 0;
        int significantDigits = 0;
        bool anyDigit = false;
        for (; i < n; ++i) {
            const int digit = HexDigitValue(text[i]);
            if (digit < 0) RejectInt(text);
            anyDigit = true;
            // Leading zeros do not count, so "$0000000FF" is 255 although it has nine digits.
            if (significantDigits > 0 || digit != 0) ++significantDigits;
            if (significantDigits > 8) RejectInt(text);
            pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
        }
        // A prefix with no digits after it, such as "$" alone, is rejected. Trailing blanks are
        // rejected too, since the loop accepts only hexadecimal digits.
        if (!anyDigit) RejectInt(text);
        return static_cast<int>(pattern);
    }

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // An empty text, blanks alone or a sign with nothing after it is rejected.
    if (i == n) RejectInt(text);
    // The magnitude is gathered in 64 bits; anything past 2^31 is out of range either way.
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!IsDigit(text[i])) RejectInt(text);
        magnitude = magnitude * 10 + (text[i] - '0');
        // The cap of 2^31 lets "-2147483648" through and keeps the 64-bit sum from overflowing.
        // "2147483648" itself is then refused by the positive range check.
        if (magnitude > 2147483648LL) RejectInt(text);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL) RejectInt(text);
    return static_cast<int>(value);
}

const std::string& DecimalSeparator() { return decimalSeparator; }

void SetDecimalSeparator(std::string separator) { decimalSeparator = std::move(separator); }

bool IsOneCharacter(std::string_view text)
{
    if (text.empty()) return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    // The lead byte fixes the length. Lead bytes 0xC0 and 0xC1 (overlong forms), 0xF5 and above,
    // and stray continuation bytes are refused.
    if (lead < 0x80) length = 1;
    else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) length = 2;
    else if ((lead & 0xF0) == 0xE0) length = 3;
    else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) length = 4;
    else return false;
    // The text must be exactly one sequence, so "," passes while ", " or two characters fail.
    if (text.size() != length) return false;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return false;
    return true;
}

std::string SeparatorOrDefault(std::string_view localeSeparator)
{
    return IsOneCharacter(localeSeparator) ? std::string(localeSeparator) : std::string(".");
}

std::string UserLocaleDecimalSeparator()
{
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    // A locale that cannot be created gives "." and leaves nothing to free.
    if (user == static_cast<locale_t>(nullptr)) return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    // The radix text is copied into a string before freelocale, and a null radix reads as empty,
    // which falls back to ".".
    std::string separator = SeparatorOrDefault(radix ? radix : "");
    freelocale(user);
    return separator;
}

// exchange installs the new separator and keeps the old one in one step. The destructor puts it
// back on the same thread.
ScopedDecimalSeparator::ScopedDecimalSeparator(std::string separator)
    : previous_(std::exchange(decimalSeparator, std::move(separator)))
{
}

ScopedDecimalSeparator::~ScopedDecimalSeparator() { decimalSeparator = std::move(previous_); }

}  // namespace kavinor
