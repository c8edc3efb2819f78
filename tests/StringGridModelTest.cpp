// The table's row-count rule across successive counts.

#include <gtest/gtest.h>

#include "platform/StringGridModel.h"

namespace kavinor {
namespace {

TEST(StringGridModel, RowCountRuleAcrossSuccessiveRuns)
{
    StringGridModel grid(2, 1);
    grid.SetCell(0, 0, "№");
    grid.SetRowCount(4);
    grid.SetCell(1, 3, "row three");

    const struct {
        int requested;
        int rows;
        int fixed;
    } steps[] = {
        {3, 3, 1},    // lowering keeps the header fixed
        {0, 1, 0},    // at or below the fixed rows the header becomes an ordinary row
        {5, 5, 0},    // and it stays one
        {1, 1, 0},
        {1, 1, 0},    // the same count changes nothing
        {-7, 1, 0},   // below 1 is taken as 1
        {4, 4, 0},
    };
    for (const auto& step : steps) {
        grid.SetRowCount(step.requested);
        EXPECT_EQ(grid.RowCount(), step.rows) << step.requested;
        EXPECT_EQ(grid.FixedRows(), step.fixed) << step.requested;
    }
    // Hidden rows kept their texts through it all.
    EXPECT_EQ(grid.Cell(0, 0), "№");
    EXPECT_EQ(grid.Cell(1, 3), "row three");
    EXPECT_EQ(grid.Cell(2, 3), "");
    EXPECT_EQ(grid.Cell(5, 3), "");
}

TEST(StringGridModel, CountOfOneFromTheStartDropsTheFixedRow)
{
    StringGridModel grid(2, 1);
    grid.SetRowCount(1);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.FixedRows(), 0);
}

}  // namespace
}  // namespace kavinor
