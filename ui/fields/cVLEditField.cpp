#include "cVLEditField.h"

#include "ClipboardFunctions.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

// The command of a key press, when it is Copy, Cut or Paste.
bool (cVLEditField::*commandOf(const QKeyEvent& key))() {
    if (key.matches(QKeySequence::Copy))
        return &cVLEditField::_EditCopy_Action;
    if (key.matches(QKeySequence::Cut))
        return &cVLEditField::_EditCut_Action;
    if (key.matches(QKeySequence::Paste))
        return &cVLEditField::_EditPaste_Action;
    return nullptr;
}

} // namespace

bool cVLEditField::_EditCopy_Action() {
    if (!hasSelectedText())
        return false;
    ClipboardFunctions::SetClipboardText(selectedText().toStdString(), true);
    return true;
}

bool cVLEditField::_EditCut_Action() {
    if (!_EditCopy_Action())
        return false;
    insert(QString());
    return true;
}

bool cVLEditField::_EditPaste_Action() {
    const std::string copy = ClipboardFunctions::GetClipboardText(false);
    if (copy.empty())
        return false;
    insert(QString::fromStdString(copy));
    return true;
}

bool cVLEditField::event(QEvent* event) {
    // The field takes its clipboard shortcuts before any menu shortcut sees them.
    if (event->type() == QEvent::ShortcutOverride && commandOf(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void cVLEditField::keyPressEvent(QKeyEvent* event) {
    if (const auto command = commandOf(*event)) {
        // A declined command takes the plain field's course.
        if (!(this->*command)())
            QLineEdit::keyPressEvent(event);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void cVLEditField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        bool (cVLEditField::*command)() = nullptr;
        if (name == QLatin1String("edit-copy"))
            command = &cVLEditField::_EditCopy_Action;
        else if (name == QLatin1String("edit-cut"))
            command = &cVLEditField::_EditCut_Action;
        else if (name == QLatin1String("edit-paste"))
            command = &cVLEditField::_EditPaste_Action;
        if (!command)
            continue;
        // The menu's own action would reach the system clipboard; ours goes through the copy.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        if (command == &cVLEditField::_EditPaste_Action)
            action->setEnabled(!isReadOnly() &&
                               !ClipboardFunctions::GetClipboardText(false).empty());
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
