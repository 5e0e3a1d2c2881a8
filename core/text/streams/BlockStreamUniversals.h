// Reading a whole file's bytes, unconverted, into a new text buffer for Insert File.
#pragma once

#include "common/Result.h"
#include "core/interfaces/iProgressReporter.h"

#include <filesystem>
#include <memory>

class osMemoryBlock;

namespace BlockStreamUniversals {

// The file's bytes in blocks of 4,000,000 with progress, or the failure for the caller to show
// (a missing file, an empty one, a failing read).
Result<std::shared_ptr<osMemoryBlock>> LoadFileBlock(const std::filesystem::path& file,
                                                     iProgressReporter* reporter);

} // namespace BlockStreamUniversals
