/*
 * Wraps the system's file calls around one owned descriptor. Opening answers an object that may
 * not be open, with the reason in errno, while the calls made on an open file raise their error.
 * Writes go out at once and are counted; with write-behind on, each 8 MiB prompts a helper that
 * works on the same descriptor. That helper must be gone before the descriptor is closed, so Sync,
 * Close, move assignment and the destructor all end it first.
 */
#include "core/text/streams/PosixFile.h"

#include "common/StandardStreams.h"
#include "common/Universals.h"
#include "core/text/streams/WriteBehind.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

// Bytes written between two starts of the write-behind: at least a file flushed on its own, no
// more than keeps the disk busy while the writing goes on.
constexpr int64_t kWriteBehindStep = int64_t(8) << 20;

// Reads until the whole count has come, readSome(at, left) reading as ::read does.
template <class ReadSome> void readWhole(char* bytes, size_t count, ReadSome readSome) {
    while (count > 0) {
        const ssize_t n = readSome(bytes, count);
        // A signal that came before any byte was read is no failure: the same piece is asked for
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            raiseFileSystemError(errno);
        if (n == 0)
            raiseFileSystemError(EIO); // the file was cut while it was read
        bytes += n;
        count -= size_t(n);
    }
}

} // namespace

void raiseFileSystemError(int code) {
    Universals::ThrowError(code, {std::string("OS file system error. ") + std::strerror(code)});
}

void raiseFileSystemError(int code, const std::filesystem::path& concerned) {
    Universals::ThrowError(code, {std::string("OS file system error. ") + std::strerror(code) +
                                  ": " + concerned.string()});
}

void raiseTooLarge() {
    Universals::ThrowError(EFBIG, {"File too large: a text holds at most 2,147,483,647 bytes."});
}

int32_t loadableLength(const PosixFile& file) {
    const int64_t length = file.GetLength();
    // Compared in 64 bits before the cast: 2,147,483,647 passes, while 2,147,483,648 would turn
    // negative as an int32_t.
    if (length > std::numeric_limits<int32_t>::max())
        raiseTooLarge();
    return int32_t(length);
}

std::filesystem::path RealPath(const std::filesystem::path& file) {
    // O_PATH only locates the file, so this needs no permission to read it and does not wait on a
    // FIFO. If it fails, the overload below falls back to walking the path.
    const PosixFile opened(::open(file.c_str(), O_PATH | O_CLOEXEC));
    return RealPath(file, opened);
}

std::filesystem::path RealPath(const std::filesystem::path& file, const PosixFile& opened) {
    if (opened.IsOpen()) {
        char real[PATH_MAX];
        const std::string link = "/proc/self/fd/" + std::to_string(opened.Descriptor());
        const ssize_t length = ::readlink(link.c_str(), real, sizeof real);
        // readlink cuts a long result without saying so, so a completely filled buffer counts as a
        // failure. It adds no terminating zero either, hence the explicit length. An object
        // without a path, such as a pipe, gives a name that does not begin with a slash.
        if (length > 0 && size_t(length) < sizeof real && real[0] == '/')
            return std::filesystem::path(std::string(real, size_t(length)));
    }
    std::error_code error;
    const auto real = std::filesystem::canonical(file, error);
    // canonical fails for a file that does not exist yet; the caller then gets the absolute path,
    // with its links unresolved.
    return error ? std::filesystem::absolute(file) : real;
}

void readFileAt(int descriptor, char* bytes, size_t count, int64_t position) {
    readWhole(bytes, count, [&](char* at, size_t left) {
        const ssize_t n = ::pread(descriptor, at, left, off_t(position));
        // A failed read answers -1 and must not move the position back, or the retry after EINTR
        // would read from one byte too early.
        position += std::max<ssize_t>(n, 0);
        return n;
    });
}

PosixFile::PosixFile() = default;

// A negative fd, as a failed ::open answers, makes an object that is not open.
PosixFile::PosixFile(int fd) : fd_(fd) {}

PosixFile::PosixFile(PosixFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), writeBehind_(other.writeBehind_), unsent_(other.unsent_),
      behind_(std::move(other.behind_)) {}

PosixFile& PosixFile::operator=(PosixFile&& other) noexcept {
    if (this != &other) {
        // The helper goes before the descriptor: once closed, the number may be given to another
        // file, which the helper would then work on.
        behind_.reset();
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        writeBehind_ = other.writeBehind_;
        unsent_ = other.unsent_;
        behind_ = std::move(other.behind_);
    }
    return *this;
}

PosixFile::~PosixFile() {
    // The same order as in the assignment. An error from this close is lost; call Close to have it
    // raised.
    behind_.reset();
    if (fd_ >= 0)
        ::close(fd_);
}

PosixFile PosixFile::OpenForReading(const std::filesystem::path& file) {
    return OpenExisting(file, false);
}

PosixFile PosixFile::OpenExisting(const std::filesystem::path& file, bool write) {
    // Opened without waiting, since a FIFO would wait for a writer, and kept only when it is a
    // regular file: the name may have changed since anyone looked at it.
    PosixFile opened(
        ::open(file.c_str(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!opened.IsOpen())
        return opened;
    struct stat status {};
    if (::fstat(opened.fd_, &status) != 0)
        return {};
    if (!S_ISREG(status.st_mode)) {
        // Closed before errno is set, since closing may itself change errno, which the caller
        // reads.
        opened.Close();
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return {};
    }
    // Only the opening had to be non-blocking; the other status flags are kept.
    const int flags = ::fcntl(opened.fd_, F_GETFL);
    if (flags < 0 || ::fcntl(opened.fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return {};
    return opened;
}

int64_t PosixFile::GetLength() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0)
        raiseFileSystemError(errno);
    return status.st_size;
}

void PosixFile::SetLength(int64_t length) {
    // The position may now lie beyond the end; a write there would leave a gap that reads as
    // zeros.
    if (::ftruncate(fd_, off_t(length)) != 0)
        raiseFileSystemError(errno);
}

int64_t PosixFile::GetPosition() const {
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (position < 0)
        raiseFileSystemError(errno);
    return position;
}

int64_t PosixFile::Seek(int64_t offset, int whence) {
    const off_t position = ::lseek(fd_, off_t(offset), whence);
    if (position < 0)
        raiseFileSystemError(errno);
    return position;
}

void PosixFile::Read(char* bytes, size_t count) {
    readWhole(bytes, count, [&](char* at, size_t left) { return ::read(fd_, at, left); });
}

void PosixFile::Write(const char* bytes, size_t count) {
    // Counted also while write-behind is off. With pieces of 1 MiB, the eighth brings the count to
    // 8,388,608, which reaches the step and sets it back to 0.
    unsent_ += int64_t(count);
    if (!StandardStreams::WriteAll(fd_, std::string_view(bytes, count)))
        raiseFileSystemError(errno);
    if (!writeBehind_ || unsent_ < kWriteBehindStep)
        return;
    unsent_ = 0;
    try {
        // Made only when the first step is full, so a file with less written never has a helper.
        if (!behind_)
            behind_ = std::make_unique<WriteBehind>(fd_);
        behind_->Written();
    } catch (const std::system_error&) {
        writeBehind_ = false; // no thread to be had: the flush does it all
    }
}

void PosixFile::EndWriteBehind() {
    writeBehind_ = false;
    behind_.reset();
}

void PosixFile::Sync() {
    EndWriteBehind();
    // This covers the whole file, including the last bytes that did not fill a step and were never
    // handed to the helper.
    if (::fsync(fd_) != 0)
        raiseFileSystemError(errno);
}

void PosixFile::Close() {
    EndWriteBehind();
    const int fd = fd_;
    // Forgotten before the close, so that after a raise the destructor does not close the same
    // number again. It also makes a second Close do nothing.
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0)
        raiseFileSystemError(errno);
}
