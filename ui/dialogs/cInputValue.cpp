/*
 * Lays out a one-line prompt and runs it: ShowModal fills the field, waits for a button to set
 * Response, and copies the field's text back only when the response is not 0.
 */
#include "ui/dialogs/cInputValue.h"

#include "ui/base/xPushButton.h"
#include "ui/controls/cIconButton.h"
#include "ui/dialogs/DialogLayout.h"

#include <QLineEdit>

using DialogLayout::place;

cInputValue::cInputValue(QWidget* parent) : ckwDialog(parent) {
    setFixedSize(380, 186);
    setWindowTitle("Vorlane");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    place(new cIconButton(this), "ib_Note", {16, 16, 32, 32});
    st_Message = DialogLayout::PlainLabel(this, "st_Message", {64, 16, 300, 52}, true);
    ef_Value = place(new QLineEdit(this), "ef_Value", {64, 80, 300, 22});
    auto* ok = place(new xPushButton("OK", this), "pb_OK", {284, 148, 80, 20});
    ok->setDefault(true);
    auto* cancel = place(new xPushButton("Cancel", this), "pb_Cancel", {188, 148, 80, 20});
    cancel->setAutoDefault(false);
    DialogLayout::Separator(this, "Separator1", {0, 126, 380, 4});
    connect(ok, &QPushButton::clicked, this, [this] { SetResponse(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetResponse(0); });
}

bool cInputValue::ShowModal(const QString& message, QString& value, const QString& mask) {
    st_Message->setText(DialogLayout::ShownLineBreaks(message));
    ef_Value->setText(value);
    // Set on every call, so a mask from an earlier call does not stay on; an empty mask removes
    // it.
    ef_Value->setInputMask(mask);
    ckwDialog::ShowModal();
    const bool accepted = Response != 0;
    // Under a mask QLineEdit::text leaves out the positions still blank, so a partly filled mask
    // gives a shorter value.
    if (accepted)
        value = ef_Value->text();
    close();
    return accepted;
}
