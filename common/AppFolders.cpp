#include "AppFolders.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdlib>

namespace AppFolders {

namespace {

std::filesystem::path fromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path standardFolder(const char* variable,
                                     QStandardPaths::StandardLocation location) {
    std::filesystem::path folder = fromEnvironment(variable);
    if (folder.empty())
        folder = QStandardPaths::writableLocation(location).toStdString();
    return folder;
}

} // namespace

std::filesystem::path UserConfigFolder() {
    return standardFolder("VORLANE_CONFIG_DIR", QStandardPaths::GenericConfigLocation);
}

std::filesystem::path UserCacheFolder() {
    return standardFolder("VORLANE_CACHE_DIR", QStandardPaths::GenericCacheLocation);
}

std::filesystem::path LibrariesFolder() {
    std::filesystem::path folder = fromEnvironment("VORLANE_LIBRARIES_DIR");
    if (!folder.empty())
        return folder;
    const std::filesystem::path executableFolder =
        QCoreApplication::applicationDirPath().toStdString();
    folder = executableFolder / "Libraries";
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return folder;
    return executableFolder.parent_path() / "share" / "vorlane" / "Libraries";
}

} // namespace AppFolders
