/*
 * Draws and drives the intermediate-points grid by hand on a QAbstractScrollArea. The model holds
 * the texts; the widget keeps the keyboard's cell and the selection's anchor; the vertical scroll
 * bar's value counts the scrolling rows hidden above the view. Painting and hit-testing both get
 * their geometry from ColumnWidth, ColumnLeft and TopRow, so what is drawn and what is clicked
 * match. Row count changes clamp the cursor and rebuild the scroll range, while cell writes only
 * mark the first column's width stale and ask for one repaint. Keys, clicks and drags all end in
 * MoveCurrent, which clamps, moves the anchor unless extending, scrolls and repaints.
 */
#include "app/PointTable.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <utility>

#include "app/TableCopying.h"
#include "calculation/WindowDefaults.h"

namespace kavinor {

namespace {

// Each row takes its height plus the grid line below it: 24 + 1 = 25 pixels, so slot n starts at y
// = 25·n.
constexpr int kRowPitch = PointTable::kRowHeight + PointTable::kGridLineWidth;
// Ordinary cells run from column kFixedColumns to this one.
constexpr int kLastColumn = StringGridModel::kColumnCount - 1;

}  // namespace

// The cursor starts on the first ordinary cell below the fixed rows, with the anchor on it, so the
// selection is that one cell.
PointTable::PointTable(QWidget* parent)
    : QAbstractScrollArea(parent),
      model_(kPointTableInitialRows, kPointTableInitialFixedRows),
      current_(kFixedColumns, kPointTableInitialFixedRows),
      anchor_(current_)
{
    // A sunken border two pixels wide, so that the three columns fill the designed width exactly.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Copying asks SelectionText at the moment of the copy, and select-all calls SelectAll.
    new TableCopying(*this, [this] { return SelectionText(); }, [this] { SelectAll(); });
    // Sets the bar for the initial rows before any resize has happened.
    UpdateScrollRange();
}

void PointTable::SetRowCount(int count)
{
    const int fixedBefore = model_.FixedRows();
    model_.SetRowCount(count);
    // Column 0's width is measured again at its next use, not here.
    firstColumnWidthStale_ = true;
    if (model_.FixedRows() != fixedBefore) {
        // The grid starts afresh below its new fixed rows.
        current_ = anchor_ = QPoint(kFixedColumns, model_.FixedRows());
        verticalScrollBar()->setValue(0);
    }
    // Shrinking pulls the cursor and anchor onto the last row; with no rows at all lastRow is -1
    // and they go there.
    const int lastRow = model_.RowCount() - 1;
    if (current_.y() > lastRow) current_.setY(lastRow);
    if (anchor_.y() > lastRow) anchor_.setY(lastRow);
    UpdateScrollRange();
    viewport()->update();
}

void PointTable::SetCell(int column, int row, std::string_view text)
{
    model_.SetCell(column, row, text);
    // Only column 0's texts decide the first column's width.
    if (column == 0) firstColumnWidthStale_ = true;
    // A click writes the table a cell at a time, up to 300000 of them: the one repaint asked for
    // stands for them all until it is painted. A hidden table is painted whole when it is shown.
    if (!repaintAsked_) {
        repaintAsked_ = true;
        viewport()->update();
    }
}

// Refits lazily, hence the mutable members. Column 1 gives up what column 0 gains, so column 2
// keeps its left edge: a fitted width of 30 gives 30, 117, 127.
int PointTable::ColumnWidth(int column) const
{
    if (firstColumnWidthStale_) {
        firstColumnWidth_ = FittedFirstColumnWidth();
        firstColumnWidthStale_ = false;
    }
    const int widening = firstColumnWidth_ - kColumnWidths[0];
    if (column == 0) return firstColumnWidth_;
    if (column == 1) return kColumnWidths[1] - widening;
    return kColumnWidths[column];
}

// Each earlier column adds its width and one grid line: with the designed widths column 2 starts
// at 20 + 1 + 127 + 1 = 149.
int PointTable::ColumnLeft(int column) const
{
    int left = 0;
    for (int c = 0; c < column; ++c) left += ColumnWidth(c) + kGridLineWidth;
    return left;
}

// Only the longest texts of the column can be the widest: the digits share one width.
int PointTable::FittedFirstColumnWidth() const
{
    std::size_t longest = 0;
    for (int row = 0; row < model_.RowCount(); ++row) longest = std::max(longest, model_.Cell(0, row).size());
    int widest = 0;
    for (int row = 0; row < model_.RowCount(); ++row) {
        const std::string& text = model_.Cell(0, row);
        if (text.size() == longest)
            widest = std::max(widest, fontMetrics().horizontalAdvance(QString::fromStdString(text)));
    }
    // A number whose text fits after the left inset keeps the designed 20; otherwise it gets the
    // inset on both sides, e.g. 22 pixels of text give 2 + 22 + 2 = 26. An empty column measures 0
    // and keeps 20.
    if (kTextInset + widest <= kColumnWidths[0]) return kColumnWidths[0];
    return kTextInset + widest + kTextInset;
}

// With one fixed row and the bar at 5, the first scrolling row in view is row 6.
int PointTable::TopRow() const { return model_.FixedRows() + verticalScrollBar()->value(); }

// Normalised whichever way the selection was dragged; both corners are inside the rectangle.
QRect PointTable::Selection() const
{
    return QRect(QPoint(std::min(anchor_.x(), current_.x()), std::min(anchor_.y(), current_.y())),
                 QPoint(std::max(anchor_.x(), current_.x()), std::max(anchor_.y(), current_.y())));
}

QString PointTable::SelectionText() const
{
    const QRect selection = Selection();
    CopiedCells cells;
    // Whole rows need a header row and a selection from the first ordinary column to the last;
    // then column 0 goes too, and the third callback takes headers from row 0.
    cells.wholeRows = model_.FixedRows() > 0 && selection.left() == kFixedColumns && selection.right() == kLastColumn;
    // Rows are clamped to the model, so a selection left on a removed row copies nothing from it.
    for (int row = std::max(selection.top(), 0); row <= std::min(selection.bottom(), model_.RowCount() - 1); ++row)
        cells.rows.push_back(row);
    for (int column = cells.wholeRows ? 0 : selection.left(); column <= selection.right(); ++column)
        cells.columns.push_back(column);
    return TabSeparatedText(
        cells, [this](int row, int column) { return QString::fromStdString(model_.Cell(column, row)); },
        [this](int column) { return QString::fromStdString(model_.Cell(column, 0)); });
}

void PointTable::SelectAll()
{
    // The keyboard stays at the first point, the selection reaching from the last.
    current_ = QPoint(kFixedColumns, model_.FixedRows());
    anchor_ = QPoint(kLastColumn, model_.RowCount() - 1);
    viewport()->update();
}

// Fixed rows take the first slots, scrolling rows from TopRow follow them, and rows scrolled above
// give an empty rect. With one fixed row and TopRow 6, row 8 sits in slot 1 + 8 − 6 = 3, at y =
// 75.
QRect PointTable::CellRect(int column, int row) const
{
    if (column < 0 || column > kLastColumn || row < 0 || row >= model_.RowCount()) return {};
    int slot;
    if (row < model_.FixedRows())
        slot = row;
    else if (row >= TopRow())
        slot = model_.FixedRows() + row - TopRow();
    else
        return {};
    const QRect rect(ColumnLeft(column), slot * kRowPitch, ColumnWidth(column), kRowHeight);
    // A cell only partly in view is still returned whole; the painter clips it.
    return rect.intersects(viewport()->rect()) ? rect : QRect();
}

int PointTable::FullyVisibleRows() const
{
    // The last row needs no grid line below it, hence the extra line: a 130-pixel viewport with
    // one fixed row leaves 105, and (105 + 1) / 25 = 4 rows.
    const int below = viewport()->height() - model_.FixedRows() * kRowPitch;
    return std::max(0, (below + kGridLineWidth) / kRowPitch);
}

// The top value leaves the last row fully in view at the bottom: 100 scrolling rows with 4 visible
// give a range of 0 to 96.
void PointTable::UpdateScrollRange()
{
    const int scrollingRows = model_.RowCount() - model_.FixedRows();
    const int visible = FullyVisibleRows();
    verticalScrollBar()->setRange(0, std::max(0, scrollingRows - visible));
    // At least 1, so that a page step still moves in a viewport too short for a row.
    verticalScrollBar()->setPageStep(std::max(1, visible));
}

// A row above the view becomes the top row; one below becomes the last fully visible row. Fixed
// rows are in view already.
void PointTable::ScrollIntoView(int row)
{
    if (row < model_.FixedRows()) return;
    if (row < TopRow())
        verticalScrollBar()->setValue(row - model_.FixedRows());
    else if (row >= TopRow() + std::max(1, FullyVisibleRows()))
        verticalScrollBar()->setValue(row - model_.FixedRows() - std::max(1, FullyVisibleRows()) + 1);
}

void PointTable::MoveCurrent(QPoint cell, bool extendSelection)
{
    // The cursor never lands on a fixed column or row.
    cell.setX(std::clamp(cell.x(), kFixedColumns, kLastColumn));
    cell.setY(std::clamp(cell.y(), model_.FixedRows(), model_.RowCount() - 1));
    current_ = cell;
    if (!extendSelection) anchor_ = cell;
    ScrollIntoView(cell.y());
    viewport()->update();
}

// A column's hit area includes the grid line on its right. Without clamp, the number column, the
// fixed rows and the empty area below give nothing. With clamp, a drag below the view yields a row
// past it, which MoveCurrent then scrolls into view.
std::optional<QPoint> PointTable::OrdinaryCellAt(QPoint position, bool clamp) const
{
    int column = -1;
    for (int c = 0; c <= kLastColumn; ++c) {
        const int left = ColumnLeft(c);
        if (position.x() >= left && position.x() < left + ColumnWidth(c) + kGridLineWidth) column = c;
    }
    if (column < 0 && clamp) column = position.x() < 0 ? kFixedColumns : kLastColumn;
    if (column < kFixedColumns) {
        if (!clamp) return std::nullopt;
        column = kFixedColumns;
    }

    const int fixedHeight = model_.FixedRows() * kRowPitch;
    int row;
    if (position.y() < fixedHeight) {
        if (!clamp) return std::nullopt;
        row = TopRow();
    } else {
        row = TopRow() + (position.y() - fixedHeight) / kRowPitch;
    }
    if (row >= model_.RowCount()) {
        if (!clamp) return std::nullopt;
        row = model_.RowCount() - 1;
    }
    return QPoint(column, row);
}

void PointTable::PaintCell(QPainter& painter, int column, int row, const QRect& rect) const
{
    const QPalette& colors = palette();
    // Fixed cells take no highlight or focus colours; the focused cell shows a focus frame instead
    // of the highlight.
    const bool fixed = column < kFixedColumns || row < model_.FixedRows();
    const bool focused = hasFocus() && current_ == QPoint(column, row);
    const bool highlighted = !fixed && !focused && Selection().contains(column, row);

    QColor background = colors.color(QPalette::Base);
    QColor text = colors.color(QPalette::Text);
    if (fixed) {
        background = colors.color(QPalette::Button);
        text = colors.color(QPalette::ButtonText);
    } else if (highlighted) {
        background = colors.color(QPalette::Highlight);
        text = colors.color(QPalette::HighlightedText);
    }
    painter.fillRect(rect, background);
    // Light top and left edges with dark bottom and right ones draw the cell as a raised button.
    if (fixed) {
        painter.setPen(colors.color(QPalette::Light));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(colors.color(QPalette::Dark));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
    }

    painter.setPen(text);
    painter.drawText(rect.adjusted(kTextInset, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(model_.Cell(column, row)));

    // The grid line right of and below the cell; fixed cells have dark ones.
    painter.setPen(colors.color(fixed ? QPalette::Shadow : QPalette::Mid));
    // rect.right() is the last pixel of the cell, so one further is the grid line in the gap
    // kRowPitch leaves.
    const int right = rect.right() + kGridLineWidth;
    const int bottom = rect.bottom() + kGridLineWidth;
    painter.drawLine(right, rect.top(), right, bottom);
    painter.drawLine(rect.left(), bottom, right, bottom);

    if (focused) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect;
        option.backgroundColor = background;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void PointTable::paintEvent(QPaintEvent*)
{
    // Cleared first, so that a SetCell after this paint asks for a repaint of its own.
    repaintAsked_ = false;
    QPainter painter(viewport());
    // Clears the area below the last row, which no cell covers.
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    const auto paintRow = [&](int row) {
        for (int column = 0; column <= kLastColumn; ++column) {
            const QRect rect = CellRect(column, row);
            if (!rect.isEmpty()) PaintCell(painter, column, row, rect);
        }
    };
    for (int row = 0; row < model_.FixedRows(); ++row) paintRow(row);
    // Stops at the first scrolling row whose cell lies out of view.
    for (int row = TopRow(); row < model_.RowCount() && !CellRect(0, row).isEmpty(); ++row) paintRow(row);
}

void PointTable::mousePressEvent(QMouseEvent* event)
{
    // Other buttons keep the scroll area's handling.
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Shift extends from the anchor; a click outside the ordinary cells changes nothing.
    if (const auto cell = OrdinaryCellAt(event->position().toPoint(), false))
        MoveCurrent(*cell, event->modifiers().testFlag(Qt::ShiftModifier));
}

void PointTable::mouseMoveEvent(QMouseEvent* event)
{
    // buttons() is the buttons held during the move; button() would be none.
    if (!event->buttons().testFlag(Qt::LeftButton)) return;
    // Dragging stretches the selection from the cell where the press began.
    if (const auto cell = OrdinaryCellAt(event->position().toPoint(), true)) MoveCurrent(*cell, true);
}

void PointTable::keyPressEvent(QKeyEvent* event)
{
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool toCorner = event->modifiers().testFlag(Qt::ControlModifier);
    // A page is the rows fully in view, at least one.
    const int page = std::max(1, FullyVisibleRows());
    QPoint cell = current_;
    switch (event->key()) {
    case Qt::Key_Up: cell.ry() -= 1; break;
    case Qt::Key_Down: cell.ry() += 1; break;
    case Qt::Key_Left: cell.rx() -= 1; break;
    case Qt::Key_Right: cell.rx() += 1; break;
    case Qt::Key_PageUp: cell.ry() -= page; break;
    case Qt::Key_PageDown: cell.ry() += page; break;
    case Qt::Key_Home:
        cell.setX(kFixedColumns);
        // Ctrl+Home goes to the first point, Ctrl+End to the last.
        if (toCorner) cell.setY(model_.FixedRows());
        break;
    case Qt::Key_End:
        cell.setX(kLastColumn);
        if (toCorner) cell.setY(model_.RowCount() - 1);
        break;
    default:
        // The cells are not editable: every other key goes on to the window.
        event->ignore();
        return;
    }
    MoveCurrent(cell, extend);
}

void PointTable::focusInEvent(QFocusEvent* event)
{
    // The focused cell's frame depends on hasFocus, so focus changes repaint.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void PointTable::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void PointTable::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes how many rows fit, and with it the scroll range.
    UpdateScrollRange();
}

// Nothing is scrolled by pixels: cells are placed from TopRow, so the whole viewport is painted
// again.
void PointTable::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace kavinor
