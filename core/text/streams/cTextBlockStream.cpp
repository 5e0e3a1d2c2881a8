#include "cTextBlockStream.h"

#include "BlockLock.h"
#include "BlockProgress.h"
#include "PosixFile.h"
#include "TextConverter.h"
#include "TextStreamErrors.h"

#include <algorithm>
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

// Decodes one piece into the buffer from out on; answers where the text now ends.
int64_t decodeInto(TextConverter& decoder, const char* source, int32_t count, bool last,
                   osMemoryBlock& block, int64_t out) {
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
        if (result != Result::TargetFull)
            return out;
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
        stream.Write(piece.data(), size_t(target - piece.data()));
        if (result == Result::SourceUsed)
            return;
    }
}

} // namespace

cTextBlockStream::cTextBlockStream(PosixFile& stream, std::filesystem::path file,
                                   TextEncoding fileEncoding, int32_t blockSize,
                                   iProgressReporter* reporter)
    : stream_(stream), file_(std::move(file)), fileEncoding_(std::move(fileEncoding)),
      blockSize_(blockSize), reporter_(reporter) {}

std::shared_ptr<osMemoryBlock> cTextBlockStream::ReadAll() {
    const int32_t total = loadableLength(stream_);
    // Sized once for the common case; grown only when the text comes out longer than the file.
    auto block = std::make_shared<osMemoryBlock>(total);
    if (total == 0)
        return block;
    TextConverter decoder(fileEncoding_, TextConverter::Direction::ToUtf8);
    BlockProgress progress(reporter_, kReadingFileMessage, file_, total);
    std::vector<char> piece(size_t(blockSize_ > 0 ? std::min(blockSize_, total) : total));
    int64_t out = 0;
    transferInBlocks(total, blockSize_, progress, [&](int64_t done, int32_t count) {
        stream_.Read(piece.data(), size_t(count));
        out = decodeInto(decoder, piece.data(), count, done + count == total, *block, out);
    });
    block->SetSize(int32_t(out));
    replacements_ = decoder.Replacements();
    return block;
}

void cTextBlockStream::Write(osMemoryBlock& block, int32_t offset, int32_t count) {
    if (offset < 0 || count < 0 || int64_t(offset) + count > block.GetSize())
        TextStreamErrors::BadRange();
    if (count == 0)
        return;
    // UTF-8 goes out as it is, also where the buffer holds bytes that are not UTF-8.
    std::optional<TextConverter> encoder;
    std::vector<char> piece;
    if (!fileEncoding_.IsUtf8()) {
        encoder.emplace(fileEncoding_, TextConverter::Direction::FromUtf8);
        piece.resize(kEncodedPieceSize);
    }
    BlockLock lock(block);
    const char* text = lock.bytes().data() + offset;
    BlockProgress progress(reporter_, kWritingFileMessage, file_, count);
    transferInBlocks(count, blockSize_, progress, [&](int64_t done, int32_t n) {
        if (encoder)
            writeEncoded(*encoder, fileEncoding_, text + done, n, done + n == count, piece,
                         stream_);
        else
            stream_.Write(text + done, size_t(n));
    });
}
