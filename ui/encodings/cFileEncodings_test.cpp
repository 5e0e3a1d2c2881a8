/*
 * These tests open the encodings dialog offscreen and check its layout, its two lists and what
 * ShowModal hands back. The first test builds a dialog without showing it and compares its child
 * widgets, found by object name, with a table. The second runs one modal session per row: a
 * ModalAnswer holds the row's action, ShowModal opens the dialog, the action checks the names
 * shown and then presses a button or key, and the strings are compared after ShowModal returns.
 */
#include "ui/encodings/cFileEncodings.h"

#include "common/QtText.h"
#include "core/text/encodings/EncodingDisplayName.h"
#include "core/text/encodings/EncodingServer.h"
#include "platform/testing/ModalAnswer.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cIconButton.h"
#include "ui/encodings/cEncodingPopupMenu.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Finds a list by object name. findChild gives null when no child has both that name and that
// type, and the callers here use the result unchecked, so renaming a list crashes these tests
// instead of failing an expectation.
cEncodingPopupMenu* popup(QWidget* dialog, const char* name) {
    return dialog->findChild<cEncodingPopupMenu*>(name);
}

} // namespace

TEST(cFileEncodings, ControlsAsLaidOut) {
    cFileEncodings dialog;
    EXPECT_EQ(dialog.windowTitle(), "File Encodings");
    EXPECT_EQ(dialog.size(), QSize(380, 274));
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint);
    struct Control {
        const char* name;
        const char* className;
        QRect geometry;
        const char* text;
    } controls[] = {
        {"StaticText5", "QLabel", {64, 80, 300, 20}, "Open File Encoding"},
        {"pm_OpenFileEncoding", "cEncodingPopupMenu", {64, 106, 300, 20}, nullptr},
        {"StaticText3", "QLabel", {64, 142, 300, 20}, "Save File Encoding"},
        {"pm_SaveFileEncoding", "cEncodingPopupMenu", {64, 168, 300, 20}, nullptr},
        {"ib_Note", "cIconButton", {16, 16, 32, 32}, nullptr},
        {"StaticText1",
         "QLabel",
         {64, 16, 300, 48},
         "Please select the file encodings you would like to translate from/to when opening and "
         "saving files for this session."},
        {"pb_OK", "xPushButton", {16, 232, 80, 24}, "OK"},
        {"pb_Cancel", "xPushButton", {108, 232, 80, 24}, "Cancel"},
        {"Separator1", "QFrame", {0, 212, 380, 4}, nullptr},
    };
    for (const auto& c : controls) {
        auto* control = dialog.findChild<QWidget*>(c.name);
        // An assertion rather than an expectation, because the lines below dereference the
        // control.
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_STREQ(control->metaObject()->className(), c.className) << c.name;
        EXPECT_EQ(control->geometry(), c.geometry) << c.name;
        if (auto* label = qobject_cast<QLabel*>(control); label && c.text) {
            EXPECT_EQ(label->text(), c.text) << c.name;
        }
        if (auto* button = qobject_cast<xPushButton*>(control)) {
            EXPECT_EQ(button->text(), c.text) << c.name;
        }
    }
    EXPECT_TRUE(dialog.findChild<xPushButton*>("pb_OK")->isDefault());
    // Only the encodings this system converts with are offered.
    const auto names = EncodingServer::GetServedEncodingNames();
    // findData looks up the encoding name stored with a row, while itemText below is the display
    // name, so the two kinds of check cover different values of the same row.
    auto* open = popup(&dialog, "pm_OpenFileEncoding");
    EXPECT_EQ(open->findData(QStringLiteral("MacCeltic")), -1);
    EXPECT_NE(open->findData(QStringLiteral("MacJapanese")), -1);
    // The loop uses the row as an index into names, so a differing count must end the test here
    // before it can read past the end.
    ASSERT_EQ(open->count(), int(names.size()));
    for (int row = 0; row < open->count(); ++row)
        EXPECT_EQ(open->itemText(row), QtText::fromUtf8(EncodingDisplayName(names[size_t(row)])));
}

TEST(cFileEncodings, AnswersTheChosenNamesOnlyAfterOK) {
    const auto ok = [](QWidget* d) { clickButton(d, "OK"); };
    // open and save go into ShowModal, shownOpen and shownSave are what the lists must show while
    // the dialog is up, and openAfter and saveAfter are what the caller's strings must hold
    // afterwards. For instance "nonsense" is shown as "SystemDefault", yet after Cancel the string
    // is still "nonsense".
    struct Case {
        const char* what;
        std::string open, save;
        std::string shownOpen, shownSave;
        std::function<void(QWidget*)> act;
        bool answer;
        std::string openAfter, saveAfter;
    } cases[] = {
        {"OK unchanged", "MacRoman", "UTF8", "MacRoman", "UTF8", ok, true, "MacRoman", "UTF8"},
        {"Return presses OK", "ShiftJIS", "UTF16", "ShiftJIS", "UTF16",
         [](QWidget* d) { pressKey(d, Qt::Key_Return); }, true, "ShiftJIS", "UTF16"},
        {"names not in the list show the system's default", "", "UTF-8", "SystemDefault",
         "SystemDefault", ok, true, "SystemDefault", "SystemDefault"},
        {"encodings served by the program's tables", "MacJapanese", "WindowsKoreanJohab",
         "MacJapanese", "WindowsKoreanJohab", ok, true, "MacJapanese", "WindowsKoreanJohab"},
        {"stored names the system cannot convert with show the system's default", "MacCeltic",
         "MacTibetan", "SystemDefault", "SystemDefault", ok, true, "SystemDefault",
         "SystemDefault"},
        {"Cancel keeps a name the system cannot convert with", "MacCeltic", "UTF8", "SystemDefault",
         "UTF8", [](QWidget* d) { clickButton(d, "Cancel"); }, false, "MacCeltic", "UTF8"},
        {"a changed choice", "UTF8", "UTF8", "UTF8", "UTF8",
         [](QWidget* d) {
             // Only the save list changes, so the row also shows that the two choices are
             // independent: "UTF8" comes back for open and "WindowsLatin1" for save.
             popup(d, "pm_SaveFileEncoding")->SetValue(Variant("WindowsLatin1"));
             clickButton(d, "OK");
         },
         true, "UTF8", "WindowsLatin1"},
        {"Cancel keeps the names", "UTF8", "nonsense", "UTF8", "SystemDefault",
         [](QWidget* d) {
             popup(d, "pm_OpenFileEncoding")->SetValue(Variant("KOI8_R"));
             clickButton(d, "Cancel");
         },
         false, "UTF8", "nonsense"},
        {"Escape cancels", "UTF8", "UTF8", "UTF8", "UTF8",
         [](QWidget* d) { pressKey(d, Qt::Key_Escape); }, false, "UTF8", "UTF8"},
    };
    for (const auto& c : cases) {
        // ShowModal writes into its arguments, so it gets copies and the row stays as written.
        std::string open = c.open;
        std::string save = c.save;
        // Must exist before ShowModal is called, since that call returns only once the dialog has
        // been answered. The lambda refers to this iteration's row.
        ModalAnswer answer([&](QWidget* dialog) {
            EXPECT_EQ(popup(dialog, "pm_OpenFileEncoding")->Name(), c.shownOpen) << c.what;
            EXPECT_EQ(popup(dialog, "pm_SaveFileEncoding")->Name(), c.shownSave) << c.what;
            c.act(dialog);
        });
        cFileEncodings dialog;
        EXPECT_EQ(dialog.ShowModal(open, save), c.answer) << c.what;
        // Without this check, a dialog that closed before the lambda ran would skip the
        // expectations on the shown names unnoticed.
        EXPECT_TRUE(answer.answered()) << c.what;
        EXPECT_EQ(open, c.openAfter) << c.what;
        EXPECT_EQ(save, c.saveAfter) << c.what;
        EXPECT_FALSE(dialog.isVisible()) << c.what;
    }
}
