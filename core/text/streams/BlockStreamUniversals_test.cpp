/*
 * Runs LoadFileBlock on real files in a temporary folder that each test gets anew. One test
 * expects every byte back unchanged; the other expects each refused file to give its number and
 * message and no buffer.
 */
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
};

} // namespace

TEST_F(LoadingBytes, ReadsEveryByteUnconvertedInBlocks) {
    std::string bytes(10'000'000, '\0');
    // The pattern repeats every 251 bytes and 4,000,000 is no multiple of 251, so a lost, doubled
    // or swapped block breaks the comparison.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7919 % 251);
    const auto file = path("raw.bin");
    writeFile(file, bytes);
    RecordingReporter reporter;
    const auto loaded = BlockStreamUniversals::LoadFileBlock(file, &reporter);
    ASSERT_TRUE(loaded);
    const auto& block = loaded.Value;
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
}

TEST_F(LoadingBytes, FailuresAreAnsweredWithTheirMessageAndNoBuffer) {
    writeFile(path("empty"), "");
    const auto huge = path("huge");
    writeFile(huge, "");
    // 2^31 bytes is one more than a text holds; the file grows without data being written, which
    // needs little disk where sparse files exist.
    std::filesystem::resize_file(huge, uint64_t(1) << 31);
    // path("") names the temporary folder itself, so a folder is expected to be answered like a
    // missing file.
    struct Case {
        std::filesystem::path file;
        std::string shown;
    } cases[] = {
        {path("missing"), "1 File does not exist."},
        {path(""), "1 File does not exist."},
        {path("empty"), "3 Attempted to read 0 bytes."},
        {huge,
         std::to_string(EFBIG) + " File too large: a text holds at most 2,147,483,647 bytes."},
    };
    for (const auto& c : cases) {
        const auto loaded = BlockStreamUniversals::LoadFileBlock(c.file, nullptr);
        EXPECT_FALSE(loaded.Value) << c.file;
        EXPECT_EQ(failureText(loaded), c.shown) << c.file;
    }
}
