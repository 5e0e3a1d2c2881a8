/*
 * Takes a block through its states (free, locked, checked out, closed) and checks what each one
 * permits, who disposes of the handle, and when the write generation changes. Handles come from
 * the block itself or straight from NewBlock, so ownership passes in both directions. Refusals are
 * compared by number or by message, and the block is then inspected to see that it stayed as it
 * was. Some ownership faults show up only as sanitizer reports, not as failed expectations.
 */
#include "core/text/osMemoryBlock.h"

#include "core/text/TextTestSupport.h"
#include "runemill_blocks.h"

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// Gives a text even when the action succeeds, so a missing error fails the comparison with a
// readable difference. Exceptions of other types pass through and fail the test.
std::string raisedMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeException& e) {
        return e.Message();
    }
    return "nothing raised";
}

} // namespace

TEST(osMemoryBlock, LocksAreCountedAndKeepOneAddress) {
    // The second argument asks for cleared bytes, which the next line relies on when it expects 64
    // zeros.
    osMemoryBlock block(64, true);
    EXPECT_EQ(block.GetText(0, 0), std::string(64, '\0'));

    block.Lock();
    block.Lock();
    char* first = block.GetAddress(0);
    // Unlock tells whether a lock remains: true after the first of two, false after the second.
    // The address has to stay the same in between, as the other holder may still be using it.
    EXPECT_TRUE(block.Unlock());
    EXPECT_EQ(block.GetAddress(10), first + 10);
    EXPECT_FALSE(block.Unlock());
    EXPECT_FALSE(block.Unlock()); // an extra unlock is harmless
    EXPECT_TRUE(block.IsFree());
    EXPECT_EQ(raisedNumber([&] { block.GetAddress(0); }), 4);

    char* tenth = block.LockAddress(10);
    EXPECT_TRUE(block.IsLocked());
    EXPECT_EQ(tenth, block.GetAddress(0) + 10);
    block.Unlock();
}

// An empty block still has a handle, an address and a size of 0. That sets it apart from a closed
// block, whose size is -1 and whose check-out gives null.
TEST(osMemoryBlock, EmptyBlockIsAnOrdinaryBlock) {
    osMemoryBlock block;
    EXPECT_EQ(block.GetSize(), 0);
    EXPECT_TRUE(block.IsFree());
    EXPECT_NE(block.LockAddress(0), nullptr);
    block.Unlock();
    RmHandle handle = block.CheckOutID();
    EXPECT_NE(handle, nullptr);
    block.CheckInID(handle, true);
    EXPECT_TRUE(block.IsFree());
}

TEST(osMemoryBlock, RefusalsLeaveTheBlockAsItWas) {
    // The number depends on both state and call. A locked block refuses with 2 and a closed one
    // with 5. A checked-out block answers 2 to a resize or a second check-out, which need it free,
    // but 3 to calls that want its lock or address.
    enum State { Locked, CheckedOut, Closed };
    struct Case {
        const char* what;
        State state;
        std::function<void(osMemoryBlock&)> action;
        int32_t number;
    } cases[] = {
        {"SetSize locked", Locked, [](auto& b) { b.SetSize(10); }, 2},
        {"Close locked", Locked, [](auto& b) { b.Close(); }, 2},
        {"SetID locked", Locked, [](auto& b) { b.SetID(nullptr); }, 2},
        {"CheckOutID locked", Locked, [](auto& b) { b.CheckOutID(); }, 2},
        {"SetSize checked out", CheckedOut, [](auto& b) { b.SetSize(10); }, 2},
        {"second CheckOutID", CheckedOut, [](auto& b) { b.CheckOutID(); }, 2},
        {"Lock checked out", CheckedOut, [](auto& b) { b.Lock(); }, 3},
        {"Unlock checked out", CheckedOut, [](auto& b) { b.Unlock(); }, 3},
        {"LockAddress checked out", CheckedOut, [](auto& b) { b.LockAddress(0); }, 3},
        {"GetAddress checked out", CheckedOut, [](auto& b) { b.GetAddress(0); }, 3},
        {"SetSize closed", Closed, [](auto& b) { b.SetSize(10); }, 5},
        {"LockAddress closed", Closed, [](auto& b) { b.LockAddress(0); }, 5},
    };
    for (const auto& c : cases) {
        osMemoryBlock block(4);
        block.PutText("abcd", 0);
        RmHandle handle = nullptr;
        if (c.state == Locked)
            block.Lock();
        else if (c.state == CheckedOut)
            handle = block.CheckOutID();
        else
            block.Close();
        EXPECT_EQ(raisedNumber([&] { c.action(block); }), c.number) << c.what;
        EXPECT_EQ(block.IsLocked(), c.state == Locked) << c.what;
        EXPECT_EQ(block.IsCheckedOut(), c.state == CheckedOut) << c.what;
        // The size can still be read while the handle is out, but the text cannot, so the handle
        // goes back before the text is compared.
        if (c.state == CheckedOut) {
            EXPECT_EQ(block.GetSize(), 4) << c.what;
            block.CheckInID(handle, true);
        }
        // A closed block has no text left to compare. A locked one is read with its lock still
        // held, which GetText allows.
        if (c.state != Closed) {
            EXPECT_EQ(block.GetText(0, 0), "abcd") << c.what;
        }
        if (c.state == Locked)
            block.Unlock();
    }
}

TEST(osMemoryBlock, ErrorMessages) {
    osMemoryBlock block;
    EXPECT_EQ(raisedMessage([&] { block.CheckInID(nullptr, true); }), "Block already checked in.");
    EXPECT_EQ(raisedMessage([&] { block.GetAddress(0); }), "Block is not locked.");
    EXPECT_EQ(raisedMessage([&] { block.SetSize(-1); }), "OS memory allocation failed.");
    // The empty block has 0 bytes, so 0 + 1 passes the end and gives the bad range message; a
    // count of 0 would have returned an empty text.
    EXPECT_EQ(raisedMessage([&] { block.GetText(0, 1); }), "Nil block or invalid block size.");
    EXPECT_EQ(raisedNumber([] { osMemoryBlock(-1); }), 6);
}

// The failed resize must leave ENOMEM behind, and the next one that succeeds must set it back to
// 0, so the value speaks only for the latest attempt.
TEST(osMemoryBlock, LastErrorIsTheResultOfTheLastResize) {
    osMemoryBlock block(4);
    EXPECT_EQ(block.GetLastError(), 0);
    EXPECT_EQ(raisedNumber([&] { block.SetSize(-1); }), 6);
    EXPECT_EQ(block.GetLastError(), ENOMEM);
    block.SetSize(16);
    EXPECT_EQ(block.GetLastError(), 0);
}

TEST(osMemoryBlock, CheckInTakesBackOrReplacesTheHandle) {
    osMemoryBlock block(8);
    RmHandle own = block.CheckOutID();
    block.CheckInID(own, true);
    // Besides comparing the handle, this leaves the block checked out, which the check-in of the
    // replacement needs: a block already checked in refuses it.
    EXPECT_EQ(block.CheckOutID(), own);

    // Native code hands back a different handle: with dispose the old one is freed (ASan would
    // report a leak otherwise); without, it stays alive for whoever holds it.
    RmHandle replacement = NewBlock(3);
    block.CheckInID(replacement, true);
    EXPECT_EQ(block.GetSize(), 3);
    EXPECT_TRUE(block.IsFree());

    block.CheckOutID();
    RmHandle kept = NewBlock(5);
    // Without dispose the block lets go of the replacement but does not free it, so the test still
    // reads its size and has to dispose of it itself.
    block.CheckInID(kept, false);
    EXPECT_EQ(GetBlockSize(replacement), 3);
    DisposeBlock(replacement);

    block.CheckOutID();
    // Checking in null leaves the block without a handle, as closing does, hence the size of -1.
    block.CheckInID(nullptr, true);
    EXPECT_EQ(block.GetSize(), -1);
}

TEST(osMemoryBlock, AdoptsReplacesAndClosesHandles) {
    RmHandle made = NewBlockClear(6);
    // The block takes over the handle, so the test does not dispose of it. Setting the same handle
    // again must not free it, or the block would be left holding freed memory.
    osMemoryBlock block(made);
    EXPECT_EQ(block.GetSize(), 6);
    block.SetID(made); // the same handle changes nothing
    EXPECT_EQ(block.GetSize(), 6);
    block.SetID(NewBlock(2));
    EXPECT_EQ(block.GetSize(), 2);
    block.Close();
    EXPECT_EQ(block.GetSize(), -1);
    EXPECT_EQ(block.CheckOutID(), nullptr);
    block.CheckInID(nullptr, true);
}

// Each temporary is destroyed at the end of its own statement, the first still locked and the
// second still checked out.
TEST(osMemoryBlock, DestroyingDisposesInEveryState) {
    // Leaks would be reported by LeakSanitizer.
    osMemoryBlock(16).Lock();
    osMemoryBlock(16).CheckOutID();
}

// Whoever keeps a result computed from the bytes can compare generations to see whether it still
// holds, so a way of changing the block that kept the old number would let a stale result pass.
// Checking the same handle back in counts as a change too, since its holder may have written to
// it.
TEST(osMemoryBlock, EveryChangeGivesANewWriteGeneration) {
    const struct {
        const char* what;
        std::function<void(osMemoryBlock&)> change;
    } cases[] = {
        {"SetSize", [](auto& b) { b.SetSize(8); }},
        {"a write lock, in place",
         [](auto& b) {
             b.LockAddress(0)[0] = 'x';
             b.Unlock();
         }},
        {"LockMemoryBlock",
         [](auto& b) {
             b.LockMemoryBlock(1)[0] = 'x';
             b.Unlock();
         }},
        {"Lock",
         [](auto& b) {
             b.Lock();
             b.GetAddress(2)[0] = 'x';
             b.Unlock();
         }},
        {"check-in of the same handle", [](auto& b) { b.CheckInID(b.CheckOutID(), true); }},
        {"check-in of another handle",
         [](auto& b) { b.CheckOutID(), b.CheckInID(NewBlock(4), true); }},
        {"SetID", [](auto& b) { b.SetID(NewBlock(4)); }},
        {"Close", [](auto& b) { b.Close(); }},
        {"PutText", [](auto& b) { b.PutText("x", 0); }},
        {"PutBytes",
         [](auto& b) {
             osMemoryBlock source(1);
             b.PutBytes(source, 0, 0);
         }},
        {"InsertText", [](auto& b) { b.InsertText("x", 1, 2); }},
        {"InsertBytes",
         [](auto& b) {
             osMemoryBlock source(1);
             b.InsertBytes(source, 1, 2);
         }},
        {"AppendBytes", [](auto& b) { b.AppendBytes("x"); }},
        {"AppendCheckSize", [](auto& b) { b.AppendOffset = 4, b.AppendCheckSize(4); }},
        {"ShiftBytes", [](auto& b) { b.ShiftBytes(0, 2, 1); }},
        {"GetBytes into it",
         [](auto& b) {
             osMemoryBlock source(4, true);
             // The block lives on the stack, so the shared pointer gets a deleter that does
             // nothing. Two bytes fit into its four, so no resize happens and the new generation
             // has to come from the lock taken for writing.
             std::shared_ptr<osMemoryBlock> destination(&b, [](osMemoryBlock*) {});
             source.GetBytes(destination, 0, 2);
         }},
    };
    for (const auto& c : cases) {
        osMemoryBlock block(4);
        block.PutText("abcd", 0);
        const uint64_t before = block.GetWriteGeneration();
        EXPECT_NE(before, 0u) << c.what;
        c.change(block);
        EXPECT_NE(block.GetWriteGeneration(), before) << c.what;
        // Each change ends with its locks released and its handle returned, so 0, the value for
        // bytes that may be changing, must not remain.
        EXPECT_NE(block.GetWriteGeneration(), 0u) << c.what;
    }
}

// Each call here only reads the block, also where it serves as the source of a copy into another
// one, so the number taken at the start must hold to the end.
TEST(osMemoryBlock, ReadingKeepsTheWriteGeneration) {
    osMemoryBlock block(4);
    block.PutText("abcd", 0);
    const uint64_t generation = block.GetWriteGeneration();
    EXPECT_EQ(block.GetText(1, 2), "bc");
    char copy[4];
    block.GetBytes(copy, 0, 4);
    std::shared_ptr<osMemoryBlock> destination;
    block.GetBytes(destination, 0, 4);
    osMemoryBlock target(4);
    target.PutBytes(block, 0, 0);
    target.InsertBytes(block, 0, 0);
    EXPECT_EQ(block.LockForReading(), "abcd");
    // A read lock gives no address to write through, and the generation stands while it holds.
    EXPECT_EQ(raisedNumber([&] { block.GetAddress(0); }), 4);
    EXPECT_EQ(block.GetWriteGeneration(), generation);
    block.Unlock();
    EXPECT_EQ(block.GetWriteGeneration(), generation);
}

TEST(osMemoryBlock, NoWriteGenerationWhileTheBytesMayChange) {
    osMemoryBlock block(4);
    osMemoryBlock other(4);
    // Two blocks made alike still get different numbers, so a remembered generation cannot be
    // mistaken for the other block's.
    EXPECT_NE(block.GetWriteGeneration(), other.GetWriteGeneration());

    block.LockForReading();
    // The write lock joins a read lock already held, making two. The first Unlock leaves one, and
    // the generation stays 0 until that one goes as well.
    block.Lock();
    EXPECT_EQ(block.GetWriteGeneration(), 0u);
    block.Unlock();
    // The write lock is gone but the bytes count as changing until the last lock goes.
    EXPECT_EQ(block.GetWriteGeneration(), 0u);
    block.Unlock();
    EXPECT_NE(block.GetWriteGeneration(), 0u);

    RmHandle handle = block.CheckOutID();
    // While the handle is out its holder may write at any moment, so there is no generation until
    // the check-in.
    EXPECT_EQ(block.GetWriteGeneration(), 0u);
    block.CheckInID(handle, true);
    EXPECT_NE(block.GetWriteGeneration(), 0u);
}
