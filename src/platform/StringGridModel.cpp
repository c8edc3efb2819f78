/*
 * Keeps a three-column grid of texts with its row count and fixed rows. Cells are stored only up
 * to the highest row written, independently of the row count. SetRowCount applies the fixed-row
 * rule through FixedRowsAfter.
 */
#include "platform/StringGridModel.h"

namespace kavinor {

namespace {
const std::string kEmpty;
}

StringGridModel::StringGridModel(int rowCount, int fixedRows) : rowCount_(rowCount), fixedRows_(fixedRows) {}

void StringGridModel::SetRowCount(int count)
{
    if (count == rowCount_) return;
    fixedRows_ = FixedRowsAfter(rowCount_, fixedRows_, count);
    // The fixed rows were worked out from the old count first, and FixedRowsAfter clamps its own
    // copy of the count.
    rowCount_ = count < 1 ? 1 : count;
    rows_.reserve(static_cast<std::size_t>(rowCount_));
}

int StringGridModel::FixedRowsAfter(int rowCount, int fixedRows, int count)
{
    if (count == rowCount) return fixedRows;
    if (count < 1) count = 1;
    // Example: with 1 fixed row and a new count of 1 or 0, fixed becomes 1 - 1 = 0.
    return fixedRows >= count ? count - 1 : fixedRows;
}

const std::string& StringGridModel::Cell(int column, int row) const
{
    if (column < 0 || column >= kColumnCount || row < 0 || static_cast<std::size_t>(row) >= rows_.size())
        return kEmpty;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void StringGridModel::SetCell(int column, int row, std::string_view text)
{
    if (column < 0 || column >= kColumnCount || row < 0) return;
    // The storage grows to the written row even beyond the row count, so the text survives until a
    // later count shows it.
    if (static_cast<std::size_t>(row) >= rows_.size()) rows_.resize(static_cast<std::size_t>(row) + 1);
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].assign(text);
}

}  // namespace kavinor
