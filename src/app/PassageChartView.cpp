#include "app/PassageChartView.h"

#include <QEvent>
#include <QPainter>
#include <utility>

namespace kavinor {

PassageChartView::PassageChartView(QWidget* parent) : QWidget(parent) { chart_.SetFont(font()); }

void PassageChartView::ShowPassage(const PassageOutcome& outcome)
{
    chart_.ShowPassage(outcome);
    update();
}

void PassageChartView::ShowCompositeRoute(CompositeChartRoute route)
{
    chart_.ShowCompositeRoute(std::move(route));
    update();
}

void PassageChartView::SetProjection(ChartProjection projection)
{
    chart_.SetProjection(projection);
    update();
}

QString PassageChartView::StatusText() const { return Compose().statusText; }

QRectF PassageChartView::DrawingRect() const { return QRectF(0, 0, width() - 1, height() - 1); }

PassageChartView::Drawing PassageChartView::Compose() const { return chart_.Compose(DrawingRect().size()); }

void PassageChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    chart_.Paint(painter, DrawingRect());
}

void PassageChartView::changeEvent(QEvent* event)
{
    // The window sets its font after the chart is made, and the labels are measured in it.
    if (event->type() == QEvent::FontChange) {
        chart_.SetFont(font());
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace kavinor
