/*
 * Builds the document menubar from seven constant tables, one for each menu. The first call of
 * Shared runs the constructor, which registers the menubar with MenuRouting and then appends the
 * tables from left to right. AppendRows is also given selfFilling, which supplies a special QMenu
 * for the names that need one, either a class known here or one from the map that SetMenuMaker
 * fills. That map is read while the menubar is built, so makers have to be set before Shared is
 * first called.
 */
#include "ui/menus/TextEditorMenu.h"

#include "ui/menus/MenuRouting.h"
#include "ui/menus/cFilterMenu.h"
#include "ui/menus/cRecentFilesMenu.h"

#include <map>
#include <string>

namespace {

// Short names for the auto-enable column. An item marked on is left enabled by a pass; one marked
// off is disabled at the start of each pass and stays so unless the window or the application
// enables it.
constexpr bool on = true;
constexpr bool off = false;

// The first field names the parent, and an empty one puts the menu on the menubar itself. Rows
// stand in menu order, and a submenu's row comes before the rows that name it as parent, as
// "mOpenRecent" does here. Item names, those of separators included, must be unique over all seven
// tables, because items are looked up by name. Shortcuts are written with Mac key names and
// captions mostly without a mnemonic; in the built menubar "Cmd+Option+N" is expected as
// Ctrl+Alt+N and "New" as "Ne&w".
constexpr MenuRow kFile[] = {
    SubmenuRow("", "FileMenu", "&File", off),
    CommandRow("FileMenu", "mNewEditor", "New", "Cmd+N", on),
    CommandRow("FileMenu", "mNewEditorClipboard", "New From Clipboard", "Cmd+Option+N", off),
    CommandRow("FileMenu", "mNewEditorSelection", "New From Selection", "Cmd+Shift+N", off),
    CommandRow("FileMenu", "mNewBatchEditor", "New Batch", "", on),
    SeparatorRow("FileMenu", "UntitledMenu32"),
    CommandRow("FileMenu", "mSetFileEncodings", "Set File Encodings...", "", on),
    SeparatorRow("FileMenu", "UntitledMenu31"),
    CommandRow("FileMenu", "mOpenFile", "Open...", "Cmd+O", on),
    SubmenuRow("FileMenu", "mOpenRecent", "Open Recent", on),
    CommandRow("mOpenRecent", "mClearRecentItems", "Clear Menu", "", on),
    CommandRow("mOpenRecent", "mClearMissingItems", "Clear Missing", "", on),
    SeparatorRow("mOpenRecent", "UntitledSeparator"),
    CommandRow("FileMenu", "mOpenAny", "Open Any...", "Cmd+Option+O", on),
    CommandRow("FileMenu", "mInsertFile", "Insert...", "Cmd+Shift+O", off),
    CommandRow("FileMenu", "mCloseWindow", "Close", "Cmd+W", off),
    SeparatorRow("FileMenu", "UntitledMenu30"),
    CommandRow("FileMenu", "mSave", "Save", "Cmd+S", off),
    CommandRow("FileMenu", "mSaveAs", "Save As...", "", off),
    CommandRow("FileMenu", "mSaveCopy", "Save A Copy...", "", off),
    CommandRow("FileMenu", "mSaveSelection", "Save Selection...", "", off),
    SeparatorRow("FileMenu", "UntitledMenu29"),
    CommandRow("FileMenu", "mSaveAll", "Save All", "Cmd+Option+S", on),
    CommandRow("FileMenu", "mAutoSave", "Auto Save On?", "", on),
    SeparatorRow("FileMenu", "UntitledMenu28"),
    CommandRow("FileMenu", "mRevert", "Revert", "", off),
    SeparatorRow("FileMenu", "UntitledMenu27"),
    CommandRow("FileMenu", "mPageSetup", "Page Setup...", "", on),
    CommandRow("FileMenu", "mPageLayout", "Print Layout...", "", on),
    CommandRow("FileMenu", "mPrint", "Print...", "Cmd+P", off),
    CommandRow("FileMenu", "mPrintSingle", "Print Single", "Cmd+Option+P", off),
    SeparatorRow("FileMenu", "UntitledMenu26"),
    CommandRow("FileMenu", "mExit", "Exit", "Cmd+E", on, MenuItemClass::QuitMenuItem),
};

// "HistoryMenu" has no rows of its own here, so its content comes from the maker set for that
// name. Apart from "mEditPreferences" everything is off, so a window that enables nothing leaves
// Undo and the clipboard commands disabled. The class of the last row gives that item Qt's
// preferences role.
constexpr MenuRow kEdit[] = {
    SubmenuRow("", "EditMenu", "&Edit", off),
    CommandRow("EditMenu", "mUndo", "&Undo", "Cmd+Z", off),
    CommandRow("EditMenu", "mRedo", "&Redo", "Cmd+Y", off),
    SubmenuRow("EditMenu", "HistoryMenu", "History", off),
    SeparatorRow("EditMenu", "UntitledMenu25"),
    CommandRow("EditMenu", "EditCut", "Cu&t", "Cmd+X", off),
    CommandRow("EditMenu", "EditCopy", "&Copy", "Cmd+C", off),
    CommandRow("EditMenu", "EditPaste", "&Paste", "Cmd+V", off),
    CommandRow("EditMenu", "mPasteSwap", "Paste Swap", "Cmd+Option+V", off),
    CommandRow("EditMenu", "mPasteQuote", "Paste Quote", "Cmd+'", off),
    CommandRow("EditMenu", "EditClear", "Clear", "", off),
    SeparatorRow("EditMenu", "UntitledMenu24"),
    CommandRow("EditMenu", "mEditCodes", "Edit String Codes...", "", off),
    SeparatorRow("EditMenu", "UntitledMenu23"),
    CommandRow("EditMenu", "mSelectWord", "Select Word", "Cmd+8", off),
    CommandRow("EditMenu", "mSelectField", "Select Field", "Cmd+Option+8", off),
    CommandRow("EditMenu", "mSelectSentence", "Select Sentence", "Cmd+9", off),
    CommandRow("EditMenu", "mSelectParagraph", "Select Paragraph", "Cmd+0", off),
    CommandRow("EditMenu", "mSelectRemaining", "Select Remaining", "Cmd+Option+A", off),
    CommandRow("EditMenu", "EditSelectAll", "Select &All", "Cmd+A", off),
    SeparatorRow("EditMenu", "UntitledMenu22"),
    CommandRow("EditMenu", "mSelectRange", "Select Range...", "", off),
    CommandRow("EditMenu", "mSelectHardLines", "Select Hard Lines...", "", off),
    SeparatorRow("EditMenu", "UntitledMenu21"),
    CommandRow("EditMenu", "mScrollToSelection", "Scroll To Selection", "", off),
    SeparatorRow("EditMenu", "UntitledMenu20"),
    CommandRow("EditMenu", "mEditPreferences", "Preferences...", "", on,
               MenuItemClass::PrefsMenuItem),
};

// "mEditFilters" is written out field by field because it carries an index, the final 1. Choosing
// it calls the handler with "mEditFilters" and 1, where a plain command such as "mSave" passes -1.
// A handler that looks at the index depends on this value.
constexpr MenuRow kFilter[] = {
    SubmenuRow("", "FilterMenu", "F&ilter", off),
    {"FilterMenu", "mEditFilters", "Edit Filters...", "", MenuRow::Command, on,
     MenuItemClass::MenuItem, 1},
    SeparatorRow("FilterMenu", "UntitledMenu19"),
    CommandRow("FilterMenu", "mFilterClipboard", "Filter Clipboard", "Cmd+L", off),
    SeparatorRow("FilterMenu", "UntitledMenu18"),
    CommandRow("FilterMenu", "mStopFiltering", "Stop Filtering", "Cmd+.", off),
};

// Every row is off, so nothing here can be chosen, by menu or by key, until a pass finds somebody
// to enable it. The shortcut column holds the key that the menu shows; the F3 and Shift+F3 that
// also choose "mFindNext" and "mFindPrevious" are not listed here.
constexpr MenuRow kSearch[] = {
    SubmenuRow("", "SearchMenu", "&Search", off),
    CommandRow("SearchMenu", "mFindText", "&Find...", "Cmd+F", off),
    CommandRow("SearchMenu", "mEnterFindString", "Enter Find String", "Cmd+Option+E", off),
    CommandRow("SearchMenu", "mEnterReplaceString", "Enter Replace String", "Cmd+Shift+E", off),
    CommandRow("SearchMenu", "mFindSelection", "Find Selection", "Cmd+H", off),
    CommandRow("SearchMenu", "mFindToFilter", "Find To Filter...", "", off),
    SeparatorRow("SearchMenu", "UntitledMenu17"),
    CommandRow("SearchMenu", "mFindPrevious", "Find Previous", "Cmd+Option+G", off),
    CommandRow("SearchMenu", "mFindNext", "Find Next", "Cmd+G", off),
    SeparatorRow("SearchMenu", "UntitledMenu16"),
    CommandRow("SearchMenu", "mReplace", "Replace", "Cmd+=", off),
    CommandRow("SearchMenu", "mReplaceFind", "Replace And Find", "Cmd+T", off),
    CommandRow("SearchMenu", "mReplaceForward", "Replace Forward", "", off),
    CommandRow("SearchMenu", "mReplaceAll", "Replace All", "", off),
    SeparatorRow("SearchMenu", "UntitledMenu15"),
    CommandRow("SearchMenu", "mCountMatches", "Count Matches", "", off),
    CommandRow("SearchMenu", "mExtractMatches", "Extract Matches...", "", off),
    SeparatorRow("SearchMenu", "UntitledMenu14"),
    CommandRow("SearchMenu", "mGoToHardLine", "Go To Hard Line...", "", off),
    CommandRow("SearchMenu", "mGoToCharacter", "Go To Character...", "", off),
};

// "mShiftCommon" is off and so are its commands, and enabling one does not enable the other. To
// make "mShiftLeftTab" available from the menu, a pass has to enable both it and "mShiftCommon",
// since Qt does not open a disabled submenu. Only "mSetShiftCharacter" and "mRememberEditor" are
// on.
constexpr MenuRow kText[] = {
    SubmenuRow("", "TextMenu", "&Text", off),
    CommandRow("TextMenu", "mGetFileInfo", "Get Info...", "", off),
    SeparatorRow("TextMenu", "UntitledMenu13"),
    CommandRow("TextMenu", "mBalance", "Balance", "Cmd+Option+B", off),
    CommandRow("TextMenu", "mInvert", "Invert", "Cmd+Option+I", off),
    SeparatorRow("TextMenu", "UntitledMenu12"),
    CommandRow("TextMenu", "mShiftLeft", "Shift Left", "Cmd+[", off),
    CommandRow("TextMenu", "mShiftRight", "Shift Right", "Cmd+]", off),
    CommandRow("TextMenu", "mSetShiftCharacter", "Set Shift Character...", "", on),
    SubmenuRow("TextMenu", "mShiftCommon", "Shift Common", off),
    CommandRow("mShiftCommon", "mShiftLeftGT", "Shift Left >", "", off),
    CommandRow("mShiftCommon", "mShiftRightGT", "Shift Right >", "", off),
    SeparatorRow("mShiftCommon", "UntitledMenu11"),
    CommandRow("mShiftCommon", "mShiftLeftFwdSlash", "Shift Left /", "", off),
    CommandRow("mShiftCommon", "mShiftRightFwdSlash", "Shift Right /", "", off),
    SeparatorRow("mShiftCommon", "UntitledMenu10"),
    CommandRow("mShiftCommon", "mShiftLeftTab", "Shift Left Tab", "", off),
    CommandRow("mShiftCommon", "mShiftRightTab", "Shift Right Tab", "", off),
    SeparatorRow("TextMenu", "UntitledMenu9"),
    CommandRow("TextMenu", "mEvaluate", "Evaluate", "", off),
    CommandRow("TextMenu", "mEvaluateCopy", "Evaluate And Copy", "", off),
    SeparatorRow("TextMenu", "UntitledMenu8"),
    CommandRow("TextMenu", "mExtractWords", "Extract Words...", "", off),
    CommandRow("TextMenu", "mExtractParagraphs", "Extract Paragraphs...", "", off),
    SeparatorRow("TextMenu", "UntitledMenu7"),
    CommandRow("TextMenu", "mDeleteWords", "Delete Words...", "", off),
    CommandRow("TextMenu", "mDeleteParagraphs", "Delete Paragraphs...", "", off),
    CommandRow("TextMenu", "mDeleteCharacters", "Delete Characters...", "", off),
    CommandRow("TextMenu", "mDeleteMatching", "Delete Matching Text", "", off),
    SeparatorRow("TextMenu", "UntitledMenu6"),
    CommandRow("TextMenu", "mHardWrap", "Hard Wrap...", "", off),
    SeparatorRow("TextMenu", "UntitledMenu5"),
    CommandRow("TextMenu", "mWrapText", "Soft Wrap Text", "", off),
    CommandRow("TextMenu", "mDisplayFont", "Display Font...", "", off),
    CommandRow("TextMenu", "mRememberEditor", "Remember Editor", "", on),
};

// All the commands are on, so they can be chosen even when the active window enables nothing. The
// closing separator is the last named item; entries that a self-filling menu adds carry no name in
// the registry.
constexpr MenuRow kWindow[] = {
    SubmenuRow("", "WindowMenu", "&Window", off),
    CommandRow("WindowMenu", "mGlobalFilterPalette", "Global Filter Palette", "", on),
    SeparatorRow("WindowMenu", "UntitledMenu4"),
    CommandRow("WindowMenu", "mMinimize", "Minimize", "Cmd+M", on),
    CommandRow("WindowMenu", "mMinimizeOthers", "Minimize Others", "Cmd+Option+M", on),
    CommandRow("WindowMenu", "mMinimizeAll", "Minimize All", "Cmd+Shift+M", on),
    CommandRow("WindowMenu", "mShowAll", "Show All", "", on),
    SeparatorRow("WindowMenu", "UntitledMenu3"),
};

// As in the Window menu, the commands need no window to enable them. The separator is
// "UntitledSeparator0" because "UntitledSeparator" is already taken in the Open Recent submenu.
// The class of "mAboutVorlane" gives it Qt's about role.
constexpr MenuRow kHelp[] = {
    SubmenuRow("", "HelpMenu", "&Help", off),
    CommandRow("HelpMenu", "mViewVersionNotes", "View Version Notes...", "", on),
    SeparatorRow("HelpMenu", "UntitledMenu2"),
    CommandRow("HelpMenu", "mEmailKW", "Email Kelmorn Works", "", on),
    CommandRow("HelpMenu", "mGoToKW", "Go To Kelmorn Works Site", "", on),
    SeparatorRow("HelpMenu", "UntitledSeparator0"),
    CommandRow("HelpMenu", "mAboutVorlane", "About Vorlane...", "", on,
               MenuItemClass::AppleMenuItem),
};

// The map is a local static, so it exists from the first call on, even if SetMenuMaker is called
// while another source file's globals are still being initialized. The std::less<> comparison lets
// find take a string_view without building a string.
std::map<std::string, TextEditorMenu::MenuMaker, std::less<>>& makers() {
    static std::map<std::string, TextEditorMenu::MenuMaker, std::less<>> all;
    return all;
}

// The self-filling menus of this menubar by item name.
QMenu* selfFilling(std::string_view name) {
    // The two names built here are tested before the map, so a maker set for "FilterMenu" or
    // "mOpenRecent" is never called.
    if (name == "FilterMenu")
        return new cFilterMenu;
    if (name == "mOpenRecent")
        return new cRecentFilesMenu;
    // A name without a maker, such as "EditMenu", gives nullptr, which leaves an ordinary menu
    // with its fixed items. A maker is called anew on each successful lookup and has to return a
    // new menu each time.
    const auto found = makers().find(name);
    return found == makers().end() ? nullptr : found->second();
}

} // namespace

TextEditorMenu& TextEditorMenu::Shared() {
    // The static is initialized once, on the first call, and the object is never deleted. Its
    // destructor therefore does not run at program exit, and references handed out earlier stay
    // valid until then.
    static TextEditorMenu* instance = new TextEditorMenu;
    return *instance;
}

// Call this before the first Shared(): the constructor reads the makers once, so a later call
// changes the map but not the menubar already built. A second call for the same item replaces the
// first. The maker must hold a callable, as calling an empty std::function throws
// std::bad_function_call.
void TextEditorMenu::SetMenuMaker(std::string_view item, MenuMaker maker) {
    makers().insert_or_assign(std::string(item), std::move(maker));
}

TextEditorMenu::TextEditorMenu() {
    // Routing is set up while the menubar is still empty, so it is in place before the first item
    // is appended.
    MenuRouting::Route(*this);
    // The order of these seven calls is the order of the menus on the menubar, File first and Help
    // last.
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
    Untitled7();
}

// Meant to run once, from the constructor: a second call would hand the same names to AppendRows
// again, and names have to stay unique. The same holds for the six methods below. In this table
// "mOpenRecent" gets a cRecentFilesMenu.
void TextEditorMenu::Untitled1() {
    AppendRows(kFile, selfFilling);
}

// Here selfFilling answers "HistoryMenu" from the makers, so the class of that submenu is settled
// when this runs.
void TextEditorMenu::Untitled2() {
    AppendRows(kEdit, selfFilling);
}

// The whole Filter menu is a cFilterMenu, with the rows of the table as its fixed items.
void TextEditorMenu::Untitled3() {
    AppendRows(kFilter, selfFilling);
}

// No name in this table is special to selfFilling, so the menu is an ordinary one unless a maker
// was set for "SearchMenu".
void TextEditorMenu::Untitled4() {
    AppendRows(kSearch, selfFilling);
}

void TextEditorMenu::Untitled5() {
    AppendRows(kText, selfFilling);
}

// "WindowMenu" is looked up among the makers, as "HistoryMenu" is.
void TextEditorMenu::Untitled6() {
    AppendRows(kWindow, selfFilling);
}

void TextEditorMenu::Untitled7() {
    AppendRows(kHelp, selfFilling);
}
