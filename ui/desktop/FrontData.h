// The road by which filters reach the text of other applications: the selection of the
// application in front, copied into the program's clipboard copy, and text pasted back.
#pragma once

#include <string>

namespace ClipboardFunctions {

// The text the front application copied for this call (MbsPlugins::CopyFrontData), which becomes
// the program's clipboard copy; the empty text when it copied none, and the copy is then kept.
std::string vlCopyFrontData(bool selectAll);

// Sets the copy and the system clipboard to the text, then pastes it into the front application.
void vlPasteFrontData(const std::string& text, bool selectAll);

} // namespace ClipboardFunctions
