/*
 * Checks what loading and saving answer and what they leave on disk, using real files in a
 * temporary folder. The fixture gives each test a fresh folder and one text buffer, which
 * textBlock refills. A typical test writes an old file, saves over it, then compares the answer
 * and the file's bytes, and often the folder's listing. The old file must be written first because
 * saving by path only replaces a file that exists, while saving into a ReplacementFile can create
 * one. Expected failures are spelled out with number and message, so rewording or renumbering an
 * error has to be matched here.
 */
#include "core/text/streams/TextBlockStreamUniversals.h"

#include "core/text/TextTestSupport.h"
#include "core/text/encodings/ByteOrderMark.h"
#include "core/text/encodings/EncodingServer.h"
#include "core/text/osMemoryBlock.h"

#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TB = TextBlockStreamUniversals;

namespace {

// The lookup result is dereferenced unchecked, so the name must be one the server knows.
TextEncoding encoding(const char* name) {
    return *EncodingServer::GetEncodingByName(name);
}

class SavingAndLoading : public ::testing::Test {
protected:
    // An empty name yields the folder itself, which folderContent lists and the first test tries
    // to load as a file.
    std::filesystem::path path(const char* name) const {
        return std::filesystem::path(folder.path().toStdString()) / name;
    }

    // What the folder holds: a failed save must leave no temporary file behind.
    std::vector<std::string> folderContent() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path("")))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted to compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every call empties and refills the same member, so a reference from an earlier call sees the
    // new text.
    osMemoryBlock& textBlock(const std::string& text) {
        block.SetSize(0);
        block.PutText(text, 0);
        return block;
    }

    QTemporaryDir folder;
    osMemoryBlock block;
};

} // namespace

TEST_F(SavingAndLoading, MissingFilesAndFoldersAreRefused) {
    int32_t replaced = -1;
    const std::string refusal = "1 File does not exist.";
    EXPECT_EQ(failureText(TB::LoadTextBlock(path("missing"), encoding("UTF8"), nullptr, replaced)),
              refusal);
    EXPECT_EQ(failureText(TB::LoadTextBlock(path(""), encoding("UTF8"), nullptr, replaced)),
              refusal);
    // Saving by path must not create the file; the empty folder checked below shows that nothing
    // was left behind either.
    EXPECT_EQ(
        failureText(TB::SaveTextBlock(path("missing"), textBlock("x"), encoding("UTF8"), nullptr)),
        refusal);
    EXPECT_TRUE(folderContent().empty());
}

// Every failing save answers its failure, and leaves the old file byte for byte and no other file.
TEST_F(SavingAndLoading, FailedSavesLeaveTheOldFile) {
    // The cases fail at different stages. The 5,000,000 letters put the offending character into
    // the second block of 4,000,000 bytes, when a whole block has already been converted. In the
    // micro sign case the first sign, U+00B5, passes and the Greek letter U+03BC is the one
    // refused. The byte 0xC3 needs a continuation byte and gets "(", whereas 0xE2 0x96 is a good
    // beginning that lacks its third byte.
    struct Case {
        const char* what;
        std::string text;
        const char* encoding;
        const char* shown;
    } cases[] = {
        {"a character the encoding lacks", "a€b", "ISOLatin1",
         "4 The character \"€\" (U+20AC) cannot be saved in the encoding "
         "\"ISO Latin 1\"."},
        {"a character after a block of good text", std::string(5'000'000, 'x') + "漢",
         "WindowsANSI",
         "4 The character \"漢\" (U+6F22) cannot be saved in the encoding "
         "\"Windows ANSI\"."},
        {"bytes that are not UTF-8", "ok \xC3(", "UTF16",
         "5 The text holds bytes that are not UTF-8; it cannot be saved in "
         "the encoding \"UTF-16\"."},
        {"a character only a fallback of the code page gives", "1 µm = 1 μm", "DOSLatinUS",
         "4 The character \"μ\" (U+03BC) cannot be saved in the encoding "
         "\"DOS Latin US\"."},
        {"bytes that are not UTF-8 in a code page", "ok \xC3(", "DOSLatin2",
         "5 The text holds bytes that are not UTF-8; it cannot be saved in "
         "the encoding \"DOS Latin 2\"."},
        {"a character cut at the end of the text", "ok \xE2\x96", "DOSLatin2",
         "5 The text holds bytes that are not UTF-8; it cannot be saved in "
         "the encoding \"DOS Latin 2\"."},
        {"no converter on this system", "abc", "MacArmenian",
         "3 The encoding \"Mac Armenian\" cannot be converted on this "
         "system."},
    };
    const auto target = path("document.txt");
    for (const auto& c : cases) {
        writeFile(target, "old content");
        EXPECT_EQ(failureText(
                      TB::SaveTextBlock(target, textBlock(c.text), encoding(c.encoding), nullptr)),
                  c.shown)
            << c.what;
        EXPECT_EQ(readFile(target), "old content") << c.what;
        EXPECT_EQ(folderContent(), std::vector<std::string>{"document.txt"}) << c.what;
        // The next case refills this buffer, so a failed save has to let go of it as a successful
        // one does.
        EXPECT_TRUE(block.IsFree()) << c.what;
    }
}

TEST_F(SavingAndLoading, AFailingWriteLeavesTheOldFile) {
    const auto target = path("document.txt");
    writeFile(target, "old content");
    // The system refuses to let a file of this process grow past 64 KiB.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going past the limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored the write fails with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    limited.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    // The result is kept and checked later, because the limit holds for the whole process and
    // would also hit whatever the test runner writes to a file. The 1,000,000 bytes are far above
    // the 65,536 allowed.
    const auto result = TB::SaveTextBlock(target, textBlock(std::string(1'000'000, 'x')),
                                          encoding("UTF8"), nullptr);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(failureText(result), std::to_string(EFBIG) + " OS file system error. File too large");
    EXPECT_EQ(readFile(target), "old content");
    EXPECT_EQ(folderContent(), std::vector<std::string>{"document.txt"});
}

TEST_F(SavingAndLoading, UnconvertedUtf8IsWrittenAsItIs) {
    const auto target = path("raw");
    writeFile(target, "");
    // The same kind of broken sequence is refused when saving as UTF-16; here no conversion takes
    // place, so the bytes must pass through untouched.
    const std::string bytes = "ok \xC3( \xFF";
    EXPECT_TRUE(TB::SaveTextBlock(target, textBlock(bytes), encoding("UTF8"), nullptr));
    EXPECT_EQ(readFile(target), bytes);
}

TEST_F(SavingAndLoading, RangesMustLieInTheText) {
    struct Case {
        int32_t start, length;
        const char* saved; // nullptr: refused
    } cases[] = {
        {0, 10, "0123456789"}, {2, 3, "234"},    {9, 1, "9"},      {0, 0, nullptr},
        {4, 0, nullptr},       {10, 0, nullptr}, {11, 0, nullptr}, {-1, 2, nullptr},
        {3, 8, nullptr},       {0, -1, nullptr},
    };
    const auto target = path("range.txt");
    textBlock("0123456789");
    for (const auto& c : cases) {
        // Being longer than any saved range, the old content would leave a visible remainder if
        // the file were overwritten in place.
        writeFile(target, "a longer old content than any range");
        const auto saved =
            TB::SaveTextBlock(target, block, encoding("UTF8"), c.start, c.length, nullptr);
        EXPECT_EQ(bool(saved), c.saved != nullptr) << c.start << "," << c.length;
        if (c.saved) {
            EXPECT_EQ(readFile(target), c.saved);
        } else {
            EXPECT_EQ(readFile(target), "a longer old content than any range");
            EXPECT_EQ(failureText(saved), "6 The range to save is empty or "
                                          "lies outside the text.");
        }
    }
}

TEST_F(SavingAndLoading, EmptyTextGivesAnEmptyFile) {
    const auto target = path("empty");
    writeFile(target, "something");
    // The buffer was never filled. Without withMark not even a byte-order mark may appear,
    // although the encoding is UTF-16.
    EXPECT_TRUE(TB::SaveTextBlock(target, block, encoding("UTF16"), nullptr));
    EXPECT_EQ(readFile(target), "");
    writeFile(target, "something");
    EXPECT_TRUE(TB::SaveTextBlock(target, block, encoding("UTF8"), 0, 0, nullptr));
    EXPECT_EQ(readFile(target), "");
}

TEST_F(SavingAndLoading, TheByteOrderMarkComesFirstInTheFilesEncodingEvenForAnEmptyText) {
    struct Case {
        const char* head;
        std::string text;
        std::string saved;
    };
    using namespace std::string_literals;
    // Expected texts holding zero bytes need the s suffix, since a plain literal would end at the
    // first zero. The literals are split after the mark because "a" is a hexadecimal digit and
    // would be read into the escape before it. In the first case "a" becomes 61 00 and U+20AC
    // becomes AC 20, low byte first.
    const std::vector<Case> cases = {
        {"\xFF\xFE", "a\xE2\x82\xAC",
         "\xFF\xFE"
         "a\0\xAC\x20"s},
        {"\xFE\xFF", "a", "\xFE\xFF\0a"s},
        {"\xEF\xBB\xBF", "a",
         "\xEF\xBB\xBF"
         "a"},
        {"\xFF\xFE", "", "\xFF\xFE"},
    };
    const auto target = path("marked");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        writeFile(target, "old content");
        // The encoding is found from the mark itself, so the mark written must be the one that was
        // recognised.
        const auto marked = ByteOrderMark::EncodingOf(std::string_view(c.head));
        ASSERT_TRUE(marked);
        EXPECT_TRUE(TB::SaveTextBlock(target, textBlock(c.text), *marked, nullptr, true));
        EXPECT_EQ(readFile(target), c.saved);
    }
}

TEST_F(SavingAndLoading, AReplacementBegunByTheCallerIsCommitted) {
    const auto target = path("undo-1");
    // No file exists under this name yet, which saving by path would refuse.
    EXPECT_TRUE(TB::SaveTextBlock(ReplacementFile(target), textBlock("undo text"), encoding("UTF8"),
                                  nullptr));
    EXPECT_EQ(readFile(target), "undo text");

    // ASCII has no euro sign, so the replacement is dropped and "undo-2" never appears.
    EXPECT_FALSE(TB::SaveTextBlock(ReplacementFile(path("undo-2")), textBlock("€"),
                                   encoding("ASCII"), nullptr));
    EXPECT_EQ(folderContent(), std::vector<std::string>{"undo-1"});
}

TEST_F(SavingAndLoading, FilesLargerThanATextAreRefused) {
    const auto target = path("huge");
    writeFile(target, "");
    // This is 2,147,483,648 bytes, one more than an int32_t can count.
    std::filesystem::resize_file(target, uint64_t(1) << 31); // sparse: takes no disk space
    int32_t replaced = 0;
    EXPECT_EQ(failureText(TB::LoadTextBlock(target, encoding("UTF8"), nullptr, replaced)),
              std::to_string(EFBIG) + " File too large: a text holds at most 2,147,483,647 bytes.");
}

TEST_F(SavingAndLoading, AReadOnlyFileIsNotReplaced) {
    const auto target = path("read-only.txt");
    writeFile(target, "old content");
    // Renaming over a file needs write permission on its folder, not on the file, so the rename
    // alone would not respect this mode.
    chmod(target.c_str(), 0444);
    EXPECT_EQ(failureText(TB::SaveTextBlock(target, textBlock("new"), encoding("UTF8"), nullptr)),
              std::to_string(EACCES) +
                  " OS file system error. Permission denied: " + target.string());
    EXPECT_EQ(readFile(target), "old content");
    EXPECT_EQ(folderContent(), std::vector<std::string>{"read-only.txt"});
}
