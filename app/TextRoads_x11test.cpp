// Every road by which a text enters Qt and comes back, driven with one set of texts and compared
// byte for byte: the desktop's clipboard both ways (xclip is the other program: it gives and
// takes the selection's bytes unchanged), a filter field's paste, the find and replace dialog,
// the input search, the character prompt, the string code editor, Delete Characters, the
// status-bar menu's Edit String Codes on another program's selection, and a document's save and
// reload.
#include "app/WindowLayerTestSupport.h"
#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "common/ClipboardFunctions.h"
#include "common/QtText.h"
#include "filters/search/cQNFSearch.h"
#include "filters/search/cSearchSet.h"
#include "platform/desktop/layer/DesktopLayer.h"
#include "platform/testing/KeyPressCount.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/testing/XTestInput.h"
#include "platform/testing/XclipClipboard.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/dialogs/cInputChar.h"
#include "ui/dialogs/cInputSearch.h"
#include "ui/dialogs/cStringCodeEditor.h"
#include "ui/editor/document/DocumentFileTestSupport.h"
#include "ui/lists/ListBox.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/search/SearchTestSupport.h"
#include "ui/statusbar/AppGlobalMenuCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdio>

namespace {

const std::string kBom = "\xEF\xBB\xBF";

struct Sample {
    const char* what;
    std::string text;
};

// Lowercase throughout, so that a search without letter case keeps each as it is.
const Sample kSamples[] = {
    {"a leading U+FEFF", kBom + "b and b"},
    {"U+FEFF inside", "x" + kBom + "y"},
    {"combining marks", "e\xCC\x81 a\xCC\x88\xCC\xA3 n\xCC\x83"},
    {"Hebrew with digits", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 42 \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D"},
    {"Arabic with digits", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD9\xA1\xD9\xA2\xD9\xA3 45"},
    {"an emoji ZWJ sequence",
     "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
    {"a flag", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"},
};

// Bytes as hex, so that a failure shows which byte went.
std::string hex(const std::string& bytes) {
    std::string shown;
    for (const unsigned char byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X ", byte);
        shown += pair;
    }
    return shown;
}

class TextRoads : public testing::Test {
protected:
    // Files as the other programs of the desktop write them: UTF-8, no mark before.
    TextRoads() { SetFileEncodings(started.library.app, "UTF8", "UTF8"); }
    Started started;
};

// The code points of a text, as the string code editor lists them.
std::vector<char32_t> codesOf(const std::string& text) {
    std::vector<char32_t> codes;
    for (const char32_t code : QtText::fromUtf8(text).toUcs4())
        codes.push_back(code);
    return codes;
}

} // namespace

TEST_F(TextRoads, EachTextComesBackAsItWent) {
    using Road = std::function<std::string(const std::string&)>;
    const std::pair<const char*, Road> roads[] = {
        {"another program's copy pasted into a document",
         [](const std::string& text) {
             OtherProgramsCopy copy(text);
             FrontDocument document;
             EXPECT_TRUE(document.command("EditPaste"));
             return document.text();
         }},
        {"a document's copy pasted by another program",
         [](const std::string& text) {
             FrontDocument document;
             document.window->SetText(text);
             document.window->SetTextSelection(0, int32_t(text.size()), false);
             EXPECT_TRUE(document.command("EditCopy"));
             return otherProgramsPaste();
         }},
        {"another program's copy pasted into a filter field",
         [](const std::string& text) {
             OtherProgramsCopy copy(text);
             cSymbolEditField field;
             field.Paste();
             return QtText::toUtf8(field.GetText());
         }},
        {"a filter field's copy (Ctrl+C) pasted by another program",
         [](const std::string& text) {
             cSymbolEditField field;
             field.SetText(QtText::fromUtf8(text));
             EXPECT_TRUE(showActive(field));
             // The keys go where the window system has put the focus.
             EXPECT_TRUE(waitUntil([&] {
                 return DesktopLayer::Get().ActiveWindow() == DesktopWindow(field.winId());
             }));
             field.SelectAll();
             KeyPressCount presses(field, Qt::Key_C);
             XTestInput keys;
             keys.press(XK_Control_L);
             keys.press(XK_c);
             keys.release(XK_c);
             keys.release(XK_Control_L);
             EXPECT_TRUE(waitUntil([&] { return presses.count == 1; }));
             // The program's own selection is read without decoding: it is there once copied.
             QClipboard* clipboard = QGuiApplication::clipboard();
             EXPECT_TRUE(waitUntil([&] {
                 return clipboard->ownsClipboard() && clipboard->text() == field.GetText();
             }));
             return otherProgramsPaste();
         }},
        {"the find text stored by the find and replace dialog",
         [](const std::string& text) {
             cSearchSet set;
             set.SetupSearch(text, "r", true, false);
             runDialog(set, [](cSearchWindow& dialog) { dialog.pb_EnterFind()->click(); });
             const auto search = std::dynamic_pointer_cast<cQNFSearch>(set.GetFilter());
             return search ? search->GetFindString() : std::string();
         }},
        {"the replace text stored by the find and replace dialog",
         [](const std::string& text) {
             cSearchSet set;
             set.SetupSearch("f", text, true, false);
             runDialog(set, [](cSearchWindow& dialog) { dialog.pb_EnterFind()->click(); });
             const auto search = std::dynamic_pointer_cast<cQNFSearch>(set.GetFilter());
             return search ? search->GetReplaceString() : std::string();
         }},
        {"the input search without letter case",
         [](const std::string& text) {
             QString typed = QtText::fromUtf8(text);
             bool caseSensitive = false;
             ModalAnswer ok(
                 [](QWidget* dialog) { static_cast<cInputSearch*>(dialog)->pb_OK->click(); });
             cInputSearch prompt;
             EXPECT_TRUE(prompt.ShowModal(QStringLiteral("Find:"), typed, caseSensitive));
             return QtText::toUtf8(typed);
         }},
        {"the string code editor opened and saved, each code cell left as after a click",
         [](const std::string& text) {
             QString edited = QtText::fromUtf8(text);
             ModalAnswer save([](QWidget* dialog) {
                 auto* editor = static_cast<cStringCodeEditor*>(dialog);
                 for (int32_t row = 0; row < editor->lb_String->rowCount(); ++row)
                     editor->lb_String_CellLostFocus(row, 0);
                 editor->pb_Save->click();
             });
             cStringCodeEditor editor;
             EXPECT_TRUE(editor.ShowModal(edited));
             return QtText::toUtf8(edited);
         }},
        {"another program's selection through the status-bar menu's Edit String Codes",
         [](const std::string& text) {
             X11Peer peer(QtText::fromUtf8(text));
             peer.send(QStringLiteral("select 0 ") +
                       QString::number(QtText::fromUtf8(text).size()));
             EXPECT_EQ(QtText::toUtf8(peer.text()), text);
             ModalAnswer save([](QWidget* dialog) {
                 static_cast<cStringCodeEditor*>(dialog)->pb_Save->click();
             });
             AppGlobalMenuCommands tray;
             tray.DoHotEditCodes(false);
             EXPECT_TRUE(save.answered());
             // What the program pasted back: the peer, a Qt program, drops a U+FEFF that begins
             // a paste itself.
             return otherProgramsPaste();
         }},
    };
    for (const auto& [road, run] : roads)
        for (const Sample& sample : kSamples)
            EXPECT_EQ(hex(run(sample.text)), hex(sample.text)) << road << ": " << sample.what;
}

// The prompt keeps every character, U+FEFF (65279) among them; Set Shift Character stores it.
TEST_F(TextRoads, TheCharacterPromptGivesTheCharacterOfEachCode) {
    for (const Sample& sample : kSamples) {
        const char32_t first = codesOf(sample.text).front();
        int32_t code = 0;
        std::string character;
        ModalAnswer typed([first](QWidget* dialog) {
            auto* prompt = static_cast<cInputChar*>(dialog);
            QTest::keyClicks(prompt->ef_UtfValue(), QString::number(first));
            prompt->pb_OK()->click();
        });
        cInputChar prompt;
        EXPECT_TRUE(prompt.ShowModal("Character:", code, character)) << sample.what;
        EXPECT_EQ(code, int32_t(first)) << sample.what;
        EXPECT_EQ(hex(character), hex(QtText::toUtf8(QtText::fromCodePoint(first)))) << sample.what;
    }

    ModalAnswer typed([](QWidget* dialog) {
        auto* prompt = static_cast<cInputChar*>(dialog);
        prompt->ef_UtfValue()->clear();
        prompt->ef_CharValue()->clear();
        QTest::keyClicks(prompt->ef_UtfValue(), QStringLiteral("65279"));
        prompt->pb_OK()->click();
    });
    started.library.app._mSetShiftCharacter_Action();
    EXPECT_TRUE(typed.answered());
    EXPECT_EQ(hex(PreferencesExt::GetPreference("ShiftText").StringBytes()), hex(kBom));
}

// Delete Characters takes its characters from the string code editor, typed as codes.
TEST_F(TextRoads, DeleteCharactersDeletesEachCharacterTypedAsItsCode) {
    for (const Sample& sample : kSamples) {
        FrontDocument document;
        document.window->SetText("<" + sample.text + ">" + sample.text);
        document.window->PostOriginal();
        ASSERT_TRUE(document.idle());
        ModalAnswer typed([&sample](QWidget* dialog) {
            auto* editor = static_cast<cStringCodeEditor*>(dialog);
            for (const char32_t code : codesOf(sample.text)) {
                editor->pb_InsertAfter->click();
                const int32_t row = editor->lb_String->rowCount() - 1;
                ListBoxExt::SetCell(*editor->lb_String, row, 0, QString::number(code));
            }
            editor->pb_Save->click();
        });
        document.window->UserDeleteCharacters();
        EXPECT_TRUE(document.idle());
        EXPECT_TRUE(typed.answered()) << sample.what;
        EXPECT_EQ(hex(document.text()), hex("<>")) << sample.what;
    }
}

// A document's text is written as it is and read back the same; a U+FEFF that begins the file is
// read as its byte-order mark and written again with it.
TEST_F(TextRoads, ADocumentSavedAndReloadedKeepsItsBytes) {
    for (const Sample& sample : kSamples) {
        const std::filesystem::path file = started.library.folders.Root() / "sample.txt";
        {
            ScriptedFileDialogs files;
            files.answers.push_back(file);
            FrontDocument document;
            document.window->SetText(sample.text);
            document.window->PostOriginal();
            ASSERT_TRUE(document.idle());
            ASSERT_TRUE(document.window->UserSaveAs());
            ASSERT_TRUE(document.idle());
        }
        EXPECT_EQ(hex(ReadBytes(file)), hex(sample.text)) << sample.what;
        FrontDocument reloaded;
        ASSERT_TRUE(reloaded.window->OpenFile(file));
        ASSERT_TRUE(reloaded.idle());
        const bool marked = sample.text.starts_with(kBom);
        EXPECT_EQ(hex(reloaded.text()), hex(marked ? sample.text.substr(kBom.size()) : sample.text))
            << sample.what;
        reloaded.window->MakeDirty();
        ASSERT_TRUE(reloaded.window->UserSave(false));
        ASSERT_TRUE(reloaded.idle());
        EXPECT_EQ(hex(ReadBytes(file)), hex(sample.text)) << sample.what;
    }
}
