/*
 * Runs each byte operation on short texts and compares the result with a literal that can be
 * checked by eye. Refusals are compared by number: 2 for a block that is not free, 3 for one
 * checked out, 4 for one not locked and 7 for a bad range. Most tests build a new block per case,
 * while the growing, appending and shifting tests carry one block through, so their later sizes
 * depend on the earlier steps.
 */
#include "core/text/osMemoryBlock.h"

#include "core/text/TestYield.h"
#include "core/text/TextTestSupport.h"

#include <functional>

TEST(osMemoryBlockBytes, ReplacingRanges) {
    struct Case {
        const char* text;
        int32_t start, finish;
        const char* expected;
    } cases[] = {
        {"xy", 2, 2, "abxycd"}, // insert
        {"", 1, 3, "ad"},       // delete
        {"Z", 3, 1, "abcZd"},   // a finish before the start inserts at the start
        {"12345", 0, 4, "12345"}, {"", 0, 4, ""}, {"long replacement", 1, 2, "along replacementcd"},
    };
    // InsertText and InsertBytes must agree on every row. In the last row the size becomes 4 + 16
    // - 1 = 19, so the block grows before the tail "cd" moves from offset 2 to 17.
    for (const auto& c : cases) {
        auto block = textBlock("abcd");
        block->InsertText(c.text, c.start, c.finish);
        EXPECT_EQ(textOf(*block), c.expected) << c.text << " " << c.start << "," << c.finish;
        // The text alone would not show a missed resize: deleting 1 to 3 has to cut the size from
        // 4 to 2 after the tail has moved.
        EXPECT_EQ(block->GetSize(), int32_t(std::string_view(c.expected).size()));

        auto source = textBlock(c.text);
        auto other = textBlock("abcd");
        other->InsertBytes(*source, c.start, c.finish);
        EXPECT_EQ(textOf(*other), c.expected) << "InsertBytes " << c.text;
    }
}

TEST(osMemoryBlockBytes, ReadingRanges) {
    auto block = textBlock("hello");
    EXPECT_EQ(block->GetText(1, 3), "ell");
    // A count of 0 reads to the end, here 5 - 2 = 3 bytes; at offset 5 nothing is left, which is
    // an empty text and no error.
    EXPECT_EQ(block->GetText(2, 0), "llo");
    EXPECT_EQ(block->GetText(5, 0), "");
    EXPECT_EQ(osMemoryBlock().GetText(0, 0), "");
    EXPECT_EQ(raisedNumber([&] { block->GetText(3, 4); }), 7);
    EXPECT_EQ(raisedNumber([&] { block->GetText(-1, 2); }), 7);

    std::shared_ptr<osMemoryBlock> fresh;
    // A null destination is replaced by a new block of exactly the bytes read, two here.
    block->GetBytes(fresh, 1, 2);
    EXPECT_EQ(textOf(*fresh), "el");

    auto larger = textBlock("0123456789");
    block->GetBytes(larger, 0, 0);
    EXPECT_EQ(textOf(*larger), "hello56789"); // a larger destination keeps its tail

    char four[4];
    // The range fits the block, 0 + 5 = 5, but not the four bytes of room, so it is refused before
    // anything is copied.
    EXPECT_EQ(raisedNumber([&] { block->GetBytes(std::span<char>(four), 0, 5); }), 7);
    block->GetBytes(std::span<char>(four), 1, 4);
    EXPECT_EQ(std::string(four, 4), "ello");
}

TEST(osMemoryBlockBytes, WritingGrowsButNeverShrinks) {
    osMemoryBlock block;
    // Writing at 10 grows the empty block to 10 + 3 = 13. PutText sets only the last three bytes,
    // so the ten before them are not compared.
    block.PutText("abc", 10);
    EXPECT_EQ(block.GetSize(), 13);
    EXPECT_EQ(block.GetText(10, 3), "abc");

    auto source = textBlock("XYZ");
    block.PutBytes(*source, 0, 0); // a count of 0 copies the whole source
    EXPECT_EQ(block.GetText(0, 3), "XYZ");
    block.PutBytes(*source, 12, 2);
    EXPECT_EQ(block.GetSize(), 14);
    EXPECT_EQ(block.GetText(12, 2), "XY");
    EXPECT_EQ(raisedNumber([&] { block.PutBytes(*source, 0, 4); }), 7);
    EXPECT_EQ(raisedNumber([&] { block.PutBytes(block, 0, 0); }), 2);
}

TEST(osMemoryBlockBytes, Appending) {
    osMemoryBlock block;
    for (int i = 0; i < 3; ++i)
        block.AppendBytes("abcd");
    EXPECT_EQ(block.GetSize(), 12);
    EXPECT_EQ(block.AppendOffset, 12);
    // Only the size grows, to 12 + 100; AppendOffset stays at 12, so the next append fills bytes
    // 12 to 15 without another resize.
    block.AppendCheckSize(100);
    EXPECT_EQ(block.GetSize(), 112);
    block.AppendBytes("efgh");
    EXPECT_EQ(block.GetSize(), 112);
    EXPECT_EQ(block.GetText(0, 16), "abcdabcdabcdefgh");
}

TEST(osMemoryBlockBytes, ShiftingOverlapsAndGrows) {
    auto block = textBlock("abcdef");
    // Source 0 to 3 and target 2 to 5 share two bytes, which a plain forward copy would overwrite
    // before reading them.
    block->ShiftBytes(0, 4, 2);
    EXPECT_EQ(textOf(*block), "ababcd");
    block->ShiftBytes(0, 2, 10);
    EXPECT_EQ(block->GetSize(), 12);
    EXPECT_EQ(block->GetText(10, 2), "ab");
    EXPECT_EQ(raisedNumber([&] { block->ShiftBytes(11, 2, 0); }), 7);
}

TEST(osMemoryBlockBytes, RefusedWritesChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(osMemoryBlock&)> action;
        int32_t whileLocked, outOfRange;
    };
    auto source = textBlock("XY");
    const Case cases[] = {
        {"PutText", [](auto& b) { b.PutText("Q", -1); }, 2, 7},
        {"PutBytes", [&](auto& b) { b.PutBytes(*source, -1, 0); }, 2, 7},
        {"InsertText", [](auto& b) { b.InsertText("Q", 2, 9); }, 2, 7},
        {"InsertBytes", [&](auto& b) { b.InsertBytes(*source, -1, 0); }, 2, 7},
        {"AppendBytes",
         [](auto& b) {
             b.AppendOffset = -1;
             b.AppendBytes("Q");
         },
         2, 7},
        {"ShiftBytes", [](auto& b) { b.ShiftBytes(-1, 1, 0); }, 2, 7},
    };
    // Each action has a bad range and first meets a locked block, so getting 2 shows that the lock
    // is checked before the range.
    for (const auto& c : cases) {
        auto block = textBlock("abcd");
        block->Lock();
        EXPECT_EQ(raisedNumber([&] { c.action(*block); }), c.whileLocked) << c.what;
        block->Unlock();
        block->AppendOffset = 0;
        EXPECT_EQ(raisedNumber([&] { c.action(*block); }), c.outOfRange) << c.what;
        EXPECT_EQ(textOf(*block), "abcd") << c.what;
    }
}

TEST(osMemoryBlockBytes, ViewsNeedALockAndRespectTheBlock) {
    auto block = textBlock("abcdef");
    EXPECT_EQ(raisedNumber([&] { block->GetMemoryBlock(0); }), 4);
    std::span<char> view = block->LockMemoryBlock(2);
    EXPECT_EQ(std::string_view(view.data(), view.size()), "cdef");
    EXPECT_FALSE(block->Unlock());
    // The block has 6 bytes: offset 6 would give an empty view, 7 is past the end.
    EXPECT_EQ(raisedNumber([&] { block->LockMemoryBlock(7); }), 7);
    EXPECT_TRUE(block->IsFree()); // the failed view took its lock back

    RmHandle handle = block->CheckOutID();
    EXPECT_EQ(raisedNumber([&] { block->GetText(0, 0); }), 3);
    auto target = textBlock("x");
    EXPECT_EQ(raisedNumber([&] { target->PutBytes(*block, 0, 0); }), 3);
    block->CheckInID(handle, true);
}
