// Puts a control of a fixed-layout window in its place: the name the window, its handlers and
// its tests find it by, and its position and size in the window.
#pragma once

#include <QLatin1String>
#include <QRect>

template <typename Control>
Control* PlaceControl(Control* control, const char* name, const QRect& geometry) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}
