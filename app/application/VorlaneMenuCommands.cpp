// The handlers of the menu commands that need no document window. Most forward to the window
// layer, the search set or the application's services; the shift character has logic of its
// own. Without a window layer the window commands open nothing.
#include "app/application/Globals.h"
#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "app/application/iBatchServices.h"
#include "app/application/iMenuCommandServices.h"
#include "app/application/iShellServices.h"
#include "app/application/iWindowServices.h"
#include "common/Utf8Text.h"
#include "filters/model/FilterStopSwitch.h"
#include "filters/search/cSearchSet.h"

namespace {

// Fetched anew by each handler, so none of them holds on to a reference between commands.
cSearchSet& searchSet() {
    return SearchSetGlobals::SearchSet();
}

} // namespace

// The result is the same with or without the shell's windows, so it does not tell whether the box
// was shown.
bool Vorlane::_mAboutVorlane_Action() {
    if (services_.ShellWindows)
        services_.ShellWindows->UserOpenAboutBox();
    return true;
}

bool Vorlane::_mEditPreferences_Action() {
    OpenPreferencesDialog();
    return false;
}

bool Vorlane::_mPageLayout_Action() {
    Globals::UserPrintLayout();
    return false;
}

// The argument is left unnamed because the handler does not use it: any value opens the same
// library.
bool Vorlane::_mEditFilters_Action(int32_t) {
    Globals::OpenFilterLibrary();
    return false;
}

bool Vorlane::_mNewEditor_Action() {
    if (services_.Windows)
        services_.Windows->UserNewTextEditor();
    return false;
}

bool Vorlane::_mPageSetup_Action() {
    Globals::UserPageSetup();
    return false;
}

bool Vorlane::_mNewBatchEditor_Action() {
    if (services_.BatchWindows)
        services_.BatchWindows->UserNewBatchEditor();
    return false;
}

// Differs from _mOpenAny_Action in the flag alone, which is false here and true there.
bool Vorlane::_mOpenFile_Action() {
    if (services_.Windows)
        services_.Windows->UserOpenFile(false);
    return false;
}

bool Vorlane::_mMinimizeAll_Action() {
    MinimizeAllDocuments();
    return false;
}

bool Vorlane::_mShowAll_Action() {
    ShowAllDocuments();
    return false;
}

// The user's own command passes false; the automatic save in Event_Deactivate passes true, which
// leaves windows without a file alone.
bool Vorlane::_mSaveAll_Action() {
    SaveAllDocuments(false);
    return false;
}

bool Vorlane::_mAutoSave_Action() {
    // The preference keeps its value; the next publication sets the switch from it again.
    AutoSave = !AutoSave;
    return true;
}

bool Vorlane::_mEmailKW_Action() {
    if (services_.MenuWindows)
        services_.MenuWindows->GoKWEmail();
    return false;
}

bool Vorlane::_mGoToKW_Action() {
    if (services_.MenuWindows)
        services_.MenuWindows->GoKWWeb();
    return false;
}

bool Vorlane::_mNewEditorClipboard_Action() {
    if (services_.Windows)
        services_.Windows->UserOpenClipboard();
    return false;
}

bool Vorlane::_mOpenAny_Action() {
    if (services_.Windows)
        services_.Windows->UserOpenFile(true);
    return false;
}

bool Vorlane::_mSetFileEncodings_Action() {
    UserSetFileEncodings();
    return false;
}

// Opens the palette through the same call that StartupActions makes when ShowGlobalFilterPalette
// is on.
bool Vorlane::_mGlobalFilterPalette_Action() {
    if (services_.Windows)
        services_.Windows->OpenGlobalFilterPalette();
    return true;
}

// The search result is turned into its message and handed to ShowNotice whatever the outcome, so
// the handler itself does not tell a match from a miss.
bool Vorlane::_mFindNext_Action() {
    ShowNotice(searchSet().FindNext().Message());
    return true;
}

bool Vorlane::_mFindPrevious_Action() {
    ShowNotice(searchSet().FindPrev().Message());
    return true;
}

// Shares ReplaceSelection with _mReplaceFind_Action, which passes true instead of false.
bool Vorlane::_mReplace_Action() {
    ShowNotice(searchSet().ReplaceSelection(false).Message());
    return true;
}

// Unlike the single replacement, this passes nothing to ShowNotice; the same holds for counting,
// extracting and replacing forward.
bool Vorlane::_mReplaceAll_Action() {
    searchSet().ReplaceAll();
    return true;
}

bool Vorlane::_mCountMatches_Action() {
    searchSet().Count();
    return true;
}

bool Vorlane::_mExtractMatches_Action() {
    searchSet().Extract();
    return true;
}

bool Vorlane::_mFindToFilter_Action() {
    ShowNotice(searchSet().FindToFilter().Message());
    return false;
}

bool Vorlane::_mReplaceFind_Action() {
    ShowNotice(searchSet().ReplaceSelection(true).Message());
    return true;
}

// Works out a starting character from the stored preference, offers it in the prompt and stores
// the text if the prompt is accepted. On a cancelled prompt the preference keeps its value.
bool Vorlane::_mSetShiftCharacter_Action() {
    const Variant current = PreferencesExt::GetPreference("ShiftText");
    std::string text;
    // Stands for "no code", since no character has a negative one. It stays when the preference is
    // missing, not a string, empty or not decodable.
    int32_t code = -1;
    if (current.IsString() && !current.StringBytes().empty()) {
        // Keeps the first character of a longer text: "ab" gives "a" and then the code 97. The
        // check for an empty string comes first because front needs an element.
        text = Utf8Text::Split(current.StringBytes()).front();
        char32_t first = 0;
        // A stray byte is a character without a code: the prompt then starts from its text.
        if (Utf8Text::Decode(text, first) > 0)
            code = static_cast<int32_t>(first);
    }
    // The order of the conditions matters: without the menu windows there is no prompt, and the
    // preference is not touched.
    if (services_.MenuWindows &&
        services_.MenuWindows->InputChar(
            "Please enter the character, directly or by UTF code, below.", code, text))
        PreferencesExt::SetPreference("ShiftText", text);
    return true;
}

bool Vorlane::_mFilterClipboard_Action() {
    Globals::FilterClipboard();
    return false;
}

// Uses the same switch as QuitRequest, so it stops all runs and not just one window's.
bool Vorlane::_mStopFiltering_Action() {
    FilterStopSwitch::StopAll();
    return true;
}

// Shows the same notes as an upgrade does, but leaves the stored version unchanged.
bool Vorlane::_mViewVersionNotes_Action() {
    ShowVersionNotes();
    return true;
}

bool Vorlane::_mClearRecentItems_Action() {
    RecentFiles_ClearFiles();
    return true;
}

// Narrower than _mClearRecentItems_Action: the call is for the missing files, not the whole list.
bool Vorlane::_mClearMissingItems_Action() {
    RecentFiles_ClearMissingFiles();
    return true;
}

bool Vorlane::_mReplaceForward_Action() {
    searchSet().ReplaceForward();
    return true;
}
