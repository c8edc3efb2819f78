#pragma once
// The form of a Russian noun after a figure, as Russian agrees them: 1, 21, 101 take the first
// form ("1 миля", "21 час"), 2 to 4 after any tens but the tenth ten the second ("3 мили",
// "22 часа"), the rest the third ("5 миль", "11 часов", "0 минут"). A figure with a decimal
// fraction takes the second form, the genitive singular ("27.1 мили", "0.5 часа").
//
// The figure is the text as shown: digits, an optional "-", an optional "." or "," and its
// decimals. Any other text takes the third form.

#include <string_view>

namespace kavinor {

struct RussianForms {
    const char* one;   // миля
    const char* few;   // мили
    const char* many;  // миль
};

inline constexpr RussianForms kMileForms{"миля", "мили", "миль"};
// After "на" and "через": "на 1 милю", "через 2 мили".
inline constexpr RussianForms kAccusativeMileForms{"милю", "мили", "миль"};
inline constexpr RussianForms kDayForms{"сутки", "суток", "суток"};
inline constexpr RussianForms kHourForms{"час", "часа", "часов"};
inline constexpr RussianForms kMinuteForms{"минута", "минуты", "минут"};
// How many times: "1 раз", "4 раза", "5 раз".
inline constexpr RussianForms kTimesForms{"раз", "раза", "раз"};

const char* RussianFormAfter(std::string_view figure, const RussianForms& forms);

}  // namespace kavinor
