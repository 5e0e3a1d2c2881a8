/*
 * Checks that Quit from the menu asks about a changed document and respects the answer. Quit runs
 * inside a real event loop, and the loop's exit status tells whether the program ended.
 */
#include "ui/editor/document/DocumentTestSupport.h"
#include "ui/statusbar/AppGlobalMenuCommands.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr int kStillRunning = 7;

using GlobalMenuQuit = DocumentTest;

// Runs the menu's Quit from the event loop; the loop's exit status, kStillRunning when the
// program did not end.
int quitFromTheMenu() {
    AppGlobalMenuCommands commands;
    QTimer::singleShot(0, [&commands] {
        commands.Quit();
        // Queued only after Quit has returned. If Quit ended the loop, exec() returns before this
        // fires; otherwise it ends the loop with 7.
        QTimer::singleShot(0, [] { QCoreApplication::exit(kStillRunning); });
    });
    return QCoreApplication::exec();
}

} // namespace

TEST_F(GlobalMenuQuit, AChangedDocumentIsAskedForAndCancelKeepsTheProgramRunning) {
    struct Case {
        const char* label;
        int32_t answer; // 0 Cancel, 2 Discard
        int status;
    };
    for (const Case& c : {Case{"cancel", 0, kStillRunning}, Case{"discard", 2, 0}}) {
        window = std::make_unique<cTextFileEditor>();
        window->show();
        open("text");
        window->SetText("changed");
        window->MakeDirty();
        // The fixture's dialog record is shared by both cases, so it is emptied for the count of
        // one below.
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        EXPECT_EQ(quitFromTheMenu(), c.status) << c.label;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.label;
        EXPECT_EQ(dialogs.shown[0].kind, "SDC") << c.label;
        EXPECT_EQ(window->isVisible(), c.answer == 0) << c.label;
    }
}
