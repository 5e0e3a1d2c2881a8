// A slot holds what was installed until it is reset; a scoped installer puts back what the slot
// held before it, nested or not, and works for plain functions as for interfaces.
#include "platform/runtime/ServiceSlot.h"

#include <gtest/gtest.h>

namespace {

struct iGreeter {
    virtual ~iGreeter() = default;
};

struct Greeter : iGreeter {};

int one() {
    return 1;
}

int two() {
    return 2;
}

} // namespace

TEST(ServiceSlot, HoldsWhatWasInstalledUntilItIsReset) {
    ServiceSlot<iGreeter> slot;
    EXPECT_EQ(slot.Get(), nullptr);
    Greeter greeter;
    slot.Install(&greeter);
    EXPECT_EQ(slot.Get(), &greeter);
    slot.Reset();
    EXPECT_EQ(slot.Get(), nullptr);
}

TEST(ServiceSlot, AScopedInstallerPutsBackWhatTheSlotHeldBefore) {
    ServiceSlot<iGreeter> slot;
    Greeter outer;
    Greeter inner;
    slot.Install(&outer);
    {
        const ServiceSlot<iGreeter>::Scoped first(slot, &inner);
        EXPECT_EQ(slot.Get(), &inner);
        {
            const ServiceSlot<iGreeter>::Scoped emptied(slot, nullptr);
            EXPECT_EQ(slot.Get(), nullptr);
        }
        EXPECT_EQ(slot.Get(), &inner);
    }
    EXPECT_EQ(slot.Get(), &outer);
}

TEST(ServiceSlot, HoldsAPlainFunction) {
    ServiceSlot<int()> slot;
    slot.Install(&one);
    {
        const ServiceSlot<int()>::Scoped replaced(slot, &two);
        EXPECT_EQ(slot.Get()(), 2);
    }
    EXPECT_EQ(slot.Get()(), 1);
}
