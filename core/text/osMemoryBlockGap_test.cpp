// The gap of a text buffer: edits around it keep the same text as a plain string would, every
// reading sees that text, every move of the bytes outside an edit passes the move gate, and a
// block handed to native code holds exactly its text.
#include "core/text/osMemoryBlock.h"

#include "LimitScopes_test.h"
#include "core/text/BlockLock.h"
#include "core/text/TestErrors.h"
#include "runemill_blocks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace {

// The moves the gate saw, and whether each left the text as it was.
int moves = 0;
bool textKept = true;

void countingGate(osMemoryBlock& block, const std::function<void()>& move) {
    const std::string before = block.GetText(0, 0);
    move();
    ++moves;
    textKept = textKept && block.GetText(0, 0) == before;
}

std::string wholeText(osMemoryBlock& block) {
    BlockReadLock lock(block);
    return std::string(lock.text());
}

struct GapBlock : ::testing::Test {
    void SetUp() override {
        moves = 0;
        textKept = true;
        block.SetMoveGate(countingGate);
    }
    osMemoryBlock block;
};

} // namespace

// Edits at many places in turn, each followed by one of the ways of reading, give the text a
// plain string gives; the gate sees no move that changes the text. Once on a small text, and once
// on a large one whose moves count as long: its room is opened by moving pages (wherever the gap
// lies against them, also right after a check-out dropped the room) and its gap moves on threads.
TEST_F(GapBlock, EditsAndReadsAnywhereAgreeWithAPlainString) {
    struct Case {
        const char* name;
        int32_t initial, capacity, steps, longEvery, longText, longMoveFrom;
    };
    const Case cases[] = {
        {"small", 0, 0, 3000, 89, 30'000, LongMoveFrom},
        {"pages and threads", 3 << 20, 8 << 20, 600, 17, 200'000, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LongMoveFromScope longFrom(c.longMoveFrom);
        std::mt19937 random(20261227);
        const auto below = [&](int64_t bound) {
            return int32_t(std::uniform_int_distribution<int64_t>(0, bound)(random));
        };
        std::string model(size_t(c.initial), '\0');
        for (char& byte : model)
            byte = char('A' + below(25));
        osMemoryBlock block(c.capacity);
        block.SetSize(0);
        block.SetMoveGate(countingGate);
        block.ReplaceAtGap(model, 0, 0);
        for (int step = 0; step < c.steps; ++step) {
            const int32_t size = int32_t(model.size());
            // Mostly near the last edit, sometimes anywhere, and now and then a long text.
            int32_t start = below(size);
            int32_t finish = std::min(size, start + below(step % 97 == 0 ? 5000 : 6));
            const std::string text(size_t(below(step % c.longEvery == 0 ? c.longText : 4)),
                                   char('a' + step % 26));
            block.ReplaceAtGap(text, start, finish);
            model.replace(size_t(start), size_t(finish - start), text);
            ASSERT_EQ(block.GetSize(), int32_t(model.size()));
            const int32_t from = below(int64_t(model.size()));
            const int32_t to = std::min(int32_t(model.size()), from + 1 + below(40));
            switch (step % 5) {
            case 0:
                // A count of 0 would read the rest of the text.
                if (to > from) {
                    ASSERT_EQ(block.GetText(from, to - from),
                              model.substr(size_t(from), size_t(to - from)))
                        << step;
                }
                break;
            case 1: {
                BlockReadLock lock(block, from, to);
                ASSERT_EQ(lock.text().size(), model.size());
                ASSERT_EQ(lock.text().substr(size_t(from), size_t(to - from)),
                          std::string_view(model).substr(size_t(from), size_t(to - from)))
                    << step;
                break;
            }
            case 2: {
                const TextPieces pieces = block.LockPiecesForReading();
                std::string copied(model.size(), '.');
                pieces.Copy(0, pieces.Size(), copied.data());
                block.Unlock();
                ASSERT_TRUE(copied == model) << step;
                break;
            }
            case 3:
                if (step % 50 == 3) {
                    ASSERT_TRUE(wholeText(block) == model) << step;
                }
                break;
            default:
                if (step % 100 == 4) {
                    RmHandle handle = block.CheckOutID();
                    ASSERT_EQ(GetBlockSize(handle), int32_t(model.size()));
                    ASSERT_TRUE(std::string_view(static_cast<const char*>(LockBlock(handle)),
                                                 model.size()) == model);
                    UnlockBlock(handle);
                    block.CheckInID(handle, true);
                }
            }
        }
        ASSERT_TRUE(wholeText(block) == model);
    }
    EXPECT_TRUE(textKept);
    EXPECT_GT(moves, 0);
}

// A read near the gap moves no more than its window, one away from it moves nothing, and a
// reader that needs the whole run closes the gap once: a check-out after it moves nothing more.
TEST_F(GapBlock, ReadersMoveTheGapOnlyAsFarAsTheyNeed) {
    const std::string text(100'000, 'x');
    block.ReplaceAtGap(text, 0, 0);
    block.ReplaceAtGap("AB", 500, 500);
    EXPECT_EQ(moves, 0);
    {
        // The gap is after "AB", at 502: a window far from it, and one ending there.
        BlockReadLock far(block, 90'000, 90'010);
        EXPECT_EQ(far.text().substr(90'000, 10), std::string(10, 'x'));
    }
    {
        BlockReadLock before(block, 400, 502);
        EXPECT_EQ(before.text().substr(500, 2), "AB");
    }
    EXPECT_EQ(moves, 0);
    {
        BlockReadLock around(block, 498, 504);
        EXPECT_EQ(around.text().substr(498, 6), "xxABxx");
    }
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(wholeText(block), text.substr(0, 500) + "AB" + text.substr(500));
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(wholeText(block).size(), text.size() + 2);
    EXPECT_EQ(moves, 2);
    // Dropping the room left at the end moves no byte of the text.
    const char* address = block.LockForReading().data();
    block.Unlock();
    RmHandle handle = block.CheckOutID();
    EXPECT_EQ(LockBlock(handle), address);
    UnlockBlock(handle);
    EXPECT_EQ(GetBlockSize(handle), int32_t(text.size() + 2));
    block.CheckInID(handle, true);
    EXPECT_TRUE(textKept);
}

// A growth that cannot be had raises error 6 and leaves the text as it was; where only the
// room for later edits cannot be had, the edit still takes place.
TEST_F(GapBlock, AGrowthThatFailsChangesNoText) {
    block.ReplaceAtGap("0123456789", 0, 0);
    block.ReplaceAtGap("ab", 2, 4);
    const std::string before = block.GetText(0, 0);
    const int32_t savedMax = BlockSizeMax;
    BlockSizeMax = 100'000;
    EXPECT_EQ(raisedNumber([&] { block.ReplaceAtGap(std::string(200'000, 'z'), 5, 5); }), 6);
    EXPECT_EQ(block.GetText(0, 0), before);
    EXPECT_EQ(block.GetLastError(), ENOMEM);
    block.ReplaceAtGap(std::string(99'990, 'z'), 0, 0);
    EXPECT_EQ(block.GetSize(), 100'000);
    BlockSizeMax = savedMax;
    EXPECT_EQ(block.GetText(99'990, 0), before);
}

// A window that would move the gap while another lock reads around it is refused, as are
// edits of a locked block; the text stays whole.
TEST_F(GapBlock, NoMoveWhileAnotherLockReads) {
    block.ReplaceAtGap("hello world", 0, 0);
    block.ReplaceAtGap("_", 5, 6);
    block.LockPiecesForReading();
    EXPECT_EQ(raisedNumber([&] { block.LockForReading(); }), 2);
    EXPECT_EQ(raisedNumber([&] { block.LockForReading(4, 8); }), 2);
    EXPECT_EQ(raisedNumber([&] { block.ReplaceAtGap("x", 0, 0); }), 2);
    EXPECT_EQ(raisedNumber([&] { block.CheckOutID(); }), 2);
    EXPECT_EQ(block.GetText(0, 0), "hello_world");
    {
        BlockReadLock away(block, 0, 3);
        EXPECT_EQ(away.text().substr(0, 3), "hel");
    }
    block.Unlock();
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(wholeText(block), "hello_world");
}
