// Every command of the document window changes nothing, shows nothing and posts nothing while
// the window is busy.
#include "ui/editor/document/CommandTestSupport.h"

namespace {

// One row of the table: the command to try on a busy window and the name its test is listed under.
// GoogleTest needs these names to be unique and free of spaces.
struct BusyCase {
    const char* name;
    std::function<void(cTextFileEditor&)> command;
};

class BusyWindow : public CommandTest, public ::testing::WithParamInterface<BusyCase> {};

// Gives the command something to change in each place it could touch, marks the window busy by
// hand, runs the command and compares every place with its state before.
TEST_P(BusyWindow, ChangesNothing) {
    open("ab cd\nef");
    // With text to paste, a paste that went ahead would alter the document, and a cut or copy that
    // went ahead would replace "clip".
    ClipboardFunctions::SetClipboardText("clip", true);
    // Selects "b c", the bytes from 1 up to 4, so that commands working on a selection cannot pass
    // merely because nothing is selected.
    select(1, 4);
    window->SetIsBusy(true);
    GetParam().command(*window);
    // A refused command must leave the flag set, since it belongs to whoever made the window busy;
    // clearing it on the way out would let a second task start.
    EXPECT_TRUE(window->GetIsBusy());
    window->SetIsBusy(false);
    EXPECT_EQ(text(), "ab cd\nef");
    EXPECT_EQ(selection(), Sel(1, 4));
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(clipboard.text, "clip");
}

// The filter rows share this name: applying, counting and extracting take it in a list, the two
// searches take it alone.
const Variant kWords(std::string("Count Words"));

// The closing lambda names each test after its row, so the cut runs as
// Table/BusyWindow.ChangesNothing/Cut. No row prepares an answer for a dialog, so a command has to
// notice the busy window before it asks anything. A new command of the window needs a row of its
// own here.
INSTANTIATE_TEST_SUITE_P(
    Table, BusyWindow,
    ::testing::Values(
        BusyCase{"FilterApply", [](auto& w) { w.FilterApply({kWords}, false); }},
        BusyCase{"FilterCount", [](auto& w) { w.FilterCount({kWords}, false); }},
        BusyCase{"FilterExtract", [](auto& w) { w.FilterExtract({kWords}, false); }},
        BusyCase{"FilterFindNext", [](auto& w) { w.FilterFindNext(kWords); }},
        BusyCase{"FilterFindPrevious", [](auto& w) { w.FilterFindPrevious(kWords); }},
        BusyCase{"ShiftLeft", [](auto& w) { w._mShiftLeftGT_Action(); }},
        BusyCase{"ShiftRight", [](auto& w) { w._mShiftRightTab_Action(); }},
        BusyCase{"GoToCharacter", [](auto& w) { w.UserGoToCharacter(); }},
        BusyCase{"GoToHardLine", [](auto& w) { w.UserGoToHardLine(); }},
        BusyCase{"SelectRange", [](auto& w) { w.UserSelectRange(); }},
        BusyCase{"SelectHardLines", [](auto& w) { w.UserSelectHardLines(); }},
        BusyCase{"SelectToken", [](auto& w) { w.SelectToken(" ", false, " ", false); }},
        BusyCase{"SelectWord", [](auto& w) { w.UserSelectWord(); }},
        BusyCase{"SelectSentence", [](auto& w) { w.UserSelectSentence(); }},
        BusyCase{"SelectParagraph", [](auto& w) { w.UserSelectParagraph(true); }},
        BusyCase{"SelectField", [](auto& w) { w.UserSelectField(); }},
        BusyCase{"Balance", [](auto& w) { w.UserBalance(); }},
        BusyCase{"Cut", [](auto& w) { w.CutSelectedText(); }},
        BusyCase{"Clear", [](auto& w) { w.ClearSelectedText(); }},
        BusyCase{"Paste", [](auto& w) { w.PasteText(); }},
        BusyCase{"PasteQuote", [](auto& w) { w.PasteQuote(); }},
        BusyCase{"PasteSwap", [](auto& w) { w.PasteSwap(); }},
        BusyCase{"CopyAndClose", [](auto& w) { w.UserCopyAndClose(); }},
        BusyCase{"InsertText", [](auto& w) { w.InsertTextTask("x", "Insert", -1, -1, false); }},
        BusyCase{"EditCodes", [](auto& w) { w.EditSelectionCodes(); }},
        BusyCase{"DeleteCharacters", [](auto& w) { w.UserDeleteCharacters(); }},
        BusyCase{"DeleteWords", [](auto& w) { w.UserDeleteWords(); }},
        BusyCase{"DeleteParagraphs", [](auto& w) { w.UserDeleteParagraphs(); }},
        BusyCase{"ExtractWords", [](auto& w) { w.UserExtractWords(); }},
        BusyCase{"ExtractParagraphs", [](auto& w) { w.UserExtractParagraphs(); }},
        BusyCase{"Evaluate", [](auto& w) { w.EvaluateSelection(false); }},
        BusyCase{"EvaluateAndCopy", [](auto& w) { w.EvaluateSelection(true); }},
        BusyCase{"Invert", [](auto& w) { w.InvertText(1, 4); }},
        BusyCase{"GetInfo", [](auto& w) { w.DisplayInfo(); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
