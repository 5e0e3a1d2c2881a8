#include "FilterRequest.h"

#include "BatchFileRun.h"
#include "Globals.h"
#include "Threads.h"
#include "Universals.h"
#include "cFilterManager.h"
#include "iBatchWindows.h"

namespace FilterRequest {

namespace {

// The names given, empty ones left out; raises the error for no name or one the library lacks.
std::vector<std::string> availableFilterNames(const std::vector<std::string>& names) {
    std::vector<std::string> filterNames;
    for (const std::string& name : names)
        if (!name.empty())
            filterNames.push_back(name);
    if (filterNames.empty())
        Universals::ThrowError("No filter was named.");
    for (const std::string& name : filterNames)
        if (!Globals::FilterManager().IsFilterAvailable(name))
            Universals::ThrowError("There is no filter named \"" + name + "\" in the library.");
    return filterNames;
}

} // namespace

std::vector<Item> Run(const std::vector<std::string>& names, std::vector<Item> items,
                      iBatchWindows* batchWindows) {
    const std::vector<std::string> filterNames = availableFilterNames(names);
    cFilterManager& manager = Globals::FilterManager();
    std::vector<std::filesystem::path> files;
    for (const Item& item : items)
        if (item.IsFile) {
            if (!batchWindows)
                BatchFileRun::CheckFile(item.Value);
            files.emplace_back(item.Value);
        }

    const VariantList filters = Globals::NamesToFilterList(filterNames);
    for (Item& item : items)
        if (!item.IsFile)
            Globals::FilterApplyString(filters, item.Value, nullptr);
    if (batchWindows) {
        if (!files.empty())
            batchWindows->FilterDocuments(filterNames, files);
        return items;
    }

    BatchFileRun run(manager.GetFiltersByName(filterNames, true), Globals::GetOpenFileEncoding(),
                     Globals::GetSaveFileEncoding());
    for (const auto& file : files) {
        run.ProcessFile(file);
        Threads::Yield();
    }
    return items;
}

void RunOnText(const std::vector<std::string>& names, osMemoryBlock& text) {
    Globals::FilterApplyBuffer(Globals::NamesToFilterList(availableFilterNames(names)), text,
                               nullptr);
}

} // namespace FilterRequest
