/*
 * Lays out a message above a multi-line field and runs it as a modal prompt, with the answer
 * returned as a string and not through a reference.
 */
#include "ui/dialogs/cScrollInputBox.h"

#include "ui/base/TabOrder.h"
#include "ui/base/xPushButton.h"
#include "ui/dialogs/DialogLayout.h"

#include <QPlainTextEdit>

using DialogLayout::place;

cScrollInputBox::cScrollInputBox(QWidget* parent) : ckwDialog(parent) {
    setFixedSize(400, 300);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint);
    auto* ok = place(new xPushButton("OK", this), "pb_OK", {304, 262, 80, 20});
    ok->setDefault(true);
    st_Message = DialogLayout::PlainLabel(this, "st_Message", {16, 16, 368, 60}, true);
    ef_Input = place(new QPlainTextEdit(this), "ef_Input", {16, 92, 368, 152});
    // QPlainTextEdit wraps long lines at its own width by default, so no sideways scrolling is
    // needed.
    ef_Input->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A tab is text of the answer; Ctrl+Tab leaves the field.
    TabOrder::TypesTabs(*ef_Input);
    auto* cancel = place(new xPushButton("Cancel", this), "pb_Cancel", {208, 262, 80, 20});
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { SetResponse(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetResponse(0); });
}

QString cScrollInputBox::ShowModal(const QString& message, const QString& title) {
    st_Message->setText(DialogLayout::ShownLineBreaks(message));
    setWindowTitle(title);
    // OK is created before the field, so the field is given the focus explicitly and the user can
    // type at once.
    ef_Input->setFocus();
    ckwDialog::ShowModal();
    // An empty result can mean Cancel or OK on an empty field.
    const QString result = Response == 1 ? ef_Input->toPlainText() : QString();
    close();
    return result;
}
