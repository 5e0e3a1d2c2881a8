/*
 * Passes a script's requests on to the program's boxes, a modal URL question and the desktop.
 */
#include "ui/shell/ScriptDialogBoxes.h"

#include "common/QtText.h"
#include "ui/dialogs/ProgramBoxes.h"
#include "ui/shell/cAskOpenUrl.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

void ScriptDialogBoxes::ShowMessage(const std::string& message, const std::string& title) {
    ProgramBoxes::ShowMessage(message, title);
}

std::string ScriptDialogBoxes::AskInput(const std::string& prompt, const std::string& title) {
    return ProgramBoxes::AskInput(prompt, title);
}

bool ScriptDialogBoxes::AskOpenUrl(const std::string& message, const std::string& url) {
    // The active window becomes the parent; it may be null, which leaves the dialog without one.
    cAskOpenUrl dialog(QApplication::activeWindow());
    return dialog.ShowModal(QtText::fromUtf8(message), QtText::fromUtf8(url));
}

void ScriptDialogBoxes::OpenUrl(const std::string& url) {
    // StrictMode rejects a malformed URL instead of repairing it, and such a URL is dropped
    // without any message.
    const QUrl address(QtText::fromUtf8(url), QUrl::StrictMode);
    if (address.isValid())
        QDesktopServices::openUrl(address);
}
