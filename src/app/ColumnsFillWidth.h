#pragma once
// A table whose columns fill the width of its view: each column keeps its share of the designed
// widths as the view grows, and none is narrower than designed, so a view narrower than the
// designed widths keeps them.

#include <QObject>
#include <QTableView>
#include <vector>

namespace kavinor {

// The widths, in pixels, of columns sharing the available width in proportion to their designed
// widths; they add up to the available width when it is no less than the designed total.
std::vector<int> ColumnWidthsFilling(const std::vector<int>& designedWidths, int availableWidth);

// Resizes the table's columns whenever its view changes size; owned by the table.
class ColumnsFillWidth : public QObject {
    Q_OBJECT

public:
    ColumnsFillWidth(QTableView* table, std::vector<int> designedWidths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();

    QTableView* table_;
    std::vector<int> designedWidths_;
};

}  // namespace kavinor
