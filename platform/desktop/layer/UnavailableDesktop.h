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
    // Callers ask Available() first and tell the user the desktop is missing, so there is
    // nothing left to post or activate here.
    void PostKeystroke(int32_t, bool) override {}
    DesktopWindow ActiveWindow() override { return 0; }
    bool ActiveWindowIsOwn() override { return false; }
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
