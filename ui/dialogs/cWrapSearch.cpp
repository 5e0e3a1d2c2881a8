/*
 * Builds a fixed-size Yes/No question and runs it modally. Each button stores its answer through
 * SetResponse, and ShowModal hands that answer back once the dialog has finished.
 */
#include "ui/dialogs/cWrapSearch.h"

#include "ui/base/xPushButton.h"
#include "ui/controls/cIconButton.h"
#include "ui/dialogs/DialogLayout.h"

using DialogLayout::place;

cWrapSearch::cWrapSearch(QWidget* parent) : ckwDialog(parent) {
    setFixedSize(420, 188);
    setWindowTitle("Vorlane");
    // CustomizeWindowHint drops the default title bar buttons, so with the title hint alone the
    // window shows its title and no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* note = place(new cIconButton(this), "ib_Note", {16, 16, 32, 32});
    note->setFocusPolicy(Qt::NoFocus);
    st_Message = DialogLayout::PlainLabel(this, "st_Message", {64, 16, 340, 100}, true);
    // Yes stands at the right, No to its left.
    pb_OK = place(new xPushButton("Yes", this), "pb_OK", {324, 150, 80, 20});
    pb_OK->setDefault(true);
    pb_Cancel = place(new xPushButton("No", this), "pb_Cancel", {228, 150, 80, 20});
    // Qt makes a focused auto-default button the default one. Turning this off for No keeps Return
    // on Yes.
    pb_Cancel->setAutoDefault(false);
    DialogLayout::Separator(this, "Separator1", {0, 132, 420, 4});
    connect(pb_OK, &QPushButton::clicked, this, [this] { pb_OK_Action(); });
    connect(pb_Cancel, &QPushButton::clicked, this, [this] { pb_Cancel_Action(); });
}

// The text must be set before the base class shows the dialog, and Response is read only after
// that call has returned.
int32_t cWrapSearch::ShowModal(const QString& message) {
    st_Message->setText(message);
    ckwDialog::ShowModal();
    close();
    return Response;
}
