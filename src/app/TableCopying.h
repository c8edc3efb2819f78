#pragma once
// Copying from the window's tables as spreadsheets and route planners paste it: the selected cells
// a line a row, separated by tabs, the rows in order; when the selection is made of whole rows,
// the header row goes first, so that the columns keep their names and units. Ctrl+C copies,
// Ctrl+A selects every cell, and the context menu has both. An empty selection copies nothing.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAbstractItemView;
class QAction;
class QMenu;
class QWidget;

namespace kavinor {

// What is copied: the selected rows and columns in order, each taken whole, and whether the rows
// are whole rows of the table. A cell in both but not itself selected is copied empty.
struct CopiedCells {
    std::vector<int> rows;
    std::vector<int> columns;
    bool wholeRows = false;
};

QString TabSeparatedText(const CopiedCells& cells, const std::function<QString(int row, int column)>& cell,
                         const std::function<QString(int column)>& header);

// The selection of a view over a table model, as TabSeparatedText takes it.
QString ItemViewSelectionText(const QAbstractItemView& view);

// The two actions on a table, with their keys while the table has the focus, and its context
// menu. Owned by the table.
class TableCopying : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kCopyText = "Копировать";
    static constexpr const char* kSelectAllText = "Выделить всё";

    TableCopying(QWidget& table, std::function<QString()> selectionText, std::function<void()> selectAll);
    // For a view over a model: its selection and its selectAll.
    static TableCopying* ForItemView(QAbstractItemView& view);

    void CopySelection() const;
    void SelectAll() const { selectAll_(); }
    // The menu with both actions; the caller owns it.
    QMenu* CreateContextMenu() const;

    QAction* CopyAction;
    QAction* SelectAllAction;

private:
    QWidget& table_;
    std::function<QString()> selectionText_;
    std::function<void()> selectAll_;
};

}  // namespace kavinor
