#include "core/text/streams/WellFormedReading.h"

#include "core/text/TextTestSupport.h"
#include "core/text/streams/PosixFile.h"
#include "core/text/streams/Utf8Validation.h"
#include "platform/runtime/RuntimeException.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Parts small enough that a few dozen bytes are read in parts, cutting characters everywhere.
constexpr int64_t kSmallParts[] = {4, 5, 7};

class WellFormedReadingTest : public ::testing::Test {
protected:
    // Reads the bytes, written to a file, after a prefix that the read skips; answers what the
    // read found well-formed and keeps what it read and the steps it made.
    int64_t read(const std::string& bytes, int64_t partSize, int64_t count = -1,
                 int64_t blockSize = 0) {
        const std::string prefix = "skipped";
        const auto file = std::filesystem::path(folder.path().toStdString()) / "text";
        writeFile(file, prefix + bytes);
        const PosixFile opened = PosixFile::OpenForReading(file);
        count = count < 0 ? int64_t(bytes.size()) : count;
        received.assign(size_t(count), '\0');
        steps.clear();
        return WellFormedReading::Read(
            opened.Descriptor(), int64_t(prefix.size()), received.data(), count, blockSize,
            [&](int64_t done) { steps.push_back(done); }, partSize);
    }

    QTemporaryDir folder;
    std::string received;
    std::vector<int64_t> steps;
};

// Texts of the pieces repeated after 0 to 3 letters, so that with parts of 4, 5 and 7 bytes some
// part boundary falls at every place inside a character.
std::vector<std::string> texts(std::initializer_list<std::string> pieces, size_t length) {
    std::vector<std::string> made;
    for (const std::string& piece : pieces) {
        for (size_t letters = 0; letters < 4; ++letters) {
            std::string text(letters, 'a');
            while (text.size() < length)
                text += piece;
            made.push_back(text);
        }
    }
    return made;
}

} // namespace

TEST_F(WellFormedReadingTest, PartsCutInsideCharactersReadAndCheckTheWholeText) {
    for (const std::string& text : texts({"é", "€", "😀", "a€é😀"}, 48)) {
        for (const int64_t partSize : kSmallParts) {
            SCOPED_TRACE(text + " in parts of " + std::to_string(partSize));
            EXPECT_EQ(read(text, partSize), int64_t(text.size()));
            EXPECT_EQ(received, text);
        }
    }
}

// Whatever makes the text ill-formed and wherever it is, the bytes answered are well-formed and
// fewer than the text: a read in parts never passes ill-formed text for text.
TEST_F(WellFormedReadingTest, AFaultInAnyPartIsFound) {
    struct Fault {
        const char* name;
        std::string (*make)(std::string text, size_t at);
    } faults[] = {
        {"an invalid byte",
         [](std::string text, size_t at) { return text.replace(at, 1, "\xFF"); }},
        {"a byte missing", [](std::string text, size_t at) { return text.erase(at, 1); }},
        {"a lone continuation byte",
         [](std::string text, size_t at) { return text.insert(at, "\x80"); }},
    };
    for (const Fault& fault : faults) {
        // Characters of every length mixed, and a short text: a read in parts starts threads,
        // which a sanitized build makes slow.
        for (const std::string& text : texts({"a€é😀"}, 32)) {
            for (size_t at = 0; at < text.size(); ++at) {
                const std::string faulty = fault.make(text, at);
                if (isWellFormedUtf8(faulty.data(), faulty.size()))
                    continue; // an ASCII letter taken out
                for (const int64_t partSize : kSmallParts) {
                    SCOPED_TRACE(std::string(fault.name) + " at " + std::to_string(at) + " of " +
                                 text + " in parts of " + std::to_string(partSize));
                    const int64_t wellFormed = read(faulty, partSize);
                    EXPECT_LT(wellFormed, int64_t(faulty.size()));
                    EXPECT_TRUE(isWellFormedUtf8(received.data(), size_t(wellFormed)));
                }
            }
        }
    }
}

TEST_F(WellFormedReadingTest, ShortEmptyAndCutStretchesAreReadInOnePiece) {
    struct Case {
        const char* name;
        std::string bytes;
        bool wellFormed;
    } cases[] = {
        {"empty", "", true},
        {"shorter than a part", "a€", true},
        {"cut at the end", "ab\xE2\x82", false},
        {"an invalid byte", "a\xFF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t wellFormed = read(c.bytes, WellFormedReading::kPartSize);
        if (c.wellFormed) {
            EXPECT_EQ(wellFormed, int64_t(c.bytes.size()));
            EXPECT_EQ(received, c.bytes);
        } else {
            EXPECT_LT(wellFormed, int64_t(c.bytes.size()));
            EXPECT_TRUE(isWellFormedUtf8(received.data(), size_t(wellFormed)));
        }
    }
}

// The caller hears of every block read in one piece and of every part read in parts.
TEST_F(WellFormedReadingTest, AStepAfterEveryBlockOrPart) {
    const std::string text(22, 'x');
    read(text, WellFormedReading::kPartSize, -1, 8);
    EXPECT_EQ(steps, (std::vector<int64_t>{8, 16, 22}));
    read(text, 5);
    EXPECT_EQ(steps, (std::vector<int64_t>{5, 10, 15, 20, 22}));
    read("", 5);
    EXPECT_TRUE(steps.empty());
}

// A file cut while it is read fails the read, in one piece and in parts alike.
TEST_F(WellFormedReadingTest, AFileShorterThanTheReadFails) {
    for (const int64_t partSize : {WellFormedReading::kPartSize, int64_t(4)}) {
        try {
            read("abcdefghij", partSize, 40);
            ADD_FAILURE() << "no failure in parts of " << partSize;
        } catch (const RuntimeException& e) {
            EXPECT_EQ(e.ErrorNumber, EIO) << partSize;
        }
    }
}
