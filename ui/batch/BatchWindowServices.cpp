/*
 * Opens batch windows, either empty for the user or filled with the files and filter names of a
 * request and started at once.
 */
#include "ui/batch/BatchWindowServices.h"

#include "ui/batch/cBatchEditor.h"

namespace Globals {

cBatchEditor* NewBatchEditor() {
    auto* window = new cBatchEditor();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    return window;
}

} // namespace Globals

void BatchWindowServices::UserNewBatchEditor() {
    Globals::NewBatchEditor();
}

void BatchWindowServices::FilterDocuments(const std::vector<std::string>& filterNames,
                                          const std::vector<std::filesystem::path>& files,
                                          std::shared_ptr<iBatchRequest> request) {
    cBatchEditor* window = Globals::NewBatchEditor();
    for (const auto& file : files)
        window->AddFile(file, true);
    // The files are listed before the filters are applied, because FilterApplyTemp gets only the
    // names and the request, not the files.
    VariantList names;
    for (const std::string& name : filterNames)
        names.emplace_back(name);
    window->FilterApplyTemp(names, std::move(request));
}
