// GoogleTest main for tests of the X11 desktop: each test process gets an X server of its own
// with a window manager, and the application runs on Qt's X11 platform. Listing the tests needs
// no server.
#include "platform/desktop/X11Desktop.h"
#include "platform/desktop/layer/DesktopLayer.h"
#include "platform/testing/X11Session.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace {

// A test process that hangs is killed at the test runner's time limit (300 s) without a word of
// where it stood. Before that, its main thread is sent SIGABRT, whose handler (the sanitizer's,
// with handle_abort) prints the main thread's stack.
class HangWatch {
public:
    static constexpr std::chrono::seconds kHungAfter{240};

    HangWatch() : main_(pthread_self()), thread_([this] { watch(); }) {}
    ~HangWatch() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (ended_.wait_for(lock, kHungAfter, [this] { return done_; }))
            return;
        std::fprintf(stderr, "X11 test session: still running after %lld s, stopped here\n",
                     static_cast<long long>(kHungAfter.count()));
        pthread_kill(main_, SIGABRT);
    }

    pthread_t main_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    const HangWatch watch;
    X11Session session;
    // The session is the X server just started, whatever session the tests were started from.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_SESSION_TYPE");
    qputenv("QT_QPA_PLATFORM", "xcb");
    DesktopLayer::OpenerSlot.Install(&X11Desktop::OpenForRun);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
