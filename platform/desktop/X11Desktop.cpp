#include "platform/desktop/X11Desktop.h"

#include "platform/desktop/X11KeyMap.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

#include <unistd.h>

namespace {

// Xlib's default handler ends the process; a window that closed while we asked about it is an
// ordinary event here, and each call's own result says it failed.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// A grab made while another client holds the same key fails with BadAccess, reported
// asynchronously: the handler in place around the grab's round trip notes it.
bool grabRefused = false;

int noteRefusal(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess)
        grabRefused = true;
    return 0;
}

// Caps Lock and Num Lock change the modifier state without changing what the user pressed: each
// grab is made for every state of the two.
constexpr unsigned int kLockStates[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

constexpr int kFirstKeyCode = 8; // X key codes are evdev codes plus 8
// The source indication of an activation made on the user's behalf, like a task bar's.
constexpr long kSourcePager = 2;

} // namespace

std::unique_ptr<X11Desktop> X11Desktop::Open() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    XSetErrorHandler(ignoreError);
    return std::unique_ptr<X11Desktop>(new X11Desktop(display));
}

std::unique_ptr<iDesktop> X11Desktop::OpenForRun() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return Open();
}

X11Desktop::~X11Desktop() {
    ungrabAll();
    XCloseDisplay(display_);
}

std::vector<int32_t> X11Desktop::HeldKeys() {
    // The keys that grabs take arrive as events on this connection; only their state counts.
    while (XPending(display_)) {
        XEvent taken;
        XNextEvent(display_, &taken);
    }
    char state[32] = {};
    XQueryKeymap(display_, state);
    std::vector<int32_t> held;
    for (int key = kFirstKeyCode; key < 256; ++key) {
        if (!(state[key / 8] & (1 << (key % 8))))
            continue;
        const KeySym symbol = XkbKeycodeToKeysym(display_, KeyCode(key), 0, 0);
        const int32_t code = X11KeyMap::KeyCodeFor(uint32_t(symbol), key - kFirstKeyCode);
        if (code >= 0)
            held.push_back(code);
    }
    std::ranges::sort(held);
    held.erase(std::unique(held.begin(), held.end()), held.end());
    return held;
}

std::optional<DesktopPoint> X11Desktop::Pointer() {
    Window root = 0, child = 0;
    int x = 0, y = 0, windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX,
                       &windowY, &buttons))
        return std::nullopt;
    return DesktopPoint{x, y};
}

unsigned char X11Desktop::keyCodeOf(int32_t programKeyCode) {
    // The key that gives the symbol in the user's layout; else the key at the standard place.
    if (const uint32_t symbol = X11KeyMap::SymbolFor(programKeyCode))
        if (const KeyCode key = XKeysymToKeycode(display_, symbol))
            return key;
    const int32_t position = X11KeyMap::PositionFor(programKeyCode);
    return position < 0 ? 0 : (unsigned char)(position + kFirstKeyCode);
}

void X11Desktop::PostKeystroke(int32_t keyCode, bool command) {
    const unsigned char key = keyCodeOf(keyCode);
    const unsigned char ctrl = keyCodeOf(55);
    if (!key || (command && !ctrl))
        return;
    if (command)
        XTestFakeKeyEvent(display_, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    if (command)
        XTestFakeKeyEvent(display_, ctrl, False, CurrentTime);
    XSync(display_, False);
}

DesktopWindow X11Desktop::ActiveWindow() {
    const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    DesktopWindow window = 0;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), active, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &remaining, &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        window = *reinterpret_cast<Window*>(data);
    if (data)
        XFree(data);
    return window;
}

bool X11Desktop::ActiveWindowIsOwn() {
    const DesktopWindow window = ActiveWindow();
    if (!window)
        return false;
    // The process a window belongs to, as its toolkit names it.
    const Atom pid = XInternAtom(display_, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    bool own = false;
    if (XGetWindowProperty(display_, Window(window), pid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count == 1)
        own = *reinterpret_cast<unsigned long*>(data) == (unsigned long)(::getpid());
    if (data)
        XFree(data);
    return own;
}

// The server's time now: the time stamp of a change to a window of our own. A window manager
// refuses an activation without a time stamp newer than the focused window's last user input.
unsigned long X11Desktop::serverTime() {
    if (!timeWindow_) {
        timeWindow_ =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), -1, -1, 1, 1, 0, 0, 0);
        XSelectInput(display_, timeWindow_, PropertyChangeMask);
    }
    const Atom stamp = XInternAtom(display_, "VORLANE_TIME_STAMP", False);
    XChangeProperty(display_, timeWindow_, stamp, stamp, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display_, timeWindow_, PropertyChangeMask, &event);
    return event.xproperty.time;
}

void X11Desktop::ActivateWindow(DesktopWindow window) {
    if (!window)
        return;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = kSourcePager;
    event.xclient.data.l[1] = long(serverTime());
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
}

std::vector<std::string> X11Desktop::WindowClass(DesktopWindow window) {
    std::vector<std::string> names;
    XClassHint hint = {};
    if (!window || !XGetClassHint(display_, Window(window), &hint))
        return names;
    for (char* name : {hint.res_name, hint.res_class}) {
        if (name) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

void X11Desktop::Beep() {
    XBell(display_, 0);
    XFlush(display_);
}

void X11Desktop::ungrabAll() {
    const Window root = DefaultRootWindow(display_);
    for (const Grab& grab : grabs_)
        for (const unsigned int lock : kLockStates)
            XUngrabKey(display_, grab.Key, grab.Modifiers | lock, root);
    grabs_.clear();
}

std::vector<KeyCombination> X11Desktop::GrabKeys(const std::vector<KeyCombination>& keys) {
    ungrabAll();
    const Window root = DefaultRootWindow(display_);
    std::vector<KeyCombination> held;
    for (const KeyCombination& combination : keys) {
        unsigned int modifiers = 0;
        std::vector<int32_t> others;
        for (const int32_t code : combination) {
            if (const uint32_t mask = X11KeyMap::ModifierMaskFor(code))
                modifiers |= mask;
            else
                others.push_back(code);
        }
        if (others.size() != 1)
            continue;
        const unsigned char key = keyCodeOf(others.front());
        if (!key)
            continue;
        grabRefused = false;
        XSetErrorHandler(noteRefusal);
        for (const unsigned int lock : kLockStates)
            XGrabKey(display_, key, modifiers | lock, root, False, GrabModeAsync, GrabModeAsync);
        XSync(display_, False);
        XSetErrorHandler(ignoreError);
        const Grab grab{key, modifiers};
        if (grabRefused) {
            // Some lock states may have been taken before the refusal: none stays.
            for (const unsigned int lock : kLockStates)
                XUngrabKey(display_, grab.Key, grab.Modifiers | lock, root);
            held.push_back(combination);
        } else {
            grabs_.push_back(grab);
        }
    }
    XSync(display_, False);
    return held;
}
