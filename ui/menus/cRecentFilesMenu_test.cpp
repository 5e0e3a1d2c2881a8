/*
 * Exercises the recent-files submenu of the document menubar against an application in temporary
 * folders. The tests open files through the application, emit the menu's aboutToShow to run an
 * enabling pass, and then compare captions, count added actions or read the recorded window calls.
 * A pass has to come between opening a file and looking at the menu, since the entries are brought
 * up to date there.
 */
#include "ui/menus/cRecentFilesMenu.h"

#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/prefs/PrefsTestSupport.h"
#include "ui/menus/MenusTestSupport.h"
#include "ui/menus/TextEditorMenu.h"
#include "ui/menus/cRecentFileItem.h"

#include <QEvent>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Counts the ActionAdded events the menu gets, so that a rebuild shows up as one per entry put
// back.
class AddedActions : public QObject {
public:
    explicit AddedActions(QMenu& menu) { menu.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ActionAdded)
            ++count;
        return false;
    }
};

// The document menubar's Open Recent submenu over an application with its preferences.
struct RecentFilesMenuTest : ::testing::Test {
    RecentFilesMenuTest() : menu(*TextEditorMenu::Shared().Submenu("mOpenRecent")) {
        app.LoadPreferences();
        app.UseServices({.Windows = &windows});
        files = folders.Root() / "files";
    }
    // windows is declared after app and so is destroyed before it; the application lets go of it
    // here first.
    ~RecentFilesMenuTest() override { app.UseServices({}); }
    fs::path open(const std::string& name) {
        const fs::path path = files / name;
        fs::create_directories(path.parent_path());
        WriteFile(path, "text");
        app.RecentFiles_FileOpened(path);
        return path;
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> texts;
        for (const QAction* action : menu.actions())
            texts.push_back(action->isSeparator() ? "---" : action->text().toStdString());
        return texts;
    }
    void pass() { emit menu.aboutToShow(); }

    TemporaryUserFolders folders;
    InstalledVorlane app;
    RecordingWindowServices windows;
    QMenu& menu;
    fs::path files;
};

std::vector<std::string> withFixed(std::vector<std::string> entries) {
    entries.insert(entries.begin(), {"&Clear Menu", "Clear &Missing", "---"});
    return entries;
}

} // namespace

TEST_F(RecentFilesMenuTest, EntriesFollowTheListAfterTheFixedItems) {
    pass();
    EXPECT_EQ(captions(), withFixed({}));
    // The list comes out newest first. other/B/x.txt and B/x.txt share the caption text "B/x.txt",
    // as only the last folder is shown; the double "&" is the one in the folder's name.
    open("A/x.txt");
    open("B/x.txt");
    open("C/x.txt");
    open("other/B/x.txt");
    open("Tom & Jerry/notes.txt");
    pass();
    EXPECT_EQ(captions(), withFixed({"Tom && &Jerry/notes.txt", "B/&x.txt", "C/x.&txt", "&B/x.txt",
                                     "&A/x.txt"}));
}

TEST_F(RecentFilesMenuTest, RebuiltOnlyWhenTheListChanged) {
    open("a.txt");
    pass();
    AddedActions added(menu);
    pass();
    EXPECT_EQ(added.count, 0);
    open("a.txt"); // moved only: the stamp stays
    pass();
    EXPECT_EQ(added.count, 0);
    open("b.txt");
    pass();
    // The rebuild drops the old entry of a.txt and adds a.txt and b.txt: two additions.
    EXPECT_EQ(added.count, 2);
    TextEditorMenu::Shared().Item("mClearRecentItems").trigger();
    pass();
    EXPECT_EQ(captions(), withFixed({}));
}

TEST_F(RecentFilesMenuTest, ChoosingAnEntryOpensItsOwnFile) {
    const fs::path gone = open("gone.txt");
    pass();
    // No pass follows, so the entry outlives its file.
    fs::remove(gone);
    auto* entry = qobject_cast<cRecentFileItem*>(menu.actions().back());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetFile(), gone);
    entry->trigger();
    EXPECT_EQ(windows.calls, std::vector<std::string>{"OpenFileInEditor " + gone.string()});
}
