// Identifiers of document windows and history points: 36 raw bytes (12 random bytes, the time in
// seconds, the microsecond counter and a random Double) and their Base64 texts.
#pragma once

#include <string>

namespace UUID {

// The 36 raw bytes.
std::string NewUUID();
// NewUUID in standard Base64: 48 characters, no "=" and no line break.
std::string NewBase64UUID();
// NewBase64UUID with "/" replaced by "-", fit for file and folder names.
std::string NewFileSafeUUID();

} // namespace UUID
