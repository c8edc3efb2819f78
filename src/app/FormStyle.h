#pragma once
// The look and timing the main window was designed with, on top of the desktop's own style:
// tooltips wake after the mouse has rested half a second, and a group box's frame runs through the
// middle of its caption, so that the controls placed just below the caption stay clear of it.

#include <QProxyStyle>

namespace kavinor {

class FormStyle : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int kHintPauseMs = 500;

    explicit FormStyle(const QString& baseStyle);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

}  // namespace kavinor
