/*
 * Injects key, button and motion events over an X connection of its own. Each operation ends with
 * XSync, so the server has processed the requests on return, though the application must still run
 * its event loop to see the events. held_ keeps the pressed keycodes for the destructor to
 * release.
 */
#include "platform/testing/XTestInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

XTestInput::XTestInput() : display_(XOpenDisplay(nullptr)) {}

XTestInput::~XTestInput() {
    // Last pressed goes up first: after Control, then C, C is released while Control is still
    // down.
    for (auto key = held_.rbegin(); key != held_.rend(); ++key)
        XTestFakeKeyEvent(display_, *key, False, CurrentTime);
    XSync(display_, False);
    XCloseDisplay(display_);
}

void XTestInput::press(unsigned long keysym) {
    const unsigned key = XKeysymToKeycode(display_, keysym);
    held_.push_back(key);
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XSync(display_, False);
}

void XTestInput::release(unsigned long keysym) {
    const unsigned key = XKeysymToKeycode(display_, keysym);
    // Every entry for the key goes, so a key pressed twice needs one release.
    std::erase(held_, key);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    XSync(display_, False);
}

void XTestInput::moveTo(int32_t x, int32_t y) {
    XTestFakeMotionEvent(display_, 0, x, y, CurrentTime);
    XSync(display_, False);
}

void XTestInput::doubleClick() {
    for (int click = 0; click < 2; ++click) {
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    }
    XSync(display_, False);
}

void XTestInput::click(unsigned button) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}
