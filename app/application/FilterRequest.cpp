#include "FilterRequest.h"

#include "BatchFileRun.h"
#include "Globals.h"
#include "Threads.h"
#include "Universals.h"
#include "cFilterManager.h"

namespace FilterRequest {

std::vector<Item> Run(const std::vector<std::string>& names, std::vector<Item> items) {
    std::vector<std::string> filterNames;
    for (const std::string& name : names)
        if (!name.empty())
            filterNames.push_back(name);
    if (filterNames.empty())
        Universals::ThrowError("No filter was named.");
    cFilterManager& manager = Globals::FilterManager();
    for (const std::string& name : filterNames)
        if (!manager.IsFilterAvailable(name))
            Universals::ThrowError("There is no filter named \"" + name + "\" in the library.");
    for (const Item& item : items)
        if (item.IsFile)
            BatchFileRun::CheckFile(item.Value);

    const VariantList filters = Globals::NamesToFilterList(filterNames);
    for (Item& item : items)
        if (!item.IsFile)
            Globals::FilterApplyString(filters, item.Value, nullptr);

    BatchFileRun run(manager.GetFiltersByName(filterNames, true), Globals::GetOpenFileEncoding(),
                     Globals::GetSaveFileEncoding());
    for (const Item& item : items) {
        if (!item.IsFile)
            continue;
        run.ProcessFile(item.Value);
        Threads::Yield();
    }
    return items;
}

} // namespace FilterRequest
