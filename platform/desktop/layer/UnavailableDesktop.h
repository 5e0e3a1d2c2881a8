// The desktop where no X display with XTest can be used: no key is held, no pointer is known,
// nothing is posted or taken and no window is active; the bell is the one it was given, if any.
#pragma once

#include "platform/desktop/layer/iDesktop.h"

class UnavailableDesktop : public iDesktop {
public:
    // bell: rings the bell without this desktop; null when the run has none to ring.
    explicit UnavailableDesktop(void (*bell)() = nullptr) : bell_(bell) {}

    bool Available() const override { return false; }
    std::vector<int32_t> HeldKeys() override { return {}; }
    std::optional<DesktopPoint> Pointer() override { return std::nullopt; }
    // Callers ask Available() first and tell the user the desktop is missing; without a display
    // there is no application to send a keystroke to.
    void PostKeystroke(int32_t, bool) override {}
    DesktopWindow ActiveWindow() override { return 0; }
    bool ActiveWindowIsOwn() override { return false; }
    // No window is ever known here (ActiveWindow answers none), so none can be brought back.
    void ActivateWindow(DesktopWindow) override {}
    std::vector<std::string> WindowClass(DesktopWindow) override { return {}; }
    void Beep() override {
        if (bell_)
            bell_();
    }
    std::vector<KeyCombination> GrabKeys(const std::vector<KeyCombination>&) override { return {}; }

private:
    void (*bell_)();
};
