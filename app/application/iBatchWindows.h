// What the application asks of the window layer's batch windows: a new one for the New Batch
// command, and a temporary one that filters the files of another program's request in place
// and closes itself when done.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class iBatchWindows {
public:
    virtual ~iBatchWindows() = default;
    virtual void UserNewBatchEditor() = 0;
    // Lists the files in a new batch window and starts its run with the filter names; returns
    // at once, the run going on in the window.
    virtual void FilterDocuments(const std::vector<std::string>& filterNames,
                                 const std::vector<std::filesystem::path>& files) = 0;
};
