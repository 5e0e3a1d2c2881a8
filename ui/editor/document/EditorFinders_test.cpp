/*
 * Tests which window a file, the clipboard or a batch ends up in, and how windows enter and leave
 * the front-first order. The fixture adds the open-file lock and closes each extra window a test
 * made. Loads run on cooperative threads, so tests yield until a window is idle before they read
 * its text, and timers are used to strike in the middle of a wait.
 */
#include "app/application/Globals.h"
#include "common/Universals.h"
#include "ui/editor/document/DocumentFileTestSupport.h"
#include "ui/editor/document/DocumentTestSupport.h"
#include "ui/editor/document/DocumentWindowServices.h"
#include "ui/editor/document/EditorFinders.h"
#include "ui/editor/document/EditorOrder.h"

#include "common/ClipboardFunctions.h"

#include <QApplication>
#include <QTimer>

namespace {

class Finders : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        Globals::CreateOpenFileLock();
    }
    void TearDown() override {
        // The list is a copy, so closing windows inside the loop does not disturb it. The
        // fixture's own window is left for the base class to close.
        for (cVorlaneEditor* made : Globals::GetAllEditors())
            if (made != window.get()) {
                // Settled first, because a window still opening its file refuses to close; marked
                // clean next, so that no close question comes up.
                settle(made);
                made->MakeClean();
                made->close();
            }
        // Windows that delete themselves on close do so through a posted event. It is delivered
        // here by hand, before the base class stops the threads.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DocumentTest::TearDown();
    }
    std::filesystem::path file(const std::string& name) const { return folders.Root() / name; }
    static void settle(cVorlaneEditor* made) {
        // The bound lets a window that never becomes idle fail a later check instead of hanging
        // the run.
        for (int pass = 0; pass < 100000 && made->GetIsBusy(); ++pass)
            Universals::Yield();
    }
};

TEST_F(Finders, OpeningReusesOnlyAnUntouchedFrontWindow) {
    WriteBytes(file("a.txt"), "a");
    WriteBytes(file("b.txt"), "b");
    struct Case {
        const char* name;
        void (*touch)(cTextFileEditor&);
        bool reused;
    };
    const std::vector<Case> cases = {
        {"untouched", [](cTextFileEditor&) {}, true},
        {"holds text", [](cTextFileEditor& w) { w.SetText("x"); }, false},
        {"spoken for", [](cTextFileEditor& w) { w.SetSpokenFor(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a fresh window; the assignment deletes the one before it, whose
        // entry in the order turns null and is skipped.
        window = std::make_unique<cTextFileEditor>();
        window->show();
        Globals::NoteFrontEditor(window.get());
        c.touch(*window);
        cTextFileEditor* opened = Globals::OpenFileInEditor(file("a.txt"));
        ASSERT_NE(opened, nullptr);
        settle(opened);
        EXPECT_EQ(opened == window.get(), c.reused);
        EXPECT_EQ(Globals::GetFrontEditor(), opened);
        // A file already open brings its window forward instead of opening again.
        Globals::NoteFrontEditor(window.get());
        // The fixture's window was put in front just before, so getting the opened window back
        // shows that the file decides, not the order.
        EXPECT_EQ(Globals::OpenFileInEditor(file("a.txt")), opened);
        EXPECT_EQ(Globals::GetEditorWithFile(file("a.txt")), opened);
        EXPECT_EQ(Globals::GetEditorWithFile(file("b.txt")), nullptr);
        // In the reused case this is the fixture's own window, which was not given the
        // delete-on-close attribute by NewEmptyEditor and stays with its unique_ptr. In the others
        // the deferred delete below frees it.
        opened->MakeClean();
        opened->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Finders, EditorsComeFrontFirstAndClosedOnesLeave) {
    window->show();
    Globals::NoteFrontEditor(window.get());
    cTextFileEditor* second = Globals::NewFileEditor();
    settle(second);
    EXPECT_EQ(Globals::GetAllEditors(), (std::vector<cVorlaneEditor*>{second, window.get()}));
    Globals::NoteFrontEditor(window.get());
    EXPECT_EQ(Globals::GetAllEditors(), (std::vector<cVorlaneEditor*>{window.get(), second}));
    second->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Globals::GetAllEditors(), std::vector<cVorlaneEditor*>{window.get()});
}

TEST_F(Finders, OpenClipboardMakesAChangedWindowWithTheClipboardText) {
    ClipboardFunctions::SetClipboardText("from the clipboard", false);
    Globals::UserOpenClipboard();
    auto* made = dynamic_cast<cTextFileEditor*>(Globals::GetFrontEditor());
    ASSERT_NE(made, nullptr);
    settle(made);
    EXPECT_EQ(made->GetText(0, made->GetTextByteSize()), "from the clipboard");
    EXPECT_TRUE(made->GetIsDirty());
}

TEST_F(Finders, TwoOpensWithinOneWaitGoToTwoWindows) {
    WriteBytes(file("a.txt"), "a");
    WriteBytes(file("b.txt"), "b");
    window->show();
    Globals::NoteFrontEditor(window.get());
    cTextFileEditor* second = nullptr;
    // Fires while the open below is still waiting, so the second open runs inside the first. It
    // must not take the window the first has already claimed.
    QTimer::singleShot(50, [&] { second = Globals::OpenFileInEditor(file("b.txt")); });
    cTextFileEditor* first = Globals::OpenFileInEditor(file("a.txt"));
    ASSERT_EQ(first, window.get());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    settle(first);
    settle(second);
    EXPECT_EQ(first->GetText(0, 1), "a");
    EXPECT_EQ(second->GetText(0, 1), "b");
}

TEST_F(Finders, OpeningSeveralFilesKeepsANewWindowThatIsClosedWhileItSettles) {
    WriteBytes(file("a.txt"), "a");
    WriteBytes(file("b.txt"), "b");
    bool refused = false;
    // Fires during the settling wait of the first new window, which is in front by then. A refused
    // close returns false, which sets the flag.
    QTimer::singleShot(0, [&] { refused = !Globals::GetFrontEditor()->close(); });
    DocumentWindowServices().OpenDocuments({file("a.txt"), file("b.txt")}, false);
    EXPECT_TRUE(refused);
    for (cVorlaneEditor* made : Globals::GetAllEditors())
        settle(made);
    for (const std::string name : {"a", "b"}) {
        cTextFileEditor* opened = Globals::GetEditorWithFile(file(name + ".txt"));
        ASSERT_NE(opened, nullptr) << name;
        EXPECT_EQ(opened->GetText(0, 1), name);
    }
}

} // namespace
