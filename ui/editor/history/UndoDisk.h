// The undo files of every window on the disk of the undo cache. They share one cap, a quarter of
// the free space of the cache's file system when the program starts and never its last GiB:
// when a new file passes it, the oldest points of the largest histories lose their files first,
// and the user is told once. The file just written is never the one that goes, so the last step
// can always be undone.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>

class UndoDisk {
public:
    // The program's one account.
    static UndoDisk& Program();

    // Sets the cap from the free space of the file system that holds folder (or its nearest
    // existing parent); only the first call counts, as the space at start is what is shared.
    void CapFrom(const std::filesystem::path& folder);
    // Accounts for an undo file of size bytes of holder, a point of history; drop is called for
    // older files that are to go to make room and answers whether the point gave its file up
    // (a point that is current keeps it); the account then lets go of it.
    void Keep(const void* holder, const void* history, int64_t size, std::function<bool()> drop);
    // The holder's file is gone; nothing when it has none here.
    void Release(const void* holder);
    // True once after files were dropped: the user is told then.
    bool TakeNotice();

    int64_t Held() const { return held_; }
    int64_t Cap() const { return cap_; }
    void SetCap(int64_t bytes) { cap_ = bytes; }

private:
    UndoDisk() = default;

    struct File {
        const void* holder;
        const void* history;
        int64_t size;
        std::function<bool()> drop;
    };
    // The bytes of the history's files.
    int64_t historySize(const void* history) const;
    // Drops the oldest file that can go of the largest history that has one, other than the
    // newest file; false when none can.
    bool dropOne();

    std::deque<File> files_; // oldest first
    int64_t held_ = 0;
    int64_t cap_ = INT64_MAX;
    bool capped_ = false;
    enum class Notice { Untold, Due, Told };
    Notice notice_ = Notice::Untold;
};
