#pragma once
// The table "Пункты рейса" on the route page: a row per via-point ("П1", "П2"…, its latitude and
// longitude as the plan's positions are written, the leg to it, "ортодромия" or "локсодромия",
// its speed, empty for the page's, and the name it came with from a route file), then the fixed
// row "Конец" for the leg to the end, its position the first page's end, its name the end's.
// Points are added after the selected row (Insert, the button, the context menu), deleted
// (Delete), moved up and down (Ctrl+Up, Ctrl+Down) and pasted (Ctrl+V), a line a point in any form
// PositionReading.h reads, each name going with its point; a cell or a paste that cannot be read
// changes nothing and one line under the buttons says why. "Обратный рейс" reverses the via-points
// with their names and legs and asks for the first page's start and end to change places.

#include <QAbstractTableModel>
#include <QWidget>
#include <optional>

#include "plan/sailing/Voyage.h"
#include "sphere/GeoPosition.h"

class QLabel;
class QPushButton;
class QTableView;

namespace kavinor {

class VoyageTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NumberColumn, LatitudeColumn, LongitudeColumn, SailingColumn, SpeedColumn, NameColumn, kColumnCount };
    static constexpr const char* kHeaders[kColumnCount] = {"№",        "Широта",       "Долгота",
                                                           "Плавание", "Скорость, уз", "Название"};
    static constexpr const char* kSpeedRangeText = "«%1» — скорость должна быть от 0.1 до 99.9 уз";

    using QAbstractTableModel::QAbstractTableModel;

    const Voyage& CurrentVoyage() const { return voyage_; }
    void SetVoyage(Voyage voyage);
    // The end the last row arrives at; none before a passage.
    void SetEnd(std::optional<GeoPosition> end);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // A cell typed in changed the voyage.
    void VoyageEdited();
    // A cell typed in could not be read, and why.
    void Refused(const QString& line);

private:
    bool SetCell(std::size_t row, int column, const QString& text);

    Voyage voyage_;
    std::optional<GeoPosition> end_;
};

class VoyageTable : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kAddText = "Добавить пункт";
    static constexpr const char* kDeleteText = "Удалить пункт";
    static constexpr const char* kUpText = "Выше";
    static constexpr const char* kDownText = "Ниже";
    static constexpr const char* kPasteText = "Вставить пункты";
    static constexpr const char* kReverseText = "Обратный рейс";
    static constexpr int kRowHeight = 18;
    // A paste that would take the voyage past the most via-points the plan sails (%1).
    static constexpr const char* kTooManyPointsText = "Пункты не вставлены: в рейсе может быть не больше %1 пунктов";

    explicit VoyageTable(QWidget* parent = nullptr);

    const Voyage& CurrentVoyage() const { return model_.CurrentVoyage(); }
    // The voyage in place of the one shown (a route opened from a file), VoyageChanged following;
    // std::invalid_argument unless it has one leg more than via-points.
    void SetVoyage(Voyage voyage);
    // The passage's start and end, between which the voyage runs; none without a passage, when
    // a point can be pasted but not added.
    void SetEnds(std::optional<GeoPosition> start, std::optional<GeoPosition> end);
    // The line under the buttons: why the last edit was refused; empty after one that was not.
    QString RefusalText() const;
    QTableView& View() const { return *view_; }
    // The controls in the order Tab takes them.
    QList<QWidget*> TabOrder() const;

    // The edits, on the selected row (none selected: the end's row).
    void AddPoint();
    void DeletePoint();
    void MoveUp();
    void MoveDown();
    // The text's lines as new points after the selected row; refused, before a line is read, when
    // they would take the voyage past kMostWaypoints via-points.
    void PastePoints(const QString& text);
    void PasteFromClipboard();
    // The via-points and their legs the other way round; ReverseAsked follows, for the first
    // page's start and end.
    void Reverse();

signals:
    void VoyageChanged(const Voyage& voyage);
    void ReverseAsked();

private:
    std::size_t SelectedRow() const;
    // The voyage after an edit, with the row to select.
    void Edited(Voyage voyage, std::size_t selectedRow);
    void Refuse(const QString& line);

    VoyageTableModel model_;
    QTableView* view_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* upButton_ = nullptr;
    QPushButton* downButton_ = nullptr;
    QPushButton* reverseButton_ = nullptr;
    QLabel* refusalLabel_ = nullptr;
    std::optional<GeoPosition> start_;
    std::optional<GeoPosition> end_;
};

}  // namespace kavinor
