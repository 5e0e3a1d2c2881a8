// Starts the disk writes of a file's written bytes on a thread of its own while the file is still
// being written, so that the flush that ends the write finds most of them done or under way
// instead of starting them all itself. Only a file that is flushed once written gains by it; any
// other would go to the disk for nothing.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class WriteBehind {
public:
    // Raises std::system_error when the system gives no thread.
    explicit WriteBehind(int descriptor);
    // Waits for the start of writes under way; the file must stay open until then.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // The file holds bytes written since the last call: their way to the disk may start.
    void Written();

private:
    void run();

    const int descriptor_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool written_ = false;
    bool closing_ = false;
    std::thread thread_;
};
