#include "ReplacementFile.h"

#include "TextTestSupport.h"

#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class Replacing : public ::testing::Test {
protected:
    std::filesystem::path path(const char* name) const {
        return std::filesystem::path(folder.path().toStdString()) / name;
    }
    size_t filesInFolder() const {
        auto entries = std::filesystem::directory_iterator(path(""));
        return size_t(std::distance(begin(entries), end(entries)));
    }
    void replace(const std::filesystem::path& target, const std::string& content) {
        ReplacementFile replacement(target);
        replacement.File().Write(content.data(), content.size());
        replacement.Commit();
    }
    QTemporaryDir folder;
};

mode_t modeOf(const std::filesystem::path& file) {
    struct stat status {};
    stat(file.c_str(), &status);
    return status.st_mode & 07777;
}

} // namespace

TEST_F(Replacing, TheTargetChangesOnlyOnCommit) {
    const auto target = path("file");
    writeFile(target, "old");
    {
        ReplacementFile dropped(target);
        dropped.File().Write("new", 3);
        EXPECT_EQ(filesInFolder(), 2u);
    }
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(filesInFolder(), 1u);

    replace(target, "new");
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(Replacing, KeepsPermissionsAndSymbolicLinks) {
    const auto target = path("file");
    writeFile(target, "old");
    chmod(target.c_str(), 0640);
    const auto link = path("link");
    std::filesystem::create_symlink(target, link);

    replace(link, "through the link");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(target), "through the link");
    EXPECT_EQ(modeOf(target), mode_t(0640));

    const auto fresh = path("fresh");
    replace(fresh, "new file");
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(modeOf(fresh), mode_t(0666 & ~mask));
}

TEST_F(Replacing, AFolderThatCannotTakeFilesFailsAtOnce) {
    EXPECT_ANY_THROW(ReplacementFile(path("no such folder") / "file"));
    EXPECT_EQ(filesInFolder(), 0u);
}
