/*
 * Wraps the desktop style and changes only the tooltip wake-up delay and group boxes. For group
 * boxes, subControlRect places the frame, caption and contents from the caption font's height.
 * drawComplexControl paints from those same rectangles, so the two must stay in step. Every other
 * control and hint goes to the base style.
 */
#include "app/FormStyle.h"

#include <QPainter>
#include <QStyleOption>
#include <qdrawutil.h>

namespace kavinor {

namespace {

// The caption starts this far in from the box's left edge, with a small gap on either side.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionGap = 2;

}  // namespace

FormStyle::FormStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

int FormStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay) return kHintPauseMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect FormStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    // With a caption 16 pixels high, the frame starts 8 pixels below the box's top, through the
    // caption's middle, and the contents start 16 pixels below it.
    const int captionHeight = box->fontMetrics.height();
    switch (subControl) {
    case SC_GroupBoxFrame: return box->rect.adjusted(0, captionHeight / 2, 0, 0);
    case SC_GroupBoxLabel:
        // The label starts kCaptionIndent pixels in, and is as wide as the text's advance plus one
        // gap on each side.
        return QRect(box->rect.left() + kCaptionIndent, box->rect.top(),
                     box->fontMetrics.horizontalAdvance(box->text) + 2 * kCaptionGap, captionHeight);
    case SC_GroupBoxContents: return box->rect.adjusted(2, captionHeight, -2, -2);
    default: return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

void FormStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // An etched line, as the box was designed with.
    qDrawShadeRect(painter, subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget), box->palette, true, 1, 0);

    // The caption covers the frame's top line where it stands.
    const QRect caption = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
    painter->fillRect(caption, box->palette.window());
    // The text starts one gap inside the filled rectangle, leaving that gap clear on its left. It
    // is drawn as disabled when the box's state lacks State_Enabled.
    drawItemText(painter, caption.adjusted(kCaptionGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, box->palette,
                 box->state.testFlag(State_Enabled), box->text, QPalette::WindowText);
}

}  // namespace kavinor
