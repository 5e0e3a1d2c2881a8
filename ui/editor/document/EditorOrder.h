// The order of the editor windows, front first: the order in which they last came to the front,
// which the windows report as they are activated.
#pragma once

#include <vector>

class cVorlaneEditor;

namespace Globals {

// Moves the window to the front of the order; a window that is gone leaves it by itself.
void NoteFrontEditor(cVorlaneEditor* window);
// The open, visible editor windows, front first.
std::vector<cVorlaneEditor*> GetAllEditors();
cVorlaneEditor* GetFrontEditor();

} // namespace Globals
