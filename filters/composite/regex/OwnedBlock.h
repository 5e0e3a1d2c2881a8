// Ownership of a Runemill block that the program has not yet handed to a text buffer.
#pragma once

#include "runemill_blocks.h"

#include <memory>

namespace regex {

struct BlockDisposer {
    void operator()(RmHandle handle) const { DisposeBlock(handle); }
};
using OwnedBlock = std::unique_ptr<RunemillBlock, BlockDisposer>;

} // namespace regex
