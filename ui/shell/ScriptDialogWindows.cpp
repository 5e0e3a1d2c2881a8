/*
 * Answers a script's message, input and open-URL requests with real windows, turning UTF-8 text
 * into Qt strings where a Qt class needs them. AskOpenUrl only returns the user's answer and
 * OpenUrl asks nothing itself, so the caller has to ask first.
 */
#include "ui/shell/ScriptDialogWindows.h"

#include "common/QtText.h"
#include "ui/dialogs/ProgramBoxes.h"
#include "ui/shell/cAskOpenUrl.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

void ScriptDialogWindows::ShowMessage(const std::string& message, const std::string& title) {
    ProgramBoxes::ShowMessage(message, title);
}

std::string ScriptDialogWindows::AskInput(const std::string& prompt, const std::string& title) {
    return ProgramBoxes::AskInput(prompt, title);
}

bool ScriptDialogWindows::AskOpenUrl(const std::string& message, const std::string& url) {
    cAskOpenUrl dialog(QApplication::activeWindow());
    return dialog.ShowModal(QtText::fromUtf8(message), QtText::fromUtf8(url));
}

void ScriptDialogWindows::OpenUrl(const std::string& url) {
    // Strict parsing makes an address with forbidden characters invalid instead of repairing it,
    // and an invalid address is dropped without a message.
    const QUrl address(QtText::fromUtf8(url), QUrl::StrictMode);
    if (address.isValid())
        QDesktopServices::openUrl(address);
}
