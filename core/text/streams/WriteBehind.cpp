#include "core/text/streams/WriteBehind.h"

#include <fcntl.h>

WriteBehind::WriteBehind(int descriptor) : descriptor_(descriptor), thread_([this] { run(); }) {}

WriteBehind::~WriteBehind() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WriteBehind::Written() {
    {
        const std::lock_guard lock(mutex_);
        written_ = true;
    }
    wake_.notify_one();
}

void WriteBehind::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return written_ || closing_; });
        if (closing_)
            return;
        written_ = false;
        lock.unlock();
        // Every dirty page of the file that is not on its way yet; a failure here is the
        // flush's to report.
        ::sync_file_range(descriptor_, 0, 0, SYNC_FILE_RANGE_WRITE);
        lock.lock();
    }
}
