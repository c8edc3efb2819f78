#include "texts/AngleTexts.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/Extended.h"
#include "platform/MathFunctions.h"
#include "texts/FixedPoint.h"

namespace kavinor {

namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// printf's "%<width>.<precision>f" of a finite value in the "C" locale: the exact binary value
// rounded to the nearest multiple of 10^-precision, an exact tie to the even digit; "-" whenever
// the sign bit is set; blanks on the left up to the width. Writes into the buffer and returns
// the end. Precision is at most 6; as a constant it lets the divisions by its power of ten
// become multiplications.
template <int precision>
char* AppendFixed(char* out, double value, int width)
{
    static_assert(precision >= 0 && precision <= 6);
    const double magnitude = std::fabs(value);
    char digits[kFixedTextRoom];
    char* end = digits + sizeof digits;
    char* begin = end;
    if (!(magnitude < 0x1p63)) {
        // Large values take the general exact conversion.
        const auto result = std::to_chars(digits, end, magnitude, std::chars_format::fixed, precision);
        begin = digits;
        end = result.ptr;
    } else {
        // magnitude = m * 2^-shift with a 53-bit integer m: scaled by 10^precision it stays within
        // 128 bits, so the rounding is done in integers, exactly.
        const auto bits = std::bit_cast<std::uint64_t>(magnitude);
        const auto biasedExponent = static_cast<int>(bits >> 52);
        const std::uint64_t fractionBits = bits & ((std::uint64_t{1} << 52) - 1);
        const std::uint64_t m = biasedExponent == 0 ? fractionBits : fractionBits | (std::uint64_t{1} << 52);
        const int shift = biasedExponent == 0 ? 1074 : 1075 - biasedExponent;
        constexpr std::uint64_t unit = kPowersOfTen[precision];
        const UInt128 n = static_cast<UInt128>(m) * unit;
        UInt128 scaled = 0;
        if (shift <= 0) {
            scaled = n << -shift;
        } else if (shift < 127) {
            const UInt128 one = 1;
            scaled = n >> shift;
            const UInt128 remainder = n & ((one << shift) - 1);
            const UInt128 half = one << (shift - 1);
            if (remainder > half || (remainder == half && (scaled & 1) != 0)) ++scaled;
        }
        // The whole part and the decimals apart: the decimals keep their leading zeros. Below
        // 2^63 the whole part fits in 64 bits; the scaled value nearly always does.
        std::uint64_t whole = 0;
        std::uint64_t decimals = 0;
        if (scaled <= UINT64_MAX) {
            whole = static_cast<std::uint64_t>(scaled) / unit;
            decimals = static_cast<std::uint64_t>(scaled) % unit;
        } else {
            whole = static_cast<std::uint64_t>(scaled / unit);
            decimals = static_cast<std::uint64_t>(scaled % unit);
        }
        if constexpr (precision > 0) {
            begin = DigitsBefore(end, decimals);
            while (end - begin < precision) *--begin = '0';
            *--begin = '.';
        }
        begin = DigitsBefore(begin, whole);
    }
    const std::size_t length = static_cast<std::size_t>(end - begin) + (std::signbit(value) ? 1 : 0);
    for (std::size_t pad = length; pad < static_cast<std::size_t>(width); ++pad) *out++ = ' ';
    if (std::signbit(value)) *out++ = '-';
    std::memcpy(out, begin, static_cast<std::size_t>(end - begin));
    return out + (end - begin);
}

char* AppendText(char* out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

std::string_view DegMinText(double value, std::string_view positiveLetter, std::string_view otherLetter,
                            AngleTextBuffer& buffer)
{
    const double wholeDegrees = RoundToDouble(Floor(RoundToDouble(Fabs(value))));
    // The whole degrees are an integer (or the value itself), exact as a double.
    const double minutes = RoundToDouble((Fabs(value) - wholeDegrees) * 60.0);
    const std::string_view letter = Extended(value) > 0.0 ? positiveLetter : otherLetter;
    // "%3.f гр. %2.2f мин. " and the letter.
    static_assert(kAngleTextCapacity >= 2 * kFixedTextRoom);
    char* const text = buffer.data();
    char* out = AppendFixed<0>(text, wholeDegrees, 3);
    out = AppendText(out, " гр. ");
    out = AppendFixed<2>(out, minutes, 2);
    out = AppendText(out, " мин. ");
    out = AppendText(out, letter);
    return std::string_view(text, static_cast<std::size_t>(out - text));
}

}  // namespace

std::string_view ValueText(double value, AngleTextBuffer& buffer)
{
    if (std::isnan(value)) return std::signbit(value) ? "-NAN" : "+NAN";
    if (std::isinf(value)) return std::signbit(value) ? "-INF" : "+INF";
    return std::string_view(buffer.data(), static_cast<std::size_t>(AppendFixed<6>(buffer.data(), value, 3) - buffer.data()));
}

std::string ValueText(double value)
{
    AngleTextBuffer buffer;
    return std::string(ValueText(value, buffer));
}

std::string_view DegMinTextNS(double value, AngleTextBuffer& buffer) { return DegMinText(value, "N", "S", buffer); }

std::string_view DegMinTextEW(double value, AngleTextBuffer& buffer) { return DegMinText(value, "E", "W", buffer); }

std::string_view RowNumberText(int row, AngleTextBuffer& buffer)
{
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), row);
    return std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

std::string DegMinTextNS(double value)
{
    AngleTextBuffer buffer;
    return std::string(DegMinTextNS(value, buffer));
}

std::string DegMinTextEW(double value)
{
    AngleTextBuffer buffer;
    return std::string(DegMinTextEW(value, buffer));
}

std::string RowNumberText(int row) { return std::to_string(row); }

}  // namespace kavinor
