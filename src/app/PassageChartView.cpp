/*
 * Wraps a PassageChartRenderer in a widget. Each change of content or view goes to the renderer
 * and then to Redraw, which drops the cached drawing and schedules a paint. The drawing is
 * composed at DrawingSize, above a readout strip. paintEvent composes it afresh into painted_,
 * which ReadPosition reuses to turn the pointer's pixel into a position. Mouse, wheel and key
 * events become ZoomAbout, PanBy and FitPassage calls.
 */
#include "app/PassageChartView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QWheelEvent>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "app/MessageBoxes.h"
#include "coast/CoastlineLibrary.h"
#include "chart/PassageProjection.h"
#include "render/CoastChartLayer.h"
#include "texts/PositionTexts.h"

namespace kavinor {

PassageChartView::PassageChartView(QWidget* parent) : QWidget(parent), chooseFile_(AskSaveTarget)
{
    chart_.SetFont(font());
    chart_.SetLayersUnderTracks({std::make_shared<CoastChartLayer>(CoastlineLibrary::Configured())});
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    // Mouse tracking delivers moves with no button held, so the readout follows the pointer.
    setMouseTracking(true);
}

namespace {

// The pointer's position to a tenth of a minute, as a navigator reads it off a chart.
constexpr int kPointerMinuteDecimals = 1;
// Room around the line's text.
constexpr double kReadoutPadding = 4.0;

}  // namespace

void PassageChartView::ShowPassage(const PassageOutcome& outcome)
{
    chart_.ShowPassage(outcome);
    Redraw();
    // Emitted whether or not a route was drawn, so listeners can enable or disable saving.
    emit RouteShown(chart_.HasRoute());
}

void PassageChartView::ShowCompositeRoute(CompositeChartRoute route)
{
    chart_.ShowCompositeRoute(std::move(route));
    Redraw();
}

void PassageChartView::ShowVoyage(const std::vector<GeoPosition>& viaPoints, const std::vector<GeoPosition>& track)
{
    chart_.ShowVoyage(viaPoints, track);
}

void PassageChartView::ShowPlan(const ChartedPlan& plan)
{
    chart_.ShowPlan(plan);
    Redraw();
    emit RouteShown(chart_.HasRoute());
}

void PassageChartView::ShowLandCrossings(const std::vector<GeoPosition>& crossings)
{
    chart_.ShowLandCrossings(crossings);
    Redraw();
}

void PassageChartView::SetProjection(ChartProjection projection)
{
    chart_.SetProjection(projection);
    Redraw();
}

QString PassageChartView::StatusText() const { return Compose().statusText; }

// The font's line height rounded up, plus the padding: a 15.2-pixel line gives a 20-pixel strip.
double PassageChartView::ReadoutHeight() const { return std::ceil(QFontMetricsF(font()).height()) + kReadoutPadding; }

QSizeF PassageChartView::DrawingSize() const
{
    // The height is kept at least 1, so a widget shorter than the readout still gets a non-empty
    // drawing size.
    return QSizeF(width() - 1, std::max(1.0, height() - 1 - ReadoutHeight()));
}

void PassageChartView::Redraw()
{
    painted_.reset();
    update();
}

const PassageChartView::Drawing& PassageChartView::PaintedDrawing() const
{
    // The cached drawing is reused only while its area matches the present drawing size, with the
    // width raised to at least 1. A resize since the last paint therefore composes afresh.
    if (!painted_ || painted_->area.size() != QSizeF(std::max(1.0, DrawingSize().width()), DrawingSize().height()))
        painted_ = Compose();
    return *painted_;
}

void PassageChartView::ReadPosition(const QPointF& pixel)
{
    QString text;
    const Drawing& drawing = PaintedDrawing();
    // Outside the chart area, or where PositionAtPixel finds no place, the text stays empty and
    // the readout goes blank.
    if (drawing.chartArea.contains(pixel))
        if (const std::optional<ChartPoint> position = PositionAtPixel(drawing.passage, {pixel.x(), pixel.y()}))
            text = QString::fromStdString(PositionText(position->latitude, position->longitude, kPointerMinuteDecimals));
    // Unchanged text causes no repaint; a change repaints only the readout strip and the row above
    // it.
    if (text == pointerPosition_) return;
    pointerPosition_ = text;
    update(QRect(0, height() - int(std::ceil(ReadoutHeight())) - 1, width(), int(std::ceil(ReadoutHeight())) + 1));
}

PassageChartView::Drawing PassageChartView::Compose() const { return chart_.Compose(DrawingSize()); }

void PassageChartView::FitPassage()
{
    chart_.FitPassage();
    Redraw();
}

void PassageChartView::ZoomAbout(const QPointF& pixel, double factor)
{
    chart_.ZoomAbout(DrawingSize(), pixel, factor);
    Redraw();
}

void PassageChartView::PanBy(const QPointF& offset)
{
    chart_.PanBy(DrawingSize(), offset);
    Redraw();
}

void PassageChartView::SaveChart()
{
    if (!chart_.HasRoute()) return;
    // The dialog takes the keyboard; it goes back where it was, to the button or the chart.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // Focus is given back after the dialog, and again after an error box, since each box takes the
    // keyboard. The QPointer check skips it if the widget was deleted meanwhile.
    const auto giveTheFocusBack = [&] {
        if (focused) GiveFocusBack(*focused);
    };
    const std::optional<SaveTarget> target = chooseFile_(*this, SaveMemory::ChartFormat(), QStringLiteral("KAVINOR"));
    giveTheFocusBack();
    if (!target) return;
    const PictureFormat format = target->format == SaveFormat::Svg ? PictureFormat::Svg : PictureFormat::Png;
    if (const auto failure = SaveChartPicture(chart_, DrawingSize(), target->path, format)) {
        ShowErrorBox(*failure);
        giveTheFocusBack();
        return;
    }
    // Reached only when SaveChartPicture reported no failure.
    SaveMemory::Remember(*target);
}

QMenu* PassageChartView::CreateContextMenu()
{
    auto* menu = new QMenu(this);
    // Deleted when closed, so the fresh menu made on each right click does not pile up under the
    // view.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* fit = menu->addAction(QString::fromUtf8(kFitPassageText), this, &PassageChartView::FitPassage);
    fit->setShortcut(QKeySequence(Qt::Key_Home));
    fit->setEnabled(chart_.HasRoute() && !chart_.IsFitted());
    QAction* save = menu->addAction(QString::fromUtf8(kSaveChartText), this, &PassageChartView::SaveChart);
    save->setEnabled(chart_.HasRoute());
    return menu;
}

void PassageChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Composed on every paint and kept, so pointer readings between paints use the drawing on
    // screen.
    painted_ = Compose();
    chart_.Paint(painter, QRectF(QPointF(0, 0), DrawingSize()), *painted_);
    const QRectF readout(kReadoutPadding, DrawingSize().height() + 1, width() - 2 * kReadoutPadding, ReadoutHeight());
    painter.fillRect(QRectF(0, DrawingSize().height() + 1, width(), ReadoutHeight()), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(readout, Qt::AlignLeft | Qt::AlignVCenter, pointerPosition_);
    // The keys zoom and pan only while the chart has the keyboard: the frame shows that it has.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // Inset by 1.5 so that the one-pixel dotted line falls on whole pixels inside the drawing.
        painter.drawRect(QRectF(QPointF(1.5, 1.5), DrawingSize() - QSizeF(3, 3)));
    }
}

void PassageChartView::focusInEvent(QFocusEvent* event)
{
    // Both focus changes repaint, so the dotted focus frame appears or goes.
    update();
    QWidget::focusInEvent(event);
}

void PassageChartView::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void PassageChartView::changeEvent(QEvent* event)
{
    // The window sets its font after the chart is made, and the labels are measured in it.
    if (event->type() == QEvent::FontChange) {
        chart_.SetFont(font());
        Redraw();
    }
    QWidget::changeEvent(event);
}

void PassageChartView::wheelEvent(QWheelEvent* event)
{
    // A notch is 120; a touchpad sends parts of one.
    const double notches = event->angleDelta().y() / 120.0;
    // A zero vertical delta, such as a sideways scroll, or the lack of a route leaves the event
    // ignored so the parent may use it.
    if (notches == 0.0 || !chart_.HasRoute()) {
        event->ignore();
        return;
    }
    // Two notches zoom by 1.25 squared, 1.5625; half a notch from a touchpad zooms by about 1.118;
    // negative notches zoom out.
    ZoomAbout(event->position(), std::pow(kZoomStep, notches));
    event->accept();
}

void PassageChartView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Only the left button starts a drag; this point is where the next move's offset is measured
    // from.
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void PassageChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragFrom_ || !(event->buttons() & Qt::LeftButton)) {
        ReadPosition(event->position());
        return QWidget::mouseMoveEvent(event);
    }
    const QPointF offset = event->position() - *dragFrom_;
    // The start moves on with every step, so each PanBy gets only the distance since the last
    // move.
    dragFrom_ = event->position();
    // The chart moves with the pointer: the place under it stays, and so does its line.
    if (!offset.isNull()) PanBy(offset);
}

void PassageChartView::leaveEvent(QEvent* event)
{
    pointerPosition_.clear();
    update();
    QWidget::leaveEvent(event);
}

void PassageChartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    dragFrom_.reset();
    setCursor(Qt::OpenHandCursor);
}

void PassageChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    FitPassage();
}

void PassageChartView::keyPressEvent(QKeyEvent* event)
{
    const QSizeF size = DrawingSize();
    const QPointF middle(size.width() / 2.0, size.height() / 2.0);
    // With a drawing 400 pixels wide, an arrow pans 50 pixels across.
    const double across = size.width() * kPanShare;
    const double down = size.height() * kPanShare;
    switch (event->key()) {
    case Qt::Key_Home: FitPassage(); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: ZoomAbout(middle, kZoomStep); break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: ZoomAbout(middle, 1.0 / kZoomStep); break;
    // An arrow shows more of the chart that way: the chart moves the other way.
    case Qt::Key_Left: PanBy({across, 0.0}); break;
    case Qt::Key_Right: PanBy({-across, 0.0}); break;
    case Qt::Key_Up: PanBy({0.0, down}); break;
    case Qt::Key_Down: PanBy({0.0, -down}); break;
    // Other keys go to QWidget, which leaves them unaccepted for the window.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void PassageChartView::contextMenuEvent(QContextMenuEvent* event) { CreateContextMenu()->popup(event->globalPos()); }

}  // namespace kavinor
