/*
 * Runs the add-files thread through the batch window on real files below root() and compares the
 * resulting list, order included. Most tests go through add(), which waits for the thread to end,
 * while the stop test starts the work itself so that it can interrupt it.
 */
#include "common/Universals.h"
#include "ui/batch/BatchTestSupport.h"

#include <QCheckBox>
#include <QLabel>

namespace {

class AddFiles : public BatchTest {
protected:
    // Paths are made relative to root(), so expectations do not depend on where it lies.
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        for (const auto& file : window->GetFiles())
            names.push_back(std::filesystem::relative(file, root()).string());
        return names;
    }
    // A failed assertion leaves only this helper; the calling test goes on.
    void add(const std::vector<std::filesystem::path>& items) {
        window->AddFolderItems(items);
        ASSERT_TRUE(waitIdle());
    }
};

TEST_F(AddFiles, WalksTheChosenTreeOnlyAndTakesTextFiles) {
    write("tree/A.txt", "A");
    write("tree/a.txt", "a");
    write("tree/README", "plain words\n");
    write("tree/notes.md", "# notes\n");
    write("tree/.hidden.txt", "h");
    // The explicit length keeps the two trailing zero bytes, which would otherwise end the string.
    write("tree/image.bin", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    write("tree/.dot/inner.txt", "i");
    write("tree/sub/deep.TXT", "d");
    write("outside/out.txt", "o");
    // This link points back at its own ancestor, so a walk that followed it would keep re-entering
    // tree.
    std::filesystem::create_directory_symlink(root() / "tree", root() / "tree/sub/loop");
    std::filesystem::create_directory_symlink(root() / "outside", root() / "tree/out");
    std::filesystem::create_symlink(root() / "outside/out.txt", root() / "tree/link.txt");
    // Root can read a folder whatever its permissions, so the unreadable case is set up only for
    // other users.
    if (!runningAsRoot()) {
        write("tree/locked/x.txt", "x");
        std::filesystem::permissions(root() / "tree/locked", std::filesystem::perms::none);
    }
    window->cb_SearchSubfolders()->setChecked(true);
    add({root() / "tree"});
    // Restored before the checks, so the folder is accessible again whatever they find.
    if (!runningAsRoot())
        std::filesystem::permissions(root() / "tree/locked", std::filesystem::perms::owner_all);
    // Capitals sort before small letters, hence README ahead of a.txt. The file inside .dot is
    // listed because only file names are tested for hiding.
    EXPECT_EQ(listed(),
              (std::vector<std::string>{"tree/.dot/inner.txt", "tree/A.txt", "tree/README",
                                        "tree/a.txt", "tree/notes.md", "tree/sub/deep.TXT"}));
    if (!runningAsRoot()) {
        EXPECT_EQ(messages(),
                  std::vector<std::string>{"1 folders could not be read and were skipped."});
    }
    EXPECT_EQ(window->st_Status()->text(), "Finished processing. Idle.");
    EXPECT_EQ(window->ef_FullPath()->text(), "6 Files, 0 Selected Files");
}

TEST_F(AddFiles, WithoutSubfoldersOnlyTheFolderItselfIsSearched) {
    write("tree/a.txt", "a");
    write("tree/sub/b.txt", "b");
    add({root() / "tree"});
    EXPECT_EQ(listed(), std::vector<std::string>{"tree/a.txt"});
}

TEST_F(AddFiles, ChosenItemsMergeAfterTheListedOnesEachOnce) {
    // Already listed files go through the removal of repeats but not through AddFile's tests.
    const auto listedFirst = write("other.bin", "x");
    window->AddFile(listedFirst, true);
    write("tree/a.txt", "a");
    const auto hidden = write(".secret.txt", "s");
    std::filesystem::create_symlink(root() / "tree/a.txt", root() / "alias.txt");
    // a.txt arrives three times, directly, through the alias and from the tree, and is kept once.
    add({root() / "tree/a.txt", root() / "alias.txt", hidden, root() / "tree"});
    EXPECT_EQ(listed(), (std::vector<std::string>{"other.bin", "tree/a.txt"}));
}

TEST_F(AddFiles, AStopLeavesTheListAsItWas) {
    const auto kept = write("kept.txt", "k");
    window->AddFile(kept, true);
    for (int i = 0; i < 200; ++i)
        write("big/f" + std::to_string(i) + ".txt", "x");
    window->AddFolderItems({root() / "big"});
    for (int pass = 0; pass < 50; ++pass)
        Universals::Yield();
    // Shows the work is still running; otherwise the click would stop nothing.
    EXPECT_TRUE(window->GetIsBusy());
    window->pb_Stop()->click();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(listed(), std::vector<std::string>{"kept.txt"});
    EXPECT_EQ(window->st_Status()->text(), "Finished processing. Idle.");
}

} // namespace
