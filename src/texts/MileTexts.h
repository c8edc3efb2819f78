#pragma once
// Distances in the lines the navigator reads: the figure to a tenth of a mile, "." as the decimal
// point, a whole tenth written without one ("5 миль") and a figure that rounds to zero without a
// sign, with the word agreeing with the figure as written (RussianCounts.h): "1 миля", "22 мили",
// "27.1 мили", "5 миль". After "на" the accusative stands: "на 1 милю", "на 21 милю". A figure
// that is not finite (never a passage's) reads "— миль".

#include <string>

namespace kavinor {

enum class GrammaticalCase { Nominative, Accusative };

std::string MilesText(double miles, GrammaticalCase grammaticalCase = GrammaticalCase::Nominative);

}  // namespace kavinor
