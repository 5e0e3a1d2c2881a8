/*
 * Hands each reported text unchanged to the common message dialog.
 */
#include "ui/dialogs/DialogReporter.h"

#include "common/CommonDialogs.h"

void DialogReporter::ShowMessage(const std::string& text) {
    CommonDialogs::MsgDialog(text);
}
