// Long moves of bytes and room opened inside blocks: the threads' parts and a large block's moved
// pages give the bytes a plain move gives, wherever the move begins against the pages, and a
// block whose mapping the system holds in pieces still grows keeping its bytes.
#include "LimitScopes_test.h"
#include "runemill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Bytes that differ from their neighbours, so that a byte in the wrong place shows.
std::string numbered(size_t count) {
    std::string text(count, '\0');
    for (size_t i = 0; i < count; ++i)
        text[i] = char((i * 7 + i / 251) % 253 + 1);
    return text;
}

constexpr int32_t kMiB = 1 << 20;

// A large block holding text, at least capacity bytes of it mapped.
RmHandle blockOf(const std::string& text, int32_t capacity) {
    RmHandle block = NewBlock(capacity);
    EXPECT_NE(block, nullptr);
    ResizeBlock(block, int32_t(text.size()));
    std::memcpy(LockBlock(block), text.data(), text.size());
    UnlockBlock(block);
    return block;
}

// The room opened at offset: the bytes before it kept, the ones after it moved past it.
void expectRoomAt(RmHandle block, const std::string& before, int32_t offset, int32_t room) {
    ASSERT_EQ(GetBlockSize(block), int32_t(before.size()) + room);
    const auto* bytes = static_cast<const char*>(LockBlock(block));
    EXPECT_EQ(std::memcmp(bytes, before.data(), size_t(offset)), 0) << offset;
    EXPECT_EQ(std::memcmp(bytes + offset + room, before.data() + offset, before.size() - offset), 0)
        << offset;
    UnlockBlock(block);
}

} // namespace

// Moves to the right and to the left, shifts that the parts save, ones too long to save and
// ones that leave no overlap, over counts that split evenly and that do not.
TEST(LongMoves, PartsOnThreadsMoveAsOneMoveDoes) {
    const LongMoveFromScope longFrom(1000);
    struct Case {
        int32_t count, shift;
    };
    // Parts of 25,000 bytes or so: a shift of up to one part is saved.
    const Case cases[] = {{100'000, 1},       {100'000, 4095},   {100'003, 25'000},
                          {100'000, 25'001},  {100'000, 60'000}, {100'000, 100'000},
                          {100'001, 150'000}, {999, 3}};
    for (const Case& c : cases) {
        for (const int32_t shift : {c.shift, -c.shift}) {
            const size_t margin = size_t(std::abs(shift));
            std::string bytes = numbered(size_t(c.count) + margin);
            std::string expected = bytes;
            const size_t from = shift > 0 ? 0 : margin;
            std::memmove(expected.data() + from + shift, expected.data() + from, size_t(c.count));
            MoveBytes(bytes.data() + from, bytes.data() + from + shift, c.count);
            EXPECT_TRUE(bytes == expected) << c.count << " by " << shift;
        }
    }
}

// Room opened in a large block at every offset against its pages, some at the first byte of a
// huge page and some just before the last one: the block's pages move by whole huge pages, the
// bytes before the next bound are copied, and the text reads as a plain move would leave it.
// A room opened where too few bytes follow moves the bytes themselves.
TEST(BlockRoom, PagesMovedWhereverTheRoomBegins) {
    const LongMoveFromScope longFrom(4096);
    const std::string text = numbered(size_t(5) * kMiB + 123);
    std::vector<int32_t> offsets;
    for (int32_t residue = 0; residue < 4096; ++residue)
        offsets.push_back(2 * kMiB - 4096 + residue);
    for (const int32_t offset : {0, 1, kMiB, 3 * kMiB + 5, 5 * kMiB})
        offsets.push_back(offset);
    for (const int32_t offset : offsets) {
        RmHandle block = blockOf(text, 9 * kMiB);
        const int32_t room = OpenBlockRoom(block, offset, 1, 100);
        EXPECT_EQ(room, offset < 5 * kMiB ? 2 * kMiB : 100) << offset;
        expectRoomAt(block, text, offset, room);
        DisposeBlock(block);
    }
}

// A block of the allocator's memory, or one short of memory, moves its bytes or refuses: least
// is what it needs, wanted what it asks for, and a refusal changes nothing.
TEST(BlockRoom, SmallBlocksMoveTheirBytesAndRefusalsChangeNothing) {
    const std::string text = numbered(10'000);
    RmHandle block = blockOf(text, 10'000);
    ASSERT_EQ(OpenBlockRoom(block, 10, 5, 50), 50);
    expectRoomAt(block, text, 10, 50);
    {
        const BlockSizeMaxScope most(10'060);
        const std::string now(static_cast<const char*>(LockBlock(block)), 10'050);
        UnlockBlock(block);
        EXPECT_EQ(OpenBlockRoom(block, 0, 5, 50), 5);
        expectRoomAt(block, now, 0, 5);
        EXPECT_EQ(OpenBlockRoom(block, 0, 6, 6), 0);
        EXPECT_EQ(GetBlockSize(block), 10'055);
    }
    LockBlock(block);
    EXPECT_EQ(OpenBlockRoom(block, 0, 1, 1), 0);
    UnlockBlock(block);
    DisposeBlock(block);
}

namespace {

// Opens room by pages in a block of 20 MiB whose mapping cut(page) has changed at one page of
// its third huge page, then grows the block: every byte stays.
void expectRoomAndGrowthAfter(const std::function<bool(char* page)>& cut) {
    const LongMoveFromScope longFrom(4096);
    std::string text = numbered(size_t(20) * kMiB);
    RmHandle block = blockOf(text, 20 * kMiB);
    ASSERT_TRUE(cut(static_cast<char*>(LockBlock(block)) + 5 * kMiB + 4096));
    UnlockBlock(block);
    const int32_t room = OpenBlockRoom(block, 3 * kMiB + 17, 1, 1);
    ASSERT_EQ(room, 2 * kMiB);
    expectRoomAt(block, text, 3 * kMiB + 17, room);
    text.insert(size_t(3) * kMiB + 17, std::string(size_t(room), '\0'));
    std::memset(static_cast<char*>(LockBlock(block)) + 3 * kMiB + 17, 0, size_t(room));
    UnlockBlock(block);
    ASSERT_EQ(ResizeBlock(block, 64 * kMiB), block);
    ASSERT_EQ(GetBlockSize(block), 64 * kMiB);
    EXPECT_EQ(std::memcmp(LockBlock(block), text.data(), text.size()), 0);
    UnlockBlock(block);
    DisposeBlock(block);
}

} // namespace

// A block whose mapping the system holds as several (after moved pages, or here after advice on
// one page) still opens room by pages and still grows, which one call cannot do for several.
TEST(BlockRoom, APiecewiseMappingGrowsKeepingItsBytes) {
    expectRoomAndGrowthAfter(
        [](char* page) { return ::madvise(page, 4096, MADV_NOHUGEPAGE) == 0; });
}

// Pages the system refuses to move (here a sealed one, where the system can seal) are copied
// with the rest of their huge page instead, and the others still move.
TEST(BlockRoom, PagesThatCannotMoveAreCopied) {
    // The system call's number is the same on every 64-bit Linux that has it.
    constexpr long kSeal = 462;
    if (::syscall(kSeal, nullptr, 0, 0) != 0)
        GTEST_SKIP() << "the system cannot seal memory";
    expectRoomAndGrowthAfter([](char* page) { return ::syscall(kSeal, page, 4096, 0) == 0; });
}
