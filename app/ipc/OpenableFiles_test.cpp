/*
 * Builds one path of each kind in a temporary folder and checks how they are sorted and how the
 * messages are joined.
 */
#include "app/ipc/OpenableFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

TEST(OpenableFiles, OnlyRegularFilesPassAndEveryOtherPathIsNamedInOrder) {
    QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    std::ofstream(root / "a.txt") << "a";
    std::ofstream(root / "b.txt") << "b";
    // Nobody writes to this FIFO, so a check that opened it for plain reading would hang the test.
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(root / "a.txt", root / "link");

    // Good and refused paths are interleaved, so both lists must keep the given order on their
    // own.
    const OpenableFiles::Checked checked = OpenableFiles::Check(
        {root / "a.txt", root / "missing", root / "fifo", root, root / "link", root / "b.txt"});
    EXPECT_EQ(checked.Files,
              (std::vector<std::filesystem::path>{root / "a.txt", root / "link", root / "b.txt"}));
    EXPECT_EQ(checked.Problems,
              (std::vector<std::string>{(root / "missing").string() + ": no such file.",
                                        (root / "fifo").string() +
                                            ": not a regular file (a FIFO, a socket or a device).",
                                        root.string() + ": a folder, not a file."}));
    // The first break stands right after the first message, which rules out a leading one.
    EXPECT_EQ(OpenableFiles::Joined(checked.Problems).find('\n'), checked.Problems[0].size());
    EXPECT_EQ(OpenableFiles::Joined({}), "");
}
