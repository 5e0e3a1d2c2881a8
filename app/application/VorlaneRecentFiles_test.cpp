/*
 * Drives the recent-files list through its public calls, with real files in a temporary folder,
 * because identity, clearing and loading all ask the file system. The fixture opens files by short
 * names and turns the handed-out list back into such names, so expected lists read newest first.
 * Limits and sorting are set through preferences, which the list reads afresh at each use. Stamps
 * are compared before and after a step to see whether it counted as a change. Storage is checked
 * both in the preference itself and through a second application that loads the saved file.
 */
#include "app/application/AppMenuHandlers.h"
#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// An application with its preferences and a folder of files to open.
struct RecentFilesTest : ::testing::Test {
    // Loading comes first because the list reads its limit and sort order from the preferences,
    // which throw without a store.
    RecentFilesTest() {
        RegisterValueFactoriesOnce();
        app.LoadPreferences();
        files = folders.Root() / "files";
        fs::create_directories(files);
    }
    // A file that exists, made on first use.
    fs::path file(const std::string& name) {
        const fs::path path = files / name;
        // Names may contain a folder, as in "Zed/a.txt", so the parent is created along with the
        // file.
        fs::create_directories(path.parent_path());
        if (!fs::exists(path))
            WriteFile(path, "text");
        return path;
    }
    void open(const std::string& name) { app.RecentFiles_FileOpened(file(name)); }
    // The names of the listed files, as handed out (newest first unless sorted by name).
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        // The path is shortened as text only, so a link would show under its own name and not as
        // its target.
        for (const fs::path& path : app.RecentFiles_GetFiles())
            names.push_back(path.lexically_relative(files).string());
        return names;
    }

    // Declared before app, so the folders exist when the application is built and are removed only
    // after it is gone.
    TemporaryUserFolders folders;
    InstalledVorlane app;
    fs::path files;
};

// "f" and the number. Appended rather than "f" + std::to_string(i), which GCC 12 at -O3 warns
// about falsely (-Wrestrict).
std::string fileName(int number) {
    std::string name = "f";
    name += std::to_string(number);
    return name;
}

// Counts down to match the newest-first order: numbered(2, 4) gives f4, f3, f2, which is what
// remains of four files at a limit of 3.
std::vector<std::string> numbered(int first, int last) {
    std::vector<std::string> names;
    for (int i = last; i >= first; --i)
        names.push_back(fileName(i));
    return names;
}

} // namespace

TEST_F(RecentFilesTest, TheLimitAfterAnAddition) {
    struct Case {
        const char* label;
        Variant max;
        int opened; // f1 .. fN in order
        std::vector<std::string> listed;
    };
    const std::vector<Case> cases = {
        {"default: ten kept", Variant(), 10, numbered(1, 10)},
        {"default: the eleventh drops the oldest", Variant(), 11, numbered(2, 11)},
        {"default: twelve", Variant(), 12, numbered(3, 12)},
        {"exactly the limit", int32_t(3), 3, numbered(1, 3)},
        {"one over the limit", int32_t(3), 4, numbered(2, 4)},
        {"one", int32_t(1), 2, {"f2"}},
        {"zero keeps nothing", int32_t(0), 2, {}},
        {"negative counts as zero", int32_t(-2), 2, {}},
        {"a value that is no number", "many", 11, numbered(2, 11)},
    };
    for (const Case& c : cases) {
        // All cases share one application, so each starts from an emptied list.
        app.RecentFiles_ClearFiles();
        // A case without a value writes 10, the same number as the default, which also undoes the
        // limit of the case before.
        PreferencesExt::SetPreference("RecentFilesMax",
                                      c.max.IsNil() ? Variant(int32_t(10)) : c.max);
        for (int i = 1; i <= c.opened; ++i)
            open(fileName(i));
        EXPECT_EQ(listed(), c.listed) << c.label;
    }
}

TEST_F(RecentFilesTest, LoweringTheLimitActsAtTheNextNewFile) {
    for (int i = 1; i <= 10; ++i)
        open(fileName(i));
    PreferencesExt::SetPreference("RecentFilesMax", int32_t(3));
    EXPECT_EQ(listed().size(), 10u);
    // The list now ends with f9, f10, f5 in order of opening, which is why f5 and f10 are the two
    // that survive the next step.
    open("f5"); // already listed: moved, nothing trimmed
    EXPECT_EQ(listed().size(), 10u);
    // A file not yet listed triggers the trimming to 3: the last two entries stay and this one
    // joins them.
    open("new");
    EXPECT_EQ(listed(), (std::vector<std::string>{"new", "f5", "f10"}));
}

TEST_F(RecentFilesTest, FileIdentity) {
    struct Case {
        const char* label;
        std::vector<fs::path> opened;
        std::vector<std::string> listed;
        // Whether the last opening alone must give a later stamp; a moved or refused file must
        // not.
        bool stampedByLast;
    };
    fs::create_symlink(file("a.txt"), files / "link.txt");
    fs::create_directories(files / "sub");
    // The case with x.txt and X.txt needs a file system that tells letter case apart.
    const std::vector<Case> cases = {
        {"reopening moves it to the front",
         {file("a.txt"), file("b.txt"), file("a.txt")},
         {"a.txt", "b.txt"},
         false},
        {"letter case makes two files", {file("x.txt"), file("X.txt")}, {"X.txt", "x.txt"}, true},
        {"a link to a listed file is that entry",
         {file("a.txt"), file("b.txt"), files / "link.txt"},
         {"a.txt", "b.txt"},
         false},
        {"a path with dots is that entry",
         {file("a.txt"), file("b.txt"), files / "sub/../a.txt"},
         {"a.txt", "b.txt"},
         false},
        {"a path holding LF is not recorded",
         {file("a.txt"), files / "line\nbreak"},
         {"a.txt"},
         false},
        {"nor one holding CR", {file("a.txt"), files / "line\rbreak"}, {"a.txt"}, false},
    };
    for (const Case& c : cases) {
        app.RecentFiles_ClearFiles();
        RecentFilesStamp before{};
        for (const fs::path& path : c.opened) {
            // Taken again before every opening, so after the loop it holds the stamp from just
            // before the last one. Asking also creates the first stamp if there is none yet.
            before = app.RecentFiles_GetLastUpdate();
            app.RecentFiles_FileOpened(path);
        }
        EXPECT_EQ(listed(), c.listed) << c.label;
        EXPECT_EQ(app.RecentFiles_GetLastUpdate() > before, c.stampedByLast) << c.label;
    }
}

TEST_F(RecentFilesTest, SortedByNameOrNewestFirst) {
    app.RecentFiles_FileOpened(file("Zed/a.txt"));
    app.RecentFiles_FileOpened(file("Alpha/b.txt"));
    app.RecentFiles_FileOpened(file("alpha2/c.txt"));
    EXPECT_FALSE(app.RecentFiles_GetSortByName());
    EXPECT_EQ(listed(), (std::vector<std::string>{"alpha2/c.txt", "Alpha/b.txt", "Zed/a.txt"}));
    PreferencesExt::SetPreference("RecentFilesSortByName", true);
    // The order ignores letter case: by plain bytes "Zed" would come before "alpha2". "Alpha/"
    // precedes "alpha2" because the slash sorts before the digit 2.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Alpha/b.txt", "alpha2/c.txt", "Zed/a.txt"}));
    // A text is not a stored bool, so sorting falls back to newest first.
    PreferencesExt::SetPreference("RecentFilesSortByName", "yes");
    EXPECT_FALSE(app.RecentFiles_GetSortByName());
}

TEST_F(RecentFilesTest, ClearMissingKeepsTheRestInOrderAndAlwaysStamps) {
    for (const char* name : {"a", "gone", "b", "folder", "c"})
        open(name);
    fs::remove(files / "gone");
    fs::remove(files / "folder");
    // The name "folder" was opened as a file and is now a directory, so it must be cleared like
    // the deleted one.
    fs::create_directory(files / "folder");
    RecentFilesStamp stamp = app.RecentFiles_GetLastUpdate();
    // Goes through the menu handler, which must have the same effect as calling the method
    // directly.
    ASSERT_TRUE(AppMenuHandlers::Find("mClearMissingItems")(app, -1));
    EXPECT_EQ(listed(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_GT(app.RecentFiles_GetLastUpdate(), stamp);
    stamp = app.RecentFiles_GetLastUpdate();
    // Nothing is missing any more, yet the stamp must still move on.
    app.RecentFiles_ClearMissingFiles();
    EXPECT_EQ(listed().size(), 3u);
    EXPECT_GT(app.RecentFiles_GetLastUpdate(), stamp);
    ASSERT_TRUE(AppMenuHandlers::Find("mClearRecentItems")(app, -1));
    EXPECT_TRUE(listed().empty());
}

TEST_F(RecentFilesTest, TheStampChangesOnlyWithTheList) {
    const RecentFilesStamp first = app.RecentFiles_GetLastUpdate();
    EXPECT_EQ(app.RecentFiles_GetLastUpdate(), first);
    open("a");
    const RecentFilesStamp added = app.RecentFiles_GetLastUpdate();
    EXPECT_GT(added, first);
    // Neither opening the only entry again nor loading the list may set a stamp, so both run
    // before a single comparison.
    open("a");
    app.LoadRecentFilesList();
    EXPECT_EQ(app.RecentFiles_GetLastUpdate(), added);
    app.RecentFiles_ClearFiles();
    app.RecentFiles_ClearFiles();
    EXPECT_GT(app.RecentFiles_GetLastUpdate(), added);
}

TEST_F(RecentFilesTest, OpeningGoesToTheWindowsAndLeavesTheList) {
    RecordingWindowServices windows;
    app.UseServices({.Windows = &windows});
    open("a");
    // This file was neither created nor listed: the request is just handed to the windows, and the
    // list stays as it was.
    app.RecentFiles_OpenFile(files / "b");
    EXPECT_EQ(windows.calls,
              std::vector<std::string>{"OpenFileInEditor " + (files / "b").string()});
    EXPECT_EQ(listed(), std::vector<std::string>{"a"});
    // The local windows object dies before the fixture's application, so the pointer to it is
    // withdrawn first.
    app.UseServices({});
}

TEST_F(RecentFilesTest, StoredAsBase64LinesOfTheCrLfJoinedPaths) {
    std::string joined;
    for (const char* name : {"first file with a long name.txt", "second.txt", "third.txt"}) {
        open(name);
        // Joined in order of opening, oldest first, as the list is stored; listed() would give the
        // reverse.
        joined += (joined.empty() ? "" : "\r\n") + (files / name).string();
    }
    app.StoreRecentFilesList();
    const std::string stored = PreferencesExt::GetPreference("RecentFiles").StringBytes();
    std::string base64;
    size_t start = 0;
    // Splits at the line breaks; for the last line find gives npos, which min turns into the size,
    // and start then moves past it.
    while (start <= stored.size()) {
        size_t end = std::min(stored.find('\n', start), stored.size());
        const std::string line = stored.substr(start, end - start);
        EXPECT_LE(line.size(), 76u);
        if (end < stored.size()) {
            // Every line that is followed by another must be full; only the last may be shorter.
            EXPECT_EQ(line.size(), 76u);
        }
        base64 += line;
        start = end + 1;
    }
    // Makes sure the text was long enough to need more than one line, otherwise the checks above
    // would prove little.
    EXPECT_GT(stored.size(), 76u);
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(base64)).toStdString(), joined);

    // Storing a cleared list must replace the earlier text, not leave it standing.
    app.RecentFiles_ClearFiles();
    app.StoreRecentFilesList();
    EXPECT_EQ(PreferencesExt::GetPreference("RecentFiles"), Variant(""));
}

TEST_F(RecentFilesTest, RoundTripThroughThePreferencesFile) {
    for (const char* name : {"one", "gone/two", "three"})
        open(name);
    // StoreRecentFilesList is not called here: saving has to bring the list into the preference by
    // itself.
    app.SavePreferences();
    // Loading drops a path when its folder is gone, so the whole folder is removed; deleting just
    // the file would leave the entry in the list.
    fs::remove_all(files / "gone");
    InstalledVorlane next;
    next.LoadPreferences();
    std::vector<fs::path> loaded = next.RecentFiles_GetFiles();
    EXPECT_EQ(loaded, (std::vector<fs::path>{files / "three", files / "one"}));
}

TEST_F(RecentFilesTest, LoadingWhatIsNoList) {
    const Variant cases[] = {Variant(), Variant(""), Variant(int32_t(5)), Variant("!!!")};
    for (const Variant& stored : cases) {
        // Puts an entry in first, so an empty result shows that loading cleared the list and did
        // not merely find it empty.
        open("a");
        PreferencesExt::SetPreference("RecentFiles", stored);
        app.LoadRecentFilesList();
        EXPECT_TRUE(listed().empty());
    }
}
