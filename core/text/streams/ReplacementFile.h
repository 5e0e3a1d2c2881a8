// Writes a file by replacing it whole. The new content goes to a temporary file in the target's
// folder; Commit flushes it to the disk and renames it over the target, so the target is at
// every moment either the old file or the complete new one. A replacement dropped without
// Commit removes its temporary file and leaves the target as it was.
//
// A temporary file is named after its target (cut to stay within the folder's name limit) and
// marked as ours, and it stays locked while its save runs. A save that was killed leaves it
// behind, unlocked; the next replacement of the same target removes it.
//
// The target keeps its mode, and its owner, group and extended attributes (ACLs included) as far
// as the new file can take them. A user's file stays the file it was: one with other hard links,
// or one whose owner or attributes the new file cannot take, is written into its own inode
// instead; its old content is first copied beside it and flushed, then the new content is copied
// over it, and the copy is removed once that is done, so that after a crash one of the two holds
// a whole content. The copy gets its kept name only once it is whole, and a write in place holds
// a write lock on the target's bytes (an open file description lock) for as long as the copy
// exists: a kept copy that no write holds is what a crash left, and is put back over its file
// (Restore) before the file is read or written again; a reader that takes the read lock
// (ReadHold) never sees a file half written.
//
// A replacement can be told what the target was when its content was read (Expect): when
// another program has changed the target since, Commit leaves it as that program wrote it and
// fails naming it.
#pragma once

#include "core/text/streams/PosixFile.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

class ReplacementFile {
public:
    // A target named by its real path (every symbolic link resolved) that the caller has found
    // writable just before, as a run has each file it claims: neither is asked again.
    struct RealTarget {
        std::filesystem::path Path;
    };

    // The replacements of one call over many files. A folder is searched for leftovers once,
    // at its first replacement, instead of at every one, and it is synced once, when the batch
    // ends, instead of after every rename: each new file is still flushed before it is renamed
    // into place, so a target is at every moment its old or its complete new content.
    //
    // A batch that defers commits only queues each committed replacement, its content written
    // but not flushed; Place flushes the queued files together, one sync of each file system
    // instead of one per file (a large file, or one alone on its file system, is flushed on its
    // own), and only then renames each into place, in the order they were committed.
    //
    // Replacements of one batch may be made on several threads at once; committing them, placing
    // and syncing stay on one.
    class Batch {
    public:
        enum class Commits { Immediate, Deferred };
        explicit Batch(Commits commits = Commits::Immediate) : commits_(commits) {}
        // Replacements still queued are placed; whoever needs to hear their failures calls
        // Place first.
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Makes the renames done so far durable.
        void SyncFolders();
        // What became of a queued replacement: the error that left its target as it was, or
        // none and the device and inode that the target has now.
        struct Placed {
            std::optional<std::string> Failure;
            dev_t Device = 0;
            ino_t Inode = 0;
        };
        // Places the queued replacements; answers what became of each, in their order.
        std::vector<Placed> Place();
        size_t Queued() const { return queued_.size(); }
        // Restore, from the folder's one listing.
        std::optional<std::string> Restore(const std::filesystem::path& target);
        std::optional<std::string> Restore(const RealTarget& target);

    private:
        friend class ReplacementFile;
        struct Folder {
            // Names of temporary files found by the folder's one listing, not yet dealt with.
            std::vector<std::string> Temporaries;
            // Names of kept old contents found by that listing, not yet dealt with.
            std::vector<std::string> Kept;
            bool Unsynced = false;
        };
        Folder& folder(const std::filesystem::path& folder);
        // Guards folders_: replacements made on other threads take their folder's leftovers.
        std::mutex foldersLock_;
        std::map<std::filesystem::path, Folder> folders_;
        Commits commits_;
        std::vector<ReplacementFile> queued_;
    };

    // Creates the temporary file; a target that is a symbolic link is replaced where it points.
    // An existing target that the user may not write is refused: renaming would replace it
    // regardless, and for root always. With a batch, the batch does the folder's work.
    // The program's own files (library, preferences, undo) are always renamed over: their
    // backups may be links to them.
    enum class Kind { ProgramFile, UserFile };
    explicit ReplacementFile(const std::filesystem::path& target, Kind kind = Kind::ProgramFile,
                             Batch* batch = nullptr);
    ReplacementFile(RealTarget target, Kind kind, Batch* batch);
    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&&) = delete;
    ~ReplacementFile();

    PosixFile& File() { return file_; }
    const std::filesystem::path& Target() const { return target_; }

    // A cache's files need no flush: no crash leaves them of use.
    enum class Durability { Flushed, Unflushed };
    // Puts the new content in place of the target, which keeps what it is besides its content;
    // in a batch that defers commits, a flushed replacement is queued for the batch to place.
    void Commit(Durability durability = Durability::Flushed);
    // Whether the content written so far equals the target's, byte for byte; false without a
    // readable target.
    bool SameAsTarget();
    // The same, with the target open already; its position stays.
    bool SameAs(const PosixFile& target);

    // What a file was when it was read: Commit fails, leaving the target as it is, when the
    // target is no longer that file or has been written since.
    struct Identity {
        dev_t Device = 0;
        ino_t Inode = 0;
        off_t Size = 0;
        struct timespec Modified {};
        struct timespec Changed {};
        static Identity Of(const struct stat& status);
        bool operator==(const Identity& other) const;
    };
    void Expect(const Identity& read) { expected_ = read; }
    // Expect, from the target's status as read, once the new content is written: the new file is
    // given at once what the target is besides its content, as Commit would give it, so that
    // Commit, finding the target still that file, has nothing left to give.
    void ExpectWithMetadata(const struct stat& read);

    // Puts back the old content that an interrupted write in place kept beside the target, so
    // that the file is wholly what it was before that write; waits first for a write in place
    // that is still running. Answers the message that tells the user which file was restored
    // and why; none when nothing was left. Raises when a kept content cannot be put back (the
    // file and the copy are then left as they are).
    static std::optional<std::string> Restore(const std::filesystem::path& target);

    // A hold on a file's whole content while the holder reads it: no write in place runs
    // meanwhile, and an interrupted one is restored first (Restored says so).
    class ReadHold {
    public:
        explicit ReadHold(const std::filesystem::path& file);
        const std::optional<std::string>& Restored() const { return restored_; }

    private:
        PosixFile file_;
        std::optional<std::string> restored_;
    };

    // Where a test makes a replacement fail as the system would: a full disk, a folder that
    // refuses new files. Commit comes after the content was written, so its failure is a write
    // that failed part-way.
    // WriteInPlace comes after each piece of new content written into a target in place.
    enum class Step { Create, Commit, WriteInPlace };
    // Asked at each step (Create on whichever thread makes the replacement); a nonzero answer
    // fails the step with that system error code. An empty hook removes it.
    static void SetFaultHook(std::function<int(Step)> hook);

private:
    // The constructors' work once the target is known to be real and writable.
    void createTemporary();
    // Commit's work; the content is flushed first unless it is on the disk already. known is
    // what the new file is now, when the caller has just asked. Answers the device and inode
    // that the target has once placed.
    std::pair<dev_t, ino_t> place(bool flush, bool flushed, const struct stat* known = nullptr);
    void writeInPlace(bool flush);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    PosixFile file_;
    Batch* batch_;
    Kind kind_;
    std::optional<Identity> expected_;
    // Kept by ExpectWithMetadata: the new file's size, device and inode once written (which
    // giving it metadata leaves as they are), and whether it could take all of the metadata.
    struct Written {
        struct stat Status;
        bool MetadataGiven = false;
    };
    std::optional<Written> written_;
};
