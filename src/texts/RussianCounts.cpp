/*
 * Picks one of three noun forms from a figure's text. A leading minus is dropped, any decimals
 * select the second form, and otherwise the last two digits decide.
 */
#include "texts/RussianCounts.h"

namespace kavinor {

const char* RussianFormAfter(std::string_view figure, const RussianForms& forms)
{
    if (!figure.empty() && figure.front() == '-') figure.remove_prefix(1);
    const std::size_t point = figure.find_first_of(".,");
    if (point != std::string_view::npos) {
        const std::string_view decimals = figure.substr(point + 1);
        figure = figure.substr(0, point);
        if (!decimals.empty()) return forms.few;
    }
    if (figure.empty() || figure.find_first_not_of("0123456789") != std::string_view::npos) return forms.many;
    const int last = figure.back() - '0';
    const int tens = figure.size() >= 2 ? figure[figure.size() - 2] - '0' : 0;
    // For example, "112" has a tens digit of 1, so it takes the third form even though it ends in
    // 2.
    if (tens == 1) return forms.many;
    if (last == 1) return forms.one;
    if (last >= 2 && last <= 4) return forms.few;
    return forms.many;
}

}  // namespace kavinor
