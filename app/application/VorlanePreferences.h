// Settings that publication keeps outside the preferences dictionary for their readers.
#pragma once

#include <cstdint>

namespace VorlanePreferences {

// The greatest number of history points of a document ("UndoLimit").
inline int32_t UndoLimit = 100;

} // namespace VorlanePreferences
