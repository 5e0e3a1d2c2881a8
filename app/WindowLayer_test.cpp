// The window layer installed on the application: every seam the application reaches is set
// while the installation lives and cleared when it ends, and the start-up work it does itself.
#include "app/WindowLayer.h"
#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "common/ClipboardFunctions.h"
#include "common/CommonDialogsPresenter.h"
#include "filters/model/cHotTrigger.h"
#include "filters/search/iSearchServices.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/images/AppImages.h"
#include "ui/images/cImageServer.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// Temporary user folders with the image library's folder, which start-up loads.
struct Folders : TemporaryUserFolders {
    Folders() { std::filesystem::create_directories(Root() / "Libraries" / "Images"); }
};

// The list is asked for afresh at each call, so the count follows the services in place at that
// moment: 1 while the layer is installed with the trigger below, 0 once it has gone.
size_t hotTaskCount(Vorlane& app) {
    std::vector<std::shared_ptr<iHotTask>> tasks;
    app.GetHotTasks(tasks);
    return tasks.size();
}

} // namespace

TEST(WindowLayer, InstallsEverySeamAndTakesThemAwayWhenItEnds) {
    Folders folders;
    InstalledVorlane app;
    app.LoadPreferences();
    // The switch and its one trigger account for the single hot task expected below. Both
    // preferences outlive the installation, so the later count of 0 comes from the services being
    // taken away, not from a changed setting.
    PreferencesExt::SetPreference("HotActivation", true);
    PreferencesExt::SetPreference("HotActivationTrigger", std::make_shared<cHotTrigger>());
    {
        // The returned handle owns the installation, and the end of this block destroys it.
        // Without the block the layer would still be in place when the checks after it run.
        const auto installed = WindowLayer::Get().Install(app);
        EXPECT_EQ(MissingService(app.Services()), "");
        EXPECT_NE(app.GetWindows(), nullptr);
        EXPECT_NE(app.GetLibraryWindows(), nullptr);
        EXPECT_NE(app.GetScriptDialogs(), nullptr);
        EXPECT_NE(app.GetDesktopFront(), nullptr);
        EXPECT_EQ(hotTaskCount(app), 1u);
        EXPECT_NE(AppImages::Library(), nullptr);
        EXPECT_EQ(ImageServer::Slot.Get(), AppImages::Library());
        EXPECT_NE(CommonDialogs::PresenterSlot.Get(), nullptr);
        EXPECT_NE(SearchServices::Slot.Get(), nullptr);
        EXPECT_NO_THROW(ClipboardFunctions::SystemClipboard());
        app.RegisterFactories();
        EXPECT_FALSE(app.CreateInstance("window snapshot").IsNil());
        // The offscreen desktop shows no tray: the menu is dropped and the reason kept.
        app.StartupGlobalMenu();
        EXPECT_FALSE(app.HasGlobalMenu());
        EXPECT_FALSE(app.GetGlobalMenuUnavailable().empty());
    }
    // The installation copied the application's services before replacing them and hands that copy
    // back. Here the copy was taken from an application given no services, hence the nulls.
    EXPECT_EQ(app.GetWindows(), nullptr);
    EXPECT_EQ(app.GetLibraryWindows(), nullptr);
    EXPECT_EQ(app.GetScriptDialogs(), nullptr);
    EXPECT_EQ(app.GetDesktopFront(), nullptr);
    EXPECT_EQ(app.Services().PageSetup, nullptr);
    EXPECT_TRUE(app.GetEditorMakers().Filters.empty());
    EXPECT_EQ(hotTaskCount(app), 0u);
    // This slot is emptied outright when the installation ends, not put back to an earlier value.
    EXPECT_EQ(ImageServer::Slot.Get(), nullptr);
    EXPECT_EQ(CommonDialogs::PresenterSlot.Get(), nullptr);
    EXPECT_EQ(SearchServices::Slot.Get(), nullptr);
    EXPECT_THROW(ClipboardFunctions::SystemClipboard(), RuntimeException);
}

TEST(WindowLayer, TheDialogsOfTheServicesBeforeItComeBackWhenItEnds) {
    Folders folders;
    ScriptedDialogs console;
    InstalledVorlane app;
    // This must come before the install, which takes its copy of the services to restore at that
    // point. The console is declared before the application because the application holds only its
    // address.
    app.UseServices({.Reporter = &TestReporter(), .Dialogs = &console});
    {
        const auto installed = WindowLayer::Get().Install(app);
        EXPECT_NE(CommonDialogs::PresenterSlot.Get(), &console);
    }
    EXPECT_EQ(CommonDialogs::PresenterSlot.Get(), &console);
}

TEST(WindowLayer, InstallingSweepsUndoFoldersNoRunningWindowHolds) {
    Folders folders;
    InstalledVorlane app;
    const auto cache = app.LocateUndoFolder();
    ASSERT_TRUE(cache);
    // The folder must exist before the install, since the sweep runs once, while the installation
    // is being built. No window has claimed it, so it counts as left over.
    std::filesystem::create_directories(*cache / "left by a killed run");
    const auto installed = WindowLayer::Get().Install(app);
    EXPECT_FALSE(std::filesystem::exists(*cache / "left by a killed run"));
}

TEST(WindowLayer, TheProgramKnowsWhenItComesToTheFrontAndLeavesIt) {
    Folders folders;
    InstalledVorlane app;
    app.LoadPreferences();
    const auto installed = WindowLayer::Get().Install(app);
    EXPECT_FALSE(app.IsFront());
    // The signal is emitted by hand and its handler runs within the emit, so the result can be
    // checked at once. The handler ignores a state that changes nothing: it starts as not active,
    // so this first emit gets through.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(app.IsFront());
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(app.IsFront());
}
