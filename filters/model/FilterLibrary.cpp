#include "filters/model/iFilterLibrary.h"

namespace FilterLibrary {

namespace {
iFilterLibrary* installed = nullptr;
}

void Install(iFilterLibrary* library) {
    installed = library;
}

iFilterLibrary* Get() {
    return installed;
}

} // namespace FilterLibrary
