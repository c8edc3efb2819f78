#include "texts/MileTexts.h"

#include <algorithm>
#include <cmath>

#include "texts/FixedPoint.h"
#include "texts/RussianCounts.h"

namespace kavinor {
namespace {

// Below this a distance shows no digit even to thousandths.
constexpr double kLeastShownMiles = 0.0005;

// To a tenth, or with as many more decimals as it takes, up to thousandths, not to read as zero;
// each exactly rounded, as the legs table prints its tenths.
std::string ShortestShowingFigure(double miles)
{
    std::string figure = FixedText(miles, 1);
    const auto readsAsNothing = [&] { return std::none_of(figure.cbegin(), figure.cend(), [](char c) { return c >= '1' && c <= '9'; }); };
    for (int decimals = 2; decimals <= 3 && miles != 0.0 && std::isfinite(miles) && readsAsNothing(); ++decimals)
        figure = FixedText(miles, decimals);
    return figure;
}

}  // namespace

std::string FigureWithMilesWord(const std::string& figure) { return figure + ' ' + RussianFormAfter(figure, kMileForms); }

std::string MilesText(double miles, GrammaticalCase grammaticalCase)
{
    if (!std::isfinite(miles)) return "— миль";
    if (miles != 0.0 && std::fabs(miles) < kLeastShownMiles) return "менее 0.001 мили";
    std::string figure = ShortestShowingFigure(miles);
    if (figure.ends_with(".0")) figure.resize(figure.size() - 2);
    if (figure == "-0") figure = "0";
    const RussianForms& forms = grammaticalCase == GrammaticalCase::Accusative ? kAccusativeMileForms : kMileForms;
    return figure + ' ' + RussianFormAfter(figure, forms);
}

std::string LegMilesText(double miles) { return ShortestShowingFigure(miles); }

}  // namespace kavinor
