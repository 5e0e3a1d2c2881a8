// The desktop on an X11 display: held keys from XQueryKeymap, keystrokes through XTest, the
// active window through the window manager's _NET_ACTIVE_WINDOW, hot keys taken by passive grabs
// on the root window. It keeps a connection of its own beside the toolkit's.
#pragma once

#include "platform/desktop/layer/iDesktop.h"

#include <memory>
#include <vector>

struct _XDisplay;

class X11Desktop : public iDesktop {
public:
    // nullptr when the display cannot be opened or lacks the XTest extension.
    static std::unique_ptr<X11Desktop> Open();
    // The run's desktop as DesktopLayer opens it: the X11 desktop when Qt runs on its X11
    // platform and Open succeeds; nullptr otherwise.
    static std::unique_ptr<iDesktop> OpenForRun();
    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    bool Available() const override { return true; }
    std::vector<int32_t> HeldKeys() override;
    std::optional<DesktopPoint> Pointer() override;
    void PostKeystroke(int32_t keyCode, bool command) override;
    DesktopWindow ActiveWindow() override;
    bool ActiveWindowIsOwn() override;
    void ActivateWindow(DesktopWindow window) override;
    std::vector<std::string> WindowClass(DesktopWindow window) override;
    void Beep() override;
    std::vector<KeyCombination> GrabKeys(const std::vector<KeyCombination>& keys) override;

private:
    explicit X11Desktop(_XDisplay* display) : display_(display) {}
    unsigned char keyCodeOf(int32_t programKeyCode);
    unsigned long serverTime();

    void ungrabAll();

    struct Grab {
        unsigned char Key;
        unsigned int Modifiers;
    };

    _XDisplay* display_;
    unsigned long timeWindow_ = 0;
    std::vector<Grab> grabs_;
};
