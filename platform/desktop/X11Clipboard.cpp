#include "platform/desktop/X11Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <memory>

#include <poll.h>

namespace {

// As long as Qt's own clipboard waits for an owner's answer.
constexpr std::chrono::milliseconds kAnswerBound(5000);
// Read in parts of this many 32-bit units, so that no reply grows beyond a few megabytes.
constexpr long kReadUnits = 1L << 20;

int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

struct Connection {
    Display* display = XOpenDisplay(nullptr);
    Window window = None;
    int (*previousHandler)(Display*, XErrorEvent*) = nullptr;

    Connection() {
        if (!display)
            return;
        // Xlib's default handler ends the process; a failed read is an answer here.
        previousHandler = XSetErrorHandler(ignoreError);
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display, window, PropertyChangeMask);
    }
    ~Connection() {
        if (!display)
            return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
        XSetErrorHandler(previousHandler);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Atom atom(const char* name) const { return XInternAtom(display, name, False); }

    // Waits for the next event of the type on the window that the test accepts.
    template <class Accept> bool waitFor(int type, XEvent& event, Accept accept) {
        const auto deadline = std::chrono::steady_clock::now() + kAnswerBound;
        for (;;) {
            while (XCheckTypedWindowEvent(display, window, type, &event))
                if (accept(event))
                    return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, int(left.count()));
        }
    }

    // Appends the property's bytes and deletes it; answers its type, None when it cannot be read.
    Atom take(Atom property, std::string& bytes) {
        Atom type = None;
        long offset = 0;
        unsigned long after = 0;
        do {
            int format = 0;
            unsigned long count = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, window, property, offset, kReadUnits, False,
                                   AnyPropertyType, &type, &format, &count, &after,
                                   &data) != Success)
                return None;
            const size_t length = count * size_t(format / 8);
            if (data)
                bytes.append(reinterpret_cast<const char*>(data), length);
            XFree(data);
            offset += long(length / 4);
        } while (after > 0);
        XDeleteProperty(display, window, property);
        XFlush(display);
        return type;
    }
};

} // namespace

namespace X11Clipboard {

std::optional<std::string> Utf8Text() {
    Connection x;
    if (!x.display)
        return std::nullopt;
    const Atom clipboard = x.atom("CLIPBOARD");
    const Atom utf8 = x.atom("UTF8_STRING");
    const Atom property = x.atom("VORLANE_CLIPBOARD");
    if (XGetSelectionOwner(x.display, clipboard) == None)
        return std::nullopt;
    XConvertSelection(x.display, clipboard, utf8, property, x.window, CurrentTime);
    XFlush(x.display);
    XEvent event;
    if (!x.waitFor(SelectionNotify, event, [](const XEvent&) { return true; }) ||
        event.xselection.property == None)
        return std::nullopt;
    // The owner's own changes of the property came before its answer; the parts to wait for
    // come after.
    while (XCheckTypedWindowEvent(x.display, x.window, PropertyNotify, &event)) {
    }
    std::string bytes;
    const Atom type = x.take(property, bytes);
    if (type == utf8)
        return bytes;
    if (type != x.atom("INCR"))
        return std::nullopt;
    // In increments: each new value of the property is the next part, the empty one the end.
    bytes.clear();
    for (;;) {
        const auto newValue = [&](const XEvent& e) {
            return e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
        };
        if (!x.waitFor(PropertyNotify, event, newValue))
            return std::nullopt;
        const size_t before = bytes.size();
        if (x.take(property, bytes) == None)
            return std::nullopt;
        if (bytes.size() == before)
            return bytes;
    }
}

} // namespace X11Clipboard
