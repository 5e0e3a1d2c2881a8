// The state the document window's enabling rules read: the window's own, the application's
// search set and the clipboard's. The rules themselves are the window's command table's.
#include "ui/editor/document/cTextFileEditor.h"

#include "common/ClipboardFunctions.h"
#include "filters/search/cSearchSet.h"
#include "ui/editor/control/cTextEditor.h"

#include <algorithm>

cTextFileEditor::MenuState cTextFileEditor::GetMenuState() {
    const auto history = GetHistory();
    MenuState state;
    state.Busy = GetIsBusy();
    state.HasHistory = !history.empty();
    state.WrapText = TextEditorControl->GetWrapText();
    // A task may hold the text: nothing else is read, as only Stop Filtering applies.
    if (state.Busy)
        return state;
    state.HasText = GetTextByteSize() > 0;
    state.Selection = HasSelectedText();
    state.ClipboardText = UniversalsDesk::ClipboardHasText();
    state.Dirty = IsDirty;
    state.HasFile = File.has_value();
    const auto current = std::find(history.begin(), history.end(), GetHistoryPoint());
    state.Point = current == history.end() ? -1 : int32_t(current - history.begin());
    state.Last = int32_t(history.size()) - 1;
    const cSearchSet& search = SearchSetGlobals::SearchSet();
    state.SearchReady = search.GetIsReady();
    state.FilterSearch = search.GetIsFilterSearch();
    state.CanSearch = state.SearchReady && search.CanSearch();
    state.CanCount = state.SearchReady && search.CanCount();
    state.CanExtract = state.SearchReady && search.CanExtract();
    return state;
}
