// The services of the layers above that the program reaches, built whole at start-up and handed
// over in one piece: the reporter that tells the user; the window layer's windows and dialogs of
// its commands, the desktop's front application, the hot-task layer, the status-bar menu, the
// editors of the filter model, the window snapshots' factories and the page-setup dialog; and
// what the layers below reach through their slots (the stock dialogs' presenter, the system
// clipboard, the search set's services, the print layout's editor, the desktop's opener and bell),
// which ServiceSlots installs from here. A run without windows (the command line) gives only its
// reporter and its dialogs' presenter: the commands that need a window do nothing there, the
// desktop is unavailable and says so, and there is no system clipboard.
#pragma once

#include "app/application/EditorMakers.h"
#include "platform/desktop/layer/DesktopLayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class iAppReporter;
class iBatchServices;
class iDesktopFront;
class iGlobalMenu;
class iHotTaskKit;
class iInstanceFactory;
class iLibraryWindowServices;
class iMenuCommandServices;
class iPageSetupEditor;
class iPrintLayoutEditor;
class iScriptDialogs;
class iSearchServices;
class iShellServices;
class iSystemClipboard;
class iWindowServices;

namespace CommonDialogs {
class iDialogPresenter;
}

struct AppServices {
    iAppReporter* Reporter = nullptr;
    iWindowServices* Windows = nullptr;
    iMenuCommandServices* MenuWindows = nullptr;
    iBatchServices* BatchWindows = nullptr;
    iLibraryWindowServices* LibraryWindows = nullptr;
    iShellServices* ShellWindows = nullptr;
    iScriptDialogs* ScriptDialogs = nullptr;
    iDesktopFront* DesktopFront = nullptr;
    iHotTaskKit* HotTaskKit = nullptr;
    iPageSetupEditor* PageSetup = nullptr;
    // Makes the status-bar menu.
    std::function<std::unique_ptr<iGlobalMenu>()> GlobalMenuMaker = {};
    EditorMakers Editors = {};
    // The factories of the objects the window layer stores (window snapshots).
    std::vector<std::shared_ptr<iInstanceFactory>> WindowFactories = {};

    // What the layers below reach through their slots.
    CommonDialogs::iDialogPresenter* Dialogs = nullptr;
    iSystemClipboard* Clipboard = nullptr;
    iSearchServices* Search = nullptr;
    iPrintLayoutEditor* PrintLayout = nullptr;
    DesktopLayer::Opener DesktopOpener = nullptr;
    DesktopLayer::Bell DesktopBell = nullptr;
};

// Tells the user the text through the services' reporter; raises a RuntimeException while there
// is none, so that no message is dropped without a word.
void TellUser(const AppServices& services, const std::string& text);
// An error report as the user reads it: the context, then the message, if any, on a line of its
// own. The error's number is the program's, not the user's.
std::string ErrorReportText(const std::string& context, const std::string& message);

// The name of the first service a window layer left out, which would make its commands do
// nothing without a word; empty when every one is there.
std::string MissingService(const AppServices& services);
