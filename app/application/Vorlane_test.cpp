/*
 * Checks the application object through the calls the rest of the program makes on it: which
 * object App() finds, messages, factories, window numbers, the listener queue, folders and saving.
 * The tests build an InstalledVorlane on the stack, which makes it the application object until
 * its scope ends, and hand it fake services through UseServices. The fakes record what reaches
 * them, and the tests compare those records. Environment variables and folders outlive a single
 * call, so the folder tests work below a temporary root.
 */
#include "app/application/InstalledVorlane.h"

#include "app/application/AppTestSupport.h"
#include "app/prefs/PrefsTestSupport.h"
#include "core/interfaces/iFiltersUpdate.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The queue test compares listeners by address, so the callback has nothing to do.
struct Listener : iFiltersUpdate {
    void FiltersUpdate() override {}
};

// Editor windows that record their saves; a window may close others as it saves.
struct EditorWindowServices : RecordingWindowServices {
    struct Editor : iEditorWindow {
        Editor(EditorWindowServices& owner, int id) : owner(owner), id(id) {}
        bool UserSave(bool askForFile) override {
            owner.saves.push_back(std::to_string(id) + (askForFile ? "?" : ""));
            // Keeps the first window, because it is the one still running this UserSave; erasing
            // it would destroy the object in mid-call. With closeOnSave at 1 and windows 1, 2 and
            // 3 open, 2 and 3 are destroyed. The default 0 matches no window, as the test numbers
            // them from 1.
            if (owner.closeOnSave == id)
                owner.open.erase(owner.open.begin() + 1, owner.open.end());
            return true;
        }
        EditorWindowServices& owner;
        int id;
    };
    // The pointers are borrowed from open, so a list taken before a save may hold dangling ones
    // after it.
    std::vector<iEditorWindow*> GetAllEditors() override {
        std::vector<iEditorWindow*> editors;
        for (auto& editor : open)
            editors.push_back(editor.get());
        return editors;
    }
    void SetBusyCursor(bool busy) override { cursor.push_back(busy); }

    std::vector<std::unique_ptr<Editor>> open;
    std::vector<std::string> saves;
    std::vector<bool> cursor;
    int closeOnSave = 0;
};

} // namespace

TEST(Vorlane, AppIsTheInstalledApplicationObjectAndNoOtherVorlane) {
    EXPECT_THROW(App(), RuntimeException);
    {
        const Vorlane plain;
        EXPECT_EQ(AppIfAny(), nullptr) << "a Vorlane does not install itself";
    }
    {
        InstalledVorlane app;
        EXPECT_EQ(&App(), &app);
        {
            // Installing nests: the inner object takes over for its scope, and its end brings back
            // the outer one rather than leaving none.
            InstalledVorlane inner;
            EXPECT_EQ(&App(), &inner);
        }
        EXPECT_EQ(&App(), &app) << "the one before is the application object again";
    }
    EXPECT_THROW(App(), RuntimeException);
    EXPECT_EQ(AppIfAny(), nullptr);
}

TEST(Vorlane, ReportErrorShowsContextAndMessageOnTwoLinesWithoutTheNumber) {
    ScriptedDialogs dialogs;
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    app.ReportError("It failed.", 42, "Because.");
    // An empty second text must leave no trailing line break, and neither number, 42 or 3, may
    // appear in what is shown.
    app.ReportError("It failed again.", 3, "");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, "Msg");
    EXPECT_EQ(dialogs.shown[0].message, "It failed.\nBecause.");
    EXPECT_EQ(dialogs.shown[1].message, "It failed again.");
}

TEST(Vorlane, AMessageWithNoReporterToTellItIsAnErrorNotASilence) {
    ScriptedDialogs dialogs;
    InstalledVorlane app;
    EXPECT_THROW(app.ReportError("It failed.", 42, "Because."), RuntimeException);
    EXPECT_THROW(app.ShowNotice("Not found."), RuntimeException);
    app.ShowNotice(""); // nothing to tell
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(Vorlane, FactoriesMakeEveryStoredValueByName) {
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    app.RegisterFactories();
    for (const char* type : {"primary key value list", "hot trigger", "string pair", "font style",
                             "vorlane print layout", "text pattern"}) {
        const auto made = app.CreateInstance(type).ObjectAs<iXmlStreamObject>();
        ASSERT_TRUE(made) << type;
        EXPECT_EQ(made->GetXmlType(), type);
        // The first object is still held in made, so its address cannot be reused and an unequal
        // pointer proves that a second object was created.
        EXPECT_NE(app.CreateInstance(type).ObjectAs<iXmlStreamObject>(), made) << type;
    }
    EXPECT_TRUE(app.CreateInstance("window of the future").IsNil());
}

TEST(Vorlane, WindowNumbersAreNeverReused) {
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    EXPECT_EQ(app.GetDocWindowCount(), 1);
    EXPECT_EQ(app.GetDocWindowCount(), 2);
    EXPECT_EQ(app.GetDocWindowCount(), 3);
    EXPECT_EQ(app.GetDocWindowCount(), 4);
}

TEST(Vorlane, ListenersWaitOnceEachUntilTheLibraryTakesThem) {
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    Listener first, second, third;
    app.RegisterFiltersUpdate(&first);
    app.RegisterFiltersUpdate(&second);
    // Registering first again neither adds an entry nor moves it behind second. Removing second
    // twice is equally harmless, which leaves first and third in their order of registration.
    app.RegisterFiltersUpdate(&first);
    app.RegisterFiltersUpdate(&third);
    app.UnregisterFiltersUpdate(&second);
    app.UnregisterFiltersUpdate(&second);
    EXPECT_EQ(app.GetFiltersUpdateQueue(), (std::vector<iFiltersUpdate*>{&first, &third}));
    app.ClearFiltersUpdateQueue();
    EXPECT_TRUE(app.GetFiltersUpdateQueue().empty());
}

TEST(Vorlane, WithoutItsVariableTheUndoFolderLiesInTheUsersCacheFolder) {
    TemporaryUserFolders folders;
    // The override has to be gone for the XDG_CACHE_HOME path to be used at all.
    unsetenv("VORLANE_CACHE_DIR");
    setenv("XDG_CACHE_HOME", (folders.Root() / "xdg").c_str(), 1);
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    const auto undo = app.LocateUndoFolder();
    // The environment belongs to the whole process, so the variable is removed before the check,
    // and later tests do not inherit it.
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(undo, folders.Root() / "xdg" / "Kelmorn Works" / "Vorlane" / "Undo Cache");
}

TEST(Vorlane, UndoFolderIsTheOwnersAloneAndHelpIsNeverCreated) {
    TemporaryUserFolders folders;
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    const auto undo = app.LocateUndoFolder();
    ASSERT_TRUE(undo);
    EXPECT_EQ(*undo, folders.Root() / "cache" / "Kelmorn Works" / "Vorlane" / "Undo Cache");
    struct stat status {};
    ASSERT_EQ(stat(undo->c_str(), &status), 0);
    // The mask drops the file-type bits from st_mode; 0700 leaves read, write and search to the
    // owner and nothing to group or others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // Asking again, now that the folder exists, must succeed with the same path.
    EXPECT_EQ(app.LocateUndoFolder(), undo);

    // Looking for the help folder must not create even its parent; it is found once the test has
    // made it.
    EXPECT_FALSE(app.LocateHelpFolder());
    EXPECT_FALSE(std::filesystem::exists(folders.Root() / "Libraries"));
    std::filesystem::create_directories(folders.Root() / "Libraries" / "Help Files");
    EXPECT_EQ(app.LocateHelpFolder(), folders.Root() / "Libraries" / "Help Files");

    std::filesystem::remove_all(folders.Root() / "cache" / "Kelmorn Works");
    // A plain file now stands where a parent folder is needed, so the undo folder cannot be
    // created and the answer is empty. The folder had to be removed first to free the name.
    WriteFile(folders.Root() / "cache" / "Kelmorn Works", "in the way");
    EXPECT_FALSE(app.LocateUndoFolder());
}

TEST(Vorlane, SaveAllAsksEveryOpenWindowOnce) {
    InstalledVorlane app;
    EditorWindowServices windows;
    // With no window services installed yet, the call must simply return.
    app.SaveAllDocuments(true);
    app.UseServices({.Reporter = &TestReporter(), .Windows = &windows});
    for (int id = 1; id <= 3; ++id)
        windows.open.push_back(std::make_unique<EditorWindowServices::Editor>(windows, id));
    app.SaveAllDocuments(true);
    // A silent save passes askForFile as false, so the entries carry no question mark; the call
    // with false below records "1?" and so on.
    EXPECT_EQ(windows.saves, (std::vector<std::string>{"1", "2", "3"}));
    windows.saves.clear();
    app.SaveAllDocuments(false);
    EXPECT_EQ(windows.saves, (std::vector<std::string>{"1?", "2?", "3?"}));

    // The first window's save closes the others: they are not asked.
    windows.saves.clear();
    // Guards against walking a stale list: after window 1 saves, the pointers to 2 and 3 are dead,
    // and SaveAllDocuments must notice this before calling them.
    windows.closeOnSave = 1;
    app.SaveAllDocuments(true);
    EXPECT_EQ(windows.saves, (std::vector<std::string>{"1"}));

    app.BusyCursor(true);
    app.BusyCursor(false);
    EXPECT_EQ(windows.cursor, (std::vector<bool>{true, false}));
}
