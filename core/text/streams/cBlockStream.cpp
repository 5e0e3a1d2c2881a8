/*
 * Moves bytes between an open file and a memory block, at the file's own position. Read and Write
 * first cut the count to what exists, then lock the buffer and hand a small copying function to
 * transfer, which splits the count into blocks, reports progress and yields. ReadAll and WriteAll
 * are built on these two and rewind first. Open must succeed before anything that touches the
 * file.
 */
#include "core/text/streams/cBlockStream.h"

#include "common/Universals.h"
#include "core/text/BlockLock.h"
#include "core/text/streams/BlockProgress.h"

#include <cerrno>
#include <limits>

namespace {

constexpr int64_t kMaxInt32 = std::numeric_limits<int32_t>::max();

// Negative values pass through unchanged; only the upper bound is checked.
int32_t asInt32(int64_t value) {
    if (value > kMaxInt32)
        raiseTooLarge();
    return int32_t(value);
}

// A negative offset would reach before the buffer.
void requireOffset(int32_t offset) {
    if (offset < 0)
        raiseFileSystemError(EINVAL);
}

} // namespace

cBlockStream::cBlockStream(std::filesystem::path file, bool readWrite, bool async,
                           int32_t blockSize)
    : File(std::move(file)), Async(async), BlockSize(blockSize), ReadWrite(readWrite) {}

cBlockStream::~cBlockStream() {
    // An exception leaving a destructor would end the program.
    try {
        Close();
    } catch (...) {
        // The file is closed whatever the system said; nobody is left to tell.
    }
}

void cBlockStream::Open() {
    std::error_code error;
    // The overload with an error code answers false for a missing path instead of throwing, so a
    // missing file and a folder end in the same error 1.
    if (!std::filesystem::is_regular_file(File, error))
        Universals::ThrowError("1\tFile does not exist.");
    PosixFile opened = PosixFile::OpenExisting(File, ReadWrite);
    if (!opened.IsOpen())
        raiseFileSystemError(errno);
    // Only a file that did open replaces ID; a failed Open leaves it as it was.
    ID = std::move(opened);
}

void cBlockStream::Close() {
    ID.Close();
}

int32_t cBlockStream::GetLength() const {
    return asInt32(ID.GetLength());
}

void cBlockStream::SetLength(int32_t length) {
    ID.SetLength(length);
}

int32_t cBlockStream::GetPosition() const {
    return asInt32(ID.GetPosition());
}

void cBlockStream::SetPosition(int32_t position, int32_t mode) {
    switch (mode) {
    case kFromStart:
        ID.Seek(position, SEEK_SET);
        return;
    case kFromEnd:
        ID.Seek(position, SEEK_END);
        return;
    case kFromPosition:
        ID.Seek(position, SEEK_CUR);
        return;
    default:
        raiseFileSystemError(EINVAL);
    }
}

// For 10 bytes in blocks of 4 the moves are (0, 4), (4, 4) and (8, 2), reported as 0, 4 and 10.
// For 8 bytes there is no rest, so the last report is 4.
template <typename Move>
void cBlockStream::transfer(int32_t count, BlockProgress& progress, Move move) {
    const bool inBlocks = Async && BlockSize > 0;
    const int32_t whole = inBlocks ? count / BlockSize : 0;
    const int32_t rest = inBlocks ? count % BlockSize : count;
    // Each whole block is reported with the bytes before it, then the other threads run.
    for (int32_t i = 0; i < whole; ++i) {
        const int64_t done = int64_t(i) * BlockSize;
        move(done, BlockSize);
        progress.Report(done);
        Universals::Yield();
    }
    if (rest > 0) {
        move(int64_t(whole) * BlockSize, rest);
        progress.Report(count);
    }
}

void cBlockStream::Read(int32_t& count, osMemoryBlock& buffer, int32_t offset) {
    requireOffset(offset);
    // Negative when the position lies past the file's end; the count then becomes 0.
    const int64_t left = int64_t(GetLength()) - GetPosition();
    if (left < count)
        count = int32_t(std::max<int64_t>(left, 0));
    BlockProgress progress(Reporter, kReadingFileMessage, File, count);
    if (count < 1)
        Universals::ThrowError("3\tAttempted to read 0 bytes.");
    // Summed in 64 bits, since offset and count together can exceed an int32_t; asInt32 then
    // refuses such a size.
    const int64_t end = int64_t(offset) + count;
    if (buffer.GetSize() < end)
        buffer.SetSize(asInt32(end));
    // Locked only after the resize, so that the pointer taken here is into the buffer at its final
    // size.
    BlockLock lock(buffer);
    char* const first = lock.bytes().data() + offset;
    transfer(count, progress, [&](int64_t done, int32_t n) { ID.Read(first + done, size_t(n)); });
}

// An empty file sizes the buffer to 0 and then raises Read's error 3.
void cBlockStream::ReadAll(std::shared_ptr<osMemoryBlock>& buffer) {
    int32_t length = GetLength();
    if (!buffer)
        buffer = std::make_shared<osMemoryBlock>(length);
    else if (buffer->GetSize() != length)
        buffer->SetSize(length);
    SetPosition(0);
    Read(length, *buffer, 0);
}

void cBlockStream::Write(int32_t count, osMemoryBlock& buffer, int32_t offset) {
    requireOffset(offset);
    // Negative when offset lies past the buffer's end, which makes the count 0 and writes nothing.
    const int64_t available = int64_t(buffer.GetSize()) - offset;
    if (available < count)
        count = int32_t(std::max<int64_t>(available, 0));
    BlockProgress progress(Reporter, kWritingFileMessage, File, count);
    if (count <= 0)
        return;
    // Only read: the buffer keeps its write generation.
    BlockReadLock lock(buffer);
    const char* const first = lock.text().data() + offset;
    transfer(count, progress, [&](int64_t done, int32_t n) { ID.Write(first + done, size_t(n)); });
}

// The position moves even when the cut count leaves nothing to write.
void cBlockStream::Write(int32_t count, osMemoryBlock& buffer, int32_t offset, int32_t position) {
    SetPosition(position);
    Write(count, buffer, offset);
}

void cBlockStream::WriteAll(osMemoryBlock& buffer) {
    const int32_t size = buffer.GetSize();
    // Setting the length first drops old bytes beyond the buffer's size, and alone empties the
    // file for an empty buffer, where Write returns early.
    SetLength(size);
    SetPosition(0);
    Write(size, buffer, 0);
}
