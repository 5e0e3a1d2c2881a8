#include "platform/testing/X11Session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kStartMilliseconds = 20000;
// How long a request to the window manager may go unanswered before it is made again.
constexpr int kAskAgainMilliseconds = 100;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "X11 test session: %s\n", what);
    std::exit(1);
}

pid_t spawn(std::vector<const char*> argv, posix_spawn_file_actions_t* actions) {
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, const_cast<char**>(argv.data()), environ))
        return -1;
    return pid;
}

// Xvfb writes the display number it chose, then a line break, once it accepts connections.
std::string readDisplayNumber(int fd) {
    std::string number;
    pollfd ready{fd, POLLIN, 0};
    while (poll(&ready, 1, kStartMilliseconds) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    return number;
}

// Waits for the window manager's check window, which an EWMH manager sets once it runs.
bool waitForWindowManager(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, PropertyChangeMask);
    const auto present = [&] {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, root, check, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &remaining, &data);
        if (data)
            XFree(data);
        return count == 1;
    };
    while (!present()) {
        pollfd ready{ConnectionNumber(display), POLLIN, 0};
        if (!XPending(display) && poll(&ready, 1, kStartMilliseconds) <= 0)
            return false;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
    return true;
}

// Takes the display's events until wanted names one, for at most milliseconds; false when
// none came in time.
template <class Wanted> bool takeEvents(Display* display, int milliseconds, Wanted wanted) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (wanted(event))
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{ConnectionNumber(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0)
            return false;
    }
}

// The windows the window manager lists as its clients.
unsigned long clientCount(Display* display) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display),
                       XInternAtom(display, "_NET_CLIENT_LIST", False), 0, 1024, False, XA_WINDOW,
                       &type, &format, &count, &remaining, &data);
    if (data)
        XFree(data);
    return count;
}

// openbox names itself before it takes windows, and a window mapped in between is never
// managed: it stays unmapped, and a test waiting for it to show waits in vain. A probe window
// is mapped, and asked again while the manager has not mapped it, until the manager maps it;
// then it goes, and the manager has let it go once it lists no client, so no test meets it.
bool waitUntilManaging(Display* display) {
    const Window probe =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, StructureNotifyMask);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMilliseconds);
    bool mapped = false;
    while (!mapped && std::chrono::steady_clock::now() < deadline) {
        XMapWindow(display, probe);
        mapped = takeEvents(display, kAskAgainMilliseconds, [probe](const XEvent& event) {
            return event.type == MapNotify && event.xmap.window == probe;
        });
    }
    XDestroyWindow(display, probe);
    // The root's property changes are selected: each change of the client list is one.
    while (mapped && clientCount(display) > 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        takeEvents(display, kAskAgainMilliseconds,
                   [](const XEvent& event) { return event.type == PropertyNotify; });
    }
    return mapped;
}

void end(pid_t pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

} // namespace

X11Session::X11Session() {
    int pipeFds[2];
    if (pipe(pipeFds))
        fail("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string fd = std::to_string(pipeFds[1]);
    server_ = spawn({"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                     "tcp", "-noreset"},
                    &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (server_ < 0)
        fail("Xvfb cannot be started");
    const std::string number = readDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty())
        fail("Xvfb gave no display");
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);

    Display* display = XOpenDisplay(display_.c_str());
    if (!display)
        fail("the display cannot be opened");
    windowManager_ = spawn({"openbox", "--sm-disable"}, nullptr);
    const bool managed =
        windowManager_ > 0 && waitForWindowManager(display) && waitUntilManaging(display);
    // The pointer rests in a corner, away from the windows the tests open in the middle, so that
    // no window gains the focus by appearing under it.
    XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, 0, 0);
    XSync(display, False);
    XCloseDisplay(display);
    if (!managed)
        fail("openbox did not start");
}

X11Session::~X11Session() {
    end(windowManager_);
    end(server_);
}
