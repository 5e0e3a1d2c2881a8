#include "ClipboardFunctions.h"

namespace {

iSystemClipboard* systemClipboard = nullptr;
std::string LocalClipboard;

} // namespace

namespace ClipboardFunctions {

void SetSystemClipboard(iSystemClipboard* clipboard) {
    systemClipboard = clipboard;
}

std::string GetClipboardText(bool importFirst) {
    if (importFirst)
        ImportClipboard();
    return LocalClipboard;
}

void SetClipboardText(const std::string& text, bool exportAfter) {
    LocalClipboard = text;
    if (exportAfter)
        ExportClipboard();
}

void ImportClipboard() {
    if (systemClipboard && systemClipboard->TextAvailable())
        LocalClipboard = systemClipboard->Text();
}

void ExportClipboard() {
    if (systemClipboard)
        systemClipboard->SetText(LocalClipboard);
}

} // namespace ClipboardFunctions

namespace UniversalsDesk {

bool ClipboardHasText() {
    return systemClipboard && systemClipboard->TextAvailable();
}

} // namespace UniversalsDesk
