#include "ReplacementFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kCreateAttempts = 100;

std::filesystem::path resolved(const std::filesystem::path& target) {
    std::error_code error;
    const auto real = std::filesystem::canonical(target, error);
    return error ? std::filesystem::absolute(target) : real;
}

// A new, empty file beside the target, named after it so that a leftover is recognisable.
// It is created with the usual permissions (0666 less the umask), then given the target's.
PosixFile createBeside(const std::filesystem::path& target, std::filesystem::path& created) {
    std::random_device random;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        created = target;
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of operator+.
        std::string name = ".";
        name += target.filename().string();
        name += '.';
        name += std::to_string(random());
        name += ".tmp";
        created.replace_filename(name);
        const int fd = ::open(created.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return PosixFile(fd);
        if (errno != EEXIST)
            break;
    }
    const int code = errno;
    created.clear();
    raiseFileSystemError(code);
}

void copyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) {
    struct stat status {};
    if (::stat(from.c_str(), &status) != 0)
        return; // a new file keeps the usual permissions
    // Ownership can only be kept where the system allows it; the mode always.
    if (::chown(to.c_str(), status.st_uid, status.st_gid) != 0 && errno != EPERM)
        raiseFileSystemError(errno);
    if (::chmod(to.c_str(), status.st_mode & 07777) != 0)
        raiseFileSystemError(errno);
}

// Makes the rename itself durable; a folder that cannot be synced does not undo it.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

ReplacementFile::ReplacementFile(const std::filesystem::path& target)
    : target_(resolved(target)), file_(createBeside(target_, temporary_)) {}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)),
      file_(std::move(other.file_)) {
    other.temporary_.clear();
}

ReplacementFile::~ReplacementFile() {
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void ReplacementFile::Commit() {
    file_.Sync();
    file_.Close();
    copyPermissions(target_, temporary_);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        raiseFileSystemError(errno);
    temporary_.clear();
    syncFolder(target_.parent_path());
}
