/*
 * Keeps one process-wide copy of the text and a flag that tells whether the copy changed since its
 * last exchange. Setting the text raises the flag; an import that finds text and each export lower
 * it, and the conditional export tests it. The system clipboard is looked up in its slot on each
 * call, so no pointer to it is kept here.
 */
#include "common/ClipboardFunctions.h"

#include "common/Universals.h"

namespace {

std::string LocalClipboard;
// Whether the copy changed since it was last imported or exported.
bool changedSinceExchange = false;

} // namespace

namespace ClipboardFunctions {

iSystemClipboard& SystemClipboard() {
    iSystemClipboard* systemClipboard = SystemClipboardSlot.Get();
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
    iSystemClipboard* systemClipboard = SystemClipboardSlot.Get();
    // When there is no text to take, the flag stays as well as the copy, so a change not yet
    // exported still goes out later.
    if (systemClipboard && systemClipboard->TextAvailable()) {
        LocalClipboard = systemClipboard->Text();
        changedSinceExchange = false;
    }
}

void ExportClipboard() {
    if (iSystemClipboard* systemClipboard = SystemClipboardSlot.Get())
        systemClipboard->SetText(LocalClipboard);
    // Lowered even without a system clipboard: text set in that time is not exported by
    // ExportClipboardIfChanged once one is installed.
    changedSinceExchange = false;
}

void ExportClipboardIfChanged() {
    if (changedSinceExchange)
        ExportClipboard();
}

} // namespace ClipboardFunctions

namespace UniversalsDesk {

bool ClipboardHasText() {
    iSystemClipboard* systemClipboard = ClipboardFunctions::SystemClipboardSlot.Get();
    return systemClipboard && systemClipboard->TextAvailable();
}

} // namespace UniversalsDesk
