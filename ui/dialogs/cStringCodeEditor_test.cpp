/*
 * Checks the editor mostly without showing it, by calling its public actions and writing into
 * table cells, then comparing the code column, the selection and GetText. The last two tests run
 * it modally: a ModalAnswer is set up first and its function operates the dialog while ShowModal
 * waits. They also load preferences into temporary folders, because closing the editor stores its
 * font.
 */
#include "ui/dialogs/cStringCodeEditor.h"

#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "common/ClipboardFunctions.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/dialogs/StringCodeEditorService.h"
#include "ui/lists/ListBox.h"
#include "ui/lists/ListBoxExt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QString codes(const cStringCodeEditor& editor) {
    // The code column as one string, such as 65,13,66, so a test can compare all rows at once.
    return ListBoxExt::GetItemsByColumn(*editor.lb_String, 0).join(',');
}

void typeInto(cStringCodeEditor& editor, int row, int column, const QString& text) {
    // Setting the item's text from outside leaves updating_ false, so itemChanged runs the same
    // handler as a user's edit.
    editor.lb_String->item(row, column)->setText(text); // ends the cell edit
}

// A string of one character, U+0000, which is not equal to an empty string. The tests use it to
// tell a NUL row from a blank cell.
const QString kNul(QChar(0));
const QString kReplacement(QChar(0xFFFD));

} // namespace

TEST(cStringCodeEditor, RowsPerCharacterBeyondU_FFFFIncluded) {
    cStringCodeEditor editor;
    // The four bytes at the end are the UTF-8 form of U+1F600. It takes two QChars but must give a
    // single row, the fourth, with code 128512.
    const QString text = QString::fromUtf8("A\rB\xF0\x9F\x98\x80");
    editor.SetText(text);
    EXPECT_EQ(codes(editor), "65,13,66,128512");
    EXPECT_EQ(ListBoxExt::Cell(*editor.lb_String, 3, 1), QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(editor.GetText(), text);
    editor.SetText("");
    EXPECT_EQ(editor.lb_String->rowCount(), 0);
    EXPECT_EQ(editor.GetText(), "");
}

TEST(cStringCodeEditor, InsertBeforeAndAfter) {
    const struct Case {
        bool after;
        std::vector<int32_t> selected;
        int newRow;
    } cases[] = {{false, {}, 0}, {false, {2, 5}, 2}, {true, {}, 7}, {true, {2, 5}, 6}};
    for (const auto& c : cases) {
        cStringCodeEditor editor;
        editor.SetText("abcdefg");
        ListBoxExt::SetSelectedIndexes(*editor.lb_String, c.selected);
        if (c.after)
            editor.pb_InsertAfter_Action();
        else
            editor.pb_InsertBefore_Action();
        EXPECT_EQ(editor.lb_String->rowCount(), 8);
        EXPECT_EQ(ListBoxExt::Cell(*editor.lb_String, c.newRow, 0), "0");
        EXPECT_EQ(ListBoxExt::Cell(*editor.lb_String, c.newRow, 1), kNul);
        EXPECT_EQ(ListBoxExt::GetSelectedIndexes(*editor.lb_String),
                  std::vector<int32_t>{c.newRow});
    }
}

TEST(cStringCodeEditor, TypedCodesStandForWellFormedCharacters) {
    const struct Case {
        const char* typed;
        QString symbol;
    } cases[] = {
        {"abc", kNul},           {"-5", kNul},  {"1114112", kReplacement},
        {"55296", kReplacement}, {"66.7", "B"}, {"99999999999", kReplacement},
    };
    for (const auto& c : cases) {
        cStringCodeEditor editor;
        editor.SetText("xAy");
        typeInto(editor, 1, 0, c.typed);
        EXPECT_EQ(ListBoxExt::Cell(*editor.lb_String, 1, 0), c.typed) << "kept as typed";
        EXPECT_EQ(ListBoxExt::Cell(*editor.lb_String, 1, 1), c.symbol) << c.typed;
        EXPECT_EQ(editor.GetText(), "x" + c.symbol + "y") << c.typed;
    }
}

TEST(cStringCodeEditor, TypedSymbolsSetTheCode) {
    cStringCodeEditor editor;
    editor.SetText("A");
    // Only the x of xyz survives, with code 120. Emptying the symbol afterwards must bring the x
    // back from that code.
    typeInto(editor, 0, 1, "xyz");
    EXPECT_EQ(ListBoxExt::Cell(*editor.lb_String, 0, 1), "x");
    EXPECT_EQ(ListBoxExt::Cell(*editor.lb_String, 0, 0), "120");
    typeInto(editor, 0, 1, "");
    EXPECT_EQ(ListBoxExt::Cell(*editor.lb_String, 0, 1), "x") << "refilled from the code";
}

TEST(cStringCodeEditor, InsertRange) {
    const struct Case {
        int32_t first, last;
        int added;
        bool refused;
    } cases[] = {
        {65, 70, 6, false},         {65, 65, 1, false},
        {0xD7FF, 0xE000, 2, false}, {1, 10001, 0, true},
        {1, 10000, 10000, false},   {5, 3, 0, true},
        {-1, 3, 0, true},           {0x10FFFF, 0x110000, 0, true},
    };
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        cStringCodeEditor editor;
        editor.SetText("z");
        editor.InsertRange(c.first, c.last);
        // The extra 1 is the row of the z, which a refused range must leave in place. Each refusal
        // shows exactly one message, an accepted range none.
        EXPECT_EQ(editor.lb_String->rowCount(), 1 + c.added) << c.first << ".." << c.last;
        EXPECT_EQ(dialogs.shown.size(), c.refused ? 1u : 0u) << c.first << ".." << c.last;
    }
    cStringCodeEditor editor;
    editor.SetText("z");
    editor.InsertRange(65, 70);
    EXPECT_EQ(editor.GetText(), "zABCDEF");
}

TEST(cStringCodeEditor, DraggingARowMovesItsCharacter) {
    cStringCodeEditor editor;
    editor.SetText("abc");
    // The target 3 is a gap counted before the row is taken out, here the one after the last row,
    // so a lands behind c.
    editor.lb_String->MoveRow(0, 3);
    EXPECT_EQ(editor.GetText(), "bca");
}

TEST(cStringCodeEditor, DeleteCopyPasteClear) {
    cStringCodeEditor editor;
    editor.SetText("abcd");
    // No row is selected after SetText, so this first deletion must change nothing.
    editor.pb_Delete_Action();
    EXPECT_EQ(editor.GetText(), "abcd");
    ListBoxExt::SetSelectedIndexes(*editor.lb_String, {1, 3});
    editor.pb_Delete_Action();
    EXPECT_EQ(editor.GetText(), "ac");
    editor.pb_Copy_Action();
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "ac");
    editor.pb_Clear_Action();
    EXPECT_EQ(editor.GetText(), "");
    // Copying an empty list empties the clipboard too, which sets up the check that pasting
    // nothing changes nothing.
    editor.pb_Copy_Action();
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "");
    editor.pb_Paste_Action();
    EXPECT_EQ(editor.GetText(), "") << "an empty clipboard changes nothing";
    ClipboardFunctions::SetClipboardText("q", false);
    editor.pb_Paste_Action();
    EXPECT_EQ(editor.GetText(), "q");
}

TEST(cStringCodeEditor, SaveAndCancelBothStoreTheFont) {
    TemporaryUserFolders folders;
    InstalledVorlane app;
    app.LoadPreferences();
    // Both ways out must store the font, but only Save may change the text.
    for (const char* button : {"Save", "Cancel"}) {
        cStringCodeEditor editor;
        editor.ActionDelete();
        EXPECT_EQ(editor.pb_Save->text(), "Delete");
        QString font;
        ModalAnswer answer([&](QWidget* dialog) {
            auto* popup = dialog->findChild<QComboBox*>("pm_Font");
            // Picks the last font of the menu and remembers its name, to be compared with the
            // stored preference after closing.
            popup->setCurrentIndex(popup->count() - 1);
            font = popup->currentText();
            auto* list = dialog->findChild<ListBox*>("lb_String");
            // Changes the code of the only row from 65 to 66, so a saved text reads B and a
            // cancelled one is still A.
            list->item(0, 0)->setText("66");
            // The Save button reads "Delete", like the page's own Delete button: take it by name.
            dialog->findChild<QPushButton*>(QString(button) == "Save" ? "pb_Save" : "pb_Cancel")
                ->click();
        });
        QString text = "A";
        EXPECT_EQ(editor.ShowModal(text), QString(button) == "Save");
        EXPECT_EQ(text, QString(button) == "Save" ? "B" : "A");
        EXPECT_EQ(PreferencesExt::GetPreference("StringCodeEditorFont").Get<std::string>(),
                  font.toStdString());
    }
}

TEST(cStringCodeEditor, InsertRangeAsksForTheRangeWhereverTheEditorOpens) {
    TemporaryUserFolders folders;
    InstalledVorlane app;
    app.LoadPreferences();
    StringCodeEditorService service;
    ModalAnswer answer([](QWidget* editor) {
        auto* insertRange = editor->findChild<QPushButton*>("pb_InsertRange");
        ASSERT_TRUE(insertRange->isEnabled());
        // The inner answer must exist before the click, because click() returns only after the
        // range prompt has ended. Codes 66 to 68 are appended behind the A, giving ABCD.
        ModalAnswer range([](QWidget* prompt) {
            prompt->findChild<QLineEdit*>("ef_Start")->setText("66");
            prompt->findChild<QLineEdit*>("ef_Finish")->setText("68");
            clickButton(prompt, "OK");
        });
        insertRange->click();
        EXPECT_TRUE(range.answered());
        clickButton(editor, "Save");
    });
    QString text = "A";
    EXPECT_TRUE(service.ShowModal(text));
    EXPECT_EQ(text, "ABCD");
}
