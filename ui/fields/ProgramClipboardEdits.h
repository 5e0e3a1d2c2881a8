// What the program's text fields share: their Copy, Cut and Paste, from shortcuts, the Edit
// menu or the context menu, go through the program's clipboard copy. Copy and cut export at
// once; paste takes the copy as it is, without import.
#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QEvent;
class QKeyEvent;
class QMenu;

namespace ProgramClipboardEdits {

enum class Command { None, Copy, Cut, Paste };

Command CommandOf(const QKeyEvent& key);

// Sets the program's clipboard to the selected text; false when nothing is selected.
bool Copy(const QString& selected);
// The text a paste inserts; none when the program's clipboard is empty.
std::optional<QString> PasteText();

// A field's own handler of the command; false when it declined or there is none.
template <class Field> bool Run(Field& field, Command command) {
    switch (command) {
    case Command::Copy:
        return field._EditCopy_Action();
    case Command::Cut:
        return field._EditCut_Action();
    case Command::Paste:
        return field._EditPaste_Action();
    case Command::None:
        break;
    }
    return false;
}

// Claims a clipboard shortcut for the field before any menu shortcut sees it.
bool TakesShortcut(QEvent& event);

// Shows the field's standard context menu with its Copy, Cut and Paste sent to run instead of
// the system clipboard.
void ShowContextMenu(QMenu* menu, QPoint at, bool readOnly,
                     const std::function<bool(Command)>& run);

} // namespace ProgramClipboardEdits
