#include "runemill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

TEST(Block, HandleSurvivesResizeAndKeepsBytes) {
    RmHandle h = NewBlock(4);
    ASSERT_NE(h, nullptr);
    std::memcpy(LockBlock(h), "abcd", 4);
    UnlockBlock(h);
    EXPECT_EQ(ResizeBlock(h, 1 << 20), h);
    EXPECT_EQ(GetBlockSize(h), 1 << 20);
    EXPECT_EQ(std::memcmp(LockBlock(h), "abcd", 4), 0);
    UnlockBlock(h);
    DisposeBlock(h);
}

// Large blocks are mappings of their own: a block keeps every byte as it grows from a small one
// into a large one and on, also after shrinking, and each kind is given back its own way.
TEST(Block, BlocksKeepTheirBytesGrowingIntoLargeOnes) {
    const int32_t sizes[] = {1000, (8 << 20) - 1, 8 << 20, 9 << 20, 40 << 20};
    for (const bool clear : {false, true}) {
        RmHandle h = clear ? NewBlockClear(100) : NewBlock(100);
        std::memset(LockBlock(h), 'a', 100);
        UnlockBlock(h);
        int32_t filled = 100;
        for (const int32_t size : sizes) {
            ASSERT_EQ(ResizeBlock(h, size), h) << size;
            auto* bytes = static_cast<unsigned char*>(LockBlock(h));
            for (const int32_t at : {0, filled / 2, filled - 1})
                EXPECT_EQ(bytes[at], 'a' + (at >= 100)) << size << " at " << at;
            std::memset(bytes + filled, 'b', size_t(size - filled));
            UnlockBlock(h);
            filled = size;
        }
        // Shrunk past whole pages, which go back to the system: the bytes kept are intact.
        constexpr int32_t kKept = 3 * 4096 + 10;
        ASSERT_EQ(ResizeBlock(h, kKept), h);
        ASSERT_EQ(ResizeBlock(h, 50 << 20), h);
        const auto* kept = static_cast<const unsigned char*>(LockBlock(h));
        EXPECT_EQ(std::memcmp(kept, "aaaaaaaaaa", 10), 0);
        EXPECT_EQ(kept[kKept - 1], 'b');
        UnlockBlock(h);
        DisposeBlock(h);
        RmHandle large = clear ? NewBlockClear(12 << 20) : NewBlock(12 << 20);
        ASSERT_NE(large, nullptr);
        DisposeBlock(large);
    }
    // A block of the allocator's memory shrunk past whole pages gives them back too, its bytes
    // kept, and grows again as any other.
    for (const int32_t offset : {0, 1, 4095}) {
        RmHandle h = NewBlock((6 << 20) + offset);
        std::memset(LockBlock(h), 'c', size_t(6 << 20) + size_t(offset));
        UnlockBlock(h);
        const int32_t kept = 2 * 4096 + offset;
        ASSERT_EQ(ResizeBlock(h, kept), h);
        ASSERT_EQ(ResizeBlock(h, 7 << 20), h);
        const auto* bytes = static_cast<const unsigned char*>(LockBlock(h));
        EXPECT_EQ(std::count(bytes, bytes + kept, 'c'), kept) << offset;
        UnlockBlock(h);
        DisposeBlock(h);
    }
}

TEST(Block, LockedBlockNeverMoves) {
    RmHandle h = NewBlockClear(16);
    void* address = LockBlock(h);
    ResizeBlock(h, 1 << 20); // would have to move: refused
    EXPECT_EQ(GetBlockSize(h), 16);
    ResizeBlock(h, 8); // shrinking in place is fine
    EXPECT_EQ(GetBlockSize(h), 8);
    ResizeBlock(h, 16); // growing is refused even where the room is there
    EXPECT_EQ(GetBlockSize(h), 8);
    EXPECT_EQ(LockBlock(h), address);
    UnlockBlock(h);
    UnlockBlock(h);
    DisposeBlock(h);
}

TEST(Block, ClearIsZeroAndNegativeSizeFails) {
    RmHandle h = NewBlockClear(64);
    const auto* bytes = static_cast<const unsigned char*>(LockBlock(h));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(bytes[i], 0);
    UnlockBlock(h);
    DisposeBlock(h);
    EXPECT_EQ(NewBlock(-1), nullptr);
}

TEST(Block, ResizeActiveBlockRelocksAndReportsAddress) {
    RmHandle h = NewBlock(8);
    void* address = LockBlock(h);
    int32_t size = 8;
    ASSERT_TRUE(ResizeActiveBlock(&h, &size, &address, 8));
    ASSERT_TRUE(ResizeActiveBlock(&h, &size, &address, 1 << 20));
    EXPECT_EQ(size, 1 << 20);
    EXPECT_EQ(address, LockBlock(h));
    UnlockBlock(h);

    // A failed resize leaves the caller a null handle, never a dangling one.
    EXPECT_FALSE(ResizeActiveBlock(&h, &size, &address, -1));
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(size, 1 << 20);
}

TEST(LongArrays, BinarySearchGivesLowerBound) {
    const int32_t values[] = {3, 5, 5, 9};
    struct Case {
        int32_t key, index;
        bool found;
    } cases[] = {{5, 1, true}, {4, 1, false}, {10, 4, false}, {1, 0, false}, {9, 3, true}};
    for (const auto& c : cases) {
        int32_t index = -1;
        EXPECT_EQ(BinarySearchLongs(values, 4, c.key, &index), c.found) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
    }
    int32_t index = -1;
    EXPECT_FALSE(BinarySearchLongs(values, 0, 5, &index));
    EXPECT_EQ(index, 0);
}

TEST(LongArrays, SortIsSignedAndLeavesShortRanges) {
    int32_t values[] = {5, -1, int32_t(0xF09F9880u), 3, 0};
    SortLongs(values, 0, 1);
    EXPECT_EQ(values[0], 5);
    SortLongs(values, 0, 5);
    const int32_t expected[] = {int32_t(0xF09F9880u), -1, 0, 3, 5};
    EXPECT_EQ(std::memcmp(values, expected, sizeof values), 0);
}

TEST(Bytes, MoveBytesHandlesOverlapAndNonPositiveCounts) {
    char text[] = "abcdef";
    MoveBytes(text, text + 2, 3);
    EXPECT_STREQ(text, "ababcf");
    MoveBytes(text + 2, text, 3);
    EXPECT_STREQ(text, "abcbcf");
    MoveBytes(text, text + 1, 0);
    MoveBytes(text, text + 1, -4);
    EXPECT_STREQ(text, "abcbcf");
}

TEST(Bits, IndexNineIsBitOneOfByteOne) {
    uint8_t bits[2] = {0, 0};
    BitSet(bits, 9);
    EXPECT_EQ(bits[1], 2);
    EXPECT_TRUE(BitTest(bits, 9));
    EXPECT_FALSE(BitTest(bits, 8));
    BitClear(bits, 9);
    EXPECT_EQ(bits[1], 0);
    int32_t a = 1, b = 2;
    SwapLongs(&a, &b);
    EXPECT_EQ(a * 10 + b, 21);
}

TEST(Block, LargeBlocksAfterDisposedOnesStartClearOrGrowAsAnyOther) {
    // Disposed large blocks may lend their bytes to the next ones: a cleared block still
    // starts at zero, and a reused one still grows and shrinks keeping its bytes.
    constexpr int32_t kLarge = 16 << 20;
    for (int round = 0; round < 3; ++round) {
        RmHandle old = NewBlock(kLarge);
        ASSERT_NE(old, nullptr);
        std::memset(LockBlock(old), 0xAB, size_t(kLarge));
        UnlockBlock(old);
        DisposeBlock(old);
        RmHandle cleared = NewBlockClear(kLarge);
        const auto* bytes = static_cast<const unsigned char*>(LockBlock(cleared));
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(bytes[kLarge / 2], 0);
        EXPECT_EQ(bytes[kLarge - 1], 0);
        UnlockBlock(cleared);
        RmHandle reused = NewBlock(kLarge - 100);
        ASSERT_NE(reused, nullptr);
        EXPECT_EQ(GetBlockSize(reused), kLarge - 100);
        std::memcpy(LockBlock(reused), "abcd", 4);
        UnlockBlock(reused);
        EXPECT_EQ(ResizeBlock(reused, 2 * kLarge), reused);
        EXPECT_EQ(GetBlockSize(reused), 2 * kLarge);
        EXPECT_EQ(std::memcmp(LockBlock(reused), "abcd", 4), 0);
        UnlockBlock(reused);
        DisposeBlock(cleared);
        DisposeBlock(reused);
    }
}
