#include "core/text/streams/cTextBlockStream.h"

#include "core/text/BlockLock.h"
#include "core/text/encodings/EncodingServer.h"
#include "core/text/streams/BlockProgress.h"
#include "core/text/streams/PosixFile.h"
#include "core/text/streams/TextConverter.h"
#include "core/text/streams/TextStreamErrors.h"
#include "core/text/streams/WellFormedReading.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <vector>

namespace {

using Result = TextConverter::Result;

constexpr int64_t kMaxText = std::numeric_limits<int32_t>::max();
// Room for what the converter may still hold back when the buffer fills up.
constexpr int64_t kGrowthReserve = 64 * 1024;
constexpr size_t kEncodedPieceSize = 1 << 20;
// A UTF-8 character takes at most three bytes per byte it was decoded from.
constexpr int64_t kMaxUtf8PerByte = 3;

// Makes room for the rest of a piece in a buffer that the decoded text has filled: growth by
// half at least, so that a text that keeps growing is moved only a few times.
void grow(osMemoryBlock& block, int64_t sourceLeft) {
    const int64_t size = block.GetSize();
    if (size >= kMaxText)
        raiseTooLarge();
    const int64_t wanted = size + std::max(size / 2, sourceLeft * kMaxUtf8PerByte + kGrowthReserve);
    block.SetSize(int32_t(std::min(wanted, kMaxText)));
}

// Decodes one piece into the buffer from out on; answers where the text now ends. Any failure
// of the converter fails the load: a text cut short must never pass for the file's text.
int64_t decodeInto(TextConverter& decoder, const TextEncoding& encoding, const char* source,
                   int32_t count, bool last, osMemoryBlock& block, int64_t out) {
    const char* end = source + count;
    for (;;) {
        Result result;
        {
            BlockLock lock(block);
            char* first = lock.bytes().data();
            char* target = first + out;
            result = decoder.Convert(source, end, target, first + lock.bytes().size(), last);
            out = target - first;
        }
        if (result == Result::SourceUsed)
            return out;
        if (result != Result::TargetFull)
            TextStreamErrors::ConversionFailed(encoding, decoder.Failure());
        grow(block, end - source);
    }
}

void writeEncoded(TextConverter& encoder, const TextEncoding& encoding, const char* source,
                  int32_t count, bool last, std::vector<char>& piece, PosixFile& stream) {
    const char* end = source + count;
    for (;;) {
        char* target = piece.data();
        const Result result =
            encoder.Convert(source, end, target, piece.data() + piece.size(), last);
        if (result == Result::Unencodable)
            TextStreamErrors::Unencodable(encoder.UnencodableCharacter(), encoding);
        if (result == Result::InvalidUtf8)
            TextStreamErrors::InvalidUtf8(encoding);
        if (result == Result::Failed)
            TextStreamErrors::ConversionFailed(encoding, encoder.Failure());
        stream.Write(piece.data(), size_t(target - piece.data()));
        if (result == Result::SourceUsed)
            return;
    }
}

int32_t asInt32(int64_t value) {
    if (value > kMaxText)
        raiseTooLarge();
    return int32_t(value);
}

TextEncoding named(const char* name) {
    return *EncodingServer::GetEncodingByName(name);
}

} // namespace

cTextBlockStream::cTextBlockStream(std::filesystem::path file,
                                   std::optional<TextEncoding> fileEncoding,
                                   std::optional<TextEncoding> blockEncoding, bool readWrite,
                                   bool async, int32_t blockSize)
    : file_(std::move(file)), fileEncoding_(fileEncoding ? *fileEncoding : named("ASCII")),
      blockEncoding_(blockEncoding ? *blockEncoding : named("UTF8")), readWrite_(readWrite),
      async_(async), blockSize_(blockSize) {}

cTextBlockStream::cTextBlockStream(std::filesystem::path file, PosixFile& stream,
                                   std::optional<TextEncoding> fileEncoding,
                                   std::optional<TextEncoding> blockEncoding, bool readWrite,
                                   bool async, int32_t blockSize)
    : cTextBlockStream(std::move(file), std::move(fileEncoding), std::move(blockEncoding),
                       readWrite, async, blockSize) {
    held_ = &stream;
}

cTextBlockStream::~cTextBlockStream() {
    try {
        Close();
    } catch (...) {
        // The file is closed whatever the system said; nobody is left to tell.
    }
}

void cTextBlockStream::Open() {
    // A held file was opened by its holder, as a regular file.
    if (held_)
        return;
    // Only a regular file counts: a folder, or a device that would never end, "does not exist".
    std::error_code error;
    if (!std::filesystem::is_regular_file(file_, error))
        TextStreamErrors::FileDoesNotExist();
    owned_ = PosixFile::OpenExisting(file_, readWrite_);
    if (!owned_.IsOpen())
        TextStreamErrors::StreamNotOpened(errno);
    held_ = &owned_;
}

void cTextBlockStream::Close() {
    held_ = nullptr;
    owned_.Close();
}

PosixFile& cTextBlockStream::stream() const {
    // A closed stream fails as the system does for a closed file.
    if (!held_)
        raiseFileSystemError(EBADF);
    return *held_;
}

void cTextBlockStream::requireUtf8Block() const {
    if (!blockEncoding_.IsUtf8())
        TextStreamErrors::BlockNotUtf8(blockEncoding_);
}

int32_t cTextBlockStream::GetLength() const {
    return asInt32(stream().GetLength());
}

void cTextBlockStream::SetLength(int32_t length) {
    stream().SetLength(length);
}

int32_t cTextBlockStream::GetPosition() const {
    return asInt32(stream().GetPosition());
}

void cTextBlockStream::SetPosition(int32_t position) {
    stream().SetPosition(position);
}

void cTextBlockStream::Read(int32_t& count, osMemoryBlock& block, int32_t offset) {
    requireUtf8Block();
    if (offset < 0)
        TextStreamErrors::BadRange();
    const int32_t start = GetPosition();
    const int64_t left = int64_t(GetLength()) - start;
    if (left < count)
        count = int32_t(std::max<int64_t>(left, 0));
    readAt(start, count, block, offset);
}

void cTextBlockStream::readAt(int32_t start, int32_t count, osMemoryBlock& block, int32_t offset) {
    BlockProgress progress(reporter_, kReadingFileMessage, file_, count);
    if (count <= 0)
        return;
    // Sized once for the common case; grown only when the text comes out longer than the file.
    const int64_t end = int64_t(offset) + count;
    if (block.GetSize() < end)
        block.SetSize(asInt32(end));
    const int32_t sized = block.GetSize();
    const int32_t wellFormed =
        fileEncoding_.IsUtf8() ? readWellFormed(block, offset, start, count, progress) : 0;
    // The text continues where its well-formed bytes end.
    stream().SetPosition(int64_t(start) + wellFormed);
    if (wellFormed == count)
        return;
    const int32_t textEnd = decode(block, offset, wellFormed, count, progress);
    // A shorter text ends the buffer; a longer one keeps none of the room grown for it.
    if (textEnd < end)
        block.SetSize(textEnd);
    else if (block.GetSize() > std::max(sized, textEnd))
        block.SetSize(std::max(sized, textEnd));
}

void cTextBlockStream::ReadAll(std::shared_ptr<osMemoryBlock>& block) {
    const int32_t size = GetLength();
    if (!block)
        block = std::make_shared<osMemoryBlock>(size);
    else if (block->GetSize() != size)
        block->SetSize(size);
    // An empty file reads nothing and reports nothing.
    if (size == 0) {
        SetPosition(0);
        return;
    }
    requireUtf8Block();
    readAt(0, size, *block, 0);
}

int32_t cTextBlockStream::readWellFormed(osMemoryBlock& block, int32_t offset, int32_t start,
                                         int32_t count, BlockProgress& progress) {
    BlockLock lock(block);
    return int32_t(WellFormedReading::Read(stream().Descriptor(), start,
                                           lock.bytes().data() + offset, count, blockSize_,
                                           [&](int64_t done) { progress.Step(done); }));
}

int32_t cTextBlockStream::decode(osMemoryBlock& block, int32_t offset, int32_t from, int32_t count,
                                 BlockProgress& progress) {
    TextConverter decoder(fileEncoding_, TextConverter::Direction::ToUtf8);
    std::vector<char> piece(
        size_t(blockSize_ > 0 ? std::min(blockSize_, count - from) : count - from));
    int64_t out = int64_t(offset) + from;
    transferInBlocks(from, count, blockSize_, progress, [&](int64_t done, int32_t n) {
        stream().Read(piece.data(), size_t(n));
        out = decodeInto(decoder, fileEncoding_, piece.data(), n, done + n == count, block, out);
    });
    replacements_ += decoder.Replacements();
    return int32_t(out);
}

void cTextBlockStream::Write(int32_t count, osMemoryBlock& block, int32_t offset) {
    requireUtf8Block();
    if (offset < 0)
        TextStreamErrors::BadRange();
    const int64_t available = int64_t(block.GetSize()) - offset;
    if (available < count)
        count = int32_t(std::max<int64_t>(available, 0));
    if (count <= 0) {
        SetLength(0);
        return;
    }
    // UTF-8 goes out as it is, also where the buffer holds bytes that are not UTF-8.
    std::optional<TextConverter> encoder;
    std::vector<char> piece;
    if (!fileEncoding_.IsUtf8()) {
        encoder.emplace(fileEncoding_, TextConverter::Direction::FromUtf8);
        piece.resize(kEncodedPieceSize);
    }
    // Only read: the buffer keeps its write generation.
    BlockReadLock lock(block);
    const char* text = lock.text().data() + offset;
    BlockProgress progress(reporter_, kWritingFileMessage, file_, count);
    transferInBlocks(0, count, blockSize_, progress, [&](int64_t done, int32_t n) {
        if (encoder)
            writeEncoded(*encoder, fileEncoding_, text + done, n, done + n == count, piece,
                         stream());
        else
            stream().Write(text + done, size_t(n));
    });
}

void cTextBlockStream::Write(int32_t count, osMemoryBlock& block, int32_t offset,
                             int32_t position) {
    SetPosition(position);
    Write(count, block, offset);
}

void cTextBlockStream::WriteAll(osMemoryBlock& block) {
    const int32_t size = block.GetSize();
    SetLength(size);
    SetPosition(0);
    Write(size, block, 0);
    // The encoded text may be shorter than the buffer.
    const int32_t end = GetPosition();
    if (end < GetLength())
        SetLength(end);
}
