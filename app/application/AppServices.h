// The services of the layers above that the application reaches, built whole at start-up and
// handed to the application in one piece: the reporter that tells the user, and the window
// layer's windows and dialogs of its commands, the desktop's front application, the hot-task
// layer, the status-bar menu, the editors of the filter model, the window snapshots' factories
// and the page-setup dialog. A run without windows (the command line) gives only its reporter,
// and the commands that need a window do nothing there.
#pragma once

#include "app/application/EditorMakers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class iAppMenuWindows;
class iAppReporter;
class iAppWindows;
class iBatchWindows;
class iDesktopFront;
class iGlobalMenu;
class iHotTaskKit;
class iInstanceFactory;
class iLibraryWindows;
class iPageSetupEditor;
class iScriptDialogs;
class iShellWindows;

struct AppServices {
    iAppReporter* Reporter = nullptr;
    iAppWindows* Windows = nullptr;
    iAppMenuWindows* MenuWindows = nullptr;
    iBatchWindows* BatchWindows = nullptr;
    iLibraryWindows* LibraryWindows = nullptr;
    iShellWindows* ShellWindows = nullptr;
    iScriptDialogs* ScriptDialogs = nullptr;
    iDesktopFront* DesktopFront = nullptr;
    iHotTaskKit* HotTaskKit = nullptr;
    iPageSetupEditor* PageSetup = nullptr;
    // Makes the status-bar menu.
    std::function<std::unique_ptr<iGlobalMenu>()> GlobalMenuMaker = {};
    EditorMakers Editors = {};
    // The factories of the objects the window layer stores (window snapshots).
    std::vector<std::shared_ptr<iInstanceFactory>> WindowFactories = {};
};

// The name of the first service a window layer left out, which would make its commands do
// nothing without a word; empty when every one is there.
std::string MissingService(const AppServices& services);
