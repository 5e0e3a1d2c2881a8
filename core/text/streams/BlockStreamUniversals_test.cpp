#include "core/text/streams/BlockStreamUniversals.h"

#include "core/text/TextTestSupport.h"
#include "core/text/osMemoryBlock.h"

#include <QTemporaryDir>

namespace {

class LoadingBytes : public ::testing::Test {
protected:
    std::filesystem::path path(const char* name) const {
        return std::filesystem::path(folder.path().toStdString()) / name;
    }
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(LoadingBytes, ReadsEveryByteUnconvertedInBlocks) {
    std::string bytes(10'000'000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7919 % 251);
    const auto file = path("raw.bin");
    writeFile(file, bytes);
    RecordingReporter reporter;
    auto block = BlockStreamUniversals::LoadFileBlock(file, &reporter);
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->GetText(0, 0) == bytes);
    EXPECT_TRUE(block->IsFree());
    const std::vector<std::string> expected = {
        "setup 100 0 ",
        "step 0 Reading file raw.bin: 0% completed.",
        "step 40 Reading file raw.bin: 40% completed.",
        "step 100 Reading file raw.bin: 100% completed.",
        "clear",
    };
    EXPECT_EQ(reporter.calls, expected);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LoadingBytes, FailuresAreShownAndGiveNoBuffer) {
    writeFile(path("empty"), "");
    const auto huge = path("huge");
    writeFile(huge, "");
    std::filesystem::resize_file(huge, uint64_t(1) << 31);
    struct Case {
        std::filesystem::path file;
        std::string shown;
    } cases[] = {
        {path("missing"), "1 BlockStream Error: File does not exist."},
        {path(""), "1 BlockStream Error: File does not exist."},
        {path("empty"), "3 BlockStream Error: Attempted to read 0 bytes."},
        {huge,
         std::to_string(EFBIG) + " File too large: a text holds at most 2,147,483,647 bytes."},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        EXPECT_FALSE(BlockStreamUniversals::LoadFileBlock(c.file, nullptr)) << c.file;
        EXPECT_EQ(messagesShown(dialogs), std::vector<std::string>{c.shown}) << c.file;
    }
}
