#include "app/application/AppMenuHandlers.h"

#include "app/application/Vorlane.h"

#include <algorithm>

namespace {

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
    {"mAutoSave", [](Vorlane& app, int32_t) { return app._mAutoSave_Action(); }},
    {"mEmailKW", [](Vorlane& app, int32_t) { return app._mEmailKW_Action(); }},
    {"mGoToKW", [](Vorlane& app, int32_t) { return app._mGoToKW_Action(); }},
    {"mNewEditorClipboard",
     [](Vorlane& app, int32_t) { return app._mNewEditorClipboard_Action(); }},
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
    {"mFilterClipboard", [](Vorlane& app, int32_t) { return app._mFilterClipboard_Action(); }},
    {"mStopFiltering", [](Vorlane& app, int32_t) { return app._mStopFiltering_Action(); }},
    {"mViewVersionNotes", [](Vorlane& app, int32_t) { return app._mViewVersionNotes_Action(); }},
    {"mClearRecentItems", [](Vorlane& app, int32_t) { return app._mClearRecentItems_Action(); }},
    {"mClearMissingItems", [](Vorlane& app, int32_t) { return app._mClearMissingItems_Action(); }},
    {"mReplaceForward", [](Vorlane& app, int32_t) { return app._mReplaceForward_Action(); }},
};

} // namespace

namespace AppMenuHandlers {

std::span<const Binding> Bindings() {
    return kBindings;
}

Handler Find(std::string_view item) {
    const auto found = std::find_if(std::begin(kBindings), std::end(kBindings),
                                    [&](const Binding& binding) { return binding.Item == item; });
    return found == std::end(kBindings) ? nullptr : found->Run;
}

} // namespace AppMenuHandlers
