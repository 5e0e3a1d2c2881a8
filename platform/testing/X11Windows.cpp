/*
 * Reads window names straight from the X server over a connection opened for the call and closed
 * on return. The root window's client list gives the window ids, and the same helper then reads
 * each one's name. Without a display the answer is empty; a window without a name still takes its
 * place, as an empty string.
 */
#include "platform/testing/X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

namespace {

// The property's items, or none when the window lacks it.
template <class Item>
std::vector<Item> property(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 65536 * 4 = 262144 bytes are read.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 16, False,
                           type, &actualType, &format, &count, &after, &data) != Success ||
        !data)
        return {};
    const std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
    const auto* items = reinterpret_cast<const Item*>(data);
    // count is in items, not bytes, so Item must match how Xlib stores the property's format: char
    // for 8 bits, long for 32.
    return std::vector<Item>(items, items + count);
}

} // namespace

std::vector<std::string> X11ClientWindowNames() {
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return {};
    const Atom utf8 = XInternAtom(display.get(), "UTF8_STRING", False);
    std::vector<std::string> names;
    // A 32-bit property comes as longs.
    for (const unsigned long window : property<unsigned long>(
             display.get(), DefaultRootWindow(display.get()), "_NET_CLIENT_LIST", XA_WINDOW)) {
        const auto name = property<char>(display.get(), Window(window), "_NET_WM_NAME", utf8);
        names.emplace_back(name.begin(), name.end());
    }
    return names;
}
