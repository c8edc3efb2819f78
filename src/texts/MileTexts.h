#pragma once
// Distances in the lines the navigator reads: the figure to a tenth of a mile, "." as the decimal
// point; a figure that would read as zero takes as many more decimals as it needs, up to
// thousandths ("0.04 мили", "0.002 мили"), and one below half a thousandth reads "менее 0.001
// мили", since an excess of a few hundredths must not read "0 миль". A whole tenth is written
// without one ("5 миль") and only zero itself reads "0 миль". The word agrees with the figure as
// written (RussianCounts.h): "1 миля", "22 мили", "27.1 мили", "5 миль". After "на" the accusative
// stands: "на 1 милю", "на 21 милю". A figure that is not finite (never a passage's) reads "— миль".

#include <string>

namespace kavinor {

enum class GrammaticalCase { Nominative, Accusative };

std::string MilesText(double miles, GrammaticalCase grammaticalCase = GrammaticalCase::Nominative);

// A figure already written, with the word for miles that agrees with it: "5256.944875 мили".
std::string FigureWithMilesWord(const std::string& figure);

// A leg's distance, or the total run, in a table cell: to a tenth of a mile; one that would read
// as nothing takes as many more decimals as it needs to show, up to thousandths, since the legs
// of a dense route are a few hundredths of a mile long. A zero reads "0.0".
std::string LegMilesText(double miles);

}  // namespace kavinor
