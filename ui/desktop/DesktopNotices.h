// What the user is told about the desktop layer, each once per run: that the features which need
// it are off where it is unavailable, and that in a Wayland session they reach X11 applications
// only.
#pragma once

namespace DesktopNotices {

// Whether the desktop layer works; on the first call that finds it unavailable, or finds it in a
// Wayland session, the user is told once. Every command that needs the layer asks here first.
bool DesktopAvailable();

} // namespace DesktopNotices
