// What the application asks of the window layer's batch windows: a new one for the New Batch
// command, and a temporary one that filters the files of another program's request in place
// and closes itself when done.
#pragma once

#include "core/interfaces/iFilterController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Another program's request as the temporary batch window that filters its files sees it: the
// window's run goes on only while the request answers "go on" (beside the window's own stop),
// and it tells the request how the run ended before the window shows anything.
class iBatchRequest : public iFilterController {
public:
    // Called once. failures: each file the run could not process ("path: reason") and, when
    // the run was stopped, a line saying so, one a line; empty when every file was processed.
    virtual void Ended(const std::string& failures) = 0;
};

class iBatchServices {
public:
    virtual ~iBatchServices() = default;
    virtual void UserNewBatchEditor() = 0;
    // Lists the files in a new batch window and starts its run with the filter names for the
    // request; returns at once, the run going on in the window.
    virtual void FilterDocuments(const std::vector<std::string>& filterNames,
                                 const std::vector<std::filesystem::path>& files,
                                 std::shared_ptr<iBatchRequest> request) = 0;
};
