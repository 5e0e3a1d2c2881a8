#include "ReplacementFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::function<int(ReplacementFile::Step)>& faultHook() {
    static std::function<int(ReplacementFile::Step)> hook;
    return hook;
}

void injectFault(ReplacementFile::Step step, const std::filesystem::path& concerned) {
    if (faultHook())
        if (const int code = faultHook()(step))
            raiseFileSystemError(code, concerned);
}

constexpr int kCreateAttempts = 100;
// A temporary file is named "." + the target's name + kMarker + digits + kSuffix.
constexpr std::string_view kMarker = ".vorlane-save-";
constexpr std::string_view kSuffix = ".tmp";

std::filesystem::path resolved(const std::filesystem::path& target) {
    std::error_code error;
    const auto real = std::filesystem::canonical(target, error);
    return error ? std::filesystem::absolute(target) : real;
}

std::string temporaryPrefix(const std::filesystem::path& target) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of operator+.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += kMarker;
    return prefix;
}

bool isTemporaryOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(kSuffix))
        return false;
    const auto digits = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// The names in a folder that may be temporary files of some target.
std::vector<std::string> temporariesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with('.') && name.ends_with(kSuffix) &&
            name.find(kMarker) != std::string::npos)
            names.push_back(std::move(name));
    }
    return names;
}

// A temporary file of this target that no running save holds locked is a killed save's
// leftover. The target's names are taken out of the list, removed or not.
void removeLeftovers(const std::filesystem::path& target, std::vector<std::string>& names) {
    const std::string prefix = temporaryPrefix(target);
    std::erase_if(names, [&](const std::string& name) {
        if (!isTemporaryOf(name, prefix))
            return false;
        const auto path = target.parent_path() / name;
        PosixFile leftover(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (leftover.IsOpen() && ::flock(leftover.Descriptor(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        return true;
    });
}

// Renaming replaces a file whatever its permissions, so they are checked here; a file without
// any write bit is read-only also for root.
void requireWritable(const std::filesystem::path& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0)
        return; // a new file
    if (::access(target.c_str(), W_OK) != 0 || (status.st_mode & 0222) == 0)
        raiseFileSystemError(EACCES, target);
}

// A new, empty, locked file beside the target, named after it so that a leftover is
// recognisable. It is created with the usual permissions (0666 less the umask), then given the
// target's.
PosixFile createBeside(const std::filesystem::path& target, std::filesystem::path& created) {
    std::random_device random;
    const std::string prefix = temporaryPrefix(target);
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        created = target;
        std::string name = prefix;
        name += std::to_string(random());
        name += kSuffix;
        created.replace_filename(name);
        PosixFile file(::open(created.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.IsOpen()) {
            if (::flock(file.Descriptor(), LOCK_EX) != 0) {
                const int code = errno;
                ::unlink(created.c_str());
                created.clear();
                raiseFileSystemError(code, target.parent_path());
            }
            return file;
        }
        if (errno != EEXIST)
            break;
    }
    const int code = errno;
    created.clear();
    raiseFileSystemError(code, target.parent_path());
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

void ReplacementFile::Batch::SyncFolders() {
    for (auto& [folder, state] : folders_)
        if (std::exchange(state.Unsynced, false))
            syncFolder(folder);
}

ReplacementFile::ReplacementFile(const std::filesystem::path& target, Batch* batch)
    : target_(resolved(target)), batch_(batch) {
    requireWritable(target_);
    const auto folder = target_.parent_path();
    injectFault(Step::Create, folder);
    if (batch_) {
        auto [at, first] = batch_->folders_.try_emplace(folder);
        if (first)
            at->second.Temporaries = temporariesIn(folder);
        removeLeftovers(target_, at->second.Temporaries);
    } else {
        auto names = temporariesIn(folder);
        removeLeftovers(target_, names);
    }
    file_ = createBeside(target_, temporary_);
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)),
      file_(std::move(other.file_)), batch_(other.batch_) {
    other.temporary_.clear();
}

ReplacementFile::~ReplacementFile() {
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void ReplacementFile::SetFaultHook(std::function<int(Step)> hook) {
    faultHook() = std::move(hook);
}

void ReplacementFile::Commit(Durability durability) {
    injectFault(Step::Commit, target_);
    const bool flush = durability == Durability::Flushed;
    if (flush)
        file_.Sync();
    file_.Close();
    copyPermissions(target_, temporary_);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        raiseFileSystemError(errno, target_);
    temporary_.clear();
    if (!flush)
        return;
    if (batch_)
        batch_->folders_[target_.parent_path()].Unsynced = true;
    else
        syncFolder(target_.parent_path());
}
