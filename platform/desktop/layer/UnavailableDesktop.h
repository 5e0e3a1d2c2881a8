// The desktop where no X display with XTest can be used: no key is held, no pointer is known,
// nothing is posted or taken, no window is active and there is no bell to sound.
#pragma once

#include "platform/desktop/layer/iDesktop.h"

class UnavailableDesktop : public iDesktop {
public:
    bool Available() const override { return false; }
    std::vector<int32_t> HeldKeys() override { return {}; }
    std::optional<DesktopPoint> Pointer() override { return std::nullopt; }
    void PostKeystroke(int32_t, bool) override {}
    DesktopWindow ActiveWindow() override { return 0; }
    bool ActiveWindowIsOwn() override { return false; }
    void ActivateWindow(DesktopWindow) override {}
    std::vector<std::string> WindowClass(DesktopWindow) override { return {}; }
    void Beep() override {}
    std::vector<KeyCombination> GrabKeys(const std::vector<KeyCombination>&) override { return {}; }
};
