/*
 * Creates, writes, reads, compares and removes undo files, which hold a text as UTF-8. Write
 * streams a block into the replacement file that Create makes and commits it under its name. Read
 * gives back a block only when the text returns whole and at the expected size, and Holds compares
 * a file with a block slice by slice without loading it.
 */
#include "ui/editor/history/UndoFiles.h"

#include "common/Conversions.h"
#include "core/text/BlockLock.h"
#include "core/text/encodings/EncodingServer.h"
#include "core/text/osMemoryBlock.h"
#include "core/text/streams/BlockProgress.h"
#include "core/text/streams/TextBlockStreamUniversals.h"
#include "core/text/streams/cTextBlockStream.h"
#include "ui/editor/history/LateCloser.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr mode_t kOwnerReadWrite = 0600;

const TextEncoding& utf8() {
    static const TextEncoding encoding = *EncodingServer::GetEncodingByName("UTF8");
    return encoding;
}

} // namespace

namespace UndoFiles {

void Remove(const std::filesystem::path& file) {
    // Opened before the removal, so that the blocks are freed at the last close, on LateCloser's
    // thread, and not here. When it cannot be opened, the name is still removed.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    std::error_code error;
    std::filesystem::remove(file, error);
    if (descriptor >= 0)
        LateCloser::Program().Close(descriptor);
}

std::string NewName() {
    // Shared by every window, so two saves in the same second still get two names.
    static int32_t runningNumber = 0;
    // Counted up before use, so the first name ends in 1.
    return "Undo File " + Universals::CurrentFileSafeDateTime() + " " +
           std::to_string(++runningNumber);
}

ReplacementFile Create(const std::filesystem::path& file) {
    ReplacementFile replacement(file);
    // Set through the descriptor before any text is written, so the text does not lie there under
    // wider rights first.
    if (::fchmod(replacement.File().Descriptor(), kOwnerReadWrite) != 0)
        raiseFileSystemError(errno, file);
    return replacement;
}

void Write(const std::filesystem::path& file, osMemoryBlock& text, iProgressReporter* reporter) {
    ReplacementFile replacement = Create(file);
    cTextBlockStream stream(file, replacement.File(), utf8(), std::nullopt, true, true,
                            kFileBlockSize);
    stream.SetReporter(reporter);
    stream.Write(text.GetSize(), text, 0, 0);
    // The stream is finished with the file before Commit gives it its name.
    stream.Close();
    replacement.Commit(ReplacementFile::Durability::Unflushed);
}

std::shared_ptr<osMemoryBlock> Read(const std::filesystem::path& file, int32_t size,
                                    iProgressReporter* reporter,
                                    const std::function<void(const std::string&)>& tell) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return nullptr;
    int32_t replaced = 0;
    auto text = TextBlockStreamUniversals::LoadTextBlock(file, utf8(), reporter, replaced);
    if (!text) {
        tell(text.Failure->Message);
        return nullptr;
    }
    // Bytes that had to be replaced, or 499 bytes where 500 are expected, mean this is not the
    // text that was saved. The caller gets null and tell is not called.
    if (replaced != 0 || text.Value->GetSize() != size)
        return nullptr;
    return text.Value;
}

bool Holds(const std::filesystem::path& file, osMemoryBlock& text) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    const BlockReadLock lock(text);
    const std::string_view bytes = lock.text();
    std::vector<char> slice(kFileBlockSize);
    // How many bytes have matched so far; it never passes the length of the text.
    size_t at = 0;
    bool same = true;
    for (;;) {
        const ssize_t got = ::read(descriptor, slice.data(), slice.size());
        if (got < 0 && errno == EINTR)
            continue;
        // At the end of the file the texts are equal only if all of the block was matched: a file
        // of 300 bytes that agrees with the start of a 500-byte text still differs. A read error
        // counts as different.
        if (got <= 0) {
            same = got == 0 && at == bytes.size();
            break;
        }
        // The length is tested first, so a file longer than the text never makes memcmp read past
        // its end.
        if (size_t(got) > bytes.size() - at ||
            std::memcmp(slice.data(), bytes.data() + at, size_t(got)) != 0) {
            same = false;
            break;
        }
        at += size_t(got);
    }
    ::close(descriptor);
    return same;
}

} // namespace UndoFiles
