// Closes file descriptors on a thread of its own. The last close of a removed file is where the
// system frees its blocks, which takes a while for a large file; the caller need not wait for it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class LateCloser {
public:
    // The program's one closer; it closes what it still holds before the program ends.
    static LateCloser& Program();
    ~LateCloser();

    // Takes the descriptor and closes it soon; at once when no thread can be had.
    void Close(int descriptor);

private:
    LateCloser() = default;
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<int> descriptors_;
    bool ending_ = false;
    std::thread thread_;
};
