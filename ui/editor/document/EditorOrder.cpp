/*
 * Keeps one program-wide list of editor windows, moved to the front as they are noted and read
 * back by the queries. The pointers are weak, so the list owns no window.
 */
#include "ui/editor/document/EditorOrder.h"

#include "ui/editor/window/cVorlaneEditor.h"

#include <QPointer>

#include <algorithm>

namespace {

// Front first; windows that were deleted become null and are skipped.
std::vector<QPointer<cVorlaneEditor>>& order() {
    static std::vector<QPointer<cVorlaneEditor>> windows;
    return windows;
}

} // namespace

namespace Globals {

void NoteFrontEditor(cVorlaneEditor* window) {
    auto& windows = order();
    // Erasing before inserting keeps each window in one place: with A, B listed, noting B gives B,
    // A.
    std::erase_if(windows, [window](const QPointer<cVorlaneEditor>& entry) {
        return entry.isNull() || entry.data() == window;
    });
    windows.insert(windows.begin(), window);
}

std::vector<cVorlaneEditor*> GetAllEditors() {
    std::vector<cVorlaneEditor*> editors;
    for (const auto& window : order())
        if (window && window->isVisible())
            editors.push_back(window.data());
    return editors;
}

cVorlaneEditor* GetFrontEditor() {
    const auto editors = GetAllEditors();
    return editors.empty() ? nullptr : editors.front();
}

} // namespace Globals
