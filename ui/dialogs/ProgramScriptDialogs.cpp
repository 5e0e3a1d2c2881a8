/*
 * Passes a script's messages, questions and addresses on to the program's boxes, the address
 * question and the desktop, and hands their answers back unchanged.
 */
#include "ProgramScriptDialogs.h"

#include "ProgramBoxes.h"
#include "cAskOpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

void ProgramScriptDialogs::ShowMessage(const std::string& message, const std::string& title) {
    ProgramBoxes::ShowMessage(message, title);
}

std::string ProgramScriptDialogs::AskInput(const std::string& prompt, const std::string& title) {
    return ProgramBoxes::AskInput(prompt, title);
}

bool ProgramScriptDialogs::AskOpenUrl(const std::string& message, const std::string& url) {
    cAskOpenUrl dialog;
    return dialog.ShowModal(message, url);
}

void ProgramScriptDialogs::OpenUrl(const std::string& url) {
    const QUrl address = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode);
    // Strict parsing marks a malformed address as invalid instead of repairing it, so such an
    // address is dropped here without a message.
    if (address.isValid())
        QDesktopServices::openUrl(address);
}
