/*
 * Holds the document menubar to a written-out table and checks what other code relies on: unique
 * names, lookups by name, menu roles, and windows that share the same actions. The helpers of
 * MenusTestSupport.h do most of the work by walking the registry into rows and comparing shortcuts
 * and command tables with it. A change to an item's name, caption, key, place or auto-enable flag
 * in TextEditorMenu.cpp needs the same change in the table here.
 */
#include "ui/menus/TextEditorMenu.h"

#include "platform/runtime/RuntimeException.h"
#include "ui/menus/BatchEditorMenu.h"
#include "ui/menus/MenusTestSupport.h"
#include "ui/menus/SimpleEditMenu.h"

#include <QMenu>
#include <gtest/gtest.h>

#include <set>

namespace {

// Each item of the document menubar: parent, name, caption, shortcut, kind and auto-enable.
constexpr const char* kTable = R"(
|FileMenu|&File||sub|off
FileMenu|mNewEditor|Ne&w|Ctrl+N|cmd|on
FileMenu|mNewEditorClipboard|New &From Clipboard|Ctrl+Alt+N|cmd|off
FileMenu|mNewEditorSelection|New Fro&m Selection|Ctrl+Shift+N|cmd|off
FileMenu|mNewBatchEditor|New &Batch||cmd|on
FileMenu|UntitledMenu32|-||sep|
FileMenu|mSetFileEncodings|Set File Enco&dings...||cmd|on
FileMenu|UntitledMenu31|-||sep|
FileMenu|mOpenFile|Ope&n...|Ctrl+O|cmd|on
FileMenu|mOpenRecent|Open &Recent||sub|on
mOpenRecent|mClearRecentItems|&Clear Menu||cmd|on
mOpenRecent|mClearMissingItems|Clear &Missing||cmd|on
mOpenRecent|UntitledSeparator|-||sep|
FileMenu|mOpenAny|Open An&y...|Ctrl+Alt+O|cmd|on
FileMenu|mInsertFile|&Insert...|Ctrl+Shift+O|cmd|off
FileMenu|mCloseWindow|Cl&ose|Ctrl+W|cmd|off
FileMenu|UntitledMenu30|-||sep|
FileMenu|mSave|Sav&e|Ctrl+S|cmd|off
FileMenu|mSaveAs|Sa&ve As...||cmd|off
FileMenu|mSaveCopy|Save A &Copy...||cmd|off
FileMenu|mSaveSelection|&Save Selection...||cmd|off
FileMenu|UntitledMenu29|-||sep|
FileMenu|mSaveAll|Save &All|Ctrl+Alt+S|cmd|on
FileMenu|mAutoSave|A&uto Save On?||cmd|on
FileMenu|UntitledMenu28|-||sep|
FileMenu|mRevert|Rever&t||cmd|off
FileMenu|UntitledMenu27|-||sep|
FileMenu|mPageSetup|Pa&ge Setup...||cmd|on
FileMenu|mPageLayout|Print &Layout...||cmd|on
FileMenu|mPrint|&Print...|Ctrl+P|cmd|off
FileMenu|mPrintSingle|&Print Single|Ctrl+Alt+P|cmd|off
FileMenu|UntitledMenu26|-||sep|
FileMenu|mExit|E&xit|Ctrl+E|quit|on
|EditMenu|&Edit||sub|off
EditMenu|mUndo|&Undo|Ctrl+Z|cmd|off
EditMenu|mRedo|&Redo|Ctrl+Y|cmd|off
EditMenu|HistoryMenu|Histor&y||sub|off
EditMenu|UntitledMenu25|-||sep|
EditMenu|EditCut|Cu&t|Ctrl+X|cmd|off
EditMenu|EditCopy|&Copy|Ctrl+C|cmd|off
EditMenu|EditPaste|&Paste|Ctrl+V|cmd|off
EditMenu|mPasteSwap|Paste &Swap|Ctrl+Alt+V|cmd|off
EditMenu|mPasteQuote|Paste &Quote|Ctrl+'|cmd|off
EditMenu|EditClear|C&lear||cmd|off
EditMenu|UntitledMenu24|-||sep|
EditMenu|mEditCodes|E&dit String Codes...||cmd|off
EditMenu|UntitledMenu23|-||sep|
EditMenu|mSelectWord|Select &Word|Ctrl+8|cmd|off
EditMenu|mSelectField|Select &Field|Ctrl+Alt+8|cmd|off
EditMenu|mSelectSentence|Select Se&ntence|Ctrl+9|cmd|off
EditMenu|mSelectParagraph|Select Paragrap&h|Ctrl+0|cmd|off
EditMenu|mSelectRemaining|Select Re&maining|Ctrl+Alt+A|cmd|off
EditMenu|EditSelectAll|Select &All|Ctrl+A|cmd|off
EditMenu|UntitledMenu22|-||sep|
EditMenu|mSelectRange|Select Ran&ge...||cmd|off
EditMenu|mSelectHardLines|Select Hard L&ines...||cmd|off
EditMenu|UntitledMenu21|-||sep|
EditMenu|mScrollToSelection|Scr&oll To Selection||cmd|off
EditMenu|UntitledMenu20|-||sep|
EditMenu|mEditPreferences|Pr&eferences...||prefs|on
|FilterMenu|F&ilter||sub|off
FilterMenu|mEditFilters|&Edit Filters...||cmd|on
FilterMenu|UntitledMenu19|-||sep|
FilterMenu|mFilterClipboard|&Filter Clipboard|Ctrl+L|cmd|off
FilterMenu|UntitledMenu18|-||sep|
FilterMenu|mStopFiltering|&Stop Filtering|Ctrl+.|cmd|off
|SearchMenu|&Search||sub|off
SearchMenu|mFindText|&Find...|Ctrl+F|cmd|off
SearchMenu|mEnterFindString|&Enter Find String|Ctrl+Alt+E|cmd|off
SearchMenu|mEnterReplaceString|Enter Replace Str&ing|Ctrl+Shift+E|cmd|off
SearchMenu|mFindSelection|Find &Selection|Ctrl+H|cmd|off
SearchMenu|mFindToFilter|Find &To Filter...||cmd|off
SearchMenu|UntitledMenu17|-||sep|
SearchMenu|mFindPrevious|Find &Previous|Ctrl+Alt+G|cmd|off
SearchMenu|mFindNext|Find &Next|Ctrl+G|cmd|off
SearchMenu|UntitledMenu16|-||sep|
SearchMenu|mReplace|Rep&lace|Ctrl+=|cmd|off
SearchMenu|mReplaceFind|Replace &And Find|Ctrl+T|cmd|off
SearchMenu|mReplaceForward|Repla&ce Forward||cmd|off
SearchMenu|mReplaceAll|&Replace All||cmd|off
SearchMenu|UntitledMenu15|-||sep|
SearchMenu|mCountMatches|Count &Matches||cmd|off
SearchMenu|mExtractMatches|E&xtract Matches...||cmd|off
SearchMenu|UntitledMenu14|-||sep|
SearchMenu|mGoToHardLine|&Go To Hard Line...||cmd|off
SearchMenu|mGoToCharacter|G&o To Character...||cmd|off
|TextMenu|&Text||sub|off
TextMenu|mGetFileInfo|&Get Info...||cmd|off
TextMenu|UntitledMenu13|-||sep|
TextMenu|mBalance|&Balance|Ctrl+Alt+B|cmd|off
TextMenu|mInvert|&Invert|Ctrl+Alt+I|cmd|off
TextMenu|UntitledMenu12|-||sep|
TextMenu|mShiftLeft|Shift &Left|Ctrl+[|cmd|off
TextMenu|mShiftRight|&Shift Right|Ctrl+]|cmd|off
TextMenu|mSetShiftCharacter|Set Shift &Character...||cmd|on
TextMenu|mShiftCommon|Shi&ft Common||sub|off
mShiftCommon|mShiftLeftGT|&Shift Left >||cmd|off
mShiftCommon|mShiftRightGT|Shift &Right >||cmd|off
mShiftCommon|UntitledMenu11|-||sep|
mShiftCommon|mShiftLeftFwdSlash|Shift &Left /||cmd|off
mShiftCommon|mShiftRightFwdSlash|S&hift Right /||cmd|off
mShiftCommon|UntitledMenu10|-||sep|
mShiftCommon|mShiftLeftTab|Shift Left &Tab||cmd|off
mShiftCommon|mShiftRightTab|Sh&ift Right Tab||cmd|off
TextMenu|UntitledMenu9|-||sep|
TextMenu|mEvaluate|&Evaluate||cmd|off
TextMenu|mEvaluateCopy|Evaluate &And Copy||cmd|off
TextMenu|UntitledMenu8|-||sep|
TextMenu|mExtractWords|E&xtract Words...||cmd|off
TextMenu|mExtractParagraphs|Extract &Paragraphs...||cmd|off
TextMenu|UntitledMenu7|-||sep|
TextMenu|mDeleteWords|Delete &Words...||cmd|off
TextMenu|mDeleteParagraphs|&Delete Paragraphs...||cmd|off
TextMenu|mDeleteCharacters|Dele&te Characters...||cmd|off
TextMenu|mDeleteMatching|Delete &Matching Text||cmd|off
TextMenu|UntitledMenu6|-||sep|
TextMenu|mHardWrap|&Hard Wrap...||cmd|off
TextMenu|UntitledMenu5|-||sep|
TextMenu|mWrapText|S&oft Wrap Text||cmd|off
TextMenu|mDisplayFont|Displa&y Font...||cmd|off
TextMenu|mRememberEditor|&Remember Editor||cmd|on
|WindowMenu|&Window||sub|off
WindowMenu|mGlobalFilterPalette|&Global Filter Palette||cmd|on
WindowMenu|UntitledMenu4|-||sep|
WindowMenu|mMinimize|&Minimize|Ctrl+M|cmd|on
WindowMenu|mMinimizeOthers|Minimize &Others|Ctrl+Alt+M|cmd|on
WindowMenu|mMinimizeAll|Minimize &All|Ctrl+Shift+M|cmd|on
WindowMenu|mShowAll|&Show All||cmd|on
WindowMenu|UntitledMenu3|-||sep|
|HelpMenu|&Help||sub|off
HelpMenu|mViewVersionNotes|&View Version Notes...||cmd|on
HelpMenu|UntitledMenu2|-||sep|
HelpMenu|mEmailKW|&Email Kelmorn Works||cmd|on
HelpMenu|mGoToKW|&Go To Kelmorn Works Site||cmd|on
HelpMenu|UntitledSeparator0|-||sep|
HelpMenu|mAboutVorlane|&About Vorlane...||apple|on
)";

} // namespace

TEST(TextEditorMenu, ItemsFollowTheTableWithUniqueNames) {
    TextEditorMenu& bar = TextEditorMenu::Shared();
    // The comparison covers order as well as content, so a moved item fails too. The rows show the
    // built state, not the source text: the item declared with "New" and "Cmd+N" has to come out
    // as "Ne&w" and "Ctrl+N".
    EXPECT_EQ(tableRows(bar), splitRows(kTable));
    std::set<std::string> names;
    // insert reports false for a name already seen, so the failure message gives the name that
    // occurs twice.
    for (const QAction* item : bar.Items())
        EXPECT_TRUE(names.insert(bar.NameOf(item)).second) << bar.NameOf(item);
    // Items() has to hold exactly the items of the table, menus and separators included. An extra
    // item without a name, which tableRows passes over inside a menu, would still be counted here.
    EXPECT_EQ(names.size(), splitRows(kTable).size());
}

TEST(TextEditorMenu, OneInstanceAndLookupsByName) {
    TextEditorMenu& bar = TextEditorMenu::Shared();
    EXPECT_EQ(&bar, &TextEditorMenu::Shared());
    ASSERT_NE(bar.Find("mClearRecentItems"), nullptr);
    // Child finds only items that open a menu, so it gives nullptr for a command that Find does
    // find. For "FileMenu" both return the same action.
    EXPECT_EQ(bar.Child("mClearRecentItems"), nullptr);
    EXPECT_EQ(bar.Child("FileMenu"), bar.Find("FileMenu"));
    EXPECT_EQ(bar.Find("NoSuchItem"), nullptr);
    // Find answers an unknown name with nullptr, while Item throws. Code that uses Item's
    // reference without a check relies on that.
    EXPECT_THROW(bar.Item("NoSuchItem"), RuntimeException);
    // Nothing is renamed for another system: Exit keeps its caption and its Ctrl+E.
    EXPECT_EQ(bar.Item("mExit").text(), "E&xit");
    EXPECT_EQ(bar.Item("mExit").shortcut(), QKeySequence("Ctrl+E"));
    // The roles follow from the class given in each item's row: QuitMenuItem, PrefsMenuItem and
    // AppleMenuItem.
    EXPECT_EQ(bar.Item("mExit").menuRole(), QAction::QuitRole);
    EXPECT_EQ(bar.Item("mEditPreferences").menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(bar.Item("mAboutVorlane").menuRole(), QAction::AboutRole);
}

TEST(TextEditorMenu, TwoWindowsShowTheSameItems) {
    TextEditorMenu& bar = TextEditorMenu::Shared();
    RoutedWindow first(bar);
    RoutedWindow second(bar);
    // ShownBy leads from a window back to its registry, and both windows must lead to the same
    // one.
    EXPECT_EQ(cMenuBar::ShownBy(&first), &bar);
    EXPECT_EQ(cMenuBar::ShownBy(&second), &bar);
    // The lists hold pointers, so equality means the windows show the very same QAction objects.
    // Enabling an item therefore shows in both menubars at once.
    EXPECT_EQ(first.menuBar()->actions(), second.menuBar()->actions());
    // One action for each of the seven menus, from File to Help.
    EXPECT_EQ(first.menuBar()->actions().size(), 7);
}

TEST(TextEditorMenu, RendersOffscreen) {
    RoutedWindow window(TextEditorMenu::Shared());
    window.enables = {"mSave", "mUndo"};
    ASSERT_TRUE(activate(window));
    QMenu* file = TextEditorMenu::Shared().Submenu("FileMenu");
    // The point lies just below the menubar at the window's left edge, where the File menu would
    // drop down.
    file->popup(window.mapToGlobal(QPoint(0, window.menuBar()->height())));
    const QImage bar = window.grab().toImage();
    const QImage menu = file->grab().toImage();
    EXPECT_FALSE(bar.isNull());
    // The File menu has 29 entries, 22 of them with text and 7 separators. More than 300 pixels
    // asks for about 14 per text entry, so a menu that laid out only a few of its rows would fail.
    EXPECT_GT(menu.height(), 300);
    // Pictures are written only if the environment variable is set. The folder has to exist
    // already, as QImage::save does not create one.
    if (const char* folder = std::getenv("VORLANE_SNAPSHOT_DIR")) {
        bar.save(QString::fromUtf8(folder) + "/TextEditorMenu.png");
        menu.save(QString::fromUtf8(folder) + "/FileMenu.png");
    }
    // The menu belongs to the shared menubar and outlives this window, so it is closed here and
    // not left open for later tests.
    file->hide();
}

TEST(TextEditorMenu, NoKeyChoosesTwoItemsOfAMenubar) {
    // Each menubar is checked by itself, so Ctrl+X may stand in both the document menubar and the
    // Edit menubar. The check covers all keys of an item, such as both Ctrl+E and Ctrl+Q of
    // "mExit". The list's type is spelled out because the three pointers have different types and
    // none could be deduced.
    for (cMenuBar* bar : std::initializer_list<cMenuBar*>{
             &TextEditorMenu::Shared(), &BatchEditorMenu::Shared(), &SimpleEditMenu::Shared()})
        expectNoShortcutTwice(*bar);
}

// The application's rows answer items of the document menubar, which every window kind may show.
TEST(TextEditorMenu, TheApplicationsCommandsAreItsItems) {
    // Fails if the application's table names an unknown item or names one twice, has a handler on
    // a menu or separator, or has an enabling rule on an item that opens a menu. A rule for
    // "FileMenu", for example, would fail because Child finds it. The helper stops at the first
    // unknown item, so rows after it go unchecked in that run.
    expectRowsOnMenubar(TextEditorMenu::Shared(), applicationFacts(), "the application");
}
