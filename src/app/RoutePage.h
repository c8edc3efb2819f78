#pragma once
// The page "Маршрут": the passage as the navigator sails it, worked out again after every click of
// the calculate button and whenever the limiting latitude changes. It shows the great circle's
// vertex, the choice of a limiting latitude (degrees and minutes, in either hemisphere), the
// rhumb-line legs from the start through the waypoints to the end with their totals, and saves the
// route as GPX, RTZ or CSV. When the first page stopped and the passage was worked out from its
// ends, a line says so; after a click that leaves no passage it shows no route, only the line
// saying why.

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "app/PassageChartView.h"
#include "passage/Passage.h"
#include "chart/PassageTracks.h"
#include "plan/SailingPlan.h"
#include "app/SaveFileDialog.h"
#include "route/RouteFiles.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavinor {

// The legs as rows: row 0 is the start, row k the end of leg k with the leg's course and
// distance and the running total.
class LegsTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetLegs(std::vector<PlanLeg> legs);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<PlanLeg> legs_;
};

// Where to save: the file dialog by default; tests put their own choice in its place.
using SaveTargetChooser =
    std::function<std::optional<SaveTarget>(QWidget& opener, SaveFormat proposed, const QString& proposedName)>;

class RoutePage : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kPageTitle = "Маршрут";
    static constexpr const char* kNoPassageYet = "Маршрут появится после расчёта (кнопка «Считай!»)";
    static constexpr const char* kLimitCheckText = "Ограничить широту";
    static constexpr const char* kSaveButtonText = "Сохранить маршрут…";
    static constexpr const char* kBadLimitText =
        "Ограничительная широта не прочитана: градусы и минуты должны быть числами";

    explicit RoutePage(QWidget* parent = nullptr);

    void ShowPassage(const PassageOutcome& outcome);

    // The plan shown; empty before the first click and after one that leaves no passage.
    const std::optional<SailingPlan>& CurrentPlan() const { return plan_; }
    // The line that says why there is no route, or what the limiting latitude does.
    QString StatusText() const;

    void SetFileChooser(SaveTargetChooser chooser) { chooseFile_ = std::move(chooser); }
    // The route's name: the file's name it was last saved under, without the extension, else
    // "KAVINOR".
    QString RouteName() const { return savedName_; }

    // The passage's note: empty unless the first page stopped.
    QLabel* NoteLabel;
    QLabel* VertexLabel;
    QCheckBox* LimitCheck;
    QLineEdit* EdLimitG;
    QLineEdit* EdLimitM;
    QLabel* StatusLabel;
    QTableView* LegsTable;
    QLabel* TotalsLabel;
    // That the legs are sailed on the sphere of the great circle.
    QLabel* SphereLabel;
    QPushButton* SaveButton;

signals:
    // The composite route to draw on the chart, with the waypoints as the legs number them;
    // empty when the plain great circle stands or there is no route.
    void CompositeRouteChanged(const CompositeChartRoute& route);

public slots:
    void SaveRoute();

private:
    void Replan();
    // The limit the edits ask for: nullopt while the check is off; an error text when unreadable.
    std::optional<double> AskedLimit(QString& problem) const;
    void ShowPlan();
    void ShowNoRoute(const QString& why);

    std::optional<Passage> passage_;
    std::optional<SailingPlan> plan_;
    LegsTableModel legs_;
    SaveTargetChooser chooseFile_;
    QString savedName_ = QStringLiteral("KAVINOR");
};

}  // namespace kavinor
