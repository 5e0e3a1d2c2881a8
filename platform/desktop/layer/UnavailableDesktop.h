// The desktop where no X display with XTest can be used: no key is held, no pointer is known,
// nothing is posted or taken, no window is active and there is no bell to sound.
#pragma once

#include "platform/desktop/layer/iDesktop.h"

class UnavailableDesktop : public iDesktop {
public:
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
    // Without a display there is no bell; a beep only accompanies a refusal or message that is
    // shown anyway, so nothing is lost.
    void Beep() override {}
    std::vector<KeyCombination> GrabKeys(const std::vector<KeyCombination>&) override { return {}; }
};
