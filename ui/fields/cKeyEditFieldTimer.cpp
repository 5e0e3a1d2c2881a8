/*
 * Polls the desktop's held keys and builds a hot key from them. Each tick either clears the field,
 * adds to held_, or hands held_ over and empties it for the next capture.
 */
#include "ui/fields/cKeyEditFieldTimer.h"

#include "ui/desktop/DesktopNotices.h"
#include "ui/desktop/UniversalsDesk.h"
#include "ui/fields/cKeyEditField.h"

#include <algorithm>

namespace {
constexpr int32_t kDeleteKey = 51;
constexpr int32_t kCapsLock = 57;
constexpr int32_t kKeypadEnter = 76;
constexpr int32_t kKeyCodes = 128;
} // namespace

cKeyEditFieldTimer::cKeyEditFieldTimer(cKeyEditField& owner) : QObject(&owner), Owner(owner) {
    // Counting upwards leaves TestKeys sorted, which the binary search in Event_Action relies on.
    for (int32_t code = 0; code < kKeyCodes; ++code)
        if (code != kDeleteKey && code != kCapsLock && code != kKeypadEnter)
            TestKeys.push_back(code);
    timer_.setInterval(kPeriodMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &cKeyEditFieldTimer::Event_Action);
}

void cKeyEditFieldTimer::Start() {
    if (DesktopNotices::DesktopAvailable())
        timer_.start();
}

void cKeyEditFieldTimer::Stop() {
    timer_.stop();
    held_.clear();
}

void cKeyEditFieldTimer::Event_Action() {
    if (inTick_)
        return;
    inTick_ = true;
    const std::vector<int32_t> down = UniversalsDesk::GetKeys();
    // The search needs the desktop's keys in ascending order. Once held_ has a key, Delete is
    // merely skipped as a code outside TestKeys.
    if (held_.empty() && std::ranges::binary_search(down, kDeleteKey)) {
        Owner.ClearKeys();
    } else {
        bool anyHeld = false;
        for (const int32_t code : down) {
            if (!std::ranges::binary_search(TestKeys, code))
                continue;
            anyHeld = true;
            // Inserting at the lower bound keeps held_ sorted and free of duplicates: 3 added to
            // {55, 56} gives {3, 55, 56}.
            const auto at = std::ranges::lower_bound(held_, code);
            if (at == held_.end() || *at != code)
                held_.insert(at, code);
        }
        if (!anyHeld && !held_.empty()) {
            Owner.SetKeys(held_);
            held_.clear();
        }
    }
    inTick_ = false;
}
