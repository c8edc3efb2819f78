#include "texts/MileTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "texts/RussianCounts.h"

namespace kavinor {

std::string MilesText(double miles, GrammaticalCase grammaticalCase)
{
    if (!std::isfinite(miles)) return "— миль";
    // Exactly rounded, as the legs table prints its tenths.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, miles, std::chars_format::fixed, 1).ptr;
    std::string figure(text, end);
    if (figure.ends_with(".0")) figure.resize(figure.size() - 2);
    if (figure == "-0") figure = "0";
    const RussianForms& forms = grammaticalCase == GrammaticalCase::Accusative ? kAccusativeMileForms : kMileForms;
    return figure + ' ' + RussianFormAfter(figure, forms);
}

std::string LegMilesText(double miles)
{
    char text[400];
    const auto fixed = [&](int decimals) {
        return std::string(text, std::to_chars(text, text + sizeof text, miles, std::chars_format::fixed, decimals).ptr);
    };
    std::string figure = fixed(1);
    const auto readsAsNothing = [&] { return std::none_of(figure.cbegin(), figure.cend(), [](char c) { return c >= '1' && c <= '9'; }); };
    for (int decimals = 2; decimals <= 3 && miles != 0.0 && std::isfinite(miles) && readsAsNothing(); ++decimals)
        figure = fixed(decimals);
    return figure;
}

}  // namespace kavinor
