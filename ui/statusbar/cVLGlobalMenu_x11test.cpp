// The status-bar menu in a real tray: trayer hosts the XEmbed tray on the test's own X server;
// the icon is clicked through XTest as a user would.
#include "app/application/InstalledVorlane.h"
#include "app/prefs/PrefsTestSupport.h"
#include "platform/testing/XTestInput.h"
#include "ui/editor/document/DocumentWindowServices.h"
#include "ui/editor/document/EditorOrder.h"
#include "ui/editor/window/cVorlaneEditor.h"
#include "ui/images/AppImages.h"
#include "ui/images/cImageServer.h"
#include "ui/statusbar/AppGlobalMenuCommands.h"
#include "ui/statusbar/StatusBarTestSupport.h"
#include "ui/statusbar/TrayStatusItem.h"
#include "ui/statusbar/cVLGlobalMenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kPatienceMs = 20000;
constexpr unsigned kLeftButton = 1;
constexpr unsigned kRightButton = 3;

// Runs the event loop until the condition holds; false when it did not within the patience.
bool waitFor(const std::function<bool()>& condition) {
    // The condition is tested before the time, so one that already holds returns at once without
    // handling any events.
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > kPatienceMs)
            return false;
        // Windows and menus change only as events are handled here; the short sleep that follows
        // keeps the loop from spinning when none are pending.
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

QWidget* trayIconWindow() {
    // Qt keeps the tray icon's widget class private, so it can be recognised only by its class
    // name; hidden instances are skipped. The result is null until the icon is shown.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QSystemTrayIconSys") && widget->isVisible())
            return widget;
    return nullptr;
}

void clickAt(XTestInput& input, QPoint at, unsigned button) {
    input.moveTo(at.x(), at.y());
    // Lets the application handle the pointer's arrival before the button event comes.
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    input.click(button);
}

struct Tray {
    Tray() {
        host.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel",
                              "--width", "64", "--heighttype", "pixel", "--height", "24"});
        // A started process need not own the tray yet, which is why the test then waits for
        // isSystemTrayAvailable.
        host.waitForStarted();
    }
    ~Tray() {
        host.kill();
        host.waitForFinished();
    }
    QProcess host;
};

} // namespace

TEST(cVLGlobalMenuX11, TheTrayIconOpensTheCommandsAndNewEditorOpensADocumentWindow) {
    // Declared first and so destroyed last: the tray host outlives the menu and its icon.
    Tray tray;
    ASSERT_TRUE(waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }))
        << "trayer gave no system tray";
    TemporaryUserFolders folders;
    // The recursive copy creates Images itself but not its parent folder.
    std::filesystem::create_directories(folders.Root() / "Libraries");
    std::filesystem::copy(VORLANE_IMAGES, folders.Root() / "Libraries" / "Images",
                          std::filesystem::copy_options::recursive);
    AppImages::LoadImages();
    const ServiceSlot<iImageServer>::Scoped images(ImageServer::Slot, AppImages::Library());
    InstalledVorlane app;
    app.LoadPreferences();
    DocumentWindowServices windows;
    app.UseServices({.Windows = &windows});
    AppGlobalMenuCommands commands;
    cVLGlobalMenu menu(std::make_unique<TrayStatusItem>(), commands);
    ASSERT_TRUE(menu.Open());
    ASSERT_TRUE(waitFor([] { return trayIconWindow() != nullptr; }));
    QWidget* icon = trayIconWindow();
    // Until the tray has placed the icon, its window maps to the origin, and a click computed from
    // that would miss. The tray sits at the right end of the top edge, so the final place differs
    // from (0, 0).
    ASSERT_TRUE(waitFor([icon] { return icon->mapToGlobal(QPoint(0, 0)) != QPoint(0, 0); }));

    XTestInput input;
    clickAt(input, icon->mapToGlobal(icon->rect().center()), kRightButton);
    ASSERT_TRUE(waitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The first 44 characters: 18 for the first entry, 13 for the second, two separators of 3, and
    // the 7 of "New Bat".
    EXPECT_EQ(Outline(*shown).substr(0, 44), "About This Menu... | New Editor... | New Bat");
    QAction* newEditor = nullptr;
    for (QAction* action : shown->actions())
        if (action->text() == "New Editor...")
            newEditor = action;
    ASSERT_NE(newEditor, nullptr);
    // An action has an empty rectangle until the menu is laid out, and its centre would be no
    // place to click.
    ASSERT_TRUE(waitFor([&] { return !shown->actionGeometry(newEditor).isEmpty(); }));
    clickAt(input, shown->mapToGlobal(shown->actionGeometry(newEditor).center()), kLeftButton);
    EXPECT_TRUE(waitFor([] { return !Globals::GetAllEditors().empty(); }));
    for (cVorlaneEditor* window : Globals::GetAllEditors())
        window->close();
    menu.Close();
    // The windows object is declared after app and is destroyed before it, so app must let go of
    // the pointer first.
    app.UseServices({});
}
