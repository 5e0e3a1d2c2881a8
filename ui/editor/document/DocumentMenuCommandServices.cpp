/*
 * Carries out menu commands that need windows or dialogs: each call either walks the open editors,
 * runs one modal dialog or passes straight on to KWUniversals, and nothing is kept between calls.
 */
#include "ui/editor/document/DocumentMenuCommandServices.h"

#include "app/application/Globals.h"
#include "ui/desktop/KWUniversals.h"
#include "ui/dialogs/cInputChar.h"
#include "ui/editor/document/EditorOrder.h"
#include "ui/editor/window/cVorlaneEditor.h"
#include "ui/encodings/cFileEncodings.h"

// Only minimized windows are restored, so a maximized one keeps its size.
void DocumentMenuCommandServices::ShowAllDocuments() {
    for (cVorlaneEditor* window : Globals::GetAllEditors())
        if (window->isMinimized())
            window->showNormal();
}

// The dialog gets the caller's own strings by reference and lives only for this call; its answer
// is returned unchanged.
bool DocumentMenuCommandServices::EditFileEncodings(std::string& openEncoding,
                                                    std::string& saveEncoding) {
    cFileEncodings dialog;
    return dialog.ShowModal(openEncoding, saveEncoding);
}

bool DocumentMenuCommandServices::InputChar(const std::string& message, int32_t& code,
                                            std::string& text) {
    cInputChar dialog;
    return dialog.ShowModal(message, code, text);
}

void DocumentMenuCommandServices::GoKWEmail() {
    KWUniversals::GoKWEmail();
}

void DocumentMenuCommandServices::GoKWWeb() {
    KWUniversals::GoKWWeb();
}
