/*
 * Ties menu item names to the application's action methods in one constant table and takes the
 * snapshot that the table's rules read. A chosen item is looked up with Find, and the handler it
 * returns is called with the application and the item's index. For enabling, CurrentState gathers
 * the values once and the rules look only at that State, so the items of one pass agree with each
 * other.
 */
#include "app/application/AppMenuHandlers.h"

#include "app/application/Vorlane.h"
#include "common/ClipboardFunctions.h"
#include "filters/model/FilterStopSwitch.h"

namespace {

using State = AppMenuHandlers::State;

// Shared by the two clipboard items, mNewEditorClipboard and mFilterClipboard, so that they are
// enabled together.
bool clipboardText(const State& state) {
    return state.ClipboardText;
}

// The lambdas give the actions one signature and drop the index, except for mEditFilters. They
// capture nothing, which lets the table be constexpr. The third entry of a row, where given, is
// its enabling rule; mAutoSave leaves that null and has a fourth, which follows the switch. Row
// order is part of the contract: a new row also needs its name at the same place in the list of
// AppMenuHandlers_test.cpp.
constexpr AppMenuHandlers::Binding kBindings[] = {
    {"mAboutVorlane", [](Vorlane& app, int32_t) { return app._mAboutVorlane_Action(); }},
    {"mEditPreferences", [](Vorlane& app, int32_t) { return app._mEditPreferences_Action(); }},
    {"mPageLayout", [](Vorlane& app, int32_t) { return app._mPageLayout_Action(); }},
    {"mEditFilters", [](Vorlane& app, int32_t index) { return app._mEditFilters_Action(index); }},
    {"mNewEditor", [](Vorlane& app, int32_t) { return app._mNewEditor_Action(); }},
    {"mPageSetup", [](Vorlane& app, int32_t) { return app._mPageSetup_Action(); }},
    {"mNewBatchEditor", [](Vorlane& app, int32_t) { return app._mNewBatchEditor_Action(); }},
    {"mOpenFile", [](Vorlane& app, int32_t) { return app._mOpenFile_Action(); }},
    {"mMinimizeAll", [](Vorlane& app, int32_t) { return app._mMinimizeAll_Action(); }},
    {"mShowAll", [](Vorlane& app, int32_t) { return app._mShowAll_Action(); }},
    {"mSaveAll", [](Vorlane& app, int32_t) { return app._mSaveAll_Action(); }},
    {"mAutoSave", [](Vorlane& app, int32_t) { return app._mAutoSave_Action(); }, nullptr,
     [](const State& state) { return state.AutoSave; }},
    {"mEmailKW", [](Vorlane& app, int32_t) { return app._mEmailKW_Action(); }},
    {"mGoToKW", [](Vorlane& app, int32_t) { return app._mGoToKW_Action(); }},
    {"mNewEditorClipboard", [](Vorlane& app, int32_t) { return app._mNewEditorClipboard_Action(); },
     clipboardText},
    {"mOpenAny", [](Vorlane& app, int32_t) { return app._mOpenAny_Action(); }},
    {"mSetFileEncodings", [](Vorlane& app, int32_t) { return app._mSetFileEncodings_Action(); }},
    {"mGlobalFilterPalette",
     [](Vorlane& app, int32_t) { return app._mGlobalFilterPalette_Action(); }},
    {"mFindNext", [](Vorlane& app, int32_t) { return app._mFindNext_Action(); }},
    {"mFindPrevious", [](Vorlane& app, int32_t) { return app._mFindPrevious_Action(); }},
    {"mReplace", [](Vorlane& app, int32_t) { return app._mReplace_Action(); }},
    {"mReplaceAll", [](Vorlane& app, int32_t) { return app._mReplaceAll_Action(); }},
    {"mCountMatches", [](Vorlane& app, int32_t) { return app._mCountMatches_Action(); }},
    {"mExtractMatches", [](Vorlane& app, int32_t) { return app._mExtractMatches_Action(); }},
    {"mFindToFilter", [](Vorlane& app, int32_t) { return app._mFindToFilter_Action(); }},
    {"mReplaceFind", [](Vorlane& app, int32_t) { return app._mReplaceFind_Action(); }},
    {"mSetShiftCharacter", [](Vorlane& app, int32_t) { return app._mSetShiftCharacter_Action(); }},
    {"mFilterClipboard", [](Vorlane& app, int32_t) { return app._mFilterClipboard_Action(); },
     clipboardText},
    {"mStopFiltering", [](Vorlane& app, int32_t) { return app._mStopFiltering_Action(); },
     // What the window's handler stops first, or the application's.
     [](const State& state) { return state.WindowRunning || state.AnyRun; }},
    {"mViewVersionNotes", [](Vorlane& app, int32_t) { return app._mViewVersionNotes_Action(); }},
    {"mClearRecentItems", [](Vorlane& app, int32_t) { return app._mClearRecentItems_Action(); }},
    {"mClearMissingItems", [](Vorlane& app, int32_t) { return app._mClearMissingItems_Action(); }},
    {"mReplaceForward", [](Vorlane& app, int32_t) { return app._mReplaceForward_Action(); }},
};

} // namespace

namespace AppMenuHandlers {

// The values are matched to State's fields by position and are all flags, so a swapped pair would
// still compile. The caller supplies windowRunning; with it true and no stop switch alive, the
// rule of mStopFiltering still holds.
State CurrentState(Vorlane& app, bool windowRunning) {
    return {app.GetAutoSave(), UniversalsDesk::ClipboardHasText(), FilterStopSwitch::AnyAlive(),
            windowRunning};
}

// The span views a static table, so it and pointers into it stay valid while the program runs.
std::span<const Binding> Bindings() {
    return kBindings;
}

// A name without a row, the empty one included, gives null, so the result must be tested before it
// is called.
Handler Find(std::string_view item) {
    const Binding* found = MenuCommands::Find(Bindings(), item);
    return found ? found->Run : nullptr;
}

} // namespace AppMenuHandlers
