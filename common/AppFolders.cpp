/*
 * Finds folders from Qt's standard locations, from environment variables and from the place of the
 * executable, and only computes paths: no folder is created here.
 */
#include "common/AppFolders.h"

#include "common/QtText.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdlib>

namespace AppFolders {

namespace {

std::filesystem::path fromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // An unset variable and an empty one both give an empty path, so callers need to test only for
    // that.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

} // namespace

std::filesystem::path UserConfigFolder() {
    return QtText::toUtf8(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

std::filesystem::path UserCacheFolder() {
    return QtText::toUtf8(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
}

std::filesystem::path ConfigFolderOverride() {
    return fromEnvironment("VORLANE_CONFIG_DIR");
}

std::filesystem::path CacheFolderOverride() {
    return fromEnvironment("VORLANE_CACHE_DIR");
}

std::filesystem::path LibrariesFolder() {
    std::filesystem::path folder = fromEnvironment("VORLANE_LIBRARIES_DIR");
    if (!folder.empty())
        return folder;
    const std::filesystem::path executableFolder =
        QtText::toUtf8(QCoreApplication::applicationDirPath());
    folder = executableFolder / "Libraries";
    std::error_code error;
    // With the error code a failed check does not throw but counts as no folder, and the search
    // goes on.
    if (std::filesystem::is_directory(folder, error))
        return folder;
    // An executable in /opt/app/bin gives /opt/app/share/vorlane/Libraries.
    return executableFolder.parent_path() / "share" / "vorlane" / "Libraries";
}

} // namespace AppFolders
