#pragma once
// The passage on a Mercator chart, redrawn after every click: the great circle as a smooth curve
// and the rhumb line as a straight line from start to end, the intermediate points numbered as in
// the table, the start and the end, a graticule with degree labels and a legend. After a failed
// click it shows no route, only a line saying that the calculation ended with an error.

#include <QWidget>
#include <optional>
#include <vector>

#include "calculation/CalculateCommand.h"
#include "chart/PassageTracks.h"

namespace kavinor {

class PassageChartView : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kNoPassageYet = "Маршрут появится на карте после расчёта (кнопка «Считай!»)";
    static constexpr const char* kCalculationFailed = "Расчёт закончился ошибкой: маршрут не построен";
    static constexpr const char* kGreatCircleLegend = "Ортодромия";
    static constexpr const char* kRhumbLineLegend = "Локсодромия";

    explicit PassageChartView(QWidget* parent = nullptr);

    void ShowPassage(const PassageSolution& solution);
    void ShowFailure();

    bool HasRoute() const { return route_.has_value(); }
    // The line shown in place of a route; empty while a route is shown.
    QString StatusText() const;

    struct Route {
        std::vector<ChartPoint> greatCircle;
        std::vector<ChartPoint> rhumbLine;
        std::vector<ChartPoint> points;
    };
    const std::optional<Route>& CurrentRoute() const { return route_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Route> route_;
    bool failed_ = false;
};

}  // namespace kavinor
