/*
 * Works the Page Layout dialog the way a user would and checks what reaches the edited
 * cPrintLayout, the stored default and the list of shown messages. The editing tests go through
 * edit(), which runs the dialog modally, lets a lambda fill in its fields and then presses a
 * button; the layout is compared once edit() has returned. The dialog edits working copies, so the
 * checks look at object identity as well as at values. The default QLocale is state shared by the
 * whole process, and the test that changes it puts it back.
 */
#include "ui/print/cPageLayout.h"

#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "app/values/cFontStyle.h"
#include "app/values/cPrintLayout.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/dialogs/cTextDisplay.h"
#include "ui/fields/cVLEditField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Members are built in the order declared and destroyed in reverse, so the temporary folders are
// there before the application object and outlive it.
class PageLayoutTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the temporary folders already exist when the
    // preferences load.
    void SetUp() override {
        RegisterValueFactoriesOnce();
        app.LoadPreferences();
    }

    // Runs the dialog on the layout, doing act on it and then, unless act ended it, pressing
    // the button.
    bool edit(cPrintLayout& target, const std::function<void(cPageLayout&)>& act,
              const char* button) {
        // The answer must be set up before ShowModal, which does not return until the dialog has
        // ended. The result is true after a save and false after Cancel.
        cPageLayout dialog;
        ModalAnswer answer([&](QWidget*) {
            act(dialog);
            // An act that pressed Save itself may have closed the dialog already; one whose input
            // was refused leaves it open, and the button here ends it.
            if (dialog.isVisible())
                dialog.findChild<QPushButton*>(button)->click();
        });
        return dialog.ShowModal(target);
    }
    std::vector<std::string> messages() const { return dialogs.Messages(); }
    // Looks the preference up on each call, so it shows the default as it stands at that moment.
    std::shared_ptr<cPrintLayout> storedDefault() const {
        return PreferencesExt::GetPreference("DefaultPrintLayout").ObjectAs<cPrintLayout>();
    }

    TemporaryUserFolders folders;
    ScriptedDialogs dialogs;
    InstalledVorlane app;
    // Fresh for each test. Several checks count on its initial values: a top margin of 1, a body
    // font of size 12 and not bold, a start page of 1.
    cPrintLayout layout;
};

} // namespace

TEST_F(PageLayoutTest, CancelAfterAConfirmedFontDialogChangesNothing) {
    // Keeps the pointer itself, since Cancel must leave the same font object in place and not an
    // equal copy.
    const auto bodyFont = layout.BodyFont;
    bool fontsAnswered = false;
    const bool saved = edit(
        layout,
        [&](cPageLayout& dialog) {
            // The font dialog opens over the Page Layout dialog, which stays modal beneath it.
            QTimer fontAnswer;
            // An interval of 0 fires on each pass of the event loop, which makes the timer a poll
            // that also runs inside the font dialog's own loop.
            fontAnswer.setInterval(0);
            QObject::connect(&fontAnswer, &QTimer::timeout, [&] {
                auto* fonts = dialog.findChild<cTextDisplay*>();
                // Until the font dialog is up there is nothing to answer, so the next timeout
                // tries again.
                if (!fonts || !fonts->isVisible())
                    return;
                // Stopped before the fields are touched, so that no further timeout answers the
                // dialog a second time.
                fontAnswer.stop();
                fontsAnswered = true;
                fonts->cm_Size->setEditText("24");
                fonts->cb_Bold->setChecked(true);
                fonts->pb_OK->click();
            });
            // Has to start before the click below, which returns only when the font dialog has
            // closed.
            fontAnswer.start();
            dialog.pb_BodyFont->click();
            EXPECT_EQ(dialog.BodyFont->GetFontSize(), 24) << "the working copy changed";
            // Adds a text field and a pop-up to the pending changes, so Cancel has to drop all
            // three kinds of edit.
            dialog.ef_MarginTop->setText("2");
            dialog.pm_HeaderLeft->setCurrentIndex(3);
        },
        "pb_Cancel");
    EXPECT_FALSE(saved);
    // Without this the unchanged font could merely mean that the font dialog was never answered.
    EXPECT_TRUE(fontsAnswered);
    EXPECT_EQ(layout.BodyFont, bodyFont);
    EXPECT_EQ(layout.BodyFont->GetFontSize(), 12);
    EXPECT_FALSE(layout.BodyFont->GetBold());
    EXPECT_EQ(layout.MarginTop, 1.0);
    EXPECT_EQ(layout.HeaderLeft, 0);
}

TEST_F(PageLayoutTest, OkWritesEveryFieldBack) {
    // These values differ from the ones a new layout holds, so a field lost between layout and
    // dialog shows up. 1.25 and 0.5 are exact in binary, which allows comparing with EXPECT_EQ.
    layout.MarginTop = 1.25;
    layout.FooterRight = 12;
    layout.StartPage = 4;
    layout.PrintBackwards = true;
    const auto headerFont = layout.HeaderFont;
    const bool saved = edit(
        layout,
        [](cPageLayout& dialog) {
            EXPECT_EQ(dialog.ef_MarginTop->text(), "1.25");
            EXPECT_EQ(dialog.ef_MarginBottom->text(), "1") << "a whole margin has no point";
            EXPECT_EQ(dialog.ef_StartPage->text(), "4");
            EXPECT_EQ(dialog.pm_FooterRight->currentText(), "Time Modified");
            // The box is hidden, yet the true set above must still come back after saving.
            EXPECT_FALSE(dialog.cb_PrintBackwards->isVisible());
            // The spaces around the number are dropped on reading, giving 0.5.
            dialog.ef_MarginLeft->setText(" 0.5 ");
            dialog.pm_HeaderCenter->setCurrentIndex(2);
        },
        "pb_Save");
    EXPECT_TRUE(saved);
    EXPECT_EQ(layout.MarginTop, 1.25);
    EXPECT_EQ(layout.MarginLeft, 0.5);
    EXPECT_EQ(layout.HeaderCenter, 2);
    EXPECT_EQ(layout.FooterRight, 12);
    EXPECT_EQ(layout.StartPage, 4);
    EXPECT_TRUE(layout.PrintBackwards);
    EXPECT_NE(layout.HeaderFont, headerFont) << "replaced by the working copy";
    EXPECT_EQ(layout.HeaderFont->GetFontName(), headerFont->GetFontName());
    EXPECT_TRUE(storedDefault()->StartPage == 1) << "OK leaves the default";
}

TEST_F(PageLayoutTest, MakeDefaultStoresASeparateCopy) {
    // The button saves as well: 8 goes to the edited layout and to the stored default.
    EXPECT_TRUE(edit(
        layout, [](cPageLayout& dialog) { dialog.ef_StartPage->setText("8"); }, "pb_SaveDefault"));
    EXPECT_EQ(layout.StartPage, 8);
    const auto stored = storedDefault();
    ASSERT_TRUE(stored);
    EXPECT_NE(stored.get(), &layout);
    EXPECT_EQ(stored->StartPage, 8);
    // Changes the layout after the save. The start page shows whether the layout itself was
    // copied, and the font, changed through its pointer, whether the copy has a font of its own:
    // 12 must stay although the layout's font is now 30.
    layout.StartPage = 3;
    layout.BodyFont->SetFontSize(30);
    EXPECT_EQ(stored->StartPage, 8);
    EXPECT_EQ(stored->BodyFont->GetFontSize(), 12);
}

// The decimal sign follows the locale, with the point accepted in de_DE too: both 1,5 and 1.5 read
// as 1.5 there, while en_US refuses 1,5. Negative numbers and 0 pass, but a start page must be
// whole, so 1.5 is refused for it.
TEST_F(PageLayoutTest, FieldsReadAsNumbersOrRefuseWithTheirLabel) {
    const struct Case {
        const char* locale;
        const char* field;
        const char* typed;
        // Empty exactly in the rows that have a message; the last comparison dereferences it only
        // for accepted rows.
        std::optional<double> value;
        const char* message;
    } cases[] = {
        {"en_US", "ef_MarginTop", "1.5", 1.5, nullptr},
        {"de_DE", "ef_MarginTop", "1,5", 1.5, nullptr},
        {"de_DE", "ef_MarginTop", "1.5", 1.5, nullptr},
        {"en_US", "ef_MarginTop", "1,5", std::nullopt, "Please enter a number for Top."},
        {"en_US", "ef_MarginRight", "-1", -1, nullptr},
        {"en_US", "ef_MarginBottom", "abc", std::nullopt, "Please enter a number for Bottom."},
        {"en_US", "ef_MarginLeft", "", std::nullopt, "Please enter a number for Left."},
        {"en_US", "ef_StartPage", "0", 0, nullptr},
        {"en_US", "ef_StartPage", " -3 ", -3, nullptr},
        {"en_US", "ef_StartPage", "", std::nullopt, "Please enter a number for Start page number."},
        {"en_US", "ef_StartPage", "abc", std::nullopt,
         "Please enter a number for Start page number."},
        {"en_US", "ef_StartPage", "1.5", std::nullopt,
         "Please enter a number for Start page number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.field + " \"" + c.typed + "\"");
        // Set before edit() builds the dialog, so the whole life of the dialog falls under the
        // row's locale.
        QLocale::setDefault(QLocale(c.locale));
        // Drops the messages of the row before, which would otherwise be counted for this one.
        dialogs.shown.clear();
        cPrintLayout edited;
        bool stayedOpen = false;
        const bool saved = edit(
            edited,
            [&](cPageLayout& dialog) {
                dialog.findChild<QLineEdit*>(c.field)->setText(c.typed);
                // Pressed here and not by edit(), so that the row can record whether the dialog
                // stayed open. After a refusal edit() presses Cancel; after a save it finds the
                // dialog closed and presses nothing.
                dialog.pb_Save->click();
                stayedOpen = dialog.isVisible();
            },
            "pb_Cancel");
        // Restored before any check, so the rest of the loop body and later tests run under the C
        // locale.
        QLocale::setDefault(QLocale::c());
        if (c.message) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_FALSE(saved);
            EXPECT_EQ(messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(edited.MarginTop, 1.0) << "nothing written";
            continue;
        }
        EXPECT_FALSE(stayedOpen);
        EXPECT_TRUE(saved);
        EXPECT_TRUE(messages().empty());
        const std::string field = c.field;
        // Fields without an accepted row fall through to -999, which equals no value in the table;
        // an accepted row for another field fails until it is added here.
        const double read = field == "ef_MarginTop"     ? edited.MarginTop
                            : field == "ef_MarginRight" ? edited.MarginRight
                            : field == "ef_StartPage"   ? double(edited.StartPage)
                                                        : -999;
        EXPECT_EQ(read, *c.value);
    }
}

// A code is the index of its row, 0 to 12. Codes 1 and 4 lie in that range but select nothing, as
// do 13 and -2 outside it, and saving must still keep them: 4 shows as -1 and is written back as
// 4.
TEST_F(PageLayoutTest, PopupsOfferTheCodesAsRowsAndKeepCodesTheyCannotShow) {
    const struct Case {
        int32_t code;
        int shownRow;
    } cases[] = {{0, 0}, {3, 3}, {12, 12}, {4, -1}, {1, -1}, {13, -1}, {-2, -1}};
    for (const Case& c : cases) {
        cPrintLayout edited;
        edited.HeaderCenter = c.code;
        // Starting values that no passing run ends with, so a lambda that never ran cannot look
        // like "no selection", which is -1.
        int shown = -2;
        int rows = 0;
        bool separatorEnabled = true;
        edit(
            edited,
            [&](cPageLayout& dialog) {
                shown = dialog.pm_HeaderCenter->currentIndex();
                rows = dialog.pm_HeaderCenter->count();
                separatorEnabled = dialog.pm_HeaderCenter->model()->flags(
                                       dialog.pm_HeaderCenter->model()->index(7, 0)) &
                                   Qt::ItemIsEnabled;
            },
            "pb_Save");
        EXPECT_EQ(shown, c.shownRow) << c.code;
        EXPECT_EQ(rows, 13);
        EXPECT_FALSE(separatorEnabled);
        EXPECT_EQ(edited.HeaderCenter, c.code) << "written back unchanged";
    }
}

TEST_F(PageLayoutTest, TheWindowHasItsSizeAndTitle) {
    cPageLayout dialog;
    EXPECT_EQ(dialog.size(), QSize(496, 428));
    EXPECT_EQ(dialog.windowTitle(), "Vorlane Print Layout");
    EXPECT_FALSE(dialog.cb_PrintBackwards->isEnabled());
    // Grabbing renders the dialog without showing it, so its painting runs too. The image is
    // measured in device pixels and matches at a pixel ratio of 1.
    const QImage picture = dialog.grab().toImage();
    EXPECT_EQ(picture.size(), QSize(496, 428));
}
