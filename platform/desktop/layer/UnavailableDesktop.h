// The desktop where no X display with XTest can be used: no key is held, no pointer is known,
// nothing is posted and no window is active.
#pragma once

#include "iDesktop.h"

class UnavailableDesktop : public iDesktop {
public:
    bool Available() const override { return false; }
    std::vector<int32_t> HeldKeys() override { return {}; }
    std::optional<DesktopPoint> Pointer() override { return std::nullopt; }
    void PostKeystroke(int32_t, bool) override {}
    DesktopWindow ActiveWindow() override { return 0; }
    void ActivateWindow(DesktopWindow) override {}
    std::vector<std::string> WindowClass(DesktopWindow) override { return {}; }
};
