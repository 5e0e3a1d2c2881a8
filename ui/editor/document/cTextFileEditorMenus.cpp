// The document window's menu commands: the document menubar it shows, and its handlers of the
// menubar's items, bound by item name. Most call one document operation; the others are below
// the table. A command no handler here takes goes on to the application's handlers.
#include "ui/editor/document/cTextFileEditor.h"

#include "common/CommonDialogs.h"
#include "filters/search/cSearchSet.h"
#include "filters/text/cQNFReplaceText.h"
#include "ui/dialogs/cHardWrap.h"
#include "ui/editor/control/cTextEditor.h"
#include "ui/editor/history/cHistoryMenu.h"
#include "ui/editor/window/TemplateFilters.h"
#include "ui/editor/window/cWindowMenu.h"
#include "ui/menus/TextEditorMenu.h"

#include <string_view>

namespace {

// The most selected text Delete Matching Text searches for.
constexpr int32_t kMaxDeleteMatching = 1'000'000;
constexpr const char* kTooLarge = "The block of selected text is too large for the operation.";

// The Window and History menus are classes of this layer, and the menubar is built on its first
// use; they are named to it before anything can use it.
[[maybe_unused]] const bool selfFillingMenusNamed = [] {
    TextEditorMenu::SetMenuMaker("WindowMenu", [] { return new cWindowMenu; });
    TextEditorMenu::SetMenuMaker("HistoryMenu", [] { return new cHistoryMenu; });
    return true;
}();

struct HandlerRow {
    std::string_view Item;
    bool (*Handler)(cTextFileEditor& window);
};

// The handlers that call one operation and count as handled, then those with steps of their own.
// Save, Save As and Minimize are the base window's, which call the window's own operations.
constexpr HandlerRow kHandlers[] = {
    {"mRevert", [](cTextFileEditor& w) { return w.UserRevert(), true; }},
    {"mPrint", [](cTextFileEditor& w) { return w.Print(false), true; }},
    {"mPrintSingle", [](cTextFileEditor& w) { return w.Print(true), true; }},
    {"mSaveCopy", [](cTextFileEditor& w) { return w.UserSaveCopy(), true; }},
    {"mUndo", [](cTextFileEditor& w) { return w.UserUndo(), true; }},
    {"mRedo", [](cTextFileEditor& w) { return w.UserRedo(), true; }},
    {"mGoToCharacter", [](cTextFileEditor& w) { return w.UserGoToCharacter(), true; }},
    {"mGoToHardLine", [](cTextFileEditor& w) { return w.UserGoToHardLine(), true; }},
    {"EditCopy", [](cTextFileEditor& w) { return w.CopySelectedText(), true; }},
    {"EditCut", [](cTextFileEditor& w) { return w.CutSelectedText(), true; }},
    {"EditClear", [](cTextFileEditor& w) { return w.ClearSelectedText(), true; }},
    {"mScrollToSelection", [](cTextFileEditor& w) { return w.ScrollToSelection(true), true; }},
    {"EditPaste", [](cTextFileEditor& w) { return w.PasteText(), true; }},
    {"mPasteQuote", [](cTextFileEditor& w) { return w.PasteQuote(), true; }},
    {"mSelectRange", [](cTextFileEditor& w) { return w.UserSelectRange(), true; }},
    {"mEvaluate",
     [](cTextFileEditor& w) {
         if (w.HasSelectedText())
             w.EvaluateSelection(false);
         return true;
     }},
    {"mEvaluateCopy",
     [](cTextFileEditor& w) {
         if (w.HasSelectedText())
             w.EvaluateSelection(true);
         return true;
     }},
    {"mSelectWord", [](cTextFileEditor& w) { return w.UserSelectWord(), true; }},
    {"mSelectSentence", [](cTextFileEditor& w) { return w.UserSelectSentence(), true; }},
    {"mSelectParagraph", [](cTextFileEditor& w) { return w.UserSelectParagraph(true), true; }},
    {"mSelectField", [](cTextFileEditor& w) { return w.UserSelectField(), true; }},
    {"mSelectHardLines", [](cTextFileEditor& w) { return w.UserSelectHardLines(), true; }},
    {"mBalance", [](cTextFileEditor& w) { return w.UserBalance(), true; }},
    {"mGetFileInfo", [](cTextFileEditor& w) { return w.DisplayInfo(), true; }},
    {"mDeleteCharacters", [](cTextFileEditor& w) { return w.UserDeleteCharacters(), true; }},
    {"mDeleteWords", [](cTextFileEditor& w) { return w.UserDeleteWords(), true; }},
    {"mDeleteParagraphs", [](cTextFileEditor& w) { return w.UserDeleteParagraphs(), true; }},
    {"mEditCodes", [](cTextFileEditor& w) { return w.EditSelectionCodes(), true; }},
    {"mExtractWords", [](cTextFileEditor& w) { return w.UserExtractWords(), true; }},
    {"mExtractParagraphs", [](cTextFileEditor& w) { return w.UserExtractParagraphs(), true; }},
    {"mPasteSwap", [](cTextFileEditor& w) { return w.PasteSwap(), true; }},
    {"mFindText", [](cTextFileEditor&) { return SearchSetGlobals::UserSetupSearch(), true; }},
    {"mWrapText", [](cTextFileEditor& w) { return w._mWrapText_Action(); }},
    {"mHardWrap", [](cTextFileEditor& w) { return w._mHardWrap_Action(); }},
    {"mEnterFindString", [](cTextFileEditor& w) { return w._mEnterFindString_Action(); }},
    {"mEnterReplaceString", [](cTextFileEditor& w) { return w._mEnterReplaceString_Action(); }},
    {"mFindSelection", [](cTextFileEditor& w) { return w._mFindSelection_Action(); }},
    {"mSelectRemaining", [](cTextFileEditor& w) { return w._mSelectRemaining_Action(); }},
    {"EditSelectAll", [](cTextFileEditor& w) { return w._EditSelectAll_Action(); }},
    {"mInvert", [](cTextFileEditor& w) { return w._mInvert_Action(); }},
    {"mDeleteMatching", [](cTextFileEditor& w) { return w._mDeleteMatching_Action(); }},
    {"mNewEditorSelection", [](cTextFileEditor& w) { return w.NewEditorSelection(), true; }},
    {"mInsertFile", [](cTextFileEditor& w) { return w.UserInsertFile(), true; }},
    {"mSaveSelection", [](cTextFileEditor& w) { return w.UserSaveSelection(), true; }},
    {"mDisplayFont", [](cTextFileEditor& w) { return w.UserEditDisplayFont(), true; }},
    {"mRememberEditor", [](cTextFileEditor& w) { return w.RememberEditor(), true; }},
};

// The selected text, when there is some.
std::string selectedText(cTextFileEditor& window) {
    return window.HasSelectedText() ? window.GetSelectedText() : std::string();
}

} // namespace

void cTextFileEditor::InstallMenu() {
    setMenuBar(TextEditorMenu::Shared().CreateMenuBar(this));
}

void cTextFileEditor::AddMenuHandlers() {
    cVorlaneEditor::AddMenuHandlers();
    for (const HandlerRow& row : kHandlers)
        AddMenuHandler(row.Item, [this, handler = row.Handler] { return handler(*this); });
}

bool cTextFileEditor::_mDeleteMatching_Action() {
    if (!HasSelectedText())
        return false;
    if (GetTextSelectionByteSize() > kMaxDeleteMatching) {
        CommonDialogs::MsgDialog(kTooLarge);
        return true;
    }
    const std::string selected = GetSelectedText();
    if (selected.empty())
        return true;
    int32_t start = 0;
    int32_t finish = 0;
    GetTextSelection(start, finish);
    // With no selection the filter runs over the whole text.
    SetTextSelection(start, start, false);
    auto deleting = std::make_shared<cQNFReplaceText>();
    // The selection is deleted as it stands: a "*" in it matches only a "*".
    deleting->SetFindString(TemplateFilters::Literal(selected));
    deleting->SetCategory("Misc");
    deleting->SetIsCaseSensitive(true);
    deleting->SetName("Delete Matching...");
    deleting->SetReplaceString("");
    FilterApply({Variant(std::shared_ptr<cQNFilter>(std::move(deleting)))}, false);
    return true;
}

bool cTextFileEditor::_mHardWrap_Action() {
    cHardWrap dialog(this);
    if (std::shared_ptr<cQNFilter> wrapping = dialog.ShowModal(GetTextLineBreak()))
        FilterApply({Variant(std::move(wrapping))}, false);
    return true;
}

bool cTextFileEditor::_mWrapText_Action() {
    TextEditorControl->SetWrapText(!TextEditorControl->GetWrapText());
    return true;
}

bool cTextFileEditor::_mEnterFindString_Action() {
    const std::string text = selectedText(*this);
    if (!text.empty())
        SearchSetGlobals::SearchSet().SetFind(TemplateFilters::Literal(text));
    return true;
}

bool cTextFileEditor::_mEnterReplaceString_Action() {
    const std::string text = selectedText(*this);
    if (!text.empty())
        SearchSetGlobals::SearchSet().SetReplace(TemplateFilters::Literal(text));
    return true;
}

bool cTextFileEditor::_mFindSelection_Action() {
    const std::string text = selectedText(*this);
    if (text.empty())
        return true;
    cSearchSet& searchSet = SearchSetGlobals::SearchSet();
    searchSet.SetupSearch(TemplateFilters::Literal(text), "", false, false);
    CommonDialogs::ShowNotice(searchSet.FindNext().Message());
    return true;
}

bool cTextFileEditor::_EditSelectAll_Action() {
    TextEditorControl->SelectAll();
    return true;
}

bool cTextFileEditor::_mSelectRemaining_Action() {
    TextEditorControl->SelectRemaining();
    return true;
}

bool cTextFileEditor::_mInvert_Action() {
    int32_t start = 0;
    int32_t finish = 0;
    GetTextSelection(start, finish);
    InvertText(start, finish);
    return true;
}
