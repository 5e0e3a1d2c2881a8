#include "ui/desktop/MbsPlugins.h"

#include "common/ClipboardFunctions.h"
#include "common/CommonDialogs.h"
#include "common/Universals.h"
#include "platform/desktop/TerminalWindows.h"
#include "platform/desktop/layer/DesktopLayer.h"
#include "ui/desktop/DesktopNotices.h"

namespace MbsPlugins {

namespace {

constexpr int32_t kKeyA = 0;
constexpr int32_t kKeyC = 8;
constexpr int32_t kKeyV = 9;
constexpr double kKeystrokeWait = 250000; // microseconds after each keystroke

constexpr const char* kTerminal =
    "Vorlane does not send copy and paste keystrokes to a terminal window, where Ctrl+C stops the "
    "program that is running. Copy the text yourself and use Filter Clipboard.";
constexpr const char* kNotInFront =
    "The text was not pasted because the window it was copied from is no longer in front. The "
    "text is on the clipboard.";

// The window of the last copy; 0 before the first.
DesktopWindow copiedFrom = 0;

// The active window, when keystrokes may go to it; 0 after telling the user why not.
DesktopWindow keystrokeTarget() {
    if (!DesktopNotices::DesktopAvailable())
        return 0;
    iDesktop& desktop = DesktopLayer::Get();
    const DesktopWindow front = desktop.ActiveWindow();
    if (TerminalWindows::IsTerminal(desktop.WindowClass(front))) {
        CommonDialogs::MsgDialog(kTerminal);
        return 0;
    }
    return front;
}

// The keystrokes run without user input, so nothing the user does can come between them; the
// waits still serve the clipboard requests of the other application.
void post(int32_t finalKey, bool selectAll) {
    iDesktop& desktop = DesktopLayer::Get();
    if (selectAll) {
        desktop.PostKeystroke(kKeyA, true);
        Universals::Wait(kKeystrokeWait, false);
    }
    desktop.PostKeystroke(finalKey, true);
    Universals::Wait(kKeystrokeWait, false);
}

} // namespace

std::string CopyFrontData(bool selectAll) {
    const DesktopWindow front = keystrokeTarget();
    if (!front)
        return {};
    iSystemClipboard& clipboard = ClipboardFunctions::SystemClipboard();
    copiedFrom = front;
    const uint64_t before = clipboard.ChangeCount();
    post(kKeyC, selectAll);
    if (clipboard.ChangeCount() == before || !clipboard.TextAvailable())
        return {};
    return clipboard.Text();
}

void PasteFrontData(bool selectAll) {
    const DesktopWindow front = keystrokeTarget();
    if (!front)
        return;
    if (copiedFrom && front != copiedFrom) {
        CommonDialogs::MsgDialog(kNotInFront);
        return;
    }
    post(kKeyV, selectAll);
}

} // namespace MbsPlugins
