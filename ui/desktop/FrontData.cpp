#include "ui/desktop/FrontData.h"

#include "common/ClipboardFunctions.h"
#include "common/Universals.h"
#include "ui/desktop/MbsPlugins.h"

namespace ClipboardFunctions {

namespace {
constexpr double kExportWait = 1000; // microseconds for the system clipboard to take the text
}

std::string vlCopyFrontData(bool selectAll) {
    const std::string copied = MbsPlugins::CopyFrontData(selectAll);
    if (copied.empty())
        return {};
    ImportClipboard();
    return copied;
}

void vlPasteFrontData(const std::string& text, bool selectAll) {
    SetClipboardText(text, true);
    Universals::Wait(kExportWait, false);
    MbsPlugins::PasteFrontData(selectAll);
}

} // namespace ClipboardFunctions
