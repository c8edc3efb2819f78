#include "texts/AngleTexts.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/Extended.h"
#include "platform/MathFunctions.h"

namespace kavinor {

namespace {

// The widest fixed text: the largest double has 309 digits before the point.
constexpr std::size_t kFixedBufferSize = 400;

__extension__ typedef unsigned __int128 UInt128;

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// printf's "%<width>.<precision>f" of a finite value in the "C" locale: the exact binary value
// rounded to the nearest multiple of 10^-precision, an exact tie to the even digit; "-" whenever
// the sign bit is set; blanks on the left up to the width. Writes into the buffer and returns
// the end. Precision is at most 6.
char* AppendFixed(char* out, double value, int width, int precision)
{
    const double magnitude = std::fabs(value);
    char digits[kFixedBufferSize];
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
        const UInt128 n = static_cast<UInt128>(m) * kPowersOfTen[precision];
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
        // Below 2^63 * 10^6 the digits fit in 64 bits but for the largest few.
        const auto putDigits = [&](auto number) {
            int written = 0;
            do {
                *--begin = static_cast<char>('0' + static_cast<int>(number % 10));
                number /= 10;
                ++written;
                if (written == precision) *--begin = '.';
            } while (number != 0 || written <= precision);
        };
        if (scaled <= UINT64_MAX)
            putDigits(static_cast<std::uint64_t>(scaled));
        else
            putDigits(scaled);
    }
    const std::size_t length = static_cast<std::size_t>(end - begin) + (std::signbit(value) ? 1 : 0);
    for (std::size_t pad = length; pad < static_cast<std::size_t>(width); ++pad) *out++ = ' ';
    if (std::signbit(value)) *out++ = '-';
    for (const char* c = begin; c != end; ++c) *out++ = *c;
    return out;
}

char* AppendText(char* out, const char* text)
{
    while (*text) *out++ = *text++;
    return out;
}

std::string_view DegMinText(double value, const char* positiveLetter, const char* otherLetter,
                            AngleTextBuffer& buffer)
{
    const double wholeDegrees = RoundToDouble(Floor(RoundToDouble(Fabs(value))));
    // The whole degrees are an integer (or the value itself), exact as a double.
    const double minutes = RoundToDouble((Fabs(value) - wholeDegrees) * 60.0);
    const char* letter = Extended(value) > 0.0 ? positiveLetter : otherLetter;
    // "%3.f гр. %2.2f мин. " and the letter.
    static_assert(kAngleTextCapacity >= 2 * kFixedBufferSize);
    char* const text = buffer.data();
    char* out = AppendFixed(text, wholeDegrees, 3, 0);
    out = AppendText(out, " гр. ");
    out = AppendFixed(out, minutes, 2, 2);
    out = AppendText(out, " мин. ");
    out = AppendText(out, letter);
    return std::string_view(text, static_cast<std::size_t>(out - text));
}

}  // namespace

std::string_view ValueText(double value, AngleTextBuffer& buffer)
{
    if (std::isnan(value)) return std::signbit(value) ? "-NAN" : "+NAN";
    if (std::isinf(value)) return std::signbit(value) ? "-INF" : "+INF";
    return std::string_view(buffer.data(), static_cast<std::size_t>(AppendFixed(buffer.data(), value, 3, 6) - buffer.data()));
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
