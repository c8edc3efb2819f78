/*
 * Turns a table's selection into tab-separated text, and attaches copy and select-all actions,
 * with their keys and a context menu, to a table widget. TabSeparatedText writes any grid of rows
 * by columns through two callbacks. ItemViewSelectionText builds that grid from an item view's
 * selection ranges and supplies the model's display text and header. TableCopying receives its
 * text and select-all as callbacks, so it works on any widget, and ForItemView binds those
 * callbacks to a view.
 */
#include "app/TableCopying.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <utility>

namespace kavinor {

QString TabSeparatedText(const CopiedCells& cells, const std::function<QString(int row, int column)>& cell,
                         const std::function<QString(int column)>& header)
{
    QString text;
    // Writes one line: the chosen columns in order, separated by tabs, ending in a newline, the
    // last line included.
    const auto line = [&](const std::function<QString(int column)>& at) {
        for (std::size_t i = 0; i < cells.columns.size(); ++i) {
            if (i > 0) text += QLatin1Char('\t');
            text += at(cells.columns[i]);
        }
        text += QLatin1Char('\n');
    };
    // No rows or no columns gives empty text, and CopySelection then leaves the clipboard as it
    // was.
    if (cells.rows.empty() || cells.columns.empty()) return text;
    // For rows {1, 3}, columns {0, 2} and whole rows, the output is the header of columns 0 and 2
    // first, then one line for row 1 and one for row 3.
    if (cells.wholeRows) line(header);
    for (const int row : cells.rows) line([&](int column) { return cell(row, column); });
    return text;
}

QString ItemViewSelectionText(const QAbstractItemView& view)
{
    const QAbstractItemModel* model = view.model();
    const QItemSelectionModel* selectionModel = view.selectionModel();
    // A view without a model or a selection model copies nothing.
    if (model == nullptr || selectionModel == nullptr) return {};
    const QItemSelection selection = selectionModel->selection();
    const int rowCount = model->rowCount();
    const int columnCount = model->columnCount();

    // From the ranges, not from every selected index: a selected table of many thousand legs
    // would otherwise be listed cell by cell before a line is written.
    std::vector<bool> rowTaken(static_cast<std::size_t>(rowCount));
    std::vector<bool> columnTaken(static_cast<std::size_t>(columnCount));
    CopiedCells cells;
    // Starts true only for a non-empty selection; any range that does not span every column clears
    // it.
    cells.wholeRows = !selection.isEmpty();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid()) continue;
        // Rows and columns are bounded by the model's size, so no flag is set past the end of the
        // vectors.
        for (int row = range.top(); row <= range.bottom() && row < rowCount; ++row)
            rowTaken[static_cast<std::size_t>(row)] = true;
        for (int column = range.left(); column <= range.right() && column < columnCount; ++column)
            columnTaken[static_cast<std::size_t>(column)] = true;
        if (range.left() != 0 || range.right() != columnCount - 1) cells.wholeRows = false;
    }
    // Reading the flags in index order gives sorted rows and columns without duplicates, however
    // the ranges overlap or were selected.
    for (int row = 0; row < rowCount; ++row)
        if (rowTaken[static_cast<std::size_t>(row)]) cells.rows.push_back(row);
    for (int column = 0; column < columnCount; ++column)
        if (columnTaken[static_cast<std::size_t>(column)]) cells.columns.push_back(column);

    // A single range is a full rectangle, so every cell of its rows and columns is selected and
    // needs no check. With several ranges the grid is their union: selecting (0,0) and (2,3) gives
    // rows {0, 2} and columns {0, 3}, and cells (0,3) and (2,0) are written empty.
    const bool oneRange = selection.size() == 1;
    return TabSeparatedText(
        cells,
        [&](int row, int column) {
            const QModelIndex index = model->index(row, column);
            if (!oneRange && !selection.contains(index)) return QString();
            return model->data(index, Qt::DisplayRole).toString();
        },
        [&](int column) { return model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(); });
}

TableCopying::TableCopying(QWidget& table, std::function<QString()> selectionText, std::function<void()> selectAll)
    : QObject(&table), table_(table), selectionText_(std::move(selectionText)), selectAll_(std::move(selectAll))
{
    CopyAction = new QAction(QString::fromUtf8(kCopyText), this);
    CopyAction->setShortcut(QKeySequence::Copy);
    SelectAllAction = new QAction(QString::fromUtf8(kSelectAllText), this);
    SelectAllAction->setShortcut(QKeySequence::SelectAll);
    // The actions are parented to this object and added to the table, so their keys act only while
    // focus is in that table.
    for (QAction* action : {CopyAction, SelectAllAction}) {
        // The keys belong to the table with the focus: each table copies its own cells.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        table.addAction(action);
    }
    connect(CopyAction, &QAction::triggered, this, &TableCopying::CopySelection);
    connect(SelectAllAction, &QAction::triggered, this, &TableCopying::SelectAll);

    // The table's own context menu is replaced by a new menu built on each request.
    table.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&table, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // A scroll area gives the place in its viewport.
        const auto* area = qobject_cast<const QAbstractScrollArea*>(&table_);
        const QWidget* origin = area != nullptr ? area->viewport() : &table_;
        QMenu* menu = CreateContextMenu();
        // Each menu deletes itself once closed, so repeated right clicks do not pile menus up
        // under the table.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(origin->mapToGlobal(position));
    });
}

TableCopying* TableCopying::ForItemView(QAbstractItemView& view)
{
    // The object is parented to the view through the constructor, so it is deleted with the view,
    // before the lambdas' reference to the view could outlive it.
    return new TableCopying(
        view, [&view] { return ItemViewSelectionText(view); }, [&view] { view.selectAll(); });
}

void TableCopying::CopySelection() const
{
    const QString text = selectionText_();
    // Empty text leaves whatever is already on the clipboard.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

QMenu* TableCopying::CreateContextMenu() const
{
    auto* menu = new QMenu(&table_);
    // The menu shares this object's two actions, with their keys, rather than new copies.
    menu->addAction(CopyAction);
    menu->addAction(SelectAllAction);
    return menu;
}

}  // namespace kavinor
