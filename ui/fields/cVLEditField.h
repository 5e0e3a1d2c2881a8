// The plain text field of the program's dialogs and editors. Its Copy, Cut and Paste, whether
// from their shortcuts, the Edit menu or the field's context menu, go through the program's
// clipboard copy: copy and cut export at once, paste takes the copy as it is, without import.
#pragma once

#include <QLineEdit>

class cVLEditField : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // Each answers true when it handled the command; false leaves the field as it was.
    bool _EditCopy_Action();
    bool _EditCut_Action();
    bool _EditPaste_Action();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
