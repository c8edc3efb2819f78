#pragma once
// The table of intermediate points: a string grid drawn over StringGridModel.
//
// Column 0 is fixed, and so is row 0 while the model keeps it fixed: fixed cells are drawn as
// raised buttons and stay in view when the rows scroll. The rows scroll vertically only, one row a
// step, following the scroll thumb while it is dragged. A rectangle of ordinary cells can be
// selected with the mouse or with Shift and the arrow keys, or all of them with Ctrl+A; no cell can
// be edited.

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <optional>
#include <string>
#include <string_view>

#include "platform/StringGridModel.h"

class QPainter;

namespace kavinor {

class PointTable : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The designed widths. The row numbers' column widens when its widest number does not fit,
    // and the latitude column gives up as much, so that the longitudes stay where they were and the
    // table never scrolls sideways.
    static constexpr int kColumnWidths[StringGridModel::kColumnCount] = {20, 127, 127};
    // A cell's text starts this far from its left edge; a widened number keeps as much on its right.
    static constexpr int kTextInset = 2;
    static constexpr int kRowHeight = 24;
    static constexpr int kGridLineWidth = 1;
    static constexpr int kFixedColumns = 1;

    explicit PointTable(QWidget* parent = nullptr);

    const StringGridModel& Model() const { return model_; }
    void SetRowCount(int count);
    void SetCell(int column, int row, std::string_view text);

    // The first scrolling row in view, below the fixed rows.
    int TopRow() const;
    // The cell with the keyboard focus (x the column, y the row).
    QPoint CurrentCell() const { return current_; }
    // The selected rectangle of cells, from the anchor to the current cell.
    QRect Selection() const;
    int ColumnWidth(int column) const;
    // Where a cell is drawn in the viewport, unclipped; empty when the cell is out of view.
    QRect CellRect(int column, int row) const;

    // The selected rectangle as TableCopying puts it on the clipboard. When it spans both
    // positions' columns it is whole rows: they go with their numbers under the header row.
    QString SelectionText() const;
    void SelectAll();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int ColumnLeft(int column) const;
    int FittedFirstColumnWidth() const;
    int FullyVisibleRows() const;
    void UpdateScrollRange();
    void MoveCurrent(QPoint cell, bool extendSelection);
    void ScrollIntoView(int row);
    // The ordinary cell under a viewport point; with clamp, the nearest one in view.
    std::optional<QPoint> OrdinaryCellAt(QPoint position, bool clamp) const;
    void PaintCell(QPainter& painter, int column, int row, const QRect& rect) const;

    StringGridModel model_;
    QPoint current_;
    QPoint anchor_;
    // Worked out again once the row numbers have changed.
    mutable int firstColumnWidth_ = kColumnWidths[0];
    mutable bool firstColumnWidthStale_ = false;
    // A repaint of the cells has been asked for and not yet painted.
    bool repaintAsked_ = false;
};

}  // namespace kavinor
