#include "core/text/streams/ReplacementFile.h"

#include "common/ScopeGuard.h"
#include "common/Universals.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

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
// The digits of a random unsigned 32-bit number.
constexpr size_t kMaxDigits = 10;
// The copy of a file's old content kept while the file is written in place: a crash leaves it
// to be put back, so it is never taken for a leftover. It is written under a temporary name
// and given this one once whole.
constexpr std::string_view kKeepMarker = ".vorlane-old-";
// The bytes copied at a time between files, and the first piece of a comparison.
constexpr size_t kCopyChunk = size_t(1) << 20;
constexpr size_t kFirstComparedPiece = size_t(64) << 10;
// A queued replacement of at least this many bytes is flushed on its own.
constexpr off_t kOwnFlushFrom = off_t(4) << 20;

// The longest name the target's folder takes; 255 where the system does not say. A replacement
// asks several times, and a batch for every file of a folder: the last folder's answer is kept.
size_t nameLimit(const std::filesystem::path& folder) {
    thread_local std::filesystem::path lastFolder;
    thread_local size_t lastLimit = 0;
    if (lastLimit == 0 || folder != lastFolder) {
        const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
        lastFolder = folder;
        lastLimit = limit > 0 ? size_t(limit) : 255;
    }
    return lastLimit;
}

// The target's name cut so that a temporary name made from it stays within the folder's limit,
// at the start of a UTF-8 character where the name is text.
std::string nameWithinLimit(const std::filesystem::path& target) {
    std::string name = target.filename().string();
    const size_t fixed = 1 + kMarker.size() + kMaxDigits + kSuffix.size();
    const size_t limit = nameLimit(target.parent_path());
    if (limit <= fixed)
        return {};
    if (name.size() > limit - fixed) {
        size_t cut = limit - fixed;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return name;
}

std::string temporaryPrefix(const std::filesystem::path& target, std::string_view marker) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of operator+.
    std::string prefix = ".";
    prefix += nameWithinLimit(target);
    prefix += marker;
    return prefix;
}

bool isTemporaryOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(kSuffix))
        return false;
    const auto digits = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// The names in a folder that may be temporary files, and kept old contents, of some target.
struct BesideNames {
    std::vector<std::string> Temporaries;
    std::vector<std::string> Kept;
};
BesideNames namesIn(const std::filesystem::path& folder) {
    BesideNames names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with('.') || !name.ends_with(kSuffix))
            continue;
        if (name.find(kMarker) != std::string::npos)
            names.Temporaries.push_back(std::move(name));
        else if (name.find(kKeepMarker) != std::string::npos)
            names.Kept.push_back(std::move(name));
    }
    return names;
}

// Takes, or waits for, a lock on all the bytes of an open file, apart from the runs' flock
// claims: a write in place holds the write lock, a reader the read lock.
void lockBytes(const PosixFile& file, short type, const std::filesystem::path& concerned) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    while (::fcntl(file.Descriptor(), F_OFD_SETLKW, &lock) != 0)
        if (errno != EINTR)
            raiseFileSystemError(errno, concerned);
}

// A temporary file of this target that no running save holds locked is a killed save's
// leftover. The target's names are taken out of the list, removed or not.
void removeLeftovers(const std::filesystem::path& target, std::vector<std::string>& names) {
    const std::string prefix = temporaryPrefix(target, kMarker);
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

// The number of a new temporary name. The numbers of one process follow from a seed taken once
// from the system's randomness and mixed with the process's id, so that two runs at once do not
// meet each other's names and no name costs a system call; a name that is taken all the same is
// passed over, since files are created and renamed without replacing.
uint32_t nameNumber() {
    static const uint64_t seed = [] {
        std::random_device random;
        return (uint64_t(random()) << 32 | random()) ^ uint64_t(::getpid());
    }();
    static std::atomic<uint64_t> count{0};
    // A step of splitmix64: consecutive counts give unrelated numbers.
    uint64_t mixed = seed + count.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B97F4A7C15u;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
    return uint32_t(mixed ^ (mixed >> 31));
}

// Gives a file beside the target a new name made with the marker, never replacing another file.
std::filesystem::path renameBeside(const std::filesystem::path& from,
                                   const std::filesystem::path& target, std::string_view marker) {
    const std::string prefix = temporaryPrefix(target, marker);
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        std::filesystem::path to = target;
        std::string name = prefix;
        name += std::to_string(nameNumber());
        name += kSuffix;
        to.replace_filename(name);
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return to;
        if (errno != EEXIST)
            break;
    }
    raiseFileSystemError(errno, target.parent_path());
}

// A new, empty, locked file beside the target, named after it so that a leftover is
// recognisable. It is created with the usual permissions (0666 less the umask), then given the
// target's.
PosixFile createBeside(const std::filesystem::path& target, std::filesystem::path& created,
                       std::string_view marker = kMarker) {
    const std::string prefix = temporaryPrefix(target, marker);
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        created = target;
        std::string name = prefix;
        name += std::to_string(nameNumber());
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

// The extended attributes of one file (ACLs included) set on another; false when one of them
// cannot be set there.
bool copyAttributes(const std::filesystem::path& from, const std::filesystem::path& to) {
    const ssize_t listed = ::listxattr(from.c_str(), nullptr, 0);
    if (listed <= 0)
        return true; // none, or a file system without them
    std::string names(size_t(listed), '\0');
    const ssize_t got = ::listxattr(from.c_str(), names.data(), names.size());
    if (got < 0)
        return false;
    names.resize(size_t(got));
    for (size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
        const char* name = names.c_str() + at;
        const ssize_t size = ::getxattr(from.c_str(), name, nullptr, 0);
        if (size < 0)
            return false;
        std::string value(size_t(size), '\0');
        const ssize_t read = ::getxattr(from.c_str(), name, value.data(), value.size());
        if (read < 0 || ::setxattr(to.c_str(), name, value.data(), size_t(read), 0) != 0)
            return false;
    }
    return true;
}

// Gives the new file what the target is besides its content: mode, owner and group, extended
// attributes. False when some of it cannot be given (another user's file, an attribute the
// folder's file system or the user may not set): the target must then be written in place.
// What the new file has already (now) is not given again.
bool copyMetadata(const struct stat& status, const struct stat& now,
                  const std::filesystem::path& from, const std::filesystem::path& to) {
    const bool sameOwner = status.st_uid == now.st_uid && status.st_gid == now.st_gid;
    const bool owned = sameOwner || ::chown(to.c_str(), status.st_uid, status.st_gid) == 0;
    if (!owned && errno != EPERM)
        raiseFileSystemError(errno);
    // A change of owner may clear the set-user and set-group bits, so the mode comes after it.
    const mode_t mode = status.st_mode & 07777;
    if ((!sameOwner || (now.st_mode & 07777) != mode) && ::chmod(to.c_str(), mode) != 0)
        raiseFileSystemError(errno);
    return copyAttributes(from, to) && owned;
}

// Copies the whole content of one open file over another from its start, which is cut to it;
// afterPiece comes after each piece written.
void copyContent(PosixFile& from, PosixFile& to, const std::function<void()>& afterPiece = {}) {
    std::vector<char> chunk(kCopyChunk);
    from.SetPosition(0);
    to.SetPosition(0);
    const int64_t length = from.GetLength();
    for (int64_t done = 0; done < length;) {
        const size_t count = size_t(std::min<int64_t>(int64_t(chunk.size()), length - done));
        from.Read(chunk.data(), count);
        to.Write(chunk.data(), count);
        done += int64_t(count);
        if (afterPiece)
            afterPiece();
    }
    to.SetLength(length);
}

// Makes the rename itself durable; a folder that cannot be synced does not undo it.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Whether an open file is still the one its path names.
bool stillNamed(const PosixFile& file, const std::filesystem::path& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(file.Descriptor(), &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Puts a kept old content back over its target, whose write lock the caller holds; false when
// the copy has gone meanwhile (its write ended).
bool putBack(PosixFile& target, const std::filesystem::path& kept) {
    PosixFile copy(::open(kept.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!copy.IsOpen()) {
        if (errno == ENOENT)
            return false;
        raiseFileSystemError(errno, kept);
    }
    // A kept name whose copy another write still holds belongs to another target whose name
    // was cut alike.
    if (::flock(copy.Descriptor(), LOCK_EX | LOCK_NB) != 0 || !stillNamed(copy, kept))
        return false;
    copyContent(copy, target);
    target.Sync();
    if (::unlink(kept.c_str()) != 0)
        raiseFileSystemError(errno, kept);
    syncFolder(kept.parent_path());
    return true;
}

// Restore's work, with the names the folder's listing found; the target's kept names are taken
// out of the list, put back or not.
std::optional<std::string> restoreKept(const std::filesystem::path& target,
                                       std::vector<std::string>& names) {
    const std::string prefix = temporaryPrefix(target, kKeepMarker);
    std::vector<std::filesystem::path> kept;
    std::erase_if(names, [&](const std::string& name) {
        if (!isTemporaryOf(name, prefix))
            return false;
        kept.push_back(target.parent_path() / name);
        return true;
    });
    if (kept.empty())
        return std::nullopt;
    PosixFile file = PosixFile::OpenExisting(target, true);
    if (!file.IsOpen()) {
        // A file removed since keeps nothing to restore; its copy stays for the user.
        if (errno == ENOENT)
            return std::nullopt;
        raiseFileSystemError(errno, target);
    }
    lockBytes(file, F_WRLCK, target);
    bool restored = false;
    for (const auto& copy : kept)
        restored = putBack(file, copy) || restored;
    if (!restored)
        return std::nullopt;
    return target.string() +
           ": a write of it was interrupted (the program was ended before it had finished), so it "
           "was part new and part old. It has been restored to its content before that write.";
}

} // namespace

ReplacementFile::Identity ReplacementFile::Identity::Of(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

bool ReplacementFile::Identity::operator==(const Identity& other) const {
    const auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return Device == other.Device && Inode == other.Inode && Size == other.Size &&
           same(Modified, other.Modified) && same(Changed, other.Changed);
}

std::optional<std::string> ReplacementFile::Restore(const std::filesystem::path& target) {
    const auto real = RealPath(target);
    auto names = namesIn(real.parent_path()).Kept;
    return restoreKept(real, names);
}

ReplacementFile::ReadHold::ReadHold(const std::filesystem::path& file) {
    const auto real = RealPath(file);
    for (;;) {
        file_ = PosixFile::OpenForReading(real);
        if (!file_.IsOpen())
            return; // the read that follows says why
        lockBytes(file_, F_RDLCK, real);
        auto kept = namesIn(real.parent_path()).Kept;
        const std::string prefix = temporaryPrefix(real, kKeepMarker);
        if (std::ranges::none_of(kept,
                                 [&](const auto& name) { return isTemporaryOf(name, prefix); }))
            return;
        // The write lock that restoring takes waits for this read lock to go.
        file_ = PosixFile();
        if (auto message = restoreKept(real, kept))
            restored_ = std::move(message);
    }
}

ReplacementFile::Batch::Folder& ReplacementFile::Batch::folder(const std::filesystem::path& at) {
    auto [entry, first] = folders_.try_emplace(at);
    if (first) {
        BesideNames names = namesIn(at);
        entry->second.Temporaries = std::move(names.Temporaries);
        entry->second.Kept = std::move(names.Kept);
    }
    return entry->second;
}

std::optional<std::string> ReplacementFile::Batch::Restore(const std::filesystem::path& target) {
    return Restore(RealTarget{RealPath(target)});
}

std::optional<std::string> ReplacementFile::Batch::Restore(const RealTarget& target) {
    const auto& real = target.Path;
    std::vector<std::string> kept;
    {
        const std::lock_guard lock(foldersLock_);
        Folder& names = folder(real.parent_path());
        const std::string prefix = temporaryPrefix(real, kKeepMarker);
        std::erase_if(names.Kept, [&](const std::string& name) {
            if (!isTemporaryOf(name, prefix))
                return false;
            kept.push_back(name);
            return true;
        });
    }
    return restoreKept(real, kept);
}

ReplacementFile::Batch::~Batch() {
    Place();
    SyncFolders();
}

std::vector<ReplacementFile::Batch::Placed> ReplacementFile::Batch::Place() {
    // One sync of each file system holding small queued files puts all their contents on the
    // disk before any is renamed; a flush of each file would commit the file system once per
    // file. A file alone on its file system, or a large one, is flushed on its own: a sync of
    // the file system would also wait for every other program's pending writes there, and a
    // large file's own data outweighs one commit more.
    std::vector<Placed> outcomes(queued_.size());
    std::vector<struct stat> statuses(queued_.size());
    std::map<dev_t, size_t> smallFiles;
    for (size_t i = 0; i < queued_.size(); ++i) {
        try {
            if (queued_[i].written_)
                statuses[i] = queued_[i].written_->Status;
            else if (::fstat(queued_[i].file_.Descriptor(), &statuses[i]) != 0)
                raiseFileSystemError(errno, queued_[i].target_);
            if (statuses[i].st_size < kOwnFlushFrom)
                ++smallFiles[statuses[i].st_dev];
        } catch (const std::exception& e) {
            outcomes[i].Failure = e.what();
        }
    }
    std::map<dev_t, int> syncs;
    for (size_t i = 0; i < queued_.size(); ++i) {
        if (outcomes[i].Failure)
            continue;
        ReplacementFile& replacement = queued_[i];
        const struct stat& status = statuses[i];
        try {
            const bool own = status.st_size >= kOwnFlushFrom || smallFiles[status.st_dev] == 1;
            if (!own) {
                const auto [sync, first] = syncs.try_emplace(status.st_dev, 0);
                if (first && ::syncfs(replacement.file_.Descriptor()) != 0)
                    sync->second = errno;
                if (sync->second != 0)
                    raiseFileSystemError(sync->second, replacement.target_);
            }
            std::tie(outcomes[i].Device, outcomes[i].Inode) =
                replacement.place(true, !own, &status);
        } catch (const std::exception& e) {
            outcomes[i].Failure = e.what();
        }
    }
    queued_.clear();
    return outcomes;
}

void ReplacementFile::Batch::SyncFolders() {
    const std::lock_guard lock(foldersLock_);
    for (auto& [folder, state] : folders_)
        if (std::exchange(state.Unsynced, false))
            syncFolder(folder);
}

ReplacementFile::ReplacementFile(const std::filesystem::path& target, Kind kind, Batch* batch)
    : target_(RealPath(target)), batch_(batch), kind_(kind) {
    requireWritable(target_);
    createTemporary();
}

ReplacementFile::ReplacementFile(RealTarget target, Kind kind, Batch* batch)
    : target_(std::move(target.Path)), batch_(batch), kind_(kind) {
    createTemporary();
}

void ReplacementFile::createTemporary() {
    const auto folder = target_.parent_path();
    injectFault(Step::Create, folder);
    // What an interrupted write in place kept goes back first, or it would later be put back
    // over this new content.
    if (batch_) {
        {
            const std::lock_guard lock(batch_->foldersLock_);
            removeLeftovers(target_, batch_->folder(folder).Temporaries);
        }
        batch_->Restore(RealTarget{target_});
    } else {
        BesideNames names = namesIn(folder);
        removeLeftovers(target_, names.Temporaries);
        restoreKept(target_, names.Kept);
    }
    file_ = createBeside(target_, temporary_);
    // A user's file is always flushed before it replaces its target.
    if (kind_ == Kind::UserFile)
        file_.StartWriteBehind();
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)),
      file_(std::move(other.file_)), batch_(other.batch_), kind_(other.kind_),
      expected_(other.expected_), written_(other.written_) {
    other.temporary_.clear();
}

ReplacementFile::~ReplacementFile() {
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void ReplacementFile::SetFaultHook(std::function<int(Step)> hook) {
    faultHook() = std::move(hook);
}

bool ReplacementFile::SameAsTarget() {
    const PosixFile target = PosixFile::OpenForReading(target_);
    return target.IsOpen() && SameAs(target);
}

bool ReplacementFile::SameAs(const PosixFile& target) {
    const int64_t length = file_.GetLength();
    if (target.GetLength() != length)
        return false;
    // Buffers no larger than the file and not cleared: a call over many small files compares
    // each, and clearing fresh pages would cost more than the comparison.
    const size_t chunk = size_t(std::min<int64_t>(int64_t(kCopyChunk), length));
    const auto ours = std::make_unique_for_overwrite<char[]>(chunk);
    const auto theirs = std::make_unique_for_overwrite<char[]>(chunk);
    const int64_t position = file_.GetPosition();
    file_.SetPosition(0);
    bool same = true;
    // Most changed contents differ early: the first piece compared is small, so that only its
    // pages of the buffers are touched, and each piece after it twice the one before.
    size_t piece = std::min(kFirstComparedPiece, chunk);
    for (int64_t done = 0; same && done < length; piece = std::min(2 * piece, chunk)) {
        const size_t count = size_t(std::min<int64_t>(int64_t(piece), length - done));
        file_.Read(ours.get(), count);
        readFileAt(target.Descriptor(), theirs.get(), count, done);
        same = std::memcmp(ours.get(), theirs.get(), count) == 0;
        done += int64_t(count);
    }
    file_.SetPosition(position);
    return same;
}

void ReplacementFile::ExpectWithMetadata(const struct stat& read) {
    Expect(Identity::Of(read));
    struct stat now {};
    if (::fstat(file_.Descriptor(), &now) != 0)
        raiseFileSystemError(errno, target_);
    const bool given = copyMetadata(read, now, target_, temporary_);
    written_ = Written{now, given};
}

void ReplacementFile::Commit(Durability durability) {
    const bool flush = durability == Durability::Flushed;
    if (flush && batch_ && batch_->commits_ == Batch::Commits::Deferred) {
        // A file waiting for its group holds no thread.
        file_.EndWriteBehind();
        batch_->queued_.push_back(std::move(*this));
        return;
    }
    place(flush, false);
}

std::pair<dev_t, ino_t> ReplacementFile::place(bool flush, bool flushed, const struct stat* known) {
    injectFault(Step::Commit, target_);
    if (flush && !flushed)
        file_.Sync();
    struct stat temporary {};
    if (known)
        temporary = *known;
    else if (written_)
        temporary = written_->Status;
    else if (::fstat(file_.Descriptor(), &temporary) != 0)
        raiseFileSystemError(errno, target_);
    struct stat status {};
    const bool existing = ::stat(target_.c_str(), &status) == 0;
    if (expected_ && (!existing || !(Identity::Of(status) == *expected_)))
        Universals::ThrowError(target_.string() +
                               ": another program changed it while it was filtered; it is left as "
                               "that program wrote it and this run's result was not written.");
    // A file with other links stays one file with them; one whose owner or attributes the new
    // file cannot take keeps them by keeping its inode.
    if (existing) {
        // Given already from what the target was when read, which it still is.
        const bool copied = written_ ? written_->MetadataGiven
                                     : copyMetadata(status, temporary, target_, temporary_);
        if (kind_ == Kind::UserFile && (status.st_nlink > 1 || !copied)) {
            writeInPlace(flush);
            return {status.st_dev, status.st_ino};
        }
    }
    file_.Close();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        raiseFileSystemError(errno, target_);
    temporary_.clear();
    if (flush && batch_) {
        const std::lock_guard lock(batch_->foldersLock_);
        batch_->folders_[target_.parent_path()].Unsynced = true;
    } else if (flush)
        syncFolder(target_.parent_path());
    return {temporary.st_dev, temporary.st_ino};
}

void ReplacementFile::writeInPlace(bool flush) {
    PosixFile target = PosixFile::OpenExisting(target_, true);
    if (!target.IsOpen())
        raiseFileSystemError(errno, target_);
    // Readers through the program wait until the target is whole again.
    lockBytes(target, F_WRLCK, target_);
    // The old content first goes to a copy beside the target, on the disk under its kept name
    // before the target is touched, so that after a crash one of the two holds it whole.
    std::filesystem::path kept;
    PosixFile old = createBeside(target_, kept);
    ScopeGuard dropKept([&] { ::unlink(kept.c_str()); });
    copyContent(target, old);
    old.Sync();
    kept = renameBeside(kept, target_, kKeepMarker);
    syncFolder(target_.parent_path());
    dropKept.dismiss();
    // After a failure the old content goes back where it was; when even that fails, the copy
    // stays for the user.
    ScopeGuard restore([&] {
        try {
            copyContent(old, target);
            target.Sync();
            ::unlink(kept.c_str());
        } catch (...) {
        }
    });
    copyContent(file_, target, [&] { injectFault(Step::WriteInPlace, target_); });
    if (flush)
        target.Sync();
    target.Close();
    restore.dismiss();
    ::unlink(kept.c_str());
    file_.Close();
    ::unlink(temporary_.c_str());
    temporary_.clear();
}
