// Reading a whole file's bytes, unconverted, into a new text buffer for Insert File.
#pragma once

#include "core/interfaces/iProgressReporter.h"

#include <filesystem>
#include <memory>

class osMemoryBlock;

namespace BlockStreamUniversals {

// The file's bytes in blocks of 4,000,000 with progress; after a failure, which it shows to the
// user itself (a missing file, an empty one, a failing read), null.
std::shared_ptr<osMemoryBlock> LoadFileBlock(const std::filesystem::path& file,
                                             iProgressReporter* reporter);

} // namespace BlockStreamUniversals
