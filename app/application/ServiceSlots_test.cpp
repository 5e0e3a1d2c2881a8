// The slots of the layers below hold the services while their installation lives, and what the
// services before them gave once it ends.
#include "app/application/ServiceSlots.h"

#include "app/values/cPrintLayout.h"
#include "common/ClipboardTestSupport.h"
#include "common/CommonDialogsPresenter.h"
#include "filters/search/iSearchServices.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Its address is all the test needs; neither method is expected to run.
struct NoSearch : iSearchServices {
    iSearchEditor* GetFrontEditor() override { return nullptr; }
    void ShowSearchWindow(cSearchSet&) override {}
};

// Answers true without changing the layout, so a true from UserEdit shows that the call reached
// this editor.
struct ConfirmingLayoutEditor : iPrintLayoutEditor {
    bool EditPrintLayout(cPrintLayout&) override { return true; }
};

} // namespace

TEST(ServiceSlots, HoldTheServicesWhileInstalledAndThoseBeforeThemAfter) {
    ScriptedDialogs before;
    ScriptedDialogs dialogs;
    NoSearch search;
    ConfirmingLayoutEditor layoutEditor;
    cPrintLayout layout;
    {
        // Declared before the installation in the same block, so it is destroyed after the slots
        // have let go of it.
        FakeSystemClipboard clipboard;
        // The earlier set names only a presenter. After the block that slot must return to it,
        // while the clipboard, search and layout slots must end up empty.
        const ServiceSlots installed({.Dialogs = &dialogs,
                                      .Clipboard = &clipboard,
                                      .Search = &search,
                                      .PrintLayout = &layoutEditor},
                                     {.Dialogs = &before});
        EXPECT_EQ(CommonDialogs::PresenterSlot.Get(), &dialogs);
        EXPECT_EQ(&ClipboardFunctions::SystemClipboard(), &clipboard);
        EXPECT_EQ(SearchServices::Slot.Get(), &search);
        EXPECT_TRUE(layout.UserEdit());
    }
    EXPECT_EQ(CommonDialogs::PresenterSlot.Get(), &before);
    // The accessor returns a reference and so cannot answer null; with its slot empty it throws
    // instead.
    EXPECT_THROW(ClipboardFunctions::SystemClipboard(), RuntimeException);
    EXPECT_EQ(SearchServices::Slot.Get(), nullptr);
    EXPECT_FALSE(layout.UserEdit()) << "a run without windows edits no layout";
}
