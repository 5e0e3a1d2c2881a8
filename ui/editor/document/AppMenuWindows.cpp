/*
 * Restores minimized editor windows, asks for encodings or a character through modal dialogs and
 * forwards the two link requests, keeping no state between calls.
 */
#include "ui/editor/document/AppMenuWindows.h"

#include "app/application/Globals.h"
#include "ui/desktop/KWUniversals.h"
#include "ui/dialogs/cInputChar.h"
#include "ui/editor/document/EditorFinders.h"
#include "ui/editor/window/cVorlaneEditor.h"
#include "ui/encodings/cFileEncodings.h"

// Windows that are not minimized are skipped, because showNormal would also take a maximized one
// back to its normal size.
void AppMenuWindows::ShowAllDocuments() {
    for (cVorlaneEditor* window : Globals::GetAllEditors())
        if (window->isMinimized())
            window->showNormal();
}

bool AppMenuWindows::EditFileEncodings(std::string& openEncoding, std::string& saveEncoding) {
    cFileEncodings dialog;
    return dialog.ShowModal(openEncoding, saveEncoding);
}

bool AppMenuWindows::InputChar(const std::string& message, int32_t& code, std::string& text) {
    cInputChar dialog;
    return dialog.ShowModal(message, code, text);
}

void AppMenuWindows::GoKWEmail() {
    KWUniversals::GoKWEmail();
}

void AppMenuWindows::GoKWWeb() {
    KWUniversals::GoKWWeb();
}
