#pragma once
// The chart page's chart: the passage's chart (PassageChartRenderer) at the widget's size,
// painted again after every click and whenever the widget changes size.

#include <QString>
#include <QWidget>
#include <optional>

#include "render/PassageChartRenderer.h"

namespace kavinor {

class PassageChartView : public QWidget {
    Q_OBJECT

public:
    using Route = PassageRoute;
    using Marker = PassageChartRenderer::Marker;
    using Label = PassageChartRenderer::Label;
    using LegendEntry = PassageChartRenderer::LegendEntry;
    using Drawing = PassageChartRenderer::Drawing;

    explicit PassageChartView(QWidget* parent = nullptr);

    void ShowPassage(const PassageOutcome& outcome);
    void ShowCompositeRoute(CompositeChartRoute route);
    void SetProjection(ChartProjection projection);
    ChartProjection Projection() const { return chart_.Projection(); }

    bool HasRoute() const { return chart_.HasRoute(); }
    const std::optional<Route>& CurrentRoute() const { return chart_.CurrentRoute(); }
    // The lines the chart says at its present size; empty when there is nothing to say.
    QString StatusText() const;

    // The drawing at the widget's present size, in its pixels.
    Drawing Compose() const;
    const PassageChartRenderer& Chart() const { return chart_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The drawing's rectangle: the widget less its last row and column, where the frame is drawn.
    QRectF DrawingRect() const;

    PassageChartRenderer chart_;
};

}  // namespace kavinor
