// The memory behind packed native records: every record, character array and address array that
// a packer makes is appended to the caller's list in the order it is made, and stays allocated and
// unmoved for as long as the list holds it, that is, until the library call that reads the
// records has returned. One list may keep several packed patterns and tables of one operation.
#pragma once

#include <memory>
#include <vector>

using NativeBlock = std::shared_ptr<const void>;
using NativeBlocks = std::vector<NativeBlock>;
