/*
 * Converts UTF-8 to Qt text and back around each box. Message and input run a local modal box,
 * while the notice is one window shared between calls, made on first use and freed by CloseNotice.
 */
#include "ui/dialogs/ProgramBoxes.h"

#include "common/QtText.h"
#include "ui/dialogs/cScrollInputBox.h"
#include "ui/dialogs/cScrollMsgBox.h"
#include "ui/dialogs/cSmallMessage.h"

#include <QCoreApplication>

#include <memory>

namespace ProgramBoxes {

namespace {
std::unique_ptr<cSmallMessage> notice;
}

void ShowMessage(const std::string& message, const std::string& title) {
    cScrollMsgBox box;
    box.ShowModal(QtText::fromUtf8(message), QtText::fromUtf8(title));
}

std::string AskInput(const std::string& prompt, const std::string& title) {
    cScrollInputBox box;
    return QtText::toUtf8(box.ShowModal(QtText::fromUtf8(prompt), QtText::fromUtf8(title)));
}

void ShowNotice(const std::string& text) {
    if (!notice)
        notice = std::make_unique<cSmallMessage>();
    notice->SetMessage(QtText::fromUtf8(text));
    notice->show();
    notice->repaint();
    // Lets the notice be drawn before the caller's work holds up the event loop. Clicks and keys
    // stay queued, so none is handled inside this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CloseNotice() {
    if (notice)
        notice->close();
    notice.reset();
}

} // namespace ProgramBoxes
