#pragma once
// The cells, row count and fixed rows of a string grid, kept apart from any widget.
//
// The table of intermediate points starts with a header row that is fixed. Its row count
// follows one rule: a count equal to the current one changes nothing; a count below 1 is taken
// as 1; when the grid has at least as many fixed rows as the new count, the fixed rows become
// the new count minus 1, and they never come back; then the grid takes the new count. Lowering
// the count hides rows without clearing them, so their texts show again when a later count
// brings them back. A cell written again keeps its storage, so that a table of the same size is
// written again without allocating.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kavinor {

class StringGridModel {
public:
    static constexpr int kColumnCount = 3;

    StringGridModel(int rowCount, int fixedRows);

    int RowCount() const { return rowCount_; }
    int FixedRows() const { return fixedRows_; }
    void SetRowCount(int count);
    // The fixed rows a grid of these counts has after SetRowCount(count), by the rule above, worked
    // out without the room for the rows.
    static int FixedRowsAfter(int rowCount, int fixedRows, int count);

    // A cell that was never written reads as an empty text. Rows at or beyond the row count keep
    // their texts; a negative row or a column outside the grid reads empty and cannot be written.
    const std::string& Cell(int column, int row) const;
    void SetCell(int column, int row, std::string_view text);

private:
    int rowCount_;
    int fixedRows_;
    std::vector<std::array<std::string, kColumnCount>> rows_;
};

}  // namespace kavinor
