/*
 * Queues descriptors under a mutex for a single thread, which the first Close starts. The thread
 * takes the whole queue at once and closes it with the mutex released. The destructor sets
 * ending_, wakes the thread and joins it.
 */
#include "ui/editor/history/LateCloser.h"

#include <system_error>
#include <unistd.h>
#include <utility>

LateCloser& LateCloser::Program() {
    static LateCloser closer;
    return closer;
}

LateCloser::~LateCloser() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void LateCloser::Close(int descriptor) {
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

void LateCloser::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !descriptors_.empty(); });
        const std::vector<int> closing = std::exchange(descriptors_, {});
        // Released so that a slow close holds up no caller of Close.
        lock.unlock();
        for (const int descriptor : closing)
            ::close(descriptor);
        lock.lock();
        // More may have been queued meanwhile, so ending_ alone is not enough.
        if (ending_ && descriptors_.empty())
            return;
    }
}
