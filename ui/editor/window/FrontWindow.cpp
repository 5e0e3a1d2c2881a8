/*
 * Picks the window a menu command applies to; a tool window qualifies only by being the active
 * one.
 */
#include "ui/editor/window/FrontWindow.h"

#include <QApplication>
#include <QWidget>

QWidget* FrontWindow() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowType() != Qt::Tool)
            return widget;
    return nullptr;
}
