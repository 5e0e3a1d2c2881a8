// Names for assistive technology. A control that takes the focus and has no name of its own (a
// caption, a label naming it) gets one: the nearest free label above it or on its left becomes
// its label, else its help text names it, else its control name read as words ("ef_LineWidth"
// is "Line Width").
#pragma once

#include <QString>

class QWidget;

namespace ControlNames {

// The name assistive technology reads for the widget; empty when it has none.
QString NameOf(QWidget& widget);

// Names every control of the window that takes the focus and has no name yet.
void Apply(QWidget& window);

} // namespace ControlNames
