// The installed window layer on an X11 desktop with "the other application" (the peer): the
// desktop's own clipboard from start-up on, a library filter's own hot key, and Stop Filtering
// and Quit typed into a document window while a script that never ends runs.
#include "app/WindowLayerTestSupport.h"
#include "app/application/Globals.h"
#include "common/ClipboardFunctions.h"
#include "filters/model/FilterStopSwitch.h"
#include "filters/model/cHotTrigger.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/X11Peer.h"
#include "platform/testing/XTestInput.h"
#include "platform/threads/Threads.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/hottasks/ReleaseKeysTestSupport.h"
#include "ui/statusbar/AppGlobalMenuCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <fstream>
#include <memory>

namespace {

// A library whose one filter is a script that never ends.
constexpr const char* kEndlessLibrary = R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">
  <filters type="list" version="1" count="1">
    <item0 type="basic script filter" version="1">
      <category type="string" version="1">Tests</category>
      <name type="string" version="1">Endless</name>
      <script type="string" version="1">Do
Loop</script>
    </item0>
  </filters>
</root>
)";

// Waits this long at most for what a test types to take effect: generous, since only a fault
// makes it pass.
constexpr int kWatchdogMs = 60000;

// Types a key with Ctrl held, as the user does.
void typeWithCtrl(unsigned long keysym) {
    XTestInput keys;
    keys.press(XK_Control_L);
    keys.press(keysym);
    keys.release(keysym);
    keys.release(XK_Control_L);
}

} // namespace

TEST(WindowLayerX11, CtrlPeriodInADocumentWindowStopsAnEndlessScriptThatFilterClipboardStarted) {
    Started started(kEndlessLibrary);
    RecordingWindowServices windows;
    windows.selection = {"Endless"};
    const AppServices installed = started.library.app.Services();
    AppServices withRecording = installed;
    withRecording.Windows = &windows;
    started.library.app.UseServices(std::move(withRecording));
    FrontDocument document;
    QGuiApplication::clipboard()->setText(QStringLiteral("clip text"));
    ASSERT_TRUE(waitUntil([] { return UniversalsDesk::ClipboardHasText(); }));
    ClipboardFunctions::ImportClipboard();

    // The run waits in an event loop of its own: the key goes in from there, once it runs.
    bool ended = false;
    bool typed = false;
    QString shownWhileRunning;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (typed || !FilterStopSwitch::AnyAlive() || !document.window->isActiveWindow())
            return;
        typed = true;
        shownWhileRunning = document.window->st_Status()->text();
        typeWithCtrl(XK_period);
    });
    typist.start(50);
    // The run's loop is where events go: a run Ctrl+. did not stop is ended from there.
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        FilterStopSwitch::StopAll();
    });
    watchdog.start(kWatchdogMs);
    QTimer::singleShot(0, [&] {
        Globals::FilterClipboard();
        ended = true;
    });
    ASSERT_TRUE(waitUntil([&] { return ended; }, 2 * kWatchdogMs));
    EXPECT_FALSE(timedOut) << "Ctrl+. did not stop the run";
    typist.stop();
    started.library.app.UseServices(installed);
    EXPECT_TRUE(typed);
    EXPECT_FALSE(FilterStopSwitch::AnyAlive());
    EXPECT_TRUE(shownWhileRunning.contains("Endless")) << shownWhileRunning.toStdString();
    EXPECT_TRUE(shownWhileRunning.contains("Stop Filtering")) << shownWhileRunning.toStdString();
    EXPECT_TRUE(document.window->st_Status()->text().contains("stopped"))
        << document.window->st_Status()->text().toStdString();
    // A stopped run changes nothing it was asked to change.
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "clip text");
}

TEST(WindowLayerX11, QuitWhileAnUnchangedDocumentRunsAnEndlessScriptEndsTheProgramAskingNothing) {
    Started started(kEndlessLibrary);
    ScriptedDialogs dialogs;
    const auto file = started.library.folders.Root() / "unchanged.txt";
    std::ofstream(file, std::ios::binary) << "some text";
    auto window = std::make_unique<cTextFileEditor>();
    ASSERT_TRUE(window->OpenFile(file));
    ASSERT_TRUE(showActive(*window));
    ASSERT_TRUE(waitUntil([&] { return !window->GetIsBusy(); }));
    window->FilterApply({Variant(std::string("Endless"))}, true);
    ASSERT_TRUE(window->GetIsBusy());

    QTimer::singleShot(0, [] { typeWithCtrl(XK_e); });
    // A program that does not end is ended by the watchdog, with another status.
    QTimer::singleShot(kWatchdogMs, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(QCoreApplication::exec(), 0) << "Quit did not end the program";
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().message;
    EXPECT_FALSE(window->GetIsBusy());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->GetIsDirty());
    EXPECT_EQ(window->GetText(0, window->GetTextByteSize()), "some text");
}

TEST(WindowLayerX11, AnotherProgramsTextIsPastedAndADocumentsCopyReachesIt) {
    Started started;
    X11Peer peer(QStringLiteral("peer"));
    FrontDocument document;
    peer.send(QStringLiteral("copy from the peer"));
    ASSERT_TRUE(waitUntil([] { return UniversalsDesk::ClipboardHasText(); }));
    ASSERT_TRUE(waitUntil([] {
        return ClipboardFunctions::GetClipboardText(false) == "from the peer";
    })) << "the copy made while the program is in front is not what Paste pastes";
    ASSERT_TRUE(document.command("EditPaste"));
    EXPECT_EQ(document.text(), "from the peer");

    document.window->SetTextSelection(5, 8, false);
    ASSERT_TRUE(document.command("EditCopy"));
    peer.send(QStringLiteral("clipboard"));
    EXPECT_EQ(peer.waitFor(QStringLiteral("clipboard ")), QStringLiteral("the"));
}

TEST(WindowLayerX11, FilterClipboardFiltersTheDesktopsTextInAFreshlyStartedApplication) {
    X11Peer peer(QStringLiteral("peer"));
    peer.send(QStringLiteral("copy a cat sat"));
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::clipboard()->text() == "a cat sat"; }));
    Started started;
    RecordingWindowServices windows;
    windows.selection = {"Cat To Dog"};
    const AppServices installed = started.library.app.Services();
    AppServices withRecording = installed;
    withRecording.Windows = &windows;
    started.library.app.UseServices(std::move(withRecording));
    // Start-up takes the desktop's text in.
    ClipboardFunctions::ImportClipboard();
    Globals::FilterClipboard();
    started.library.app.UseServices(installed);
    peer.send(QStringLiteral("clipboard"));
    EXPECT_EQ(peer.waitFor(QStringLiteral("clipboard ")), QStringLiteral("a dog sat"));
}

TEST(WindowLayerX11, ALibraryFiltersHotKeyFiltersThePeersSelectionAndTheNextTrayFilterToo) {
    Started started;
    Vorlane& app = started.library.app;
    auto trigger = std::make_shared<cHotTrigger>();
    trigger->SetHotKeys(std::vector<int32_t>{4, 55, 58}); // Ctrl+Alt+H
    app.GetFilterManager()
        .GetFiltersByName(std::vector<std::string>{"Cat To Dog"}, false)
        .at(0)
        ->SetHotTrigger(trigger);
    app.StartupHotTasks();
    X11Peer peer(QStringLiteral("a cat"));
    peer.send(QStringLiteral("select 0 5"));
    ASSERT_EQ(peer.text(), QStringLiteral("a cat"));
    // The keys are let go once the release-keys window shows, from the event loop it waits in.
    auto keys = std::make_unique<XTestInput>();
    {
        ReleaseKeysWatch watch([&] { keys.reset(); });
        keys->press(XK_Control_L);
        keys->press(XK_Alt_L);
        keys->press(XK_h);
        EXPECT_EQ(peer.waitFor(QStringLiteral("text ")), QStringLiteral("a dog"));
        EXPECT_TRUE(watch.Shown());
    }
    // The copy and paste keystrokes reached the peer; the hot key did not.
    peer.send(QStringLiteral("keys"));
    EXPECT_EQ(peer.waitFor(QStringLiteral("keys ")), QStringLiteral("2"))
        << "the peer received the hot key";

    // The program is not the front application: a tray filter goes to the peer.
    AppGlobalMenuCommands tray;
    EXPECT_FALSE(tray.IsFront());
    peer.send(QStringLiteral("text one cat"));
    peer.send(QStringLiteral("select 0 7"));
    ASSERT_EQ(peer.text(), QStringLiteral("one cat"));
    tray.FilterApplyExternal({"Cat To Dog"});
    EXPECT_EQ(peer.text(), QStringLiteral("one dog"));
    app.ShutdownHotTasks();
}
