/*
 * Turns key presses into row selection. A press reaches keyPressEvent, which hands its text to
 * Event_KeyDown; a key not handled there is offered to KeyDown, and one that stays unconsumed ends
 * in the base list. LookupText and LastLookup carry the typed text and its time from one key to
 * the next.
 */
#include "ui/lists/ListBoxKW.h"

#include "platform/threads/Microseconds.h"
#include "ui/lists/ListBoxExt.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr int64_t kTicksPerSecond = 60;
constexpr int64_t kLookupTicks = kTicksPerSecond; // a pause longer than this starts a new text
constexpr char16_t kSelectAllCode = 1;            // the character of Ctrl+A

} // namespace

ListBoxKW::ListBoxKW(QWidget* parent)
    : ListBox(parent), Ticks([] { return int64_t(Microseconds() * kTicksPerSecond / 1e6); }),
      Beep([] { QApplication::beep(); }) {}

bool ListBoxKW::Event_KeyDown(const QString& key, bool command) {
    const char16_t code = key.isEmpty() ? 0 : key.front().unicode();
    if (command && (code == kSelectAllCode || code == u'a' || code == u'A')) {
        ListBoxExt::SelectAll(*this);
        return true;
    }
    if (code < 32 || !TypeLookup)
        return raiseKeyDown(key);
    const int64_t now = Ticks();
    // The comparison is strict: with LastLookup at 1000, a key at tick 1060 extends the text and
    // one at 1061 starts a new one.
    if (LastLookup < now - kLookupTicks)
        LookupText.clear();
    LookupText += key;
    LastLookup = now;
    const int32_t row = ListBoxExt::FindRowBeginning(*this, LookupText, 0);
    if (row >= 0) {
        ListBoxExt::ClearSelection(*this);
        ListBoxExt::SetRowSelected(*this, row, true);
        // NoUpdate moves the current cell without touching the selection just made.
        setCurrentCell(row, 0, QItemSelectionModel::NoUpdate);
        ListBoxExt::SetScrollPosition(*this, row);
    } else {
        Beep();
    }
    return true;
}

void ListBoxKW::keyPressEvent(QKeyEvent* event) {
    // Arrow keys always belong to the list's own handling.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        ListBox::keyPressEvent(event);
        return;
    }
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    if (Event_KeyDown(event->text(), command))
        event->accept();
    else
        ListBox::keyPressEvent(event);
}

bool ListBoxKW::raiseKeyDown(const QString& key) {
    return KeyDown && KeyDown(key);
}
