// The program's own copy of the clipboard text (UTF-8) and its exchange with the system
// clipboard. All of the program's copy and paste reads and writes the copy; the copy follows the
// system clipboard only when imported or exported. The window layer gives the system clipboard;
// a run without windows has none: there is no system text there and exports go nowhere.
#pragma once

#include "platform/runtime/ServiceSlot.h"

#include <cstdint>
#include <string>

class iSystemClipboard {
public:
    virtual ~iSystemClipboard() = default;
    virtual bool TextAvailable() = 0;
    // The clipboard's text as UTF-8.
    virtual std::string Text() = 0;
    virtual void SetText(const std::string& text) = 0;
    // Counts the changes of the clipboard's owner, ours included; a copy made by another
    // application shows as a new count.
    virtual uint64_t ChangeCount() = 0;
};

namespace ClipboardFunctions {

// The system clipboard of the run, which the services' slots fill; empty in a run without windows.
inline ServiceSlot<iSystemClipboard> SystemClipboardSlot;
// The installed system clipboard, for what reads it past the copy (another application's copy);
// raises a RuntimeException when there is none.
iSystemClipboard& SystemClipboard();

// The copy, imported first when importFirst is set.
std::string GetClipboardText(bool importFirst);
// Replaces the copy and, with exportAfter, exports it.
void SetClipboardText(const std::string& text, bool exportAfter);
// Takes the system clipboard's text into the copy; leaves the copy as it is when there is none.
void ImportClipboard();
// Puts the copy on the system clipboard.
void ExportClipboard();
// Exports the copy only when the program changed it since the last import or export, so that an
// image, a file list or newer text another application put on the clipboard is never replaced by
// old text. For the moments when the program exports without a change of its own (becoming
// inactive, a filter editor window opening).
void ExportClipboardIfChanged();

} // namespace ClipboardFunctions

namespace UniversalsDesk {

// Whether the system clipboard holds text (not the program's copy).
bool ClipboardHasText();

} // namespace UniversalsDesk
