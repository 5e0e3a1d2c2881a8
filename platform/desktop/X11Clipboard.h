// Another X11 client's copy on the CLIPBOARD selection, read as the bytes it gives. Qt decodes
// that text itself and drops a U+FEFF that begins it; the program takes the bytes instead.
#pragma once

#include <optional>
#include <string>

namespace X11Clipboard {

// The UTF8_STRING bytes the selection's owner gives (in increments when it sends them so), read
// on a connection of its own; nullopt when there is no display or no owner, when the owner
// offers no UTF-8 text or when it does not answer within a few seconds. The owner must be another
// process: this one's own selection is served by its event loop, which waits meanwhile.
std::optional<std::string> Utf8Text();

} // namespace X11Clipboard
