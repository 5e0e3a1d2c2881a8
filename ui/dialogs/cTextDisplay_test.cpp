/*
 * Tests which sizes the dialog accepts, which ones the sample follows, and what a modal run writes
 * back to the style. The first two groups only set the size text on a dialog that is never shown;
 * the others let a ModalAnswer operate the controls while ShowModal waits.
 */
#include "ui/dialogs/cTextDisplay.h"

#include "app/values/cFontStyle.h"
#include "platform/testing/ModalAnswer.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/ListBoxKW.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

cFontStyle style(const char* name, int32_t size) {
    cFontStyle result;
    // The defaults come first so that they cannot replace the name and size set next.
    result.SetToDefault();
    result.SetFontName(name);
    result.SetFontSize(size);
    return result;
}

} // namespace

TEST(cTextDisplay, OkAcceptsSizesFrom6To144Silently) {
    const struct Case {
        const char* size;
        bool accepted;
    } cases[] = {{"144", true},   {"6", true}, {"145", false}, {"5", false},
                 {"12pt", false}, {"", false}, {"12.5", true}, {"1e30", false}};
    for (const auto& c : cases) {
        cTextDisplay dialog;
        dialog.cm_Size->setEditText(c.size);
        EXPECT_EQ(dialog.VerifyInput(), c.accepted) << c.size;
    }
}

TEST(cTextDisplay, TheSampleFollowsTypedSizesWithinBounds) {
    const struct Case {
        const char* typed;
        double sample;
    } cases[] = {{"200", 200}, {"12pt", 20}, {"5000", 20}, {"0.5", 20}, {"24", 24}};
    for (const auto& c : cases) {
        cTextDisplay dialog;
        // Gives the sample a known size first, so an expected 20 means that the typed text was
        // ignored.
        dialog.cm_Size->setEditText("20");
        dialog.cm_Size->setEditText(c.typed);
        EXPECT_DOUBLE_EQ(dialog.SampleSize(), c.sample) << c.typed;
    }
}

TEST(cTextDisplay, OkWritesTheChoiceAndCancelLeavesTheStyle) {
    for (const char* button : {"OK", "Cancel"}) {
        cTextDisplay dialog;
        cFontStyle chosen = style("System", 12);
        bool systemSelected = false;
        ModalAnswer answer([&](QWidget* shown) {
            systemSelected = ListBoxExt::GetSelectedItem(*dialog.lb_Font) == "System";
            dialog.cm_Size->setCurrentIndex(dialog.cm_Size->findText("24"));
            dialog.cb_Bold->setChecked(true);
            dialog.cb_Underline->setChecked(true);
            // Clearing the selection after reading it makes OK run with no font chosen, which must
            // leave the name alone.
            ListBoxExt::ClearSelection(*dialog.lb_Font);
            shown->findChild<QPushButton*>(QString("pb_") + button)->click();
        });
        const bool ok = QString(button) == "OK";
        EXPECT_EQ(dialog.ShowModal(chosen), ok);
        EXPECT_TRUE(systemSelected) << "the list always holds System";
        EXPECT_EQ(chosen.GetFontName(), "System") << "no row selected: the name stays";
        EXPECT_EQ(chosen.GetFontSize(), ok ? 24 : 12);
        EXPECT_EQ(chosen.GetBold(), ok);
        EXPECT_EQ(chosen.GetUnderline(), ok);
        EXPECT_FALSE(chosen.GetItalic());
    }
}

TEST(cTextDisplay, AStoredSizeOutsideTheBoundsIsShownClamped) {
    cTextDisplay dialog;
    cFontStyle huge = style("System", 100000);
    ModalAnswer answer([&](QWidget* shown) {
        // Read while the dialog is open. The size box ignores 100000 as beyond the sample's
        // bounds, so the 144 comes from applying the style; the style itself keeps 100000.
        EXPECT_DOUBLE_EQ(dialog.SampleSize(), 144);
        shown->findChild<QPushButton*>("pb_Cancel")->click();
    });
    EXPECT_FALSE(dialog.ShowModal(huge));
    EXPECT_EQ(huge.GetFontSize(), 100000);
}
