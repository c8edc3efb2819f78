#include "texts/AngleTexts.h"

#include <charconv>
#include <cmath>

#include "platform/Extended.h"
#include "platform/MathFunctions.h"

namespace kavinor {

namespace {

// printf's "%.<precision>f" in the "C" locale, exact and rounded ties to even.
std::string Fixed(double value, int precision)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    return std::string(buffer, result.ptr);
}

std::string PadLeft(std::string text, std::size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string DegMinText(double value, const char* positiveLetter, const char* otherLetter)
{
    const double wholeDegrees = RoundToDouble(Floor(RoundToDouble(Fabs(value))));
    const double minutes = RoundToDouble((Fabs(value) - Floor(RoundToDouble(Fabs(value)))) * 60.0);
    const char* letter = Extended(value) > 0.0 ? positiveLetter : otherLetter;
    return PadLeft(Fixed(wholeDegrees, 0), 3) + " гр. " + PadLeft(Fixed(minutes, 2), 2) + " мин. " + letter;
}

}  // namespace

std::string ValueText(double value)
{
    if (std::isnan(value)) return std::signbit(value) ? "-NAN" : "+NAN";
    if (std::isinf(value)) return std::signbit(value) ? "-INF" : "+INF";
    return PadLeft(Fixed(value, 6), 3);
}

std::string DegMinTextNS(double value) { return DegMinText(value, "N", "S"); }

std::string DegMinTextEW(double value) { return DegMinText(value, "E", "W"); }

std::string RowNumberText(int row) { return std::to_string(row); }

}  // namespace kavinor
