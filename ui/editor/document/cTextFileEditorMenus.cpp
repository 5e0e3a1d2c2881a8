// The document window's menu commands: the document menubar it shows, and its command table, which
// its routing and its enabling pass read. Most handlers call one document operation; those with
// steps of their own are below the table. A command no handler here takes goes on to the
// application's handlers.
#include "ui/editor/document/cTextFileEditor.h"

#include "common/CommonDialogs.h"
#include "filters/search/cSearchSet.h"
#include "filters/text/cQNFReplaceText.h"
#include "ui/dialogs/cHardWrap.h"
#include "ui/editor/control/cTextEditor.h"
#include "ui/editor/window/TemplateFilters.h"
#include "ui/editor/window/cHistoryMenu.h"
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

using Command = MenuCommand<cTextFileEditor, cTextFileEditor::MenuState>;
using State = cTextFileEditor::MenuState;
using MenuCommands::Answer;
using MenuCommands::Handled;

// The rules: every command waits while a task runs. Stop Filtering, which only then applies, is
// ruled by the application, which knows of the runs no window owns as well.
bool idle(const State& s) {
    // The other rules build on this one, so a busy window disables their items whatever else
    // holds. A new rule that leaves it out would let its command be chosen while a task runs.
    return !s.Busy;
}
// An empty document fails this rule, while commands such as Save As and Insert File ask only for
// an idle window.
bool withText(const State& s) {
    return idle(s) && s.HasText;
}
// A bare caret does not count as a selection. HasText is not asked for, because selected text
// implies text.
bool withSelection(const State& s) {
    return idle(s) && s.Selection;
}
// HasText is left out on purpose of the condition: pasting has to work in an empty document too.
bool withClipboardText(const State& s) {
    return idle(s) && s.ClipboardText;
}
// Both halves matter: with a filter in the search set that can count but not search, Find Next
// stays disabled while Count Matches, which asks for CanCount, is enabled.
bool withTextToSearch(const State& s) {
    return withText(s) && s.CanSearch;
}

// Every command of the document window: the items it handles (a handler answering false passes
// the command on to the application) and the items whose enabling it rules, the application's
// search commands among them. Save, Save As, Minimize and the shifts are the base window's,
// which call the window's own operations.
constexpr Command kCommands[] = {
    {"mCloseWindow", Answer<&cTextFileEditor::_mCloseWindow_Action>, idle},
    {"mSave", Answer<&cTextFileEditor::_mSave_Action>,
     [](const State& s) { return idle(s) && s.Dirty; }},
    {"mSaveAs", Answer<&cTextFileEditor::_mSaveAs_Action>, idle},
    {"mSaveCopy", Handled<&cTextFileEditor::UserSaveCopy>, idle},
    {"mSaveSelection", Handled<&cTextFileEditor::UserSaveSelection>, withSelection},
    {"mRevert", Handled<&cTextFileEditor::UserRevert>,
     [](const State& s) { return idle(s) && s.Dirty && s.HasFile; }},
    {"mInsertFile", Handled<&cTextFileEditor::UserInsertFile>, idle},
    {"mNewEditorSelection", Handled<&cTextFileEditor::NewEditorSelection>, withSelection},
    {"mPrint", [](cTextFileEditor& w, int32_t) { return w.Print(false), true; }, idle},
    {"mPrintSingle", [](cTextFileEditor& w, int32_t) { return w.Print(true), true; }, idle},
    {"mUndo", Handled<&cTextFileEditor::UserUndo>,
     [](const State& s) { return idle(s) && s.Point > 0; }},
    {"mRedo", Handled<&cTextFileEditor::UserRedo>,
     [](const State& s) { return idle(s) && s.Point >= 0 && s.Point < s.Last; }},
    {"HistoryMenu", nullptr, [](const State& s) { return idle(s) && s.HasHistory; }},
    {"EditCut", Handled<&cTextFileEditor::CutSelectedText>, withSelection},
    {"EditCopy", Handled<&cTextFileEditor::CopySelectedText>, withSelection},
    {"EditPaste", Handled<&cTextFileEditor::PasteText>, withClipboardText},
    {"mPasteSwap", Handled<&cTextFileEditor::PasteSwap>,
     [](const State& s) { return withClipboardText(s) && s.Selection; }},
    {"mPasteQuote", Handled<&cTextFileEditor::PasteQuote>, withClipboardText},
    {"EditClear", Handled<&cTextFileEditor::ClearSelectedText>, withSelection},
    {"mEditCodes", Handled<&cTextFileEditor::EditSelectionCodes>, idle},
    {"mSelectWord", Handled<&cTextFileEditor::UserSelectWord>, withText},
    {"mSelectField", Handled<&cTextFileEditor::UserSelectField>, withText},
    {"mSelectSentence", Handled<&cTextFileEditor::UserSelectSentence>, withText},
    {"mSelectParagraph",
     [](cTextFileEditor& w, int32_t) { return w.UserSelectParagraph(true), true; }, withText},
    {"mSelectRemaining", Answer<&cTextFileEditor::_mSelectRemaining_Action>, withText},
    {"EditSelectAll", Answer<&cTextFileEditor::_EditSelectAll_Action>, withText},
    {"mSelectRange", Handled<&cTextFileEditor::UserSelectRange>, withText},
    {"mSelectHardLines", Handled<&cTextFileEditor::UserSelectHardLines>, withText},
    {"mScrollToSelection",
     [](cTextFileEditor& w, int32_t) { return w.ScrollToSelection(true), true; }, idle},
    {"mStopFiltering", Answer<&cTextFileEditor::_mStopFiltering_Action>},
    {"mFindText",
     [](cTextFileEditor&, int32_t) { return SearchSetGlobals::UserSetupSearch(), true; }, idle},
    {"mEnterFindString", Answer<&cTextFileEditor::_mEnterFindString_Action>, withSelection},
    {"mEnterReplaceString", Answer<&cTextFileEditor::_mEnterReplaceString_Action>, withSelection},
    {"mFindSelection", Answer<&cTextFileEditor::_mFindSelection_Action>, withSelection},
    {"mFindToFilter", nullptr,
     [](const State& s) { return idle(s) && s.SearchReady && !s.FilterSearch; }},
    {"mFindPrevious", nullptr, withTextToSearch},
    {"mFindNext", nullptr, withTextToSearch},
    {"mReplace", nullptr, [](const State& s) { return withSelection(s) && s.CanSearch; }},
    {"mReplaceFind", nullptr, [](const State& s) { return withSelection(s) && s.CanSearch; }},
    {"mReplaceForward", nullptr, withTextToSearch},
    {"mReplaceAll", nullptr, withTextToSearch},
    {"mCountMatches", nullptr, [](const State& s) { return withText(s) && s.CanCount; }},
    {"mExtractMatches", nullptr, [](const State& s) { return withText(s) && s.CanExtract; }},
    {"mGoToHardLine", Handled<&cTextFileEditor::UserGoToHardLine>, withText},
    {"mGoToCharacter", Handled<&cTextFileEditor::UserGoToCharacter>, withText},
    {"mGetFileInfo", Handled<&cTextFileEditor::DisplayInfo>, idle},
    {"mBalance", Handled<&cTextFileEditor::UserBalance>, withText},
    {"mInvert", Answer<&cTextFileEditor::_mInvert_Action>, withText},
    {"mShiftLeft", Answer<&cTextFileEditor::_mShiftLeft_Action>, withText},
    {"mShiftRight", Answer<&cTextFileEditor::_mShiftRight_Action>, withText},
    {"mShiftCommon", nullptr, withText},
    {"mShiftLeftGT", Answer<&cTextFileEditor::_mShiftLeftGT_Action>, withText},
    {"mShiftRightGT", Answer<&cTextFileEditor::_mShiftRightGT_Action>, withText},
    {"mShiftLeftFwdSlash", Answer<&cTextFileEditor::_mShiftLeftFwdSlash_Action>, withText},
    {"mShiftRightFwdSlash", Answer<&cTextFileEditor::_mShiftRightFwdSlash_Action>, withText},
    {"mShiftLeftTab", Answer<&cTextFileEditor::_mShiftLeftTab_Action>, withText},
    {"mShiftRightTab", Answer<&cTextFileEditor::_mShiftRightTab_Action>, withText},
    {"mEvaluate",
     [](cTextFileEditor& w, int32_t) {
         // The handler checks the selection itself and does not lean on the item's enabling.
         // Without a selection the command still counts as handled: "1+2" with the caret at 3
         // stays "1+2", and with 0 to 3 selected it becomes "3".
         if (w.HasSelectedText())
             w.EvaluateSelection(false);
         return true;
     },
     withSelection},
    {"mEvaluateCopy",
     [](cTextFileEditor& w, int32_t) {
         // As above, a missing selection ends the command here and does not pass it on to the
         // application.
         if (w.HasSelectedText())
             w.EvaluateSelection(true);
         return true;
     },
     withSelection},
    {"mExtractWords", Handled<&cTextFileEditor::UserExtractWords>, withText},
    {"mExtractParagraphs", Handled<&cTextFileEditor::UserExtractParagraphs>, withText},
    {"mDeleteWords", Handled<&cTextFileEditor::UserDeleteWords>, withText},
    {"mDeleteParagraphs", Handled<&cTextFileEditor::UserDeleteParagraphs>, withText},
    {"mDeleteCharacters", Handled<&cTextFileEditor::UserDeleteCharacters>, withText},
    {"mDeleteMatching", Answer<&cTextFileEditor::_mDeleteMatching_Action>, withSelection},
    {"mHardWrap", Answer<&cTextFileEditor::_mHardWrap_Action>, withText},
    {"mWrapText", Answer<&cTextFileEditor::_mWrapText_Action>, idle,
     [](const State& s) { return s.WrapText; }},
    {"mDisplayFont", Handled<&cTextFileEditor::UserEditDisplayFont>, idle},
    {"mRememberEditor", Handled<&cTextFileEditor::RememberEditor>},
    {"mMinimize", Answer<&cTextFileEditor::_mMinimize_Action>},
    {"mMinimizeOthers", Answer<&cTextFileEditor::_mMinimizeOthers_Action>},
};

// The selected text, when there is some.
std::string selectedText(cTextFileEditor& window) {
    // An empty result stands for "nothing to do": the three search handlers below test for it and
    // leave the search set as it was.
    return window.HasSelectedText() ? window.GetSelectedText() : std::string();
}

} // namespace

void cTextFileEditor::InstallMenu() {
    // The commands and their enabling live in the one shared TextEditorMenu; the window receives a
    // menubar made from it, and QMainWindow takes ownership of the bar it is given.
    setMenuBar(TextEditorMenu::Shared().CreateMenuBar(this));
}

std::span<const Command> cTextFileEditor::CommandTable() {
    // The table has static storage, so the span stays valid for the whole run of the program and
    // needs no window to exist.
    return kCommands;
}

bool cTextFileEditor::MenuAction(std::string_view item, int32_t index) {
    // False means that the command was not used up here, and the routing then offers it to the
    // application. The enabling rules are no substitute for checks in the handlers, which can be
    // called directly through this method.
    return MenuCommands::Run(CommandTable(), *this, item, index);
}

void cTextFileEditor::EnableMenuItems() {
    TextEditorMenu& bar = TextEditorMenu::Shared();
    // The rules run first, because the step below reads the enabled state they leave on the
    // HistoryMenu item.
    bar.ApplyRules(CommandTable(), GetMenuState());
    // The History menu's own entries follow its item.
    if (auto* menu = qobject_cast<cHistoryMenu*>(bar.Submenu("HistoryMenu")))
        menu->Enable(bar.Item("HistoryMenu").isEnabled());
}

bool cTextFileEditor::_mDeleteMatching_Action() {
    // Unlike the search handlers below, this one passes the command on when nothing is selected.
    if (!HasSelectedText())
        return false;
    // The size is checked before the text is copied. The limit itself is still allowed: 1,000,000
    // bytes are searched for, 1,000,001 bring up the message and change nothing. The command is
    // handled either way, so the application does not get it as well.
    if (GetTextSelectionByteSize() > kMaxDeleteMatching) {
        CommonDialogs::MsgDialog(kTooLarge);
        return true;
    }
    // The text has to be read before the selection is collapsed below, since the find string is
    // made from it.
    const std::string selected = GetSelectedText();
    if (selected.empty())
        return true;
    int32_t start = 0;
    int32_t finish = 0;
    // Only start is used afterwards, as the place where the caret is put; finish is there because
    // the call fills both ends.
    GetTextSelection(start, finish);
    // With no selection the filter runs over the whole text.
    SetTextSelection(start, start, false);
    auto deleting = std::make_shared<cQNFReplaceText>();
    // The selection is deleted as it stands: a "*" in it matches only a "*".
    deleting->SetFindString(TemplateFilters::Literal(selected));
    deleting->SetCategory("Misc");
    // Copies in another case stay. With "ab*" selected in "ab* abc AB* xab*y" the result is " abc
    // AB* xy": the copy inside the word goes, "AB*" does not.
    deleting->SetIsCaseSensitive(true);
    deleting->SetName("Delete Matching...");
    // An empty replacement turns each match into a deletion.
    deleting->SetReplaceString("");
    // The pointer is moved into the argument, so deleting is empty from here on and must not be
    // used again. The whole run goes through one FilterApply call and is therefore a single step
    // to undo.
    FilterApply({Variant(std::shared_ptr<cQNFilter>(std::move(deleting)))}, false);
    return true;
}

bool cTextFileEditor::_mHardWrap_Action() {
    cHardWrap dialog(this);
    // The dialog is given the document's line break and hands back a ready filter, or an empty
    // pointer when it is cancelled. In that case nothing is applied, yet the command counts as
    // handled.
    if (std::shared_ptr<cQNFilter> wrapping = dialog.ShowModal(GetTextLineBreak()))
        FilterApply({Variant(std::move(wrapping))}, false);
    return true;
}

bool cTextFileEditor::_mWrapText_Action() {
    // Only the control changes here. The item's check mark is read from the WrapText state by the
    // table's last mWrapText entry, so it follows at the next enabling pass.
    TextEditorControl->SetWrapText(!TextEditorControl->GetWrapText());
    return true;
}

bool cTextFileEditor::_mEnterFindString_Action() {
    const std::string text = selectedText(*this);
    // Without a selection the find string already set must survive. Otherwise the text is escaped,
    // so that "a*b" is stored as "a\*b" and its star matches only a star.
    if (!text.empty())
        SearchSetGlobals::SearchSet().SetFind(TemplateFilters::Literal(text));
    return true;
}

bool cTextFileEditor::_mEnterReplaceString_Action() {
    const std::string text = selectedText(*this);
    // The replacement is escaped in the same way as the find string, and an empty selection does
    // not wipe out the old one.
    if (!text.empty())
        SearchSetGlobals::SearchSet().SetReplace(TemplateFilters::Literal(text));
    return true;
}

bool cTextFileEditor::_mFindSelection_Action() {
    const std::string text = selectedText(*this);
    // This return has to come before SetupSearch, which would replace the current search with an
    // empty one.
    if (text.empty())
        return true;
    cSearchSet& searchSet = SearchSetGlobals::SearchSet();
    // The whole search is replaced, not just its find string: the replacement becomes empty, and
    // case and whole words are no longer regarded. A library filter held by the set gives way to
    // this simple search.
    searchSet.SetupSearch(TemplateFilters::Literal(text), "", false, false);
    // The message of the search goes to a notice, and the command answers true whether or not
    // something was found.
    CommonDialogs::ShowNotice(searchSet.FindNext().Message());
    return true;
}

bool cTextFileEditor::_EditSelectAll_Action() {
    // The control is called directly, so the new selection is in place when the handler returns.
    TextEditorControl->SelectAll();
    return true;
}

bool cTextFileEditor::_mSelectRemaining_Action() {
    // The selection keeps its start and runs on to the end of the text: in "abcdef" with 2 to 3
    // selected it becomes 2 to 6.
    TextEditorControl->SelectRemaining();
    return true;
}

bool cTextFileEditor::_mInvert_Action() {
    int32_t start = 0;
    int32_t finish = 0;
    // The rule for this item asks for text, not for a selection, so with a bare caret start and
    // finish are equal and InvertText receives an empty range.
    GetTextSelection(start, finish);
    InvertText(start, finish);
    return true;
}
