/*
 * Keeps account of undo files in order of arrival and holds their total to a cap. Keep adds a file
 * and, while held_ is above cap_, lets dropOne ask older files to go, beginning with the history
 * that holds the most bytes. Release takes a file out of the list and the total together. The
 * first drop makes a notice due, and TakeNotice hands it out once.
 */
#include "ui/editor/history/UndoDisk.h"

#include <algorithm>
#include <map>
#include <sys/statvfs.h>
#include <utility>
#include <vector>

namespace {

constexpr int64_t kShareOfFreeSpace = 4;
constexpr int64_t kSpareBytes = int64_t(1) << 30;

} // namespace

UndoDisk& UndoDisk::Program() {
    static UndoDisk account;
    return account;
}

void UndoDisk::CapFrom(const std::filesystem::path& folder) {
    if (capped_)
        return;
    std::filesystem::path existing = folder;
    std::error_code error;
    // The root is its own parent, which ends the climb there; a relative path may run out empty
    // instead.
    while (!existing.empty() && !std::filesystem::exists(existing, error) &&
           existing != existing.parent_path())
        existing = existing.parent_path();
    struct statvfs space {};
    if (existing.empty() || ::statvfs(existing.c_str(), &space) != 0)
        return;
    capped_ = true;
    const int64_t free = int64_t(space.f_bavail) * int64_t(space.f_frsize);
    // With 100 GiB free the cap is the quarter, 25 GiB; with 1.2 GiB it is the 0.2 GiB above the
    // spare one; below 1 GiB it is 0.
    cap_ = std::max<int64_t>(0, std::min(free / kShareOfFreeSpace, free - kSpareBytes));
}

void UndoDisk::Keep(const void* holder, const void* history, int64_t size,
                    std::function<bool()> drop) {
    // A holder kept twice counts once, and its file becomes the newest.
    Release(holder);
    files_.push_back({holder, history, size, std::move(drop)});
    held_ += size;
    // Ends as well when no file can go, so held_ may stay above the cap.
    while (held_ > cap_ && dropOne())
        if (notice_ == Notice::Untold)
            notice_ = Notice::Due;
}

void UndoDisk::Release(const void* holder) {
    const auto file = std::find_if(files_.begin(), files_.end(),
                                   [holder](const File& f) { return f.holder == holder; });
    if (file == files_.end())
        return;
    held_ -= file->size;
    files_.erase(file);
}

bool UndoDisk::TakeNotice() {
    if (notice_ != Notice::Due)
        return false;
    notice_ = Notice::Told;
    return true;
}

int64_t UndoDisk::historySize(const void* history) const {
    int64_t size = 0;
    for (const File& file : files_)
        if (file.history == history)
            size += file.size;
    return size;
}

bool UndoDisk::dropOne() {
    // The histories, largest first; the newest file is never a candidate.
    std::map<const void*, int64_t> sizes;
    for (size_t i = 0; i + 1 < files_.size(); ++i)
        sizes[files_[i].history] = historySize(files_[i].history);
    std::vector<std::pair<int64_t, const void*>> largest;
    for (const auto& [history, size] : sizes)
        largest.emplace_back(size, history);
    std::sort(largest.begin(), largest.end(), std::greater<>());
    for (const auto& [size, history] : largest)
        for (size_t i = 0; i + 1 < files_.size(); ++i) {
            if (files_[i].history != history)
                continue;
            // A copy, since the entry leaves files_ while its fields are still needed.
            File file = files_[i];
            if (!file.drop())
                continue;
            Release(file.holder);
            return true;
        }
    return false;
}
