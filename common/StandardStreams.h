// Writes to standard output and standard error straight to their descriptors. The command line
// writes through these rather than through the C++ streams, whose start-up builds every facet of
// the classic locale, which a filter call from the shell would pay for and never use. Files and
// the bus's memory files are written through the same WriteAll.
#pragma once

#include <string_view>

namespace StandardStreams {

// Writes all the bytes to any descriptor, again after an interruption; false when a write fails,
// with errno saying why (ENOSPC when nothing more could be written).
bool WriteAll(int descriptor, std::string_view bytes);

bool WriteOutput(std::string_view bytes);
bool WriteError(std::string_view bytes);

} // namespace StandardStreams
