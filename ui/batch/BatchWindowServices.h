// The batch windows as the application reaches them: New Batch, and the temporary batch window
// of another program's filter request.
#pragma once

#include "app/application/iBatchServices.h"

class cBatchEditor;

class BatchWindowServices : public iBatchServices {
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
