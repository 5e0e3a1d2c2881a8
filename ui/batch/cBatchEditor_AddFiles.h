// The add-files thread of a batch window: it walks the chosen files and folders, keeps the
// regular files that the batch may process, merges them after the files already listed, keeps
// the first of each file, and only at its end replaces the window's list. A chosen item is taken
// as given, a link resolved; inside a chosen folder links are neither followed nor added, so the
// walk never leaves the chosen tree and never loops. Hidden files are left out. A folder that
// cannot be read is skipped and counted, and said once at the end. A stop leaves the list as it
// was.
#pragma once

#include "platform/threads/Thread.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class cBatchEditor;
class iProgressReporter;
class iThreadController;

class cBatchEditor_AddFiles : public Thread {
public:
    std::vector<std::filesystem::path> AddItems;
    bool AllowAny = false;
    bool SubSearch = false;
    std::vector<std::filesystem::path> Files;
    cBatchEditor* Editor = nullptr;
    iThreadController* Controller = nullptr;
    iProgressReporter* ProgressReporter = nullptr;

    void SetAddItems(const std::vector<std::filesystem::path>& items) { AddItems = items; }

protected:
    void Event_Run() override;

private:
    bool stopped();
    // Walks the folder depth first, each folder's entries in name order; false on a stop.
    bool SearchFolder(const std::filesystem::path& folder);
    void AddFile(const std::filesystem::path& file);
    // Keeps the first file of each identity, in the order of first appearance.
    void DedupeFiles();

    int32_t unreadableFolders_ = 0;
};
