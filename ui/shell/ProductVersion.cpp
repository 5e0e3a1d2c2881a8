/*
 * Packs the version macros that the build defines into one AppVersion value, made anew on each
 * call.
 */
#include "ui/shell/ProductVersion.h"

namespace ProductVersion {

Universals::AppVersion Current() {
    Universals::AppVersion version;
    version.Major = VORLANE_VERSION_MAJOR;
    version.Minor = VORLANE_VERSION_MINOR;
    version.Fix = VORLANE_VERSION_PATCH;
    version.Stage = VORLANE_STAGE;
    version.NonRelease = VORLANE_NON_RELEASE;
    return version;
}

} // namespace ProductVersion
