// The document window's enabling pass: which items of the document menubar can be chosen, by
// the window's state, the application's search set and the clipboard. Every item named here is
// built disabled at the start of a pass; the pass only enables. It reads one copy of the history,
// so the History submenu, Undo and Redo are decided on one history.
#include "ui/editor/document/cTextFileEditor.h"

#include "common/ClipboardFunctions.h"
#include "filters/search/cSearchSet.h"
#include "ui/editor/control/cTextEditor.h"
#include "ui/editor/history/cHistoryMenu.h"
#include "ui/menus/TextEditorMenu.h"

#include <QAction>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace {

struct EnablingRule {
    bool When;
    std::initializer_list<std::string_view> Items;
};

void enableHistoryMenu(cMenuBar& bar, bool enabled) {
    bar.Item("HistoryMenu").setEnabled(enabled);
    if (auto* menu = qobject_cast<cHistoryMenu*>(bar.Submenu("HistoryMenu")))
        menu->Enable(enabled);
}

} // namespace

void cTextFileEditor::EnableMenuItems() {
    const auto history = GetHistory();
    TextEditorMenu& bar = TextEditorMenu::Shared();
    const bool busy = GetIsBusy();
    enableHistoryMenu(bar, !busy && !history.empty());
    if (busy) {
        bar.Item("mStopFiltering").setEnabled(true);
        return;
    }
    const bool hasText = GetTextByteSize() > 0;
    const bool selection = HasSelectedText();
    const bool clipboardText = UniversalsDesk::ClipboardHasText();
    const cSearchSet& search = SearchSetGlobals::SearchSet();
    const bool ready = search.GetIsReady();
    const bool canSearch = ready && search.CanSearch();
    const bool canCount = ready && search.CanCount();
    const bool canExtract = ready && search.CanExtract();
    const auto current = std::find(history.begin(), history.end(), GetHistoryPoint());
    const int32_t point = current == history.end() ? -1 : int32_t(current - history.begin());
    const int32_t last = int32_t(history.size()) - 1;

    const EnablingRule rules[] = {
        {true,
         {"mInsertFile", "mCloseWindow", "mSaveAs", "mSaveCopy", "mPrint", "mPrintSingle",
          "mEditCodes", "mScrollToSelection", "mFindText", "mGetFileInfo", "mDisplayFont",
          "mWrapText"}},
        {hasText,
         {"mSelectWord",       "mSelectField",       "mSelectSentence",     "mSelectParagraph",
          "mSelectRemaining",  "EditSelectAll",      "mSelectRange",        "mSelectHardLines",
          "mGoToCharacter",    "mGoToHardLine",      "mHardWrap",           "mBalance",
          "mInvert",           "mExtractWords",      "mExtractParagraphs",  "mDeleteWords",
          "mDeleteParagraphs", "mDeleteCharacters",  "mShiftLeft",          "mShiftRight",
          "mShiftCommon",      "mShiftLeftFwdSlash", "mShiftRightFwdSlash", "mShiftLeftGT",
          "mShiftRightGT",     "mShiftLeftTab",      "mShiftRightTab"}},
        {clipboardText, {"EditPaste", "mPasteQuote"}},
        {clipboardText && selection, {"mPasteSwap"}},
        {selection,
         {"mNewEditorSelection", "mSaveSelection", "EditCut", "EditCopy", "EditClear",
          "mEnterFindString", "mEnterReplaceString", "mFindSelection", "mEvaluate", "mEvaluateCopy",
          "mDeleteMatching"}},
        {IsDirty, {"mSave"}},
        {IsDirty && File.has_value(), {"mRevert"}},
        {point > 0, {"mUndo"}},
        {point >= 0 && point < last, {"mRedo"}},
        {ready && !search.GetIsFilterSearch(), {"mFindToFilter"}},
        {hasText && canSearch, {"mFindPrevious", "mFindNext", "mReplaceAll", "mReplaceForward"}},
        {hasText && canCount, {"mCountMatches"}},
        {hasText && canExtract, {"mExtractMatches"}},
        {selection && canSearch, {"mReplace", "mReplaceFind"}},
    };
    for (const EnablingRule& rule : rules)
        if (rule.When)
            for (std::string_view item : rule.Items)
                bar.Item(item).setEnabled(true);

    QAction& wrap = bar.Item("mWrapText");
    wrap.setCheckable(true);
    wrap.setChecked(TextEditorControl->GetWrapText());
}
