// Miles in the route page's lines: the word agrees with the figure as it is written.

#include <gtest/gtest.h>

#include "texts/MileTexts.h"

namespace kavinor {
namespace {

TEST(MilesText, WordAgreesWithTheFigureAsWritten)
{
    struct Case {
        double miles;
        const char* nominative;
        const char* accusative;
    };
    const Case cases[] = {
        {1, "1 миля", "1 милю"},
        {2, "2 мили", "2 мили"},
        {4.04, "4 мили", "4 мили"},
        {5, "5 миль", "5 миль"},
        {11, "11 миль", "11 миль"},
        {12, "12 миль", "12 миль"},
        {14, "14 миль", "14 миль"},
        {21, "21 миля", "21 милю"},
        {22.0, "22 мили", "22 мили"},
        {111, "111 миль", "111 миль"},
        {5234.6, "5234.6 мили", "5234.6 мили"},
        {27.1, "27.1 мили", "27.1 мили"},
        {0.3, "0.3 мили", "0.3 мили"},
        // What is printed decides: 0.96 is written 1, 20.97 is written 21.
        {0.96, "1 миля", "1 милю"},
        {20.97, "21 миля", "21 милю"},
        {0.0, "0 миль", "0 миль"},
        {-0.0, "0 миль", "0 миль"},
        // A figure that would read as zero takes the decimals it needs, up to thousandths.
        {0.04, "0.04 мили", "0.04 мили"},
        {-0.04, "-0.04 мили", "-0.04 мили"},
        {0.004, "0.004 мили", "0.004 мили"},
        {0.0005, "0.001 мили", "0.001 мили"},
        {0.00049, "менее 0.001 мили", "менее 0.001 мили"},
        {-1e-12, "менее 0.001 мили", "менее 0.001 мили"},
        {-3.0, "-3 мили", "-3 мили"},
        {1e20, "100000000000000000000 миль", "100000000000000000000 миль"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MilesText(c.miles), c.nominative) << c.miles;
        EXPECT_EQ(MilesText(c.miles, GrammaticalCase::Accusative), c.accusative) << c.miles;
    }
}

}  // namespace
}  // namespace kavinor
