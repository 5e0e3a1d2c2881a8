/*
 * Passes a window's bounds to and from the preferences as a cWindowSnapshot object.
 */
#include "ui/desktop/WindowSnapshotGlobals.h"

#include "app/application/PreferencesExt.h"
#include "ui/desktop/cWindowSnapshot.h"

#include <memory>

namespace WindowSnapshotGlobals {

void CaptureSnapshot(const QWidget& window, const std::string& key) {
    // A fresh object each time, so a snapshot stored earlier is replaced and not altered.
    auto snapshot = std::make_shared<cWindowSnapshot>();
    snapshot->Capture(window);
    PreferencesExt::SetPreference(key, snapshot, true);
}

void RestoreSnapshot(QWidget& window, const std::string& key) {
    // Null for a missing key or another kind of value; the window then stays put.
    if (const auto snapshot = PreferencesExt::GetPreference(key).ObjectAs<cWindowSnapshot>())
        snapshot->Restore(window);
}

} // namespace WindowSnapshotGlobals
