/*
 * Passes requests for the filter manager, the file encodings and the library window on to the
 * application object, and holds two pieces of state for the whole process: the running number and
 * the open-file lock. CreateOpenFileLock has to run before the first csOpenFile.
 */
#include "app/application/Globals.h"

#include "app/application/Vorlane.h"
#include "app/application/iLibraryWindowServices.h"
#include "common/Universals.h"
#include "library/cFilterManager.h"
#include "platform/threads/CriticalSection.h"

#include <memory>

namespace {

int32_t gCounter = 0;
std::unique_ptr<CriticalSection> openFileLock;

} // namespace

namespace Globals {

cFilterManager& FilterManager() {
    return App().GetFilterManager();
}

void OpenFilterLibrary() {
    if (iLibraryWindowServices* windows = App().GetLibraryWindows())
        windows->OpenFilterLibrary();
}

TextEncoding GetOpenFileEncoding() {
    return App().GetOpenFileEncoding();
}

TextEncoding GetSaveFileEncoding() {
    return App().GetSaveFileEncoding();
}

int32_t GetIncrementedInteger() {
    return ++gCounter;
}

CriticalSection& csOpenFile() {
    if (!openFileLock)
        Universals::ThrowError("The open-file lock does not exist yet.");
    return *openFileLock;
}

void CreateOpenFileLock() {
    // A second call would destroy the earlier lock, so a reference already obtained from
    // csOpenFile would dangle.
    openFileLock = std::make_unique<CriticalSection>();
}

VariantList NamesToFilterList(const std::vector<std::string>& names) {
    VariantList filters;
    for (const std::string& name : names)
        filters.emplace_back(name);
    return filters;
}

} // namespace Globals
