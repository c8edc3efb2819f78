#pragma once
// Distances in the lines the navigator reads, with the word "миля" agreeing with its figure as
// Russian has it: "1 миля", "2 мили", "5 миль", "21 миля", "11 миль", and a fraction takes the
// genitive singular, "27.1 мили". The figure is rounded to a tenth of a mile, "." as the decimal
// point; a whole tenth is written without one ("5 миль"), and a figure that rounds to zero has no
// sign. After "на" the accusative stands: "на 1 милю", "на 21 милю", otherwise as the nominative.
// A figure that is not finite (never a passage's) reads "— миль".

#include <string>

namespace kavinor {

enum class GrammaticalCase { Nominative, Accusative };

// The word alone, for the figure as MilesText writes it.
std::string MilesWord(double miles, GrammaticalCase grammaticalCase = GrammaticalCase::Nominative);

// The distance in miles to a tenth with its word, e.g. "27.1 мили".
std::string MilesText(double miles, GrammaticalCase grammaticalCase = GrammaticalCase::Nominative);

}  // namespace kavinor
