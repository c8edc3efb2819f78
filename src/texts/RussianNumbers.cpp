#include "texts/RussianNumbers.h"

#include <charconv>
#include <cmath>

namespace kavinor {

namespace {

// The word for a figure as written: with a decimal point it is a fraction; otherwise its last two
// digits decide.
std::string WordForFigure(const std::string& figure, GrammaticalCase grammaticalCase)
{
    if (figure.find('.') != std::string::npos) return "мили";
    const std::size_t length = figure.size();
    const int last = figure[length - 1] - '0';
    const int tens = length >= 2 && figure[length - 2] >= '0' && figure[length - 2] <= '9' ? figure[length - 2] - '0' : 0;
    if (tens == 1) return "миль";
    if (last == 1) return grammaticalCase == GrammaticalCase::Accusative ? "милю" : "миля";
    if (last >= 2 && last <= 4) return "мили";
    return "миль";
}

// The figure to a tenth, exactly rounded as the tables print it, without a sign when it rounds to
// zero and without ".0" when the tenth is whole.
std::string TenthsFigure(double miles)
{
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, miles, std::chars_format::fixed, 1);
    std::string figure(text, result.ptr);
    if (figure.size() >= 2 && figure.compare(figure.size() - 2, 2, ".0") == 0) figure.resize(figure.size() - 2);
    if (figure == "-0") figure = "0";
    return figure;
}

}  // namespace

std::string MilesWord(double figure, GrammaticalCase grammaticalCase)
{
    return WordForFigure(TenthsFigure(figure), grammaticalCase);
}

std::string MilesText(double miles, GrammaticalCase grammaticalCase)
{
    if (!std::isfinite(miles)) return "— миль";
    const std::string figure = TenthsFigure(miles);
    return figure + " " + WordForFigure(figure, grammaticalCase);
}

}  // namespace kavinor
