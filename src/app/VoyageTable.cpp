/*
 * Shows a voyage as a table and edits it. VoyageTableModel holds the Voyage and the optional end.
 * Rows 0 to via.size()-1 are the via-points and row via.size() is the end's row, and legs[row] is
 * the leg that arrives at each row. Cells typed in go through setData and SetCell, and the plan
 * functions (SetViaPoint, SetLegSailing, SetLegSpeed) decide whether anything changed. VoyageTable
 * edits by copying CurrentVoyage, applying one plan function and, when it reports a change,
 * handing the copy to Edited. Edited resets the model, selects a row and emits VoyageChanged.
 * Every refusal, from a cell or from a paste, lands in the one label under the buttons.
 */
#include "app/VoyageTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <string_view>
#include <stdexcept>
#include <utility>

#include "app/ColumnsFillWidth.h"
#include "app/TableCopying.h"
#include "plan/sailing/PassageSchedule.h"
#include "plan/sailing/VoyageEditing.h"
#include "plan/sailing/WaypointSpacing.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "texts/PositionReading.h"
#include "texts/PositionTexts.h"
#include "texts/VoyageTexts.h"

namespace kavinor {

namespace {

// Wide enough for "Конец", "89°59.99′ S", "179°59.99′ W", "локсодромия", "Скорость, уз" and a
// name such as "Bishop Rock"; a longer name is cut short in its cell.
const std::vector<int> kColumnWidths = {44, 110, 114, 100, 86, 110};

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The sailing of a leg chosen from the two, as the cell names them.
class SailingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the sailing column gets a combo box. It lists kSailingNames in order, so a combo index
    // is the same number that data() gives for the Edit role of a sailing cell.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() != VoyageTableModel::SailingColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* choice = new QComboBox(parent);
        for (const char* sailing : kSailingNames) choice->addItem(QString::fromUtf8(sailing));
        return choice;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // For the sailing column the Edit role holds the leg's sailing as an int, which becomes
        // the combo's current index.
        if (auto* choice = qobject_cast<QComboBox*>(editor))
            choice->setCurrentIndex(index.data(Qt::EditRole).toInt());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The combo's index is written as an int, and setData tells a choice from typed text by
        // exactly that type.
        if (auto* choice = qobject_cast<QComboBox*>(editor))
            model->setData(index, choice->currentIndex(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

// A speed typed with "." or ",", within the speeds a schedule takes; none when it is not one.
std::optional<double> TypedSpeed(const QString& text)
{
    // Accepts a decimal comma as well as a point, so " 12,5 " becomes "12.5" before it is read.
    QString figures = text.trimmed();
    figures.replace(QLatin1Char(','), QLatin1Char('.'));
    try {
        const double speed = ParseFloatInput(figures.toStdString(), ".");
        // Text that cannot be read and a speed outside the schedule's range both give no speed.
        if (speed >= kLowestSpeedKnots && speed <= kHighestSpeedKnots) return speed;
    } catch (const Exception&) {
    }
    return std::nullopt;
}

}  // namespace

void VoyageTableModel::SetVoyage(Voyage voyage)
{
    // The reset lets the row count change by any amount, for example when a whole route is opened
    // or a paste adds several rows.
    beginResetModel();
    voyage_ = std::move(voyage);
    endResetModel();
}

void VoyageTableModel::SetEnd(std::optional<GeoPosition> end)
{
    // Only the last row shows the end, so only its latitude and longitude cells are refreshed.
    end_ = end;
    const int last = rowCount() - 1;
    emit dataChanged(index(last, LatitudeColumn), index(last, LongitudeColumn));
}

int VoyageTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(VoyageRowCount(voyage_));
}

int VoyageTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant VoyageTableModel::data(const QModelIndex& index, int role) const
{
    // Any other role gets an empty value, so the view falls back to its own defaults.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const auto row = static_cast<std::size_t>(index.row());
    // legs has one entry more than via, so every row, including the end's row, has the leg that
    // arrives at it.
    const VoyageLeg& leg = voyage_.legs[row];
    const bool endRow = IsEndRow(voyage_, row);
    switch (index.column()) {
    case NumberColumn:
        return QString::fromStdString(endRow ? kVoyageEndName : ViaPointName(row));
    case LatitudeColumn:
    case LongitudeColumn: {
        // Before a passage exists the end's row shows empty position cells.
        if (endRow && !end_) return {};
        const GeoPosition position = endRow ? *end_ : voyage_.via[row];
        return Text(index.column() == LatitudeColumn ? LatitudeText(position.latitude)
                                                     : LongitudeText(position.longitude));
    }
    case SailingColumn:
        // The delegate reads the sailing's index from the Edit role, while the view shows its
        // name.
        if (role == Qt::EditRole) return static_cast<int>(leg.sailing);
        return QString::fromUtf8(kSailingNames[static_cast<int>(leg.sailing)]);
    case SpeedColumn:
        // A leg with no speed of its own shows an empty cell.
        return leg.speedKnots ? QString::number(*leg.speedKnots) : QString();
    case NameColumn:
        return Text(RowName(voyage_, row));
    default: return {};
    }
}

Qt::ItemFlags VoyageTableModel::flags(const QModelIndex& index) const
{
    // The end's position comes from the first page, so its cells are not editable here. The number
    // and name columns are never editable.
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool endRow = IsEndRow(voyage_, static_cast<std::size_t>(index.row()));
    switch (index.column()) {
    case LatitudeColumn:
    case LongitudeColumn: return endRow ? flags : flags | Qt::ItemIsEditable;
    case SailingColumn:
    case SpeedColumn: return flags | Qt::ItemIsEditable;
    default: return flags;
    }
}

bool VoyageTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    const auto row = static_cast<std::size_t>(index.row());
    // The delegate's choice comes as the index of its sailing, a typed cell as its text.
    const bool chosen = index.column() == SailingColumn && value.typeId() == QMetaType::Int;
    // Index 1 means rhumb line and any other index means great circle. The value is used only when
    // chosen is true.
    const LegSailing sailing = value.toInt() == 1 ? LegSailing::RhumbLine : LegSailing::GreatCircle;
    const bool changed = chosen ? SetLegSailing(voyage_, row, sailing) : SetCell(row, index.column(), value.toString());
    // When nothing changed, no signal is sent, and Qt is told that the edit was not taken.
    if (!changed) return false;
    emit dataChanged(index, index);
    // The table answers this by clearing the refusal line and emitting VoyageChanged.
    emit VoyageEdited();
    return true;
}

// Reading the displayed text back would round the stored degrees to the shown minutes. An editor
// committed unchanged is therefore ignored.
bool VoyageTableModel::SetCell(std::size_t row, int column, const QString& text)
{
    // A cell left as it reads keeps its figure to the last digit.
    if (text == data(index(static_cast<int>(row), column), Qt::DisplayRole).toString()) return false;
    switch (column) {
    case LatitudeColumn:
    case LongitudeColumn: {
        const bool latitude = column == LatitudeColumn;
        const CoordinateReading read =
            ReadCoordinateText(text.toStdString(), latitude ? Coordinate::Latitude : Coordinate::Longitude);
        if (!read.degrees) {
            // The reader's reason goes to the line under the buttons, and the voyage stays as it
            // was.
            emit Refused(Text(read.refusal));
            return false;
        }
        // The row is a via-point's, because flags never lets the end's position be edited. Only
        // the typed coordinate is replaced; the other one keeps its stored value.
        GeoPosition position = voyage_.via[row];
        (latitude ? position.latitude : position.longitude) = *read.degrees;
        return SetViaPoint(voyage_, row, position);
    }
    case SailingColumn:
        for (int sailing = 0; sailing < static_cast<int>(std::size(kSailingNames)); ++sailing)
            if (text.trimmed() == QString::fromUtf8(kSailingNames[sailing]))
                return SetLegSailing(voyage_, row, static_cast<LegSailing>(sailing));
        // A name that matches no sailing changes nothing and raises no refusal.
        return false;
    case SpeedColumn: {
        // An empty cell clears the leg's own speed.
        if (text.trimmed().isEmpty()) return SetLegSpeed(voyage_, row, std::nullopt);
        const std::optional<double> speed = TypedSpeed(text);
        if (!speed) {
            // The typed text is put into the message as %1.
            emit Refused(QString::fromUtf8(kSpeedRangeText).arg(text));
            return false;
        }
        return SetLegSpeed(voyage_, row, speed);
    }
    default: return false;
    }
}

QVariant VoyageTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers have text; the vertical header is hidden anyway.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) return {};
    return QString::fromUtf8(kHeaders[section]);
}

VoyageTable::VoyageTable(QWidget* parent) : QWidget(parent)
{
    view_ = new QTableView(this);
    view_->setObjectName("VoyageTable");
    view_->setModel(&model_);
    // The delegate is parented to the view, so it is deleted along with it.
    view_->setItemDelegate(new SailingDelegate(view_));
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    new ColumnsFillWidth(view_, kColumnWidths);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key pressed on a cell starts editing it, so typing alone replaces its contents.
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table instead of moving between cells, which keeps the order given by
    // TabOrder.
    view_->setTabKeyNavigation(false);
    TableCopying* copying = TableCopying::ForItemView(*view_);

    const auto button = [this](const char* text, const char* name) {
        auto* made = new QPushButton(QString::fromUtf8(text), this);
        made->setObjectName(QString::fromUtf8(name));
        // Keeps these buttons from becoming a default button that Enter would press.
        made->setAutoDefault(false);
        return made;
    };
    addButton_ = button(kAddText, "AddPointButton");
    deleteButton_ = button(kDeleteText, "DeletePointButton");
    upButton_ = button(kUpText, "PointUpButton");
    downButton_ = button(kDownText, "PointDownButton");
    reverseButton_ = button(kReverseText, "ReverseVoyageButton");
    refusalLabel_ = new QLabel(this);
    refusalLabel_->setObjectName("VoyageRefusalLabel");
    refusalLabel_->setWordWrap(true);
    // The line stays hidden until some edit is refused.
    refusalLabel_->hide();

    // The edits' keys while the table has the focus, and its context menu after the copying.
    struct Edit {
        const char* text;
        QKeySequence keys;
        QPushButton* button;
        void (VoyageTable::*edit)();
    };
    // Paste has keys and a menu item but no button, so its button is null.
    const Edit edits[] = {
        {kAddText, QKeySequence(Qt::Key_Insert), addButton_, &VoyageTable::AddPoint},
        {kDeleteText, QKeySequence(QKeySequence::Delete), deleteButton_, &VoyageTable::DeletePoint},
        {kUpText, QKeySequence(Qt::CTRL | Qt::Key_Up), upButton_, &VoyageTable::MoveUp},
        {kDownText, QKeySequence(Qt::CTRL | Qt::Key_Down), downButton_, &VoyageTable::MoveDown},
        {kPasteText, QKeySequence(QKeySequence::Paste), nullptr, &VoyageTable::PasteFromClipboard},
    };
    QList<QAction*> actions;
    for (const Edit& edit : edits) {
        auto* action = new QAction(QString::fromUtf8(edit.text), view_);
        action->setShortcut(edit.keys);
        // The keys act only while the view or a widget inside it has the focus. The Insert action
        // stays enabled even when the add button is disabled.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        view_->addAction(action);
        connect(action, &QAction::triggered, this, edit.edit);
        if (edit.button != nullptr) connect(edit.button, &QPushButton::clicked, this, edit.edit);
        actions << action;
    }
    connect(reverseButton_, &QPushButton::clicked, this, &VoyageTable::Reverse);
    // Replaces the copying helper's own menu with one that adds the edits below the copy items.
    disconnect(view_, &QWidget::customContextMenuRequested, copying, nullptr);
    connect(view_, &QWidget::customContextMenuRequested, this, [this, copying, actions](const QPoint& position) {
        QMenu* menu = copying->CreateContextMenu();
        menu->addSeparator();
        menu->addActions(actions);
        // A new menu is built on each request and deletes itself once it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view_->viewport()->mapToGlobal(position));
    });
    // An edit typed into a cell clears the previous refusal and reports the voyage, just as a
    // button edit does through Edited.
    connect(&model_, &VoyageTableModel::VoyageEdited, this, [this] {
        Refuse({});
        emit VoyageChanged(CurrentVoyage());
    });
    connect(&model_, &VoyageTableModel::Refused, this, &VoyageTable::Refuse);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* made : {addButton_, deleteButton_, upButton_, downButton_}) buttons->addWidget(made);
    buttons->addStretch();
    buttons->addWidget(reverseButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(refusalLabel_);
    layout->addWidget(view_, 1);
    // With no ends yet, the add button is disabled and the end's row shows no position.
    SetEnds(std::nullopt, std::nullopt);
}

void VoyageTable::SetVoyage(Voyage voyage)
{
    // The model indexes legs by row, including the end's row, so a voyage that breaks this count
    // is rejected before it is shown.
    if (voyage.legs.size() != voyage.via.size() + 1)
        throw std::invalid_argument("a voyage has one leg more than it has via-points");
    // The end's row is selected in the voyage that was opened.
    const std::size_t endRow = voyage.via.size();
    Edited(std::move(voyage), endRow);
}

void VoyageTable::SetEnds(std::optional<GeoPosition> start, std::optional<GeoPosition> end)
{
    start_ = start;
    end_ = end;
    model_.SetEnd(end);
    // Where a new point goes is proposed between the points of its leg.
    addButton_->setEnabled(start && end);
}

QString VoyageTable::RefusalText() const { return refusalLabel_->text(); }

QList<QWidget*> VoyageTable::TabOrder() const
{
    return {addButton_, deleteButton_, upButton_, downButton_, reverseButton_, view_};
}

std::size_t VoyageTable::SelectedRow() const
{
    const QModelIndex current = view_->currentIndex();
    const Voyage& voyage = CurrentVoyage();
    // With no current cell the edits act on the end's row, index via.size().
    return current.isValid() ? static_cast<std::size_t>(current.row()) : voyage.via.size();
}

void VoyageTable::Edited(Voyage voyage, std::size_t selectedRow)
{
    // The order matters. The model reset drops the view's current index, so the selection is set
    // only afterwards, and listeners then see the new voyage with the row already selected.
    Refuse({});
    model_.SetVoyage(std::move(voyage));
    view_->setCurrentIndex(model_.index(static_cast<int>(selectedRow), VoyageTableModel::NumberColumn));
    emit VoyageChanged(CurrentVoyage());
}

void VoyageTable::Refuse(const QString& line)
{
    refusalLabel_->setText(line);
    refusalLabel_->setVisible(!line.isEmpty());
}

void VoyageTable::AddPoint()
{
    // Guards the Insert key and the menu item, which stay enabled while the button is disabled.
    if (!start_ || !end_) return;
    Voyage voyage = CurrentVoyage();
    // Half-way along the leg the new point splits: the one after the selected row.
    const std::size_t row = SelectedRow();
    // Example: with two via-points (rows 0 and 1, the end on row 2), selecting row 0 splits the
    // leg to row 1. Selecting the end's row gives min(3, 2) = 2, which splits the leg to the end.
    const std::size_t splitRow = std::min(row + 1, voyage.via.size());
    const GeoPosition proposed = MiddleOfLeg(RowDeparture(voyage, splitRow, *start_),
                                             RowPosition(voyage, splitRow, *end_), voyage.legs[splitRow].sailing);
    // The new point's row is selected. When the insertion is refused, nothing changes.
    if (const std::optional<std::size_t> added = InsertViaPoints(voyage, row, {proposed}))
        Edited(std::move(voyage), *added);
}

void VoyageTable::DeletePoint()
{
    Voyage voyage = CurrentVoyage();
    // The selection stays on the same row number after the deletion and moves down to the end's
    // row when the last via-point was deleted.
    const std::size_t row = SelectedRow();
    if (DeleteViaPoint(voyage, row)) Edited(std::move(voyage), std::min(row, voyage.via.size()));
}

void VoyageTable::MoveUp()
{
    Voyage voyage = CurrentVoyage();
    const std::size_t row = SelectedRow();
    // The selection follows the point that moved.
    if (MoveViaPointUp(voyage, row)) Edited(std::move(voyage), row - 1);
}

void VoyageTable::MoveDown()
{
    Voyage voyage = CurrentVoyage();
    const std::size_t row = SelectedRow();
    if (MoveViaPointDown(voyage, row)) Edited(std::move(voyage), row + 1);
}

namespace {

// The lines with more than blanks on them, counted up to `most`.
std::size_t NonBlankLines(std::string_view text, std::size_t most)
{
    std::size_t count = 0;
    // begin may equal text.size(), so a last line without a newline is still looked at. The scan
    // stops once most is reached. Example: "a\n\n  b" counts 2.
    for (std::size_t begin = 0; begin <= text.size() && count < most;) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        // \r counts as a blank, so a Windows line ending does not make an empty line count.
        if (text.substr(begin, end - begin).find_first_not_of(" \t\r") != std::string_view::npos) ++count;
        begin = end + 1;
    }
    return count;
}

}  // namespace

void VoyageTable::PastePoints(const QString& text)
{
    const std::string lines = text.toStdString();
    // The lines counted before any is read: a paste of millions holds no more than its text.
    const std::size_t room = kMostWaypoints - std::min(kMostWaypoints, CurrentVoyage().via.size());
    if (NonBlankLines(lines, room + 1) > room) {
        Refuse(QString::fromUtf8(kTooManyPointsText).arg(kMostWaypoints));
        return;
    }
    const PositionLinesReading read = ReadPositionLines(lines);
    // Reading is all or nothing: one line that cannot be read means no point is inserted.
    if (!read.refusal.empty()) {
        Refuse(Text(read.refusal));
        return;
    }
    std::vector<GeoPosition> points;
    for (const ReadPosition& position : read.positions) points.push_back({position.latitude, position.longitude});
    Voyage voyage = CurrentVoyage();
    if (const std::optional<std::size_t> added = InsertViaPoints(voyage, SelectedRow(), points))
        Edited(std::move(voyage), *added + points.size() - 1);
}

void VoyageTable::PasteFromClipboard() { PastePoints(QGuiApplication::clipboard()->text()); }

void VoyageTable::Reverse()
{
    // The selected row is read before reversing. Example: with three via-points, row 0 becomes row
    // 2, and the end's row 3 stays row 3.
    const std::size_t row = SelectedRow();
    Voyage reversed = Reversed(CurrentVoyage());
    // The row selected stays on its point; the end's row stays the end's.
    const std::size_t via = reversed.via.size();
    Edited(std::move(reversed), row < via ? via - 1 - row : via);
    // Sent after VoyageChanged, once the table already shows the reversed voyage.
    emit ReverseAsked();
}

}  // namespace kavinor
