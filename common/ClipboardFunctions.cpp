#include "common/ClipboardFunctions.h"

#include "common/Universals.h"

namespace {

iSystemClipboard* systemClipboard = nullptr;
std::string LocalClipboard;
// Whether the copy changed since it was last imported or exported.
bool changedSinceExchange = false;

} // namespace

namespace ClipboardFunctions {

void SetSystemClipboard(iSystemClipboard* clipboard) {
    systemClipboard = clipboard;
}

iSystemClipboard& SystemClipboard() {
    if (!systemClipboard)
        Universals::ThrowError("There is no system clipboard in this run.");
    return *systemClipboard;
}

std::string GetClipboardText(bool importFirst) {
    if (importFirst)
        ImportClipboard();
    return LocalClipboard;
}

void SetClipboardText(const std::string& text, bool exportAfter) {
    LocalClipboard = text;
    changedSinceExchange = true;
    if (exportAfter)
        ExportClipboard();
}

void ImportClipboard() {
    if (systemClipboard && systemClipboard->TextAvailable()) {
        LocalClipboard = systemClipboard->Text();
        changedSinceExchange = false;
    }
}

void ExportClipboard() {
    if (systemClipboard)
        systemClipboard->SetText(LocalClipboard);
    changedSinceExchange = false;
}

void ExportClipboardIfChanged() {
    if (changedSinceExchange)
        ExportClipboard();
}

} // namespace ClipboardFunctions

namespace UniversalsDesk {

bool ClipboardHasText() {
    return systemClipboard && systemClipboard->TextAvailable();
}

} // namespace UniversalsDesk
