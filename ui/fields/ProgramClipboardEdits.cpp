/*
 * Clipboard commands shared by text fields, kept free of any field type. Key events and menu
 * actions are both reduced to a Command, which the field's own handlers then carry out, using Copy
 * and PasteText to reach the program's clipboard.
 */
#include "ProgramClipboardEdits.h"

#include "ClipboardFunctions.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace ProgramClipboardEdits {

Command CommandOf(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Copy))
        return Command::Copy;
    if (key.matches(QKeySequence::Cut))
        return Command::Cut;
    if (key.matches(QKeySequence::Paste))
        return Command::Paste;
    return Command::None;
}

bool Copy(const QString& selected) {
    // Returning before the clipboard is touched keeps its earlier text when nothing is selected.
    if (selected.isEmpty())
        return false;
    ClipboardFunctions::SetClipboardText(selected.toStdString(), true);
    return true;
}

std::optional<QString> PasteText() {
    const std::string copy = ClipboardFunctions::GetClipboardText(false);
    if (copy.empty())
        return std::nullopt;
    return QString::fromStdString(copy);
}

bool TakesShortcut(QEvent& event) {
    // The type is tested first because the cast to QKeyEvent is valid only for key events, and
    // ShortcutOverride is one.
    if (event.type() != QEvent::ShortcutOverride ||
        CommandOf(static_cast<QKeyEvent&>(event)) == Command::None)
        return false;
    event.accept();
    return true;
}

void ShowContextMenu(QMenu* menu, QPoint at, bool readOnly,
                     const std::function<bool(Command)>& run) {
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        Command command = Command::None;
        if (name == QLatin1String("edit-copy"))
            command = Command::Copy;
        else if (name == QLatin1String("edit-cut"))
            command = Command::Cut;
        else if (name == QLatin1String("edit-paste"))
            command = Command::Paste;
        if (command == Command::None)
            continue;
        // The menu's own action would reach the system clipboard; ours goes through the copy.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        // The lambda holds its own copy of run, as the menu outlives this call. With the menu as
        // context, the connection ends when the menu is deleted.
        QObject::connect(action, &QAction::triggered, menu, [run, command] { run(command); });
        if (command == Command::Paste)
            action->setEnabled(!readOnly && !ClipboardFunctions::GetClipboardText(false).empty());
    }
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}

} // namespace ProgramClipboardEdits
