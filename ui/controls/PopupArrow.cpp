/*
 * Draws the current style's down arrow over the whole widget.
 */
#include "ui/controls/PopupArrow.h"

#include <QPainter>
#include <QStyleOption>

PopupArrow::PopupArrow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void PopupArrow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    // Gives the style the widget's rectangle, palette and enabled state.
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
}
