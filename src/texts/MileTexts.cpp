#include "texts/MileTexts.h"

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
    static constexpr RussianForms kAccusativeMileForms{"милю", "мили", "миль"};
    const RussianForms& forms = grammaticalCase == GrammaticalCase::Accusative ? kAccusativeMileForms : kMileForms;
    return figure + ' ' + RussianFormAfter(figure, forms);
}

}  // namespace kavinor
