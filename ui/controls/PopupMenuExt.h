// Filling a pop-up menu (a non-editable combo box) with rows of text.
#pragma once

#include <QStringList>

class QComboBox;

namespace PopupMenuExt {

// Replaces the rows by the items; with keepSelection the row bearing the text that was
// selected is selected again (else row 0), without it no row is selected.
void SetList(QComboBox& popup, const QStringList& items, bool keepSelection);
// Selects the first row bearing the text; else the default row, clamped to -1 .. the last row.
void SetValue(QComboBox& popup, const QString& text, int defaultRow);

} // namespace PopupMenuExt
