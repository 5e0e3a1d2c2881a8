// One window snapshot per kind of window, kept as a preference under a key of the caller's
// choice: captured when the window closes, restored when it opens.
#pragma once

#include <string>

class QWidget;

namespace WindowSnapshotGlobals {

// Stores a new snapshot of the window under key, whether or not the key existed; it reaches the
// disk with the next save of the preferences.
void CaptureSnapshot(const QWidget& window, const std::string& key);
// Restores the snapshot stored under key; nothing when the key holds none.
void RestoreSnapshot(QWidget& window, const std::string& key);

} // namespace WindowSnapshotGlobals
