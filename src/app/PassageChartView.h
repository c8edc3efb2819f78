#pragma once
// The chart page's chart: the passage's chart (PassageChartRenderer) at the widget's size,
// painted again after every click and whenever the widget changes size. The navigator looks
// about it with the mouse and the keys: the wheel zooms about the pointer, dragging pans, a double
// click, Home or the context menu's "Показать весь переход" fits the whole passage again, + and −
// zoom about the middle and the arrow keys pan, while the chart has the focus. A new passage is
// fitted whole; the chart kind and each chart's view stay while the window lives. "Сохранить
// карту…" saves the chart as PNG or SVG. A voyage through via-points is drawn over the passage
// (ShowVoyage), the charts fitted to it. Under the chart a line reads the position under the
// pointer as it moves, "35°27.0′ N 139°39.0′ E", and is blank where the chart shows no place.
// Land lies under the tracks from GSHHG's shoreline (CoastChartLayer.h), and a red cross marks
// wherever a track enters or leaves it.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/SaveFileDialog.h"
#include "render/ChartPicture.h"
#include "render/PassageChartRenderer.h"

class QMenu;

namespace kavinor {

class PassageChartView : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kFitPassageText = "Показать весь переход";
    static constexpr const char* kSaveChartText = "Сохранить карту…";
    // One notch of the wheel, or a press of + or −, zooms by this much; an arrow key pans by
    // this share of the chart.
    static constexpr double kZoomStep = 1.25;
    static constexpr double kPanShare = 0.125;

    using Route = PassageRoute;
    using Marker = PassageChartRenderer::Marker;
    using Label = PassageChartRenderer::Label;
    using Drawing = PassageChartRenderer::Drawing;

    explicit PassageChartView(QWidget* parent = nullptr);

    void ShowPassage(const PassageOutcome& outcome);
    void ShowCompositeRoute(CompositeChartRoute route);
    // The voyage through the via-points, as PassageChartRenderer::ShowVoyage.
    void ShowVoyage(const std::vector<GeoPosition>& viaPoints, const std::vector<GeoPosition>& track);
    // The route as PassageChartRenderer::ShowPlan shows it.
    void ShowPlan(const ChartedPlan& plan);
    // Where the tracks shown enter and leave land; until the next passage.
    void ShowLandCrossings(const std::vector<GeoPosition>& crossings);
    void SetProjection(ChartProjection projection);
    ChartProjection Projection() const { return chart_.Projection(); }

    bool HasRoute() const { return chart_.HasRoute(); }
    const std::optional<Route>& CurrentRoute() const { return chart_.CurrentRoute(); }
    // The lines the chart says at its present size; empty when there is nothing to say.
    QString StatusText() const;

    // The drawing at the widget's present size, in its pixels.
    Drawing Compose() const;
    const PassageChartRenderer& Chart() const { return chart_; }
    // The drawing's size: the widget less its last row and column, where the frame is drawn, and
    // the line under it that reads the pointer's position.
    QSizeF DrawingSize() const;
    // The position under the pointer as that line reads it; empty off the chart.
    const QString& PointerPosition() const { return pointerPosition_; }

    // The menu the right button opens, made afresh for the chart as it is.
    QMenu* CreateContextMenu();

    // The file dialog by default; tests put their own choice in its place.
    void SetFileChooser(SaveTargetChooser chooser) { chooseFile_ = std::move(chooser); }

signals:
    // After every passage: whether it is drawn, so that there is a chart to save.
    void RouteShown(bool shown);

public slots:
    void FitPassage();
    // Asks where, saves the chart as seen, and gives the keyboard back to the control that had it.
    void SaveChart();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ZoomAbout(const QPointF& pixel, double factor);
    void PanBy(const QPointF& offset);
    double ReadoutHeight() const;
    // The chart changed: composed again when next painted or read.
    void Redraw();
    // The drawing painted last, composed again only when it is painted again.
    const Drawing& PaintedDrawing() const;
    void ReadPosition(const QPointF& pixel);

    PassageChartRenderer chart_;
    SaveTargetChooser chooseFile_;
    // Where the drag was last seen, while the left button drags the chart.
    std::optional<QPointF> dragFrom_;
    mutable std::optional<Drawing> painted_;
    QString pointerPosition_;
};

}  // namespace kavinor
