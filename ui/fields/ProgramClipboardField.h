// A text field whose Copy, Cut and Paste, whether from their shortcuts, the Edit menu or the
// field's context menu, go through the program's clipboard copy: copy and cut export at once,
// paste takes the copy as it is, without import. One body for the one-line field (QLineEdit)
// and the multi-line one (QPlainTextEdit).
#pragma once

#include "common/ClipboardFunctions.h"

#include "common/QtText.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>

#include <string_view>

namespace ProgramClipboard {

inline bool HasSelection(const QLineEdit& field) {
    return field.hasSelectedText();
}
inline QString Selection(const QLineEdit& field) {
    return field.selectedText();
}
inline void Insert(QLineEdit& field, const QString& text) {
    field.insert(text);
}
inline bool HasSelection(const QPlainTextEdit& field) {
    return field.textCursor().hasSelection();
}
inline QString Selection(const QPlainTextEdit& field) {
    return field.textCursor().selection().toPlainText();
}
inline void Insert(QPlainTextEdit& field, const QString& text) {
    // Every line break (CR, LF or CR LF) starts a line, as the field shows them.
    field.insertPlainText(QString(text)
                              .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                              .replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// The field's own handler of the Edit item (Copy, Cut or Paste); false for another item or no
// field.
template <class Field> bool FieldEditAction(Field* field, std::string_view item) {
    if (!field)
        return false;
    if (item == "EditCopy")
        return field->_EditCopy_Action();
    if (item == "EditCut")
        return field->_EditCut_Action();
    if (item == "EditPaste")
        return field->_EditPaste_Action();
    return false;
}

} // namespace ProgramClipboard

template <class Field> class ProgramClipboardField : public Field {
public:
    using Field::Field;

    // Each answers true when it handled the command; false leaves the field as it was.
    bool _EditCopy_Action() {
        if (!ProgramClipboard::HasSelection(*this))
            return false;
        ClipboardFunctions::SetClipboardText(QtText::toUtf8(ProgramClipboard::Selection(*this)),
                                             true);
        return true;
    }
    bool _EditCut_Action() {
        if (!_EditCopy_Action())
            return false;
        ProgramClipboard::Insert(*this, QString());
        return true;
    }
    bool _EditPaste_Action() {
        const std::string copy = ClipboardFunctions::GetClipboardText(false);
        if (copy.empty())
            return false;
        ProgramClipboard::Insert(*this, QtText::fromUtf8(copy));
        return true;
    }

protected:
    using Command = bool (ProgramClipboardField::*)();

    // The command of a key press, when it is Copy, Cut or Paste.
    static Command commandOf(const QKeyEvent& key) {
        if (key.matches(QKeySequence::Copy))
            return &ProgramClipboardField::_EditCopy_Action;
        if (key.matches(QKeySequence::Cut))
            return &ProgramClipboardField::_EditCut_Action;
        if (key.matches(QKeySequence::Paste))
            return &ProgramClipboardField::_EditPaste_Action;
        return nullptr;
    }

    bool event(QEvent* event) override {
        // The field takes its clipboard shortcuts before any menu shortcut sees them.
        if (event->type() == QEvent::ShortcutOverride &&
            commandOf(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return Field::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // A declined command takes the plain field's course.
        if (const Command command = commandOf(*event); command && (this->*command)())
            return;
        Field::keyPressEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = this->createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            const QString name = action->objectName();
            Command command = nullptr;
            if (name == QLatin1String("edit-copy"))
                command = &ProgramClipboardField::_EditCopy_Action;
            else if (name == QLatin1String("edit-cut"))
                command = &ProgramClipboardField::_EditCut_Action;
            else if (name == QLatin1String("edit-paste"))
                command = &ProgramClipboardField::_EditPaste_Action;
            if (!command)
                continue;
            // The menu's own action would reach the system clipboard; ours goes through the copy.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, this,
                             [this, command] { (this->*command)(); });
            if (command == &ProgramClipboardField::_EditPaste_Action)
                action->setEnabled(!this->isReadOnly() &&
                                   !ClipboardFunctions::GetClipboardText(false).empty());
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
};
