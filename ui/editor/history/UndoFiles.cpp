#include "ui/editor/history/UndoFiles.h"

#include "common/CommonDialogs.h"
#include "common/Conversions.h"
#include "core/text/encodings/EncodingServer.h"
#include "core/text/osMemoryBlock.h"
#include "core/text/streams/BlockProgress.h"
#include "core/text/streams/TextBlockStreamUniversals.h"
#include "core/text/streams/cTextBlockStream.h"

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <system_error>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr mode_t kOwnerReadWrite = 0600;

const TextEncoding& utf8() {
    static const TextEncoding encoding = *EncodingServer::GetEncodingByName("UTF8");
    return encoding;
}

// Closes the descriptors of removed files on a thread of its own: the last close of a removed
// file is where the system frees its blocks.
class LateCloser {
public:
    static LateCloser& Program() {
        static LateCloser closer;
        return closer;
    }
    ~LateCloser() {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }
    void Close(int descriptor) {
        {
            const std::lock_guard lock(mutex_);
            if (!thread_.joinable()) {
                try {
                    thread_ = std::thread([this] { run(); });
                } catch (const std::system_error&) {
                    ::close(descriptor);
                    return;
                }
            }
            descriptors_.push_back(descriptor);
        }
        wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return ending_ || !descriptors_.empty(); });
            const std::vector<int> closing = std::exchange(descriptors_, {});
            lock.unlock();
            for (const int descriptor : closing)
                ::close(descriptor);
            lock.lock();
            if (ending_ && descriptors_.empty())
                return;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<int> descriptors_;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace

namespace UndoFiles {

void Remove(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    std::error_code error;
    std::filesystem::remove(file, error);
    if (descriptor >= 0)
        LateCloser::Program().Close(descriptor);
}

std::string NewName() {
    // Shared by every window, so two saves in the same second still get two names.
    static int32_t runningNumber = 0;
    return "Undo File " + Universals::CurrentFileSafeDateTime() + " " +
           std::to_string(++runningNumber);
}

ReplacementFile Create(const std::filesystem::path& file) {
    ReplacementFile replacement(file);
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
    stream.Close();
    replacement.Commit(ReplacementFile::Durability::Unflushed);
}

std::shared_ptr<osMemoryBlock> Read(const std::filesystem::path& file, int32_t size,
                                    iProgressReporter* reporter) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return nullptr;
    int32_t replaced = 0;
    auto text = TextBlockStreamUniversals::LoadTextBlock(file, utf8(), reporter, replaced);
    if (!text) {
        CommonDialogs::ErrorDialog(text.Failure->Number, text.Failure->Message);
        return nullptr;
    }
    if (replaced != 0 || text.Value->GetSize() != size)
        return nullptr;
    return text.Value;
}

} // namespace UndoFiles
