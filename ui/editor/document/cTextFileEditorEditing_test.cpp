/*
 * Runs the document window's editing commands one by one and checks the text, the selection, the
 * clipboard, the messages and the name each leaves in the history. Most tests open a text, select
 * a byte range, start the command through the fixture's run and then compare. A command that is
 * refused or has nothing to do must leave "Original" as the only history point. Commands that open
 * a dialog need their scripted answer set up before the run and kept in scope until it is over.
 */
#include "app/application/PreferencesExt.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/dialogs/cInputSearch.h"
#include "ui/dialogs/cStringCodeEditor.h"
#include "ui/editor/document/CommandTestSupport.h"

#include <QPushButton>

namespace {

// Built by count, since a plain "\0" literal would convert to an empty string.
const std::string kNul(1, '\0');

class EditingCommands : public CommandTest {
protected:
    // The command does not go on until its dialog closes, so the typing and the click are scripted
    // beforehand. The caption check shows that the shared editor was switched to its delete form.
    std::unique_ptr<ModalAnswer> answerCodes(const QString& characters) {
        return std::make_unique<ModalAnswer>([characters](QWidget* dialog) {
            auto* editor = qobject_cast<cStringCodeEditor*>(dialog);
            editor->SetText(characters);
            EXPECT_EQ(editor->pb_Save->text(), "Delete");
            editor->pb_Save->click();
        });
    }
    // Types the search text and presses OK, leaving the case setting as the dialog offers it.
    std::unique_ptr<ModalAnswer> answerSearch(const QString& text) {
        return std::make_unique<ModalAnswer>([text](QWidget* dialog) {
            qobject_cast<cInputSearch*>(dialog)->ef_Find->SetText(text);
            clickButton(dialog, "OK");
        });
    }
};

TEST_F(EditingCommands, CutRemovesTheSelectionToTheClipboard) {
    open("abcde");
    select(1, 4);
    run([&] { window->CutSelectedText(); });
    EXPECT_EQ(text(), "ae");
    // The caret is left where the cut text began.
    EXPECT_EQ(selection(), Sel(1, 1));
    EXPECT_EQ(clipboard.text, "bcd");
    EXPECT_EQ(names().back(), "Cut Text");
}

TEST_F(EditingCommands, ClearLeavesTheClipboard) {
    open("abcde");
    clipboard.text = "keep";
    ClipboardFunctions::ImportClipboard();
    select(1, 4);
    run([&] { window->ClearSelectedText(); });
    EXPECT_EQ(text(), "ae");
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "keep");
    // Clear shares its history name with Cut; only the clipboard tells them apart.
    EXPECT_EQ(names().back(), "Cut Text");
}

TEST_F(EditingCommands, CutWithoutASelectionDoesNothing) {
    open("abcde");
    run([&] { window->CutSelectedText(); });
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
}

TEST_F(EditingCommands, PasteAtACaretAndOverASelection) {
    open("abcde");
    ClipboardFunctions::SetClipboardText("XY", true);
    select(1, 1);
    run([&] { window->PasteText(); });
    EXPECT_EQ(text(), "aXYbcde");
    // At a caret, the caret ends after the pasted text: 1 + 2 = 3.
    EXPECT_EQ(selection(), Sel(3, 3));
    select(1, 2);
    run([&] { window->PasteText(); });
    EXPECT_EQ(text(), "aXYYbcde");
    // Over a selection, the pasted text is selected instead. Here "X" at 1 to 2 gives way to "XY",
    // which then spans 1 to 3.
    EXPECT_EQ(selection(), Sel(1, 3));
    EXPECT_EQ(names().back(), "Paste Text");
}

TEST_F(EditingCommands, PasteQuoteQuotesTheClipboardText) {
    open("ab");
    ClipboardFunctions::SetClipboardText("one\ntwo", true);
    select(1, 1);
    run([&] { window->PasteQuote(); });
    EXPECT_EQ(text(), "a> one\n> twob");
    // Unlike a plain paste, the caret stays in front of the quoted text.
    EXPECT_EQ(selection(), Sel(1, 1));
    EXPECT_EQ(names().back(), "Paste Quote");
}

TEST_F(EditingCommands, PasteSwapLeavesTheReplacedTextOnTheClipboard) {
    open("abcde");
    ClipboardFunctions::SetClipboardText("XY", true);
    select(1, 4);
    run([&] { window->PasteSwap(); });
    EXPECT_EQ(text(), "aXYe");
    EXPECT_EQ(clipboard.text, "bcd");
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "bcd");
}

TEST_F(EditingCommands, InsertTextSelectsOrPlacesTheCaret) {
    open("0123456789abc");
    // The caret lands after the five inserted bytes: 10 + 5 = 15.
    run([&] { window->InsertTextTask("hello", "Insert Date", 10, 10, false); });
    EXPECT_EQ(selection(), Sel(15, 15));
    EXPECT_EQ(names().back(), "Insert Date");
    // Replaces "45678" by "XY" and, with the last argument true, selects the new text from 4 to 6.
    run([&] { window->InsertTextTask("XY", "", 4, 9, true); });
    EXPECT_EQ(text(), "0123XY9helloabc");
    EXPECT_EQ(selection(), Sel(4, 6));
}

// A star and a backslash must be deleted as themselves, not read as pattern signs. The list "xyz"
// also takes the path with the symbol mask, where y and z are read as x so that one find string
// removes all three.
TEST_F(EditingCommands, DeleteCharactersDeletesExactlyTheListedOnes) {
    for (auto [listed, expected] :
         {std::pair{"*", "xayb\\zc"}, {"\\", "xa*ybzc*"}, {"xyz", "a*b\\c*"}}) {
        window->SetText("xa*yb\\zc*");
        window->PostOriginal();
        ASSERT_TRUE(waitIdle());
        auto answer = answerCodes(listed);
        run([&] { window->UserDeleteCharacters(); });
        EXPECT_EQ(text(), expected) << listed;
    }
}

// Accepting the dialog with an empty list is not a cancel, so the user is told why nothing
// happens.
TEST_F(EditingCommands, DeleteCharactersWithNothingListedSaysSo) {
    open("abc");
    auto answer = answerCodes("");
    run([&] { window->UserDeleteCharacters(); });
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "You must enter one or more characters to delete from the text."});
}

TEST_F(EditingCommands, ShiftsByAStarShiftTheStarItself) {
    open("a\n*b\nc");
    select(0, int32_t(text().size()));
    run([&] { window->ShiftRightChar("*"); });
    EXPECT_EQ(text(), "*a\n**b\n*c");
    // Selected again because the text has grown from 6 to 9 bytes. The left shift then takes one
    // star from each line, so "**b" keeps the star it began with.
    select(0, int32_t(text().size()));
    run([&] { window->ShiftLeftChar("*"); });
    EXPECT_EQ(text(), "a\n*b\nc");
}

TEST_F(EditingCommands, ShiftWidensToWholeLines) {
    open("ab\ncd\nef");
    // A caret between c and d, with nothing selected; the command widens it to the line.
    select(4, 4);
    run([&] { EXPECT_TRUE(window->_mShiftRightGT_Action()); });
    EXPECT_EQ(text(), "ab\n>cd\nef");
}

TEST_F(EditingCommands, ShiftWithTheUserCharacterUsesItsFirstCharacter) {
    open("ab");
    PreferencesExt::SetPreference("ShiftText", Variant(std::string("#!")));
    run([&] { window->_mShiftRight_Action(); });
    EXPECT_EQ(text(), "#ab");
    PreferencesExt::SetPreference("ShiftText", Variant(std::string()));
    // With no character set there is nothing to shift by, so the action reports false.
    EXPECT_FALSE(window->_mShiftRight_Action());
}

TEST_F(EditingCommands, ANulInTheRangeRefusesTheMarkingCommands) {
    const std::string withNul = "a" + kNul + "b";
    open(withNul);
    run([&] { window->ShiftRightChar(">"); });
    EXPECT_EQ(text(), withNul);
    // The prompt is answered first: Delete Words looks for a NUL only after the search text has
    // been entered.
    auto answer = answerSearch("a");
    run([&] { window->UserDeleteWords(); });
    EXPECT_EQ(text(), withNul);
    const std::string refused =
        "This command cannot be used on text that contains a NUL character.";
    // One message per command, and no history point from either.
    EXPECT_EQ(messages(), (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
}

TEST_F(EditingCommands, DeleteWordsTakesTheSearchTextLiterally) {
    open("a*b car c\\d");
    auto answer = answerSearch("*");
    run([&] { window->UserDeleteWords(); });
    // Only "a*b" holds a star. Read as a wildcard, the search would have matched "car" as well.
    EXPECT_EQ(text().find('*'), std::string::npos);
    EXPECT_NE(text().find("car"), std::string::npos);
}

TEST_F(EditingCommands, EvaluateReplacesTheExpressionByItsValue) {
    open("x 2*(3+4) y");
    select(2, 9);
    run([&] { window->EvaluateSelection(false); });
    EXPECT_EQ(text(), "x 14 y");
    // 2*(3+4) gives "14" at 2, and the caret ends after it at 4.
    EXPECT_EQ(selection(), Sel(4, 4));
    EXPECT_EQ(names().back(), "Evaluate Text");
}

TEST_F(EditingCommands, EvaluateAndCopyChangesNoText) {
    open("2*(3+4)");
    select(0, 7);
    run([&] { window->EvaluateSelection(true); });
    EXPECT_EQ(clipboard.text, "14");
    EXPECT_EQ(text(), "2*(3+4)");
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
}

TEST_F(EditingCommands, EvaluateNeverRunsStatements) {
    // Put between parentheses, this would read as three statements, the middle one a Print. It has
    // to be refused as an expression and leave the text alone.
    const std::string injected = "1) : Print(1) : (1";
    open(injected);
    select(0, int32_t(injected.size()));
    run([&] { window->EvaluateSelection(false); });
    EXPECT_EQ(text(), injected);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"The selected text could not be parsed and evaluated."});
}

// A selection that spans lines is passed over in silence, unlike one that cannot be parsed.
TEST_F(EditingCommands, EvaluateSaysNothingAcrossALineBreak) {
    open("1+\n2");
    select(0, 4);
    run([&] { window->EvaluateSelection(false); });
    EXPECT_EQ(text(), "1+\n2");
    EXPECT_TRUE(messages().empty());
}

TEST_F(EditingCommands, InvertSwapsTheHalves) {
    open("wxyz");
    run([&] { window->InvertText(0, 4); });
    EXPECT_EQ(text(), "yzwx");
    EXPECT_EQ(selection(), Sel(0, 4));
    EXPECT_EQ(names().back(), "Invert Selected Text");
}

// The first half is rounded down: 3 / 2 = 1, so "a" moves behind "bc".
TEST_F(EditingCommands, InvertOfAnOddCountLeadsWithTheMiddleCharacter) {
    open("abc");
    run([&] { window->InvertText(0, 3); });
    EXPECT_EQ(text(), "bca");
}

TEST_F(EditingCommands, InvertAtTheCaretSwapsTheCharactersAroundIt) {
    open("a\xc3\xa9z");
    // Offsets are bytes: the accented letter fills 1 to 3, so the caret at 3 stands between it and
    // z. The swapped pair is then selected from 1 to 4.
    select(3, 3);
    run([&] { window->InvertText(3, 3); });
    EXPECT_EQ(text(), "az\xc3\xa9");
    EXPECT_EQ(selection(), Sel(1, 4));
    // At the start there is no character before the caret to swap, so the text stays.
    run([&] { window->InvertText(0, 0); });
    EXPECT_EQ(text(), "az\xc3\xa9");
    EXPECT_EQ(names().back(), "Invert Selected Text");
}

TEST_F(EditingCommands, InvertRefusesMoreThanAMillionBytes) {
    open("b" + std::string(1000000, 'a'));
    // One byte over the limit is refused; exactly 1000000 below is accepted.
    run([&] { window->InvertText(0, 1000001); });
    EXPECT_EQ(messages(),
              std::vector<std::string>{"The selection is too large for this operation."});
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
    run([&] { window->InvertText(0, 1000000); });
    EXPECT_EQ(names().back(), "Invert Selected Text");
}

} // namespace

TEST_F(EditingCommands, ShiftOnAnEmptyLineShiftsThatLineOnly) {
    struct Case {
        const char* label;
        bool right;
        const char* after;
    };
    const Case cases[] = {
        {"right", true, "\tab\n>\n\tcd"},
        {"left", false, "\tab\n\n\tcd"},
    };
    for (const Case& c : cases) {
        open("\tab\n\n\tcd");
        // Offset 4 is the empty middle line, after the four bytes of "\tab\n". An empty range must
        // not be taken for the whole text: the left shift would then strip the tabs of the other
        // lines.
        select(4, 4);
        run([&] {
            EXPECT_TRUE(c.right ? window->ShiftRightChar(">") : window->ShiftLeftChar("\t"));
        });
        EXPECT_EQ(text(), c.after) << c.label;
    }
}
