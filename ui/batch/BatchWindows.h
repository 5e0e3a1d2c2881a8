// The batch windows as the application reaches them: New Batch, and the temporary batch window
// of another program's filter request.
#pragma once

#include "app/application/iBatchWindows.h"

class cBatchEditor;

class BatchWindows : public iBatchWindows {
public:
    void UserNewBatchEditor() override;
    void FilterDocuments(const std::vector<std::string>& filterNames,
                         const std::vector<std::filesystem::path>& files,
                         std::shared_ptr<iBatchRequest> request) override;
};

namespace Globals {

// A new batch window, shown; it deletes itself when closed.
cBatchEditor* NewBatchEditor();

} // namespace Globals
