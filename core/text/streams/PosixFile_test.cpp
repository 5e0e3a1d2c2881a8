/*
 * Tries OpenExisting on a regular file, a FIFO, a folder and a missing name, and checks both
 * whether the file opened and which errno a refusal leaves.
 */
#include "core/text/streams/PosixFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

TEST(PosixFile, OpensOnlyRegularFilesAndNeverWaitsForAWriter) {
    QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    std::ofstream(root / "text") << "abc";
    // Nothing opens the other end of this FIFO, so an opening that waited would hang the test.
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        bool write;
        int error; // 0: opened
    } cases[] = {
        {"text", false, 0},     {"text", true, 0},    {"fifo", false, EINVAL},
        {"fifo", true, EINVAL}, {".", false, EISDIR}, {"missing", false, ENOENT},
    };
    for (const Case& c : cases) {
        // Cleared so that a code left by the case before cannot pass for this one's.
        errno = 0;
        const PosixFile file = PosixFile::OpenExisting(root / c.name, c.write);
        EXPECT_EQ(file.IsOpen(), c.error == 0) << c.name;
        // errno means something only after a refusal, so it is not compared for files that opened.
        if (c.error) {
            EXPECT_EQ(errno, c.error) << c.name;
        }
    }
    // The file opened is left in blocking mode, as every reader expects.
    const PosixFile text = PosixFile::OpenForReading(root / "text");
    ASSERT_TRUE(text.IsOpen());
    EXPECT_EQ(::fcntl(text.Descriptor(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(text.GetLength(), 3);
}
