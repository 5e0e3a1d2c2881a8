// The order in which Tab moves through a window: reading order, whatever order the controls were
// made in. The window's children are read as a page is: cut into bands across the gaps between
// them, top to bottom; a band that no gap crosses gives up its first column, left, and the rest
// is read anew, and so on until each piece is one child. A child that holds controls (a group, a
// panel, a tab page) is read whole, in the same way, before the next. Only the controls shown are
// ordered, so a window is ordered again before each Tab.
#pragma once

#include <vector>

class QWidget;

namespace TabOrder {

// Whether Tab can give the widget the focus itself (not through another widget).
bool TakesTab(const QWidget& widget);

// The shown controls of the window that take the focus by Tab, in reading order.
std::vector<QWidget*> ReadingOrder(QWidget& window);

// Puts the window's focus chain in reading order, unless the window keeps its own, and lets Tab
// leave every list and multi-line field of it but those that type tabs.
void Apply(QWidget& window);

// Whether the window keeps its own order: it is one of Qt's own dialogs.
bool KeepsOwn(const QWidget& window);

// The multi-line field types Tab as text, from now on; Ctrl+Tab leaves it.
void TypesTabs(QWidget& field);
bool TypesTabsIn(const QWidget& field);

} // namespace TabOrder
