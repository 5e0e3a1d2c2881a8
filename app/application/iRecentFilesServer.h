// The recent-files list as its clients see it: the Open Recent submenu, the Open toolbar
// button's pop-up and the document window, which records the files it opens or saves under a
// new name. Clients notice a change by comparing the stamp of the last change with the one
// they kept: every change stamps a later time than the one before.
#pragma once

#include <chrono>
#include <filesystem>
#include <vector>

using RecentFilesStamp = std::chrono::system_clock::time_point;

class iRecentFilesServer {
public:
    virtual ~iRecentFilesServer() = default;
    // Every listed file in the order to show them (a new list the caller may keep).
    virtual std::vector<std::filesystem::path> RecentFiles_GetFiles() = 0;
    virtual bool RecentFiles_GetSortByName() = 0;
    // Opens the file in a document window; the list changes only when the window records it.
    virtual void RecentFiles_OpenFile(const std::filesystem::path& file) = 0;
    // Records the file as the most recent one.
    virtual void RecentFiles_FileOpened(const std::filesystem::path& file) = 0;
    virtual void RecentFiles_ClearFiles() = 0;
    // Drops the entries whose file is gone or is now a folder.
    virtual void RecentFiles_ClearMissingFiles() = 0;
    // The stamp of the last addition or clearing, first set by the first call when none was.
    virtual RecentFilesStamp RecentFiles_GetLastUpdate() = 0;
};
