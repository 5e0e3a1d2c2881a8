// The handle call: a block's handle lent to the library for one scope and taken back when the
// scope ends, also by an exception. One owner per handle: an export that takes the handle by
// reference and hands back another one has disposed the old one itself, so that one is checked
// in without disposing again; a new text built beside the old one (adopt) replaces it, and the
// block disposes the old one. A null handle left by a failed export leaves the block without a
// handle instead of a dangling one.
#pragma once

#include "core/text/osMemoryBlock.h"

namespace Runemill {

class CheckedOutBlock {
public:
    explicit CheckedOutBlock(osMemoryBlock& block) : Block(block), Handle(block.CheckOutID()) {}
    CheckedOutBlock(const CheckedOutBlock&) = delete;
    CheckedOutBlock& operator=(const CheckedOutBlock&) = delete;
    ~CheckedOutBlock() { Block.CheckInID(Handle, DisposeOld); }

    // The handle, for exports that read it or take it by reference.
    RmHandle& handle() { return Handle; }
    // Makes a text that the library built beside the lent one the block's new text.
    void adopt(RmHandle fresh) {
        Handle = fresh;
        DisposeOld = true;
    }

private:
    osMemoryBlock& Block;
    RmHandle Handle;
    bool DisposeOld = false;
};

} // namespace Runemill
