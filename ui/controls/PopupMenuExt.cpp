/*
 * Refills a combo box and restores its selection by text, not by row.
 */
#include "ui/controls/PopupMenuExt.h"

#include "common/Universals.h"

#include <QComboBox>

#include <algorithm>

namespace PopupMenuExt {

void SetList(QComboBox& popup, const QStringList& items, bool keepSelection) {
    const QString selected = keepSelection ? popup.currentText() : QString();
    popup.clear();
    for (const QString& item : items) {
        popup.addItem(item);
        Universals::Yield();
    }
    // Qt selects the first row added to an empty box; this undoes it.
    popup.setCurrentIndex(-1);
    if (keepSelection)
        SetValue(popup, selected, 0);
}

void SetValue(QComboBox& popup, const QString& text, int defaultRow) {
    const int found = text.isEmpty() ? -1 : popup.findText(text, Qt::MatchExactly);
    // In an empty popup the upper limit is -1, so default row 0 becomes no selection.
    popup.setCurrentIndex(found >= 0 ? found : std::clamp(defaultRow, -1, popup.count() - 1));
}

} // namespace PopupMenuExt
