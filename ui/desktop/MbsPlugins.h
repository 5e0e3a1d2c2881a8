// Copy and paste in the application in front, by posting Ctrl+A (when asked), Ctrl+C and Ctrl+V
// to it. A copy answers only text that the front application copied for this call; a paste goes
// only to the window that the last copy came from, and never to a terminal window, where Ctrl+C
// stops the program that runs there.
#pragma once

#include <string>

namespace MbsPlugins {

// Posts Ctrl+A (with selectAll) and Ctrl+C to the active window with the waits of 250 ms after
// each, and remembers that window. Answers the system clipboard's text when the clipboard changed
// during the call, else the empty text. Nothing is posted, and the empty text answered, to a
// terminal or where the desktop layer is unavailable.
std::string CopyFrontData(bool selectAll);

// Posts Ctrl+A (with selectAll) and Ctrl+V to the active window with the same waits, when it is
// the window of the last copy (or no copy was made) and no terminal; otherwise the user is told
// and the text stays on the clipboard.
void PasteFrontData(bool selectAll);

} // namespace MbsPlugins
