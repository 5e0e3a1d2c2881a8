/*
 * Connects a one-line edit to the shared clipboard commands. Shortcuts and context menu choices
 * both pass through Run, which calls back the three handlers below, and a handler's false means
 * the field was left unchanged.
 */
#include "cVLEditField.h"

#include "ProgramClipboardEdits.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

using ProgramClipboardEdits::Command;

bool cVLEditField::_EditCopy_Action() {
    return ProgramClipboardEdits::Copy(selectedText());
}

bool cVLEditField::_EditCut_Action() {
    if (!_EditCopy_Action())
        return false;
    // Inserting an empty string replaces the selection, which deletes it. This comes after the
    // copy has succeeded, so text is removed only once it is on the clipboard.
    insert(QString());
    return true;
}

bool cVLEditField::_EditPaste_Action() {
    const auto text = ProgramClipboardEdits::PasteText();
    if (!text)
        return false;
    insert(*text);
    return true;
}

bool cVLEditField::event(QEvent* event) {
    // A claimed shortcut ends here; Qt then sends it as a key press, where keyPressEvent runs the
    // command.
    return ProgramClipboardEdits::TakesShortcut(*event) || QLineEdit::event(event);
}

void cVLEditField::keyPressEvent(QKeyEvent* event) {
    // A declined command takes the plain field's course.
    if (!ProgramClipboardEdits::Run(*this, ProgramClipboardEdits::CommandOf(*event)))
        QLineEdit::keyPressEvent(event);
}

void cVLEditField::contextMenuEvent(QContextMenuEvent* event) {
    ProgramClipboardEdits::ShowContextMenu(
        createStandardContextMenu(), event->globalPos(), isReadOnly(),
        [this](Command command) { return ProgramClipboardEdits::Run(*this, command); });
}
