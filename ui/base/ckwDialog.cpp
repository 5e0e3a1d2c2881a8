/*
 * Buttons, Escape and closing all meet in SetResponse, which stores the code before hiding; hiding
 * ends the exec() in ShowModal.
 */
#include "ui/base/ckwDialog.h"

#include "platform/threads/Threads.h"

void ckwDialog::SetResponse(int32_t value) {
    if (value != 0 && !VerifyInput())
        return;
    Response = value;
    hide();
}

void ckwDialog::reject() {
    SetResponse(0);
}

bool ckwDialog::VerifyInput() {
    return true;
}

void ckwDialog::ShowModal() {
    Threads::RunOnMainFiber([this] { exec(); });
}
