// One file entry of the Open Recent submenu, captioned with the file's folder name, "/" and
// its name; choosing it opens its own file through the list's server, even when the file has
// moved since.
#pragma once

#include <QAction>

#include <filesystem>

class iRecentFilesServer;

class cRecentFileItem : public QAction {
    Q_OBJECT

public:
    cRecentFileItem(iRecentFilesServer* server, std::filesystem::path file, QObject* parent);

    // Opens the file; never claims the event.
    bool Event_Action();
    const std::filesystem::path& GetFile() const { return File; }

private:
    std::filesystem::path File;
    iRecentFilesServer* RecentFilesServer;
};
