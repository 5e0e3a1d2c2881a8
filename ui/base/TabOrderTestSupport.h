// The Tab order a user meets in a window, for tests that run without the window layer: the layer
// puts the window's controls in reading order when it shows the window and again before each Tab,
// and so does this.
#pragma once

#include "ui/base/TabOrder.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

// The object names of the controls that Tab gives the focus to in the shown, active window, as
// the window system delivers the key, from the one that has the focus once round back to it. The
// round ends early at a field that types tabs, where Tab is text.
inline QStringList TabRound(QWidget& window) {
    QStringList names;
    QWidget* const start = window.focusWidget();
    for (QWidget* focus = start; focus && names.size() < 64; focus = window.focusWidget()) {
        if (focus == start && !names.isEmpty())
            break;
        names << focus->objectName();
        if (TabOrder::TypesTabsIn(*focus))
            break;
        TabOrder::Apply(window);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    }
    return names;
}
