/*
 * Tests cBlockStream on real files in a temporary folder that each test gets afresh. Results are
 * checked from both sides: the buffer after a read, the file's bytes after a write. Progress and
 * yields are checked as one ordered list of calls, to which both the reporter and a second thread
 * add. Failures are compared by the error number they raise.
 */
#include "core/text/streams/cBlockStream.h"

#include "common/Universals.h"
#include "core/text/TestYield.h"
#include "core/text/TextTestSupport.h"
#include "core/text/osMemoryBlock.h"
#include "platform/testing/FunctionThread.h"

#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The streams that opened makes have Async off and block size 0, so they transfer in one piece;
// the block test builds its own.
class BlockStreams : public ::testing::Test {
protected:
    std::filesystem::path path(const char* name) const {
        return std::filesystem::path(folder.path().toStdString()) / name;
    }
    // A file of the bytes and an open stream on it.
    std::unique_ptr<cBlockStream> opened(const std::string& bytes, bool readWrite = true) {
        writeFile(path("file.bin"), bytes);
        auto stream = std::make_unique<cBlockStream>(path("file.bin"), readWrite, false, 0);
        stream->Open();
        return stream;
    }
    QTemporaryDir folder;
};

} // namespace

// Whole blocks are reported with the bytes before them and followed by a yield; the rest is
// reported at 100% without one; Async off or a block size of 0 moves everything at once.
TEST_F(BlockStreams, ReadsInBlocksWithProgressAndYields) {
    struct Case {
        int32_t size;
        bool async;
        int32_t blockSize;
        std::vector<std::string> calls;
    } cases[] = {
        {10, true, 4, {"step 0", "tick", "step 40", "tick", "step 100"}},
        {8, true, 4, {"step 0", "tick", "step 50", "tick"}},
        {3, true, 4, {"step 100"}},
        {10, false, 4, {"step 100"}},
        {10, true, 0, {"step 100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.blockSize));
        std::string bytes;
        for (int32_t i = 0; i < c.size; ++i)
            bytes += char('a' + i);
        writeFile(path("data.bin"), bytes);
        RecordingReporter reporter;
        bool finished = false;
        // The ticker adds one entry each time it gets a turn, so a tick in the list shows where
        // the transfer yielded. It shares the reporter's list, which puts yields and reports in
        // one order.
        auto ticker = FunctionThread::Start([&] {
            while (!finished) {
                reporter.calls.push_back("tick");
                Universals::Yield();
            }
        });
        cBlockStream stream(path("data.bin"), false, c.async, c.blockSize);
        stream.SetReporter(&reporter);
        stream.Open();
        std::shared_ptr<osMemoryBlock> block;
        stream.ReadAll(block);
        // Set before the yield, so that the ticker's next turn ends its loop without another tick,
        // while the locals it refers to still exist.
        finished = true;
        Universals::Yield();
        EXPECT_EQ(textOf(*block), bytes);
        std::vector<std::string> expected{"setup 100 0 "};
        for (const std::string& call : c.calls) {
            // The percentage is what follows the five characters of "step ", so "step 40" becomes
            // "step 40 Reading file data.bin: 40% completed."
            expected.push_back(call == "tick" ? call
                                              : call + " Reading file data.bin: " + call.substr(5) +
                                                    "% completed.");
        }
        expected.push_back("clear");
        EXPECT_EQ(reporter.calls, expected);
    }
}

TEST_F(BlockStreams, ReadCutsTheCountToTheFileAndGrowsTheBuffer) {
    auto stream = opened("0123456789");
    osMemoryBlock buffer(4, true);
    // From position 6 only 4 of the 10 bytes are left. Placed at offset 2 they need 6 bytes, so
    // the buffer of 4 grows and its first two bytes stay zero.
    stream->SetPosition(6);
    int32_t count = 10;
    stream->Read(count, buffer, 2);
    EXPECT_EQ(count, 4);
    // The literal is split because "\0" directly before "67" would be read as one octal escape,
    // and the length is given because the text holds zero bytes.
    EXPECT_EQ(buffer.GetText(0, 0), std::string("\0\0"
                                                "6789",
                                                6));
    EXPECT_EQ(stream->GetPosition(), 10);
    // At the end nothing is left to read.
    count = 1;
    EXPECT_EQ(raisedNumber([&] { stream->Read(count, buffer, 0); }), 3);
    // A larger buffer is never shrunk by Read, but is by ReadAll.
    osMemoryBlock large(20, true);
    stream->SetPosition(0);
    count = 3;
    stream->Read(count, large, 0);
    EXPECT_EQ(large.GetSize(), 20);
    // Twice the file's length, so ReadAll has to shrink it to 10; it also rewinds from position 3
    // by itself.
    auto shared = std::make_shared<osMemoryBlock>(20);
    stream->ReadAll(shared);
    EXPECT_EQ(textOf(*shared), "0123456789");
    EXPECT_EQ(stream->GetLastError(), 0);
}

TEST_F(BlockStreams, WritesAtThePositionAndWriteAllMakesTheFileTheBuffer) {
    auto stream = opened("0123456789");
    auto buffer = textBlock("abcdef");
    // In the second case offset 4 leaves "ef" of the six bytes, which lands on positions 3 and 4.
    // The last one writes three bytes from position 9, which lengthens the file to 12.
    struct Case {
        int32_t count, offset, position;
        std::string file;
    } cases[] = {
        {2, 0, 0, "ab23456789"},   {10, 4, 3, "012ef56789"}, // cut to the buffer's end
        {0, 0, 0, "0123456789"},   {3, 9, 0, "0123456789"},  // nothing left of the buffer
        {3, 1, 9, "012345678bcd"},
    };
    for (const auto& c : cases) {
        writeFile(path("file.bin"), "0123456789");
        stream->Write(c.count, *buffer, c.offset, c.position);
        EXPECT_EQ(readFile(path("file.bin")), c.file) << c.count << " " << c.offset;
    }
    stream->WriteAll(*buffer);
    EXPECT_EQ(readFile(path("file.bin")), "abcdef");
    EXPECT_EQ(stream->GetLength(), 6);
    // SetLength alone does the work here: the Write after it has nothing to move.
    osMemoryBlock empty;
    stream->WriteAll(empty);
    EXPECT_EQ(readFile(path("file.bin")), "");
}

TEST_F(BlockStreams, LengthAndPosition) {
    auto stream = opened("0123456789");
    EXPECT_EQ(stream->GetLength(), 10);
    // Three back from the end of 10 is 7, and two back from there is 5.
    stream->SetPosition(-3, cBlockStream::kFromEnd);
    EXPECT_EQ(stream->GetPosition(), 7);
    stream->SetPosition(-2, cBlockStream::kFromPosition);
    EXPECT_EQ(stream->GetPosition(), 5);
    stream->SetLength(4);
    EXPECT_EQ(readFile(path("file.bin")), "0123");
    // Growing the file again fills with zeros; the "45" cut off before does not come back.
    stream->SetLength(6);
    EXPECT_EQ(readFile(path("file.bin")), std::string("0123\0\0", 6));
    // 7 is none of the PositionMode values.
    EXPECT_EQ(raisedNumber([&] { stream->SetPosition(0, 7); }), EINVAL);
}

TEST_F(BlockStreams, OpenRefusesWhatIsNoFileAndClosedStreamsFail) {
    std::filesystem::create_directory(path("folder"));
    for (const char* name : {"missing", "folder"}) {
        cBlockStream stream(path(name), false, true, 4);
        EXPECT_EQ(raisedNumber([&] { stream.Open(); }), 1) << name;
    }
    // Opened for reading only, so the write gets as far as the descriptor and fails there, with
    // the buffer already locked.
    auto stream = opened("abc", false);
    auto buffer = textBlock("xyz");
    EXPECT_EQ(raisedNumber([&] { stream->Write(3, *buffer, 0); }), EBADF);
    // The lock is released as the exception leaves Write.
    EXPECT_TRUE(buffer->IsFree());
    stream->Close();
    // Closing a closed stream does nothing and raises nothing.
    stream->Close();
    EXPECT_EQ(raisedNumber([&] { stream->GetLength(); }), EBADF);
    EXPECT_EQ(readFile(path("file.bin")), "abc");
}
