/*
 * Checks that text comes through the block-wise file streams unchanged, whatever the encoding and
 * wherever a block ends. The tests build a text and its expected file bytes side by side, send one
 * through a stream or through the load and save functions, and compare the result with the other.
 * The first fixture supplies a temporary folder and whole-file write and read helpers; the derived
 * one opens a single stream, so that positions, offsets, progress calls and refusals can be tested
 * directly. Expected values are exact, down to replacement counts and the order of reporter calls.
 */
#include "core/text/streams/cTextBlockStream.h"

#include "common/Universals.h"
#include "core/text/TestYield.h"
#include "core/text/TextTestSupport.h"
#include "core/text/encodings/EncodingServer.h"
#include "core/text/osMemoryBlock.h"
#include "core/text/streams/BlockProgress.h"
#include "core/text/streams/PosixFile.h"
#include "core/text/streams/ReplacementFile.h"
#include "core/text/streams/TextBlockStreamUniversals.h"
#include "core/text/streams/WellFormedReading.h"
#include "platform/testing/FunctionThread.h"

#include <QTemporaryDir>

namespace {

// A text of ASCII letters followed by one character repeated, and its bytes in a file.
struct Sample {
    const char* encoding;
    // Expected once at the front of the file and never in the text: reading has to drop it and
    // writing has to produce it.
    std::string bom;
    std::string letter;    // "a" in the encoding
    std::string character; // UTF-8
    std::string encoded;

    std::string text(size_t letters, size_t characters) const {
        std::string s(letters, 'a');
        for (size_t i = 0; i < characters; ++i)
            s += character;
        return s;
    }
    // Called with the same arguments as text(), this gives the bytes that text must have in the
    // file, so the two serve as input and expected output in both directions.
    std::string file(size_t letters, size_t characters) const {
        std::string s = bom;
        for (size_t i = 0; i < letters; ++i)
            s += letter;
        for (size_t i = 0; i < characters; ++i)
            s += encoded;
        return s;
    }
    TextEncoding textEncoding() const { return *EncodingServer::GetEncodingByName(encoding); }
};

// Strings holding a zero byte are given an explicit length, since a plain literal would end at the
// zero. The UTF-16 row is little-endian: U+1F600 is the surrogate pair D83D DE00, stored as 3D D8
// 00 DE, and takes four bytes in UTF-8 as well.
const Sample kSamples[] = {
    {"UTF8", "", "a", "€", "\xE2\x82\xAC"},
    {"UTF16", "\xFF\xFE", std::string("a\0", 2), "😀", std::string("\x3D\xD8\x00\xDE", 4)},
    {"MacRoman", "", "a", "é", "\x8E"},
    {"WindowsANSI", "", "a", "€", "\x80"},
    {"ShiftJIS", "", "a", "漢", "\x8A\xBF"},
    {"ISOLatin1", "", "a", "é", "\xE9"},
    {"ISOLatin2", "", "a", "č", "\xE8"},
    {"ISOLatinCyrillic", "", "a", "Ж", "\xB6"},
    {"ISOLatinGreek", "", "a", "Ω", "\xD9"},
    {"DOSLatinUS", "", "a", "░", "\xB0"},
    {"DOSLatin2", "", "a", "¬", "\xAA"},
};

class TextStreams : public ::testing::Test {
protected:
    std::filesystem::path path(const char* name) const {
        return std::filesystem::path(folder.path().toStdString()) / name;
    }

    // The stream borrows the replacement's file, so it needs no Open. It is a temporary that is
    // gone before Commit runs, and its destructor only lets go of the file, which leaves it open
    // for the commit.
    std::string writeThroughStream(const std::string& text, const TextEncoding& encoding,
                                   int32_t blockSize) {
        auto block = textBlock(text);
        ReplacementFile replacement(path("written"));
        cTextBlockStream(path("written"), replacement.File(), encoding, std::nullopt, true, true,
                         blockSize)
            .Write(block->GetSize(), *block, 0);
        replacement.Commit();
        return readFile(path("written"));
    }

    std::string readThroughStream(const std::string& bytes, const TextEncoding& encoding,
                                  int32_t blockSize, int32_t& replaced) {
        writeFile(path("read"), bytes);
        cTextBlockStream stream(path("read"), encoding, std::nullopt, false, true, blockSize);
        stream.Open();
        // Left null on purpose: ReadAll then makes the buffer itself, sized to the file at first
        // and resized to the decoded text.
        std::shared_ptr<osMemoryBlock> block;
        stream.ReadAll(block);
        replaced = stream.GetReplacementCount();
        return block->GetText(0, 0);
    }

    // The test framework builds a new fixture for each test, so each test has its own folder,
    // removed with the fixture. Within a test, names such as "read" are used again and their
    // content overwritten.
    QTemporaryDir folder;
};

} // namespace

// Blocks of every size up to twice the longest character put a block boundary at every place
// inside a character, on the file's side when reading and on the buffer's side when writing.
TEST_F(TextStreams, EveryBlockBoundaryKeepsCharactersWhole) {
    for (const Sample& sample : kSamples) {
        // Leading letters shift the characters against the block grid. In ShiftJIS with one letter
        // and blocks of two bytes, the first block is the letter and 8A, and BF arrives only with
        // the next.
        for (size_t letters = 0; letters < 3; ++letters) {
            const std::string text = sample.text(letters, 3);
            const std::string file = sample.file(letters, 3);
            for (int32_t blockSize = 1; blockSize <= 9; ++blockSize) {
                SCOPED_TRACE(std::string(sample.encoding) + " letters " + std::to_string(letters) +
                             " block " + std::to_string(blockSize));
                EXPECT_EQ(writeThroughStream(text, sample.textEncoding(), blockSize), file);
                // Starts at -1 so that the 0 expected below must have come from the stream.
                int32_t replaced = -1;
                EXPECT_EQ(readThroughStream(file, sample.textEncoding(), blockSize, replaced),
                          text);
                EXPECT_EQ(replaced, 0);
            }
        }
    }
}

// Files of more than one block through the load and save functions, with the first block
// boundary inside a character on each side where the characters have more than one byte.
TEST_F(TextStreams, RoundTripsOfFilesLargerThanOneBlock) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.encoding);
        // The division loses less than one character, so 100 more make the encoded file longer
        // than a block in every encoding.
        const size_t characters = kFileBlockSize / sample.encoded.size() + 100;
        size_t letters = 0;
        // Tells whether the first block boundary cuts a character, when characters of this width
        // begin at start. One-byte characters cannot be cut, so they count as passing; otherwise
        // the distance to the boundary must not be a multiple of the width.
        const auto straddles = [&](size_t start, size_t width) {
            return width == 1 || (kFileBlockSize - start) % width != 0;
        };
        // Looks for the fewest letters that cut a character in the file and in the buffer alike.
        // For UTF-16 with blocks of 4,000,000 bytes, no letter fails in the buffer (4,000,000 is a
        // multiple of 4), one fails in the file (characters start at byte 4), and two pass:
        // 3,999,994 and 3,999,998 both leave 2.
        while (letters < 8 && !(straddles(sample.bom.size() + letters * sample.letter.size(),
                                          sample.encoded.size()) &&
                                straddles(letters, sample.character.size())))
            ++letters;
        ASSERT_LT(letters, 8u);

        const std::string text = sample.text(letters, characters);
        const auto target = path("document");
        writeFile(target, "old");
        auto block = textBlock(text);
        ASSERT_TRUE(TextBlockStreamUniversals::SaveTextBlock(target, *block, sample.textEncoding(),
                                                             nullptr));
        const std::string file = readFile(target);
        ASSERT_GT(file.size(), size_t(kFileBlockSize));
        // Compared inside EXPECT_TRUE, so a failure does not print megabytes of text.
        EXPECT_TRUE(file == sample.file(letters, characters));

        int32_t replaced = -1;
        auto loaded = TextBlockStreamUniversals::LoadTextBlock(target, sample.textEncoding(),
                                                               nullptr, replaced);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(loaded.Value->GetText(0, 0) == text);
        EXPECT_EQ(replaced, 0);
    }
}

TEST_F(TextStreams, DecodingReplacesAndCountsInvalidBytes) {
    // Some literals are split because a hex escape takes in every hex digit after it: the "b"
    // after \xFF would become part of the escape. Replacements can make the text longer than the
    // file: "a", FF, "b" is three bytes but decodes to five, so the buffer has to grow and is then
    // cut to five.
    struct Case {
        const char* encoding;
        std::string file;
        std::string text;
        int32_t replaced;
    } cases[] = {
        {"UTF8",
         "a\xFF"
         "b",
         "a\uFFFDb", 1},
        {"UTF8", "ab\xE2\x82", "ab\uFFFD", 1}, // cut off at the end of the file
        {"UTF8", "\xC3\xA9\x80\x80z", "é\uFFFD\uFFFDz", 2},
        {"UTF16",
         std::string("\xFF\xFE"
                     "a\0\x00\xD8"
                     "b\0",
                     8),
         "a\uFFFDb", 1},                                           // a lone surrogate
        {"UTF16", std::string("\0a\xD8\x3D\xDE\x00", 6), "a😀", 0}, // no mark: big-endian
        {"UTF16", std::string("\xFE\xFF\0a", 4), "a", 0},
        {"ShiftJIS", "\x81 a", "\uFFFD a", 1},   // an illegal trail byte
        {"ShiftJIS", "\x85\x40z", "\uFFFDz", 1}, // an unassigned pair
        {"ASCII", "a\xE9z", "a\uFFFDz", 1},
        {"ISOLatin3", "\xA5", "\uFFFD", 1},
    };
    for (const auto& c : cases) {
        // Blocks of one to three bytes cut the marks and invalid sequences themselves; the large
        // block holds each file whole. Text and count must not depend on the cuts.
        for (int32_t blockSize : {1, 2, 3, kFileBlockSize}) {
            SCOPED_TRACE(std::string(c.encoding) + " " + c.text + " " + std::to_string(blockSize));
            int32_t replaced = -1;
            EXPECT_EQ(readThroughStream(c.file, *EncodingServer::GetEncodingByName(c.encoding),
                                        blockSize, replaced),
                      c.text);
            EXPECT_EQ(replaced, c.replaced);
        }
    }
}

// A UTF-8 file large enough to be read in parts: characters cut by the parts' boundaries come
// out whole, and an invalid byte in a later part is replaced and counted as it is anywhere else.
TEST_F(TextStreams, AUtf8FileReadInPartsKeepsCharactersWholeAndCountsAnInvalidByte) {
    const auto utf8 = *EncodingServer::GetEncodingByName("UTF8");
    // After one letter, every part boundary (a multiple of four MiB) falls inside a character.
    std::string text = "a";
    while (text.size() < size_t(WellFormedReading::kPartsFrom * WellFormedReading::kPartSize + 9))
        text += "€";
    int32_t replaced = -1;
    EXPECT_TRUE(readThroughStream(text, utf8, kFileBlockSize, replaced) == text);
    EXPECT_EQ(replaced, 0);

    // One byte for the letter plus a multiple of three is always a place between two characters,
    // here at most one byte from where the last full part begins. An invalid byte put inside a
    // character would break that character too and raise the count.
    const size_t later =
        1 + 3 * ((WellFormedReading::kPartsFrom - 1) * WellFormedReading::kPartSize / 3);
    std::string faulty = text;
    faulty.insert(later, "\xFF");
    std::string expected = text;
    expected.insert(later, "\uFFFD");
    EXPECT_TRUE(readThroughStream(faulty, utf8, kFileBlockSize, replaced) == expected);
    EXPECT_EQ(replaced, 1);
}

// After every block the transfer reports and lets the other threads run.
TEST_F(TextStreams, ProgressAndAYieldAfterEveryBlock) {
    RecordingReporter reporter;
    bool finished = false;
    // The ticker shares the flag and the call list with the transfer without a lock. The exact
    // order expected below holds only if control changes hands at yields.
    auto ticker = FunctionThread::Start([&] {
        while (!finished) {
            reporter.calls.push_back("tick");
            Universals::Yield();
        }
    });
    const std::string text(9'000'000, 'x');
    auto block = textBlock(text);
    const auto target = path("nine.txt");
    writeFile(target, "");
    const auto utf8 = *EncodingServer::GetEncodingByName("UTF8");
    ASSERT_TRUE(TextBlockStreamUniversals::SaveTextBlock(target, *block, utf8, &reporter));
    int32_t replaced = 0;
    ASSERT_TRUE(TextBlockStreamUniversals::LoadTextBlock(target, utf8, &reporter, replaced));
    // The ticker refers to locals of this test, so it must leave its loop before they go: the flag
    // is set first, then a yield lets it see the flag and finish.
    finished = true;
    Universals::Yield();
    // The steps match blocks of 4,000,000 bytes: 4 of 9 million is 44 percent, 8 of 9 million
    // rounds to 89, and the last block is the remaining million. The tick before each "clear"
    // shows that the last block yields too, before the progress is taken down.
    const std::vector<std::string> expected = {
        "setup 100 0 ", "step 44 Writing file nine.txt: 44% completed.",
        "tick",         "step 89 Writing file nine.txt: 89% completed.",
        "tick",         "step 100 Writing file nine.txt: 100% completed.",
        "tick",         "clear",
        "setup 100 0 ", "step 44 Reading file nine.txt: 44% completed.",
        "tick",         "step 89 Reading file nine.txt: 89% completed.",
        "tick",         "step 100 Reading file nine.txt: 100% completed.",
        "tick",         "clear",
    };
    EXPECT_EQ(reporter.calls, expected);
    EXPECT_EQ(ticker->State(), Thread::ThreadStates::NotRunning);

    // An empty file gives an empty buffer and no progress at all.
    reporter.calls.clear();
    writeFile(target, "");
    auto empty = TextBlockStreamUniversals::LoadTextBlock(target, utf8, &reporter, replaced);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.Value->GetSize(), 0);
    EXPECT_TRUE(reporter.calls.empty());
}

namespace {

class TextStreamInterface : public TextStreams {
protected:
    // The file is written first because Open refuses a missing one. It is opened for reading and
    // writing, so the same helper serves both kinds of test.
    std::unique_ptr<cTextBlockStream> opened(const std::string& bytes, const char* encoding) {
        writeFile(path("file.txt"), bytes);
        auto stream = std::make_unique<cTextBlockStream>(
            path("file.txt"), *EncodingServer::GetEncodingByName(encoding), std::nullopt, true,
            true, kFileBlockSize);
        stream->Open();
        return stream;
    }
};

} // namespace

// In the first case the count of 9 is cut to the 2 bytes left, and the buffer is sized to 4. Each
// E9 becomes two bytes, so the text ends at 6 and the room grown beyond that is given back. In the
// UTF-16 case four file bytes give two bytes of text, and the buffer shrinks from 4 to 2.
TEST_F(TextStreamInterface, ReadDecodesFromThePositionIntoTheBufferAtAnOffset) {
    struct Case {
        const char* encoding;
        std::string file;
        int32_t position, count, offset;
        int32_t countRead;
        std::string buffer; // begins "XY"
    } cases[] = {
        {"ISOLatin1", "ab\xE9\xE9", 2, 9, 2, 2, "XYéé"},       // grows with the text
        {"ISOLatin1", "ab\xE9\xE9", 0, 1, 1, 1, "Xa"},         // shorter: ends with the text
        {"UTF16", std::string("\0a\0b", 4), 0, 4, 0, 4, "ab"}, // two file bytes a character
        {"UTF8", "abcdef", 3, 2, 2, 2, "XYde"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + " " + c.buffer);
        auto stream = opened(c.file, c.encoding);
        auto block = textBlock("XY");
        stream->SetPosition(c.position);
        int32_t count = c.count;
        stream->Read(count, *block, c.offset);
        EXPECT_EQ(count, c.countRead);
        EXPECT_EQ(block->GetText(0, 0), c.buffer);
    }
}

// Read sets up its progress before it finds that nothing is left, hence a setup and a clear with
// no step between. ReadAll on an empty file returns earlier and reports nothing.
TEST_F(TextStreamInterface, ReadingAtTheEndReadsNothingAndOnlySetsUpProgress) {
    auto stream = opened("abc", "UTF8");
    RecordingReporter reporter;
    stream->SetReporter(&reporter);
    stream->SetPosition(3);
    auto block = textBlock("XY");
    int32_t count = 5;
    stream->Read(count, *block, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(block->GetText(0, 0), "XY");
    EXPECT_EQ(reporter.calls, (std::vector<std::string>{"setup 100 0 ", "clear"}));
}

// Counts and offsets are in buffer bytes, where "aéb" takes four. Three of them are "aé", which
// ISOLatin1 writes as two bytes over "23", leaving the rest of the file alone. From offset 3 only
// "b" remains, so 99 is cut to 1.
TEST_F(TextStreamInterface, WritesAtThePositionAndWriteAllReplacesTheContent) {
    struct Case {
        const char* encoding;
        int32_t count, offset, position;
        std::string file;
    } cases[] = {
        {"ISOLatin1", 3, 0, 2,
         "01a\xE9"
         "456789"},
        {"UTF8", 99, 3, 8, "01234567b9"}, // cut to the buffer's end
        {"UTF8", 0, 0, 5, ""},            // nothing to write empties the file
    };
    auto block = textBlock("aéb");
    for (const auto& c : cases) {
        auto stream = opened("0123456789", c.encoding);
        stream->Write(c.count, *block, c.offset, c.position);
        stream->Close();
        EXPECT_EQ(readFile(path("file.txt")), c.file) << c.encoding << " " << c.count;
    }
    auto stream = opened("a much longer old content", "ISOLatin1");
    // WriteAll first sets the file to the buffer's four bytes, writes three encoded ones and then
    // cuts the file to where the writing ended.
    stream->WriteAll(*block);
    EXPECT_EQ(readFile(path("file.txt")), "a\xE9"
                                          "b");
    EXPECT_EQ(stream->GetLength(), 3);
    osMemoryBlock empty;
    stream->WriteAll(empty);
    EXPECT_EQ(readFile(path("file.txt")), "");
}

// A folder gives the same error as a missing file because only regular files count. The block
// encoding is checked before any reading, and a second Close does nothing, while asking a closed
// stream for its length raises the system's bad descriptor error.
TEST_F(TextStreamInterface, OpenCloseAndTheRefusals) {
    std::filesystem::create_directory(path("folder"));
    for (const char* name : {"missing", "folder"}) {
        cTextBlockStream stream(path(name), std::nullopt, std::nullopt, false, true, 4);
        EXPECT_EQ(raisedNumber([&] { stream.Open(); }), 1) << name;
        EXPECT_EQ(stream.GetFileEncoding().Name, "ASCII");
        EXPECT_EQ(stream.GetBlockEncoding().Name, "UTF8");
    }
    auto stream = opened("abc", "UTF8");
    EXPECT_EQ(stream->GetLastError(), 0);
    stream->SetBlockEncoding(*EncodingServer::GetEncodingByName("ISOLatin1"));
    auto block = textBlock("x");
    int32_t count = 3;
    EXPECT_EQ(raisedNumber([&] { stream->Read(count, *block, 0); }), 8);
    stream->Close();
    stream->Close();
    EXPECT_EQ(raisedNumber([&] { stream->GetLength(); }), EBADF);
}

// Closing a stream over a replacement leaves the file to the replacement, which then commits.
TEST_F(TextStreamInterface, AStreamOverAReplacementLeavesItsFileOpen) {
    writeFile(path("target"), "old");
    ReplacementFile replacement(path("target"));
    {
        cTextBlockStream stream(path("target"), replacement.File(), std::nullopt, std::nullopt,
                                true, true, kFileBlockSize);
        // Does nothing here, as the stream already holds the replacement's file; callers can treat
        // both kinds of stream alike.
        stream.Open();
        stream.WriteAll(*textBlock("new"));
        stream.Close();
    }
    EXPECT_TRUE(replacement.File().IsOpen());
    replacement.Commit();
    EXPECT_EQ(readFile(path("target")), "new");
}
