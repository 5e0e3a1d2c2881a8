// What the program needs of the desktop beyond its own windows: the keys held down, the pointer,
// keystrokes posted to the window in front, the active window and the bell. One implementation
// speaks X11; another stands in where no X display can be used and does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A window of the desktop as the window system names it; 0 is no window.
using DesktopWindow = uint64_t;

// Keys pressed together, as the program's key codes: modifiers and one other key.
using KeyCombination = std::vector<int32_t>;

struct DesktopPoint {
    int32_t x = 0;
    int32_t y = 0;
};

class iDesktop {
public:
    virtual ~iDesktop() = default;
    virtual bool Available() const = 0;
    // The program's key codes of the keys held down now, ascending, without duplicates.
    virtual std::vector<int32_t> HeldKeys() = 0;
    // The pointer in global screen pixels; nullopt when it cannot be read.
    virtual std::optional<DesktopPoint> Pointer() = 0;
    // Presses and releases the key of the program's key code, with Ctrl held when command is set.
    virtual void PostKeystroke(int32_t keyCode, bool command) = 0;
    virtual DesktopWindow ActiveWindow() = 0;
    // Whether the active window is one of this process's own.
    virtual bool ActiveWindowIsOwn() = 0;
    // Asks the window manager to activate the window.
    virtual void ActivateWindow(DesktopWindow window) = 0;
    // The instance and class names the window gives itself; empty when it gives none.
    virtual std::vector<std::string> WindowClass(DesktopWindow window) = 0;
    // Sounds the desktop's bell.
    virtual void Beep() = 0;
    // Takes the combinations from every application while they are set: they still show among
    // the held keys, but no window receives them. Each call replaces the combinations taken
    // before. Answers those another program holds, which stay untaken; a combination without
    // exactly one key besides its modifiers cannot be taken and is neither.
    virtual std::vector<KeyCombination> GrabKeys(const std::vector<KeyCombination>& keys) = 0;
};
