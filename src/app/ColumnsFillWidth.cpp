/*
 * Spreads a table view's viewport width over its columns in proportion to their designed widths.
 * The split is applied once at construction and again on every resize of the viewport, which is
 * watched through an event filter installed on it.
 */
#include "app/ColumnsFillWidth.h"

#include <QEvent>
#include <utility>
#include <numeric>

namespace kavinor {

std::vector<int> ColumnWidthsFilling(const std::vector<int>& designedWidths, int availableWidth)
{
    const int designedTotal = std::accumulate(designedWidths.begin(), designedWidths.end(), 0);
    // A designed total of zero or less, or a view no wider than it, keeps the designed widths
    // unchanged.
    if (designedTotal <= 0 || availableWidth <= designedTotal) return designedWidths;
    std::vector<int> widths;
    // Each column ends where its share of the running total ends, so the rounding never adds up.
    long long designedSoFar = 0;
    int endOfLast = 0;
    for (const int designed : designedWidths) {
        designedSoFar += designed;
        // The product is taken in long long so that it cannot overflow int. For example, designed
        // 50 and 100 across 200 end at 66 and 200, giving widths 66 and 134.
        const int end = static_cast<int>(designedSoFar * availableWidth / designedTotal);
        widths.push_back(end - endOfLast);
        endOfLast = end;
    }
    return widths;
}

ColumnsFillWidth::ColumnsFillWidth(QTableView* table, std::vector<int> designedWidths)
    : QObject(table), table_(table), designedWidths_(std::move(designedWidths))
{
    table_->viewport()->installEventFilter(this);
    Fill();
}

bool ColumnsFillWidth::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_->viewport() && event->type() == QEvent::Resize) Fill();
    return QObject::eventFilter(watched, event);
}

void ColumnsFillWidth::Fill()
{
    const std::vector<int> widths = ColumnWidthsFilling(designedWidths_, table_->viewport()->width());
    for (int column = 0; column < static_cast<int>(widths.size()); ++column)
        table_->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
}

}  // namespace kavinor
