/*
 * Sends pointers through their integer form and back, checking that null and 0 correspond and that
 * a live object still answers.
 */
#include "hatchway.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Answerer {
    virtual ~Answerer() = default;
    virtual int answer() const = 0;
};

struct Filter : Answerer {
    int answer() const override { return 42; }
};

} // namespace

TEST(ObjectAddress, NilAndZeroMapToEachOther) {
    EXPECT_EQ(GetObjectMemoryAddressKW(nullptr), 0);
    EXPECT_EQ(MemoryAddressToObjectKW(0), nullptr);
}

TEST(ObjectAddress, AddressLeadsBackToTheSameLiveObject) {
    auto filter = std::make_shared<Filter>();
    // The address is taken from an Answerer pointer, so the cast back below must name Answerer
    // too.
    Answerer* asInterface = filter.get();
    const intptr_t address = GetObjectMemoryAddressKW(asInterface);
    EXPECT_EQ(address, GetObjectMemoryAddressKW(asInterface));
    auto* back = static_cast<Answerer*>(MemoryAddressToObjectKW(address));
    EXPECT_EQ(back, asInterface);
    EXPECT_EQ(back->answer(), 42);
    EXPECT_EQ(filter.use_count(), 1);
}
