#pragma once
// Numbers in fixed point with "." as the decimal point, never an exponent, for every text that
// shows or writes one, and the decimal digits of whole numbers, two at a time.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavinor {

// Room for any double in fixed point with a few decimals: the largest has 309 digits before the
// point.
inline constexpr std::size_t kFixedTextRoom = 400;

// The double's exact value rounded to `decimals` decimals (0 to 17), half to even, as
// std::to_chars writes it: "-" whenever the sign bit is set, "nan" and "inf" as they are.
inline std::string FixedText(double value, int decimals)
{
    char text[kFixedTextRoom];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr);
}

// As FixedText, without the sign of a value that rounds to zero: "0.0000", never "-0.0000".
inline std::string FixedTextUnsignedZero(double value, int decimals)
{
    char text[kFixedTextRoom];
    const char* const end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    const char* begin = text;
    if (*begin == '-' && std::string_view(begin + 1, end).find_first_not_of("0.") == std::string_view::npos) ++begin;
    return std::string(begin, end);
}

// The shortest fixed-point text that reads back as the value.
inline std::string ShortestFixedText(double value)
{
    char text[kFixedTextRoom];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
}

// "00" to "99": two digits are written at a time.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of n so that they end just before `end`; returns where they begin.
inline char* DigitsBefore(char* end, std::uint64_t n)
{
    while (n >= 100) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        end -= 2;
        end[0] = kDigitPairs[pair];
        end[1] = kDigitPairs[pair + 1];
    }
    if (n >= 10) {
        end -= 2;
        end[0] = kDigitPairs[n * 2];
        end[1] = kDigitPairs[n * 2 + 1];
    } else {
        *--end = static_cast<char>('0' + n);
    }
    return end;
}

// The decimal digits of n from `out`, zeros before them up to minimumDigits (at most 20);
// returns their end.
inline char* WriteDigits(char* out, std::uint64_t n, int minimumDigits)
{
    int count = 1;
    for (std::uint64_t rest = n / 10; rest != 0; rest /= 10) ++count;
    if (count < minimumDigits) count = minimumDigits;
    char* const end = out + count;
    for (char* position = DigitsBefore(end, n); position > out;) *--position = '0';
    return end;
}

}  // namespace kavinor
