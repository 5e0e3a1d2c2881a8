/*
 * Runs the document window's filter commands from start to end and checks what each leaves behind:
 * the text, the selection, the messages shown, the modified mark and the history points. Filters
 * are given either by library name or as objects wrapped in a Variant. Most tests open a text, set
 * a selection, start the command through the fixture's run helper and then compare the results;
 * those that must act while a task is still going start it directly and yield by hand. Runs that
 * fail, are stopped or change nothing must leave the document as it was.
 */
#include "app/application/Globals.h"
#include "common/Universals.h"
#include "filters/model/LineBreakTestSupport.h"
#include "filters/script/cQNFBasicScript.h"
#include "filters/search/cQNFSearch.h"
#include "filters/text/ReplaceTextTestSupport.h"
#include "library/cFilterManager.h"
#include "ui/editor/document/CommandTestSupport.h"
#include "ui/editor/tasks/cFileEditor_FilterTask.h"

#include <fstream>

namespace {

// Wraps a filter object so that a command receives the filter itself and does not look up a name
// in the library.
Variant filterValue(std::shared_ptr<cQNFilter> filter) {
    return Variant(std::move(filter));
}

std::shared_ptr<cQNFSearch> searchFor(const std::string& find) {
    auto search = std::make_shared<cQNFSearch>();
    search->SetFindString(find);
    search->SetIsCaseSensitive(true);
    return search;
}

class FilterCommands : public CommandTest {};

TEST_F(FilterCommands, ASelectionStaysSelectedWithItsNewLength) {
    open("0123456789");
    select(3, 7);
    run([&] { window->FilterApply({filterValue(std::make_shared<DoublingFilter>())}, false); });
    EXPECT_EQ(text(), "01233445566789");
    // The four selected characters become eight, so the start stays at 3 and the end moves from 7
    // to 11.
    EXPECT_EQ(selection(), Sel(3, 11));
    EXPECT_TRUE(window->GetIsDirty());
}

TEST_F(FilterCommands, WithoutASelectionTheWholeTextIsFilteredAndACaretStays) {
    open("abc");
    select(1, 1);
    run([&] { window->FilterApply({filterValue(std::make_shared<DoublingFilter>())}, false); });
    EXPECT_EQ(text(), "aabbcc");
    // The whole text doubles from three to six characters, but the caret stays at offset 1 and
    // does not follow the letter it stood behind.
    EXPECT_EQ(selection(), Sel(1, 1));
}

TEST_F(FilterCommands, ALibraryFilterIsAppliedAsAClonePerRunAndNamesItsPoint) {
    open("a  b");
    run([&] {
        // "Nope" is not in the library and is passed over; the run goes on with the filter that
        // was found.
        window->FilterApply({Variant(std::string("Collapse Spaces")), Variant(std::string("Nope"))},
                            false);
    });
    EXPECT_EQ(text(), "a b");
    EXPECT_EQ(names().back(), "Collapse Spaces");
    EXPECT_EQ(Globals::FilterManager().GetNamesRecentlyUsed().front(), "Collapse Spaces");
}

TEST_F(FilterCommands, NamesNotInTheLibraryPostNothing) {
    open("abc");
    run([&] { window->FilterApply({Variant(std::string("No Such Filter"))}, false); });
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
    // Without a task to run, the window must not be left busy.
    EXPECT_FALSE(window->GetIsBusy());
}

TEST_F(FilterCommands, AFailingFilterLeavesTheTextAsItWasBeforeTheRun) {
    open("abcdef");
    select(2, 4);
    run([&] {
        window->FilterApply({filterValue(std::make_shared<ClonedRaisingFilter>())}, false);
    });
    EXPECT_EQ(text(), "abcdef");
    EXPECT_EQ(selection(), Sel(2, 4));
    EXPECT_EQ(messages(), std::vector<std::string>{"The filter failed."});
}

TEST_F(FilterCommands, ADocumentWritesTheFirstLineBreakOfItsFileAsEveryOtherRoadDoes) {
    const auto path = folders.Root() / "road.txt";
    for (const LineBreakCase& c : FirstLineBreakCases()) {
        SCOPED_TRACE(c.text);
        // Written in binary mode so that the line breaks reach the file exactly as the case spells
        // them.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        ASSERT_TRUE(window->OpenFile(path));
        ASSERT_TRUE(waitIdle());
        // Selects the whole text by its size in bytes, so that the filter meets each of its line
        // breaks.
        select(0, int32_t(c.text.size()));
        run([&] {
            window->FilterApply({Variant(std::string("Force Preferred Line Breaks"))}, false);
        });
        EXPECT_EQ(text(), c.filtered);
        window->MakeClean();
        window->close();
        // Each case needs a fresh window, so that the line break taken from one file cannot carry
        // over to the next.
        window = std::make_unique<cTextFileEditor>();
    }
}

TEST_F(FilterCommands, AScriptThatFailsLeavesTheDocumentAndNamesItsLine) {
    open("text");
    select(0, 4);
    auto script = std::make_shared<cQNFBasicScript>();
    script->SetName("Broken");
    script->SetScript("InsertString(\"x\", 0, 0)\nDim a(1) As Integer\na(9) = 1");
    run([&] { window->FilterApply({filterValue(script)}, false); });
    EXPECT_EQ(text(), "text");
    ASSERT_EQ(messages().size(), 1u);
    // The reason alone: no error number before it.
    EXPECT_TRUE(messages()[0].starts_with("The script of \"Broken\" failed at line 3"))
        << messages()[0];
}

// 40,000 x, each becoming 60,000 y, would make a text of 2.4 GB: the run fails as a whole.
TEST_F(FilterCommands, AResultTooLargeLeavesTheTextAndNamesTheLimit) {
    const std::string original(40000, 'x');
    open(original);
    const auto grow = MakeReplaceText({.Find = "x", .Replace = std::string(60000, 'y')});
    run([&] { window->FilterApply({filterValue(grow)}, false); });
    // Compared as a plain truth value, since a failed EXPECT_EQ would print the 40,000 characters.
    EXPECT_TRUE(text() == original);
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Result too large: a text holds at most 2,147,483,647 bytes."});
}

TEST_F(FilterCommands, CountsAreAddedUpAndShown) {
    open("one two\nthree");
    run([&] {
        window->FilterCount(
            {Variant(std::string("Count Words")), Variant(std::string("Count Hard Lines"))}, false);
    });
    // Three words and two hard lines add up to 5: the counts of several filters are shown as one
    // sum.
    EXPECT_EQ(messages(), std::vector<std::string>{"5 matches were found."});
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
    EXPECT_EQ(text(), "one two\nthree");
}

TEST_F(FilterCommands, KeysWhileACountRunsAreRefusedAndLeaveTextAndHistoryAlone) {
    open("one two\nthree");
    cTextEditor& control = *window->TextEditor();
    // Makes the window the owner of the control, so that the control has a window to report its
    // keys to.
    control.Owner = window.get();
    select(3, 3);
    // Started without run, so that the loop below can press keys while the count is still going.
    window->FilterCount(
        {Variant(std::string("Count Words")), Variant(std::string("Count Hard Lines"))}, false);
    int32_t pressed = 0;
    // The yield in each pass lets the count go on, and the upper bound ends the loop if the window
    // never becomes idle.
    for (; window->GetIsBusy() && pressed < 100000; ++pressed) {
        EXPECT_TRUE(control.isReadOnly());
        EditorKey key;
        key.text = "Z";
        control.Event_KeyDown(key);
        Universals::Yield();
    }
    // More than one key must have been pressed while the window was busy; otherwise the test would
    // show little about refused keys.
    EXPECT_GT(pressed, 1);
    EXPECT_FALSE(control.isReadOnly());
    EXPECT_EQ(text(), "one two\nthree");
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
    EXPECT_EQ(messages(), std::vector<std::string>{"5 matches were found."});
}

TEST_F(FilterCommands, AReplaceAllThatChangesNothingPostsNoPointAndKeepsTheRedoPoints) {
    struct Case {
        const char* find;
        const char* text;
        std::vector<std::string> points;
        size_t current;
    };
    // After the undo, "Uppercase" is left as a redo point. Searching "zzz" changes nothing, so
    // that point survives and "Original" stays current at index 0. Searching "b" turns "abc" into
    // "a-c", so "Replace All" takes the place of "Uppercase" and is current at index 1.
    for (const Case& c : {Case{"zzz", "abc", {"Original", "Uppercase"}, 0},
                          Case{"b", "a-c", {"Original", "Replace All"}, 1}}) {
        SCOPED_TRACE(c.find);
        window = std::make_unique<cTextFileEditor>();
        open("abc");
        run([&] { window->FilterApply({Variant(std::string("Uppercase"))}, true); });
        undo();
        const auto replace =
            MakeReplaceText({.Name = "Replace All", .Find = c.find, .Replace = "-"});
        run([&] { window->FilterApply({filterValue(replace)}, true); });
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(names(), c.points);
        EXPECT_EQ(window->hmGetHistoryPoint(), window->GetHistory()[c.current]->UUID);
        window->MakeClean();
        window->close();
    }
}

std::shared_ptr<cQNFBasicScript> scriptFilter(const std::string& name, const std::string& code) {
    auto script = std::make_shared<cQNFBasicScript>();
    script->SetName(name);
    script->SetScript(code);
    return script;
}

// A document read from its file, unmodified, meets runs that fail, are stopped, change nothing
// or write the same bytes again: it stays unmodified, with no point but "Original"; only a run
// that changes the text marks it modified and adds its point.
TEST_F(FilterCommands, OnlyARunThatChangesTheTextMarksTheDocumentAndAddsAPoint) {
    struct Case {
        const char* what;
        std::shared_ptr<cQNFilter> filter;
        bool stop;
        const char* text;
        bool dirty;
    };
    // The two scripts insert an "x" before they fail or loop, so an unchanged "abc" shows that
    // their partial work was taken back. The case that replaces "b" with "b" does find a match,
    // unlike "zzz", but yields the same bytes.
    const Case cases[] = {
        {"a script that fails",
         scriptFilter("Fails", "InsertString(\"x\", 0, 0)\nDim a(1) As Integer\na(9) = 1"), false,
         "abc", false},
        {"a stopped script", scriptFilter("Endless", "InsertString(\"x\", 0, 0)\nDo\nLoop"), true,
         "abc", false},
        {"no match", MakeReplaceText({.Find = "zzz", .Replace = "-"}), false, "abc", false},
        {"the same bytes", MakeReplaceText({.Find = "b", .Replace = "b"}), false, "abc", false},
        {"a change", MakeReplaceText({.Find = "b", .Replace = "-"}), false, "a-c", true},
    };
    const auto path = folders.Root() / "clean.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "abc";
        window = std::make_unique<cTextFileEditor>();
        ASSERT_TRUE(window->OpenFile(path));
        ASSERT_TRUE(waitIdle());
        ASSERT_FALSE(window->GetIsDirty());
        window->FilterApply({filterValue(c.filter)}, true);
        if (c.stop) {
            // Gives the endless script a number of turns to start before it is stopped, so the
            // stop meets a run in progress.
            for (int pass = 0; pass < 50; ++pass)
                Universals::Yield();
            ASSERT_TRUE(window->GetIsBusy()) << "the endless script ended by itself";
            EXPECT_TRUE(window->_mStopFiltering_Action());
        }
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(window->GetIsDirty(), c.dirty);
        // "Original" is present in each case; a run that changed the text adds one point to it.
        EXPECT_EQ(names().size(), c.dirty ? 2u : 1u);
        window->MakeClean();
        window->close();
    }
}

TEST_F(FilterCommands, NoMatchCountsZero) {
    // Blanks alone hold no word. A count of zero is still reported and does not end silently.
    open("   ");
    run([&] { window->FilterCount({Variant(std::string("Count Words"))}, false); });
    EXPECT_EQ(messages(), std::vector<std::string>{"0 matches were found."});
}

TEST_F(FilterCommands, ExtractPutsThePiecesOnLinesOfTheDocumentsKindAsOnePoint) {
    // The text holds no line break of its own, so the breaks in the result come from the kind set
    // on the document. The last piece gets one as well.
    for (const std::string lineBreak : {"\n", "\r\n", "\r"}) {
        open("one two");
        window->SetTextLineBreak(lineBreak);
        run([&] { window->FilterExtract({Variant(std::string("Count Words"))}, false); });
        EXPECT_EQ(text(), "one" + lineBreak + "two" + lineBreak);
        EXPECT_EQ(names().back(), "Extract filters...");
    }
}

TEST_F(FilterCommands, ChoosingALineBreakConvertsEveryBreakOnYesAsOnePoint) {
    // Mixes the three kinds of break. The CR LF between b and c must stay a single break and not
    // be taken for two, and the one answer queued below is the Yes to the question.
    open("a\rb\r\nc\nd");
    dialogs.answers = {1};
    run([&] { window->ChooseLineBreak("\r\n"); });
    EXPECT_EQ(text(), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(names().back(), "Force Preferred Line Breaks");
    EXPECT_EQ(names().size(), 2u);
}

// One search: the selection it starts from, its direction, and the selection and message it must
// end with.
struct FindCase {
    const char* name;
    int32_t start;
    int32_t finish;
    bool previous;
    std::optional<bool> wrap; // the answer to the question; none when none is asked
    Sel expected;
    bool noMatch;
};

class FindRanges : public CommandTest, public ::testing::WithParamInterface<FindCase> {};

// ab at 0, 8 and 16.
const char* const kFindText = "ab----- ab----- ab--";

TEST_P(FindRanges, SelectTheMatchOrAskToWrap) {
    const FindCase& c = GetParam();
    open(kFindText);
    select(c.start, c.finish);
    // The answer must be in place before the search starts, because the dialog opens while run is
    // still waiting. It is created only for the cases that expect a question.
    std::unique_ptr<ModalAnswer> answer;
    if (c.wrap)
        answer = std::make_unique<ModalAnswer>([&](QWidget* dialog) {
            if (*c.wrap)
                clickButton(dialog, "Yes");
            else
                pressKey(dialog, Qt::Key_Escape);
        });
    run([&] { window->FilterFind(filterValue(searchFor("ab")), c.previous); });
    // Holds both ways: a question that was expected must have been answered, and without one there
    // is no answer to count.
    EXPECT_EQ(answer != nullptr && answer->answered(), c.wrap.has_value());
    EXPECT_EQ(selection(), c.expected);
    EXPECT_EQ(messages().size(), c.noMatch ? 1u : 0u);
    EXPECT_EQ(text(), kFindText);
    EXPECT_EQ(names(), std::vector<std::string>{"Original"});
}

// The text is 20 bytes long. Forward from 17 only "b--" is left, so the search asks; Yes finds the
// match at 0, No keeps the caret and reports no match. Backward from the selection 1 to 3 only "a"
// is left, and Yes finds the last match at 16. Backward from 0 covers the whole text at once and
// therefore needs no question.
INSTANTIATE_TEST_SUITE_P(
    Table, FindRanges,
    ::testing::Values(FindCase{"ForwardFromTheCaret", 1, 1, false, {}, {8, 10}, false},
                      FindCase{"ForwardPastTheLast", 17, 17, false, true, {0, 2}, false},
                      FindCase{"ForwardPastTheLastNo", 17, 17, false, false, {17, 17}, true},
                      FindCase{"ForwardFromASelection", 9, 12, false, {}, {16, 18}, false},
                      FindCase{"Backward", 12, 12, true, {}, {8, 10}, false},
                      FindCase{"BackwardBeforeTheFirst", 1, 3, true, true, {16, 18}, false},
                      FindCase{"BackwardBeforeTheFirstNo", 1, 3, true, false, {1, 3}, true},
                      FindCase{"BackwardFromZeroSearchesAll", 0, 0, true, {}, {16, 18}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// From offset 0 the first pass already covers the whole text, so wrapping could find nothing new
// and the message comes without a question.
TEST_F(FilterCommands, ForwardFromTheStartWithoutAMatchAsksNothing) {
    open("xyz");
    run([&] { window->FilterFindNext(filterValue(searchFor("ab"))); });
    EXPECT_EQ(messages(), std::vector<std::string>{"No match was found."});
}

// Makes CopyNames callable from the test, which the window's own class does not allow.
class CopyNamesWindow : public cTextFileEditor {
public:
    using cTextFileEditor::CopyNames;
};

TEST_F(FilterCommands, CopyNamesJoinsWithACommaAndABlank) {
    CopyNamesWindow names;
    names.CopyNames({"A", "B", "C"});
    EXPECT_EQ(clipboard.text, "A, B, C");
    // An empty list must replace the "A, B, C" left in the clipboard, not leave it there.
    names.CopyNames({});
    EXPECT_EQ(clipboard.text, "");
}

} // namespace
