// Every function of the script context, called by scripts against a document buffer: what the
// script prints, the text it leaves and the range and cursor offset handed back.
#include "common/ClipboardFunctions.h"
#include "filters/model/FilterStopSwitch.h"
#include "filters/script/ScriptTestSupport.h"
#include "filters/script/cQNFBasicScriptContext.h"
#include "filters/script/cQNFBasicScriptEngine.h"
#include "platform/script/SorelScriptErrors.h"

#include <gtest/gtest.h>

namespace {

// The separator is added only once there is text, so empty messages at the front leave no trace:
// {"one", "two"} gives "one|two", but {"", "a"} gives just "a". Scripts that may print an empty
// text therefore wrap it in brackets, which makes it show as "[]".
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "|") + line;
    return text;
}

// One row of the table: the document and its state before the run, the script, and what must be
// seen afterwards.
struct Case {
    const char* name;
    const char* text;
    // Byte offsets, not character counts. In "héllo" the range 0 to 6 covers the whole text,
    // although it has five characters.
    int32_t start, finish, cursor;
    const char* script;
    const char* printed; // joined by "|"
    const char* result;
    // The range after the run shows how an insertion moves it. With 2 to 4 selected in "abcdef",
    // putting "++" in place of bytes 0 to 1 adds one byte before the range and gives 3 to 5.
    // Inserting "++" at 2 or at 4 touches the range and widens it to 2 to 6. Removing bytes 1 to 3
    // overlaps it: the two together span 1 to 4, and less the two removed bytes that leaves 1 to
    // 2.
    int32_t resultStart, resultFinish, resultCursor;
};

// Lets GoogleTest name the row in its messages instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class Functions : public ::testing::TestWithParam<Case> {};

// Runs one row of kCases from start to end, comparing the printed text first and then the
// document, the range and the cursor. The host is created before the run because it collects what
// Print sends.
TEST_P(Functions, PrintAndLeave) {
    const Case& c = GetParam();
    FakeScriptServices host;
    auto filter = scriptFilter("Script", c.script);
    const ScriptRun run = applyScript(*filter, c.text, c.start, c.finish, c.cursor);
    EXPECT_EQ(joined(host.Messages), c.printed);
    // Several rows check that texts taken from the document keep their old bytes while the
    // document changes under them, so the printed text and this result have to be read together:
    // the first shows what the script's variables kept, the second what reached the document.
    EXPECT_EQ(run.Text, c.result);
    // Negative starts are brought up to 0, as when a script selects from -5 to 100.
    EXPECT_EQ(run.Start, c.resultStart);
    // The finish is held to the length of the new text, even if the script asked for no
    // adjustment. In JoinOverARangeOfLongerAndShorterLines the range ends at 119, the text shrinks
    // to 5 + 38 + 2 + 37 + 2 + 3 + 5 = 92 bytes, and 92 is handed back. With adjustment, three
    // lines that each gain a digit and a tab move the finish from 115 to 121.
    EXPECT_EQ(run.Finish, c.resultFinish);
    // A cursor inside a character goes back to its first byte: set to 2 in "héllo", which is the
    // second byte of é, it comes back as 1.
    EXPECT_EQ(run.Cursor, c.resultCursor);
}

// "h\xC3\xA9llo" is 6 bytes: the é takes bytes 1 and 2.
const Case kCases[] = {
    {"GetStringRanges", "h\xC3\xA9llo", 0, 6, 0,
     "Print \"[\" + GetString(0, -1) + \"]\"\nPrint GetString(0, 100)\nPrint GetString(-5, 1)\n"
     "Print \"[\" + GetString(6, 7) + \"]\"\nPrint \"[\" + GetString(3, 3) + \"]\"\n"
     "Print \"[\" + GetString(4, 2) + \"]\"",
     "[]|h\xC3\xA9llo|h|[]|[]|[]", "h\xC3\xA9llo", 0, 6, 0},
    // An offset inside a character moves back to its first byte.
    {"GetStringNeverCutsACharacter", "h\xC3\xA9llo", 0, 6, 0,
     "Print GetString(0, 2)\nPrint GetString(2, 4)", "h|\xC3\xA9l", "h\xC3\xA9llo", 0, 6, 0},
    // The script's text is its own: the lines it splits stay as they were when the document's
    // text is replaced, and their edits do not reach the document.
    {"GetStringKeepsItsTextWhenTheDocumentChanges", "ab\ncd", 0, 5, 0,
     "Dim lines() As String = Split(GetString(0, 9), Chr(10))\nInsertString(\"xy\", 0, -1)\n"
     "lines(1) = lines(1) + \"!\"\nPrint lines(0) + lines(1) + GetString(0, 9)\n"
     "InsertString(Join(lines, \"-\"), 0, -1)",
     "abcd!xy", "ab-cd!", 0, 6, 0},
    // A long text that replaces the whole text becomes it without a copy: the lines split
    // before keep the old bytes, a view taken after sees the new ones, and neither the text's
    // variable nor that view changes when the other is written.
    {"ALongTextTakesTheDocumentsPlace", "ab\ncd", 0, 5, 0,
     "Dim lines() As String = Split(GetString(0, 9), Chr(10))\nDim long As String = \"xy\"\n"
     "Dim i As Integer\nFor i = 1 To 23\nlong = long + long\nNext\nInsertString(long, 0, -1)\n"
     "Dim head As String = GetString(0, 3)\nlong = long + \"!\"\n"
     "Print lines(0) + lines(1) + head + Str(Len(GetString(0, 99999999))) + Right(long, 2)\n"
     "InsertString(\"z\", 0, 1)\n"
     "Print GetString(0, 3) + head + Right(long, 2) + Str(Len(long))\n"
     "InsertString(lines(1) + head, 0, -1)",
     "abcdxyx16777216y!|zyxxyxy!16777217", "cdxyx", 0, 5, 0},
    // A piece of the text put back into it, and a long text put in its place twice: each is
    // read before the text changes under it.
    {"TheTextsOwnPiecesPutBackIntoIt", "abcde", 0, 5, 0,
     "Dim kept As String = GetString(1, 3)\nInsertString(Mid(GetString(0, 9), 2, 2), 0, 1)\n"
     "Dim long As String = \"xy\"\nDim i As Integer\nFor i = 1 To 23\nlong = long + long\nNext\n"
     "Print kept + GetString(0, 9)\nInsertString(long, 0, -1)\nInsertString(long, 0, -1)\n"
     "InsertString(kept, 1, 16777215)\nPrint GetString(0, 9) + Str(Len(long)) + Right(long, 1)",
     "bcbcbcde|xbcy16777216y", "xbcy", 0, 4, 0},
    // Lines given a head or a tail keep the text's bytes where they are; the join of lines
    // that show the text in order is written over it, the lines then showing the new bytes, and
    // each keeps its bytes when the text changes again. Lines in another order, or held by
    // other values too, are joined into a text of their own first.
    {"LinesAroundTheTextKeepItsOldBytes",
     "alpha-0123456789012345678901234567890\nbeta-01234567890123456789012345678901\xC3\xA9"
     "\ngamma-012345678901234567890123456789",
     0, 114, 0,
     "Dim lines() As String = Split(GetString(0, 999), Chr(10))\nlines(0) = \"1:\" + lines(0)\nDim "
     "kept As String = lines(1) + \"!\"\nInsertString(\"xy\", 0, -1)\nPrint lines(0) + \"/\" + "
     "kept + \"/\" + GetString(0, 9)",
     "1:alpha-0123456789012345678901234567890/beta-01234567890123456789012345678901\xC3\xA9"
     "!/xy",
     "xy", 0, 2, 0},
    {"JoinWrittenOverTheTextItsLinesShow",
     "alpha-0123456789012345678901234567890\nbeta-01234567890123456789012345678901\xC3\xA9"
     "\ngamma-012345678901234567890123456789\n",
     0, 115, 0,
     "Dim s, e As Integer\nGetByteSelection(s, e)\nDim lines() As String = Split(GetString(s, e), "
     "Chr(10))\nDim i As Integer\nFor i = 0 To Ubound(lines) - 1\nlines(i) = Str(i + 1) + Chr(9) + "
     "lines(i)\nNext\nInsertString(Join(lines, Chr(10)), s, e)\nPrint lines(1) + \"/\" + "
     "GetString(0, 3)\nInsertString(\"z\", 0, 1)\nPrint lines(0) + \"/\" + GetString(0, 3)",
     "2\tbeta-01234567890123456789012345678901\xC3\xA9"
     "/1\ta|1\talpha-0123456789012345678901234567890/z\ta",
     "z\talpha-0123456789012345678901234567890\n2\tbeta-01234567890123456789012345678901\xC3\xA9"
     "\n3\tgamma-012345678901234567890123456789\n",
     0, 121, 0},
    {"JoinOverARangeOfLongerAndShorterLines",
     "head\nalpha-0123456789012345678901234567890\nbeta-01234567890123456789012345678901\xC3\xA9"
     "\ngamma-012345678901234567890123456789\ntail",
     5, 119, 0,
     "Dim s, e As Integer\nGetByteSelection(s, e)\nDim lines() As String = Split(GetString(s, e), "
     "Chr(10))\nlines(0) = \"#\" + lines(0)\nlines(1) = Mid(lines(1), 3)\nlines(2) = "
     "\"own\"\nInsertString(Join(lines, \"--\"), s, e, False)\nPrint lines(1) + \"/\" + "
     "GetString(0, 9)",
     "ta-01234567890123456789012345678901\xC3\xA9"
     "/head\n#alp",
     "head\n#alpha-0123456789012345678901234567890--ta-01234567890123456789012345678901\xC3\xA9"
     "--own\ntail",
     5, 92, 0},
    {"JoinOfLinesInAnotherOrder",
     "alpha-0123456789012345678901234567890\nbeta-01234567890123456789012345678901\xC3\xA9"
     "\ngamma-012345678901234567890123456789",
     0, 114, 0,
     "Dim lines() As String = Split(GetString(0, 999), Chr(10))\nDim r(2) As String\nDim i As "
     "Integer\nFor i = 0 To 2\nr(i) = \"+\" + lines(2 - i)\nNext\nInsertString(Join(r, Chr(10)), "
     "0, -1)\nPrint r(2) + \"/\" + lines(0)",
     "+alpha-0123456789012345678901234567890/alpha-0123456789012345678901234567890",
     "+gamma-012345678901234567890123456789\n+beta-01234567890123456789012345678901\xC3\xA9"
     "\n+alpha-0123456789012345678901234567890",
     0, 117, 0},
    {"JoinOfLinesHeldElsewhere",
     "alpha-0123456789012345678901234567890\nbeta-01234567890123456789012345678901\xC3\xA9"
     "\ngamma-012345678901234567890123456789",
     0, 114, 0,
     "Dim lines() As String = Split(GetString(0, 999), Chr(10))\nDim i As Integer\nFor i = 0 To "
     "2\nlines(i) = \"+\" + lines(i)\nNext\nDim keep As String = "
     "lines(1)\nInsertString(Join(lines, \"\"), 0, -1)\nInsertString(\"q\", 0, 1)\nPrint keep + "
     "\"/\" + lines(2) + \"/\" + GetString(0, 2)",
     "+beta-01234567890123456789012345678901\xC3\xA9"
     "/+gamma-012345678901234567890123456789/qa",
     "qalpha-0123456789012345678901234567890+beta-01234567890123456789012345678901\xC3\xA9"
     "+gamma-012345678901234567890123456789",
     0, 115, 0},
    {"GetStringOfEmptyText", "", 0, 0, 0, "Print \"[\" + GetString(0, 10) + \"]\"", "[]", "", 0, 0,
     0},
    {"InsertStringToTheEnd", "abcdef", 0, 6, 0, "InsertString(\"X\", 0, -1)", "", "X", 0, 1, 0},
    {"InsertAtRangeStartWidens", "abcdef", 2, 4, 0, "InsertString(\"++\", 2, 2)", "", "ab++cdef", 2,
     6, 0},
    {"InsertAtRangeEndWidens", "abcdef", 2, 4, 0, "InsertString(\"++\", 4, 4)", "", "abcd++ef", 2,
     6, 0},
    {"InsertBeforeShifts", "abcdef", 2, 4, 0, "InsertString(\"++\", 0, 1)", "", "++bcdef", 3, 5, 0},
    {"InsertAfterLeavesRange", "abcdef", 2, 4, 0, "InsertString(\"++\", 5, 5)", "", "abcde++f", 2,
     4, 0},
    {"InsertWithoutAdjust", "abcdef", 2, 4, 0, "InsertString(\"++\", 0, 0, False)", "", "++abcdef",
     2, 4, 0},
    {"InsertBeyondEndAppends", "abcdef", 0, 6, 0, "InsertString(\"!\", 100, 200, False)", "",
     "abcdef!", 0, 6, 0},
    {"InsertOverlapGrowsRange", "abcdef", 2, 4, 0, "InsertString(\"\", 1, 3)", "", "adef", 1, 2, 0},
    {"InsertNeverCutsACharacter", "h\xC3\xA9llo", 0, 6, 0, "InsertString(\"E\", 2, 3, False)", "",
     "hEllo", 0, 5, 0},
    {"ByteSelectionAndCursor", "abcdef", 1, 2, 1,
     "Dim s, f As Integer\nGetByteSelection(s, f)\nPrint Str(s) + \",\" + Str(f) + \",\" + "
     "Str(GetCursorOffset())\nSetByteSelection(2, 5)\nSetCursorOffset(3)",
     "1,2,1", "abcdef", 2, 5, 3},
    {"OffsetsHandedBackStayInTheText", "h\xC3\xA9llo", 0, 6, 0,
     "SetByteSelection(-5, 100)\nSetCursorOffset(2)", "", "h\xC3\xA9llo", 0, 6, 1},
    {"PropertiesAreTheRunsFields", "abcdef", 1, 3, 2,
     "Print Str(SelStart) + Str(SelFinish) + Str(CursorOffset) + CStr(IsTargetMacOS) + "
     "CStr(IsTargetWin32)\nSelFinish = 4",
     "132TrueFalse", "abcdef", 1, 4, 2},
    {"LineBreakOfTheFilter", "ab", 0, 2, 0, "Print Str(Asc(GetLineBreak())) + Str(Len(Linebreak))",
     "101", "ab", 0, 2, 0},
    {"LineBreakReadAfterItChanged", "ab", 0, 2, 0,
     "Dim a As String = Linebreak\nLinebreak = \"<\" + Linebreak\n"
     "Print Str(Len(a)) + Str(Len(Linebreak)) + Left(Linebreak, 1)\nLinebreak = \"\"\n"
     "Print \"[\" + Linebreak + \"]\"",
     "12<|[]", "ab", 0, 2, 0},
    {"HasSelectionWithoutDocumentTask", "ab", 0, 2, 0, "Print CStr(HasSelection())", "False", "ab",
     0, 2, 0},
    {"IsNumeric", "", 0, 0, 0,
     "Print CStr(IsNumeric(\" -12.5e3 \")) + CStr(IsNumeric(\"12a\")) + CStr(IsNumeric(\"\"))",
     "TrueFalseFalse", "", 0, 0, 0},
    {"UrlCoding", "", 0, 0, 0,
     "Print EncodeToURL(\"a b&c/\xC3\xA9~\")\nPrint DecodeFromURL(\"a%20b%26c%2F%C3%A9~\")",
     "a%20b%26c%2F%C3%A9~|a b&c/\xC3\xA9~", "", 0, 0, 0},
    {"TagExtraction", "", 0, 0, 0,
     "Print ExtractNthElement(\"<b>1</b><b>2</b>\", \"<b>\", \"</b>\", 2, False)\n"
     "Print ExtractNthElement(\"<b>1</b><b>2</b>\", \"<b>\", \"</b>\", 1, True)\n"
     "Print ExtractElementContaining(\"<i>a</i><i>b</i>\", \"<i\", \"</i>\", \"b\")\n"
     "Print ExtractXmlByPath(\"<r><i>a</i><i>b</i></r>\", \"r(1).i(2)\")\n"
     "Print \"[\" + ExtractNthElement(\"<b>1</b>\", \"<b>\", \"</b>\", 5, False) + \"]\"",
     "2|<b>1</b>|<i>b</i>|<i>b</i>|[]", "", 0, 0, 0},
    {"QuotedPrintable", "", 0, 0, 0,
     "Print DecodeQuotedPrintable(\"caf=C3=A9 =\" + Chr(13) + Chr(10) + \"ok=3d=ZZ\")",
     "caf\xC3\xA9 ok==ZZ", "", 0, 0, 0},
};

// The row's name becomes part of the test's name, so it must be unique within the table and made
// of letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Context, Functions, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptContext, ProgressGoesToTheReporterAndAsksTheController) {
    FakeScriptServices host;
    // Three of the calls print their answer, which shows the script when the controller wants the
    // run to end.
    auto filter = scriptFilter("Steps", "ProgressSetup(10)\nPrint CStr(ProgressStep(5))\n"
                                        "Print CStr(ProgressSetup(3, 1, \"own\"))\n"
                                        "Print CStr(YieldTime())\nProgressClear()");
    RecordingReporter reporter;
    // Lets the first two answers through and refuses at the third, the one that YieldTime gives.
    StoppingController controller(3);
    filter->SetController(&controller);
    applyScript(*filter, "abc", 0, 3, 0, reporter);
    // The refusal reaches the script as a plain False. It does not end the script by itself, which
    // is why ProgressClear is still carried out after it.
    EXPECT_EQ(joined(host.Messages), "True|True|False");
    // The first setup and one of the two clears come from the run around the script, not from its
    // text. ProgressSetup(10) names no message and so gets the run's own title again, while the
    // form with three arguments replaces it with "own".
    const std::vector<std::string> expected = {"setup 0 0 Processing Basic Script Filter: Steps",
                                               "setup 10 0 Processing Basic Script Filter: Steps",
                                               "step 5",
                                               "setup 3 1 own",
                                               "clear",
                                               "clear"};
    EXPECT_EQ(reporter.calls, expected);
}

TEST(ScriptContext, ARunWithoutLineBreakGetsLf) {
    FakeScriptServices host;
    // Prints the code of the line break and its length one after the other, so a single LF shows
    // as "10" and "1", together "101".
    auto filter = scriptFilter("Breaks", "Print Str(Asc(GetLineBreak())) + Str(Len(Linebreak))");
    // Empties the field that would otherwise supply the line break, so that the default has to
    // step in for both the function and the property.
    filter->Linebreak.clear();
    applyScript(*filter, "", 0, 0);
    EXPECT_EQ(joined(host.Messages), "101");
}

TEST(ScriptContext, HasSelectionReadsTheFilterFlag) {
    FakeScriptServices host;
    auto filter = scriptFilter("Sel", "Print CStr(HasSelection())");
    // Set on the filter and not through the range handed to applyScript: a range of 0 to 3 alone
    // does not make HasSelection true, as the table's row for it shows.
    filter->HasSelection = true;
    applyScript(*filter, "abc", 0, 3);
    EXPECT_EQ(joined(host.Messages), "True");
    // The flag belongs to one filter object and is not carried over to a clone. Clone returns the
    // base type, hence the cast before the field can be read.
    EXPECT_FALSE(std::static_pointer_cast<cQNFBasicScript>(filter->Clone())->HasSelection);
}

TEST(ScriptContext, ClipboardIsTheProgramsCopy) {
    FakeScriptServices host;
    // Puts a known text in place first, so that what the script reads cannot come from an earlier
    // test.
    ClipboardFunctions::SetClipboardText("before", false);
    auto filter = scriptFilter("Clip", "Print GetClipboardString()\nSetClipboardString(\"after\")");
    applyScript(*filter, "", 0, 0);
    EXPECT_EQ(joined(host.Messages), "before");
    // Read after the run, to show that the script's text replaced "before" in the same clipboard
    // copy that the program uses.
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "after");
}

TEST(ScriptContext, PrintAndInputBoxesAreTitledWithTheFilterName) {
    FakeScriptServices host;
    // The answer the host gives to Input in place of a user's typing.
    host.InputAnswer = "typed";
    auto named = scriptFilter("Named", "Print Input(\"Your name?\")");
    applyScript(*named, "", 0, 0);
    // The host records the prompt of Input as well as the printed line, so one Print around one
    // Input leaves two messages, the prompt first.
    EXPECT_EQ(joined(host.Messages), "Your name?|typed");
    // One title for each of the two boxes, both taken from the filter's name.
    EXPECT_EQ(joined(host.Titles), "Named|Named");

    // Cancel answers the empty text; an empty name stays the title.
    host.Messages.clear();
    // The same host serves the second run, so what the first one recorded has to go.
    host.Titles.clear();
    // An empty answer stands for Cancel here.
    host.InputAnswer.clear();
    auto unnamed = scriptFilter("", "Print \"[\" + Input(\"q\") + \"]\"");
    applyScript(*unnamed, "", 0, 0);
    EXPECT_EQ(joined(host.Messages), "q|[]");
    // Compared as a list, because joined would turn two empty titles into the same empty text as
    // no titles at all.
    EXPECT_EQ(host.Titles, (std::vector<std::string>{"", ""}));
}

// A run that no window started shows no box and asks nothing: what the script prints goes to the
// run's output in order, kept or written as it comes, its Input answers as cancelled, and a URL
// that would need the question is not opened; one that needs none opens.
TEST(ScriptContext, ARunNoWindowStartedPrintsToItsOutputAndAsksNothing) {
    // Covers the three ways a script may need a window: a message, a question and a URL to open.
    const std::string script = "Print \"one\"\nPrint \"[\" + Input(\"q\") + \"]\"\n"
                               "OpenURL(\"https://example.org/\")";
    // Declared outside the loop because the writer of the second run holds a reference to it, and
    // its content is checked after both runs.
    std::vector<std::string> written;
    const struct {
        const char* label;
        FilterStopSwitch::Writer writer;
        bool asks;
    } runs[] = {
        {"kept, a URL that asks", {}, true},
        {"written, a URL that does not ask",
         [&written](const std::string& line) { written.push_back(line); }, false},
    };
    for (const auto& run : runs) {
        FakeScriptServices host;
        // The host is ready to answer "typed" and to allow the URL. The empty input and the
        // unopened URL can therefore come only from the run not asking it.
        host.InputAnswer = "typed";
        host.AllowOpen = true;
        // With true, OpenURL would need a question that this run cannot put, so it gives up before
        // AskOpenUrl. With false there is nothing to ask and it opens the URL directly.
        host.Preferences["AskOnOpenUrl"] = run.asks;
        // An empty writer makes the controller keep the printed lines; otherwise each line goes to
        // the writer as it comes.
        FilterStopSwitch controller({}, run.writer);
        const auto filter = scriptFilter("Quiet", script);
        filter->SetController(&controller);
        applyScript(*filter, "", 0, 0);
        // Detaches the filter from the controller, which lives only for this pass of the loop.
        filter->ClearController();
        EXPECT_TRUE(host.Messages.empty()) << run.label;
        EXPECT_TRUE(host.Questions.empty()) << run.label;
        EXPECT_EQ(host.Opened.size(), run.asks ? 0u : 1u) << run.label;
        // With a writer nothing is kept, so Printed is empty. Without one both lines are there in
        // order, each ended by a line feed, and the cancelled Input shows as "[]".
        EXPECT_EQ(controller.Printed(), run.writer ? "" : "one\n[]\n") << run.label;
    }
    // Two entries from the two runs together show that the first run, which had no writer, added
    // nothing here.
    EXPECT_EQ(written, (std::vector<std::string>{"one\n", "[]\n"}));
}

TEST(ScriptContext, BoxesWithoutAFilterUseTheFallbackTitles) {
    FakeScriptServices host;
    // Built by hand instead of through applyScript, so its Filter is not set and there is no name
    // to use as a title.
    auto context = std::make_shared<cQNFBasicScriptContext>();
    cQNFBasicScriptEngine engine;
    // The engine is given the context through both fields before it runs; the other tests that
    // drive an engine directly do the same.
    engine.Context = context;
    engine.ContextRef = context;
    engine.Source = "Print \"m\"\nDim s As String = Input(\"p\")";
    engine.Run();
    // The two kinds of box have different fallbacks: the first title is that of Print, the second
    // that of Input.
    EXPECT_EQ(host.Titles, (std::vector<std::string>{"Filter Message", "Filter Input Dialog"}));
}

TEST(ScriptContext, ErrorHooksAsTheEditorReadsThem) {
    auto context = std::make_shared<cQNFBasicScriptContext>();
    // The state before anything has gone wrong: -1 means no line, which keeps it apart from real
    // lines, counted from 1.
    EXPECT_EQ(context->Line, -1);
    EXPECT_EQ(context->ErrorCode, 0);
    EXPECT_EQ(context->ErrorMessage, "");
    cQNFBasicScriptEngine engine;
    engine.Context = context;
    engine.ContextRef = context;
    // Assigning a text to an Integer is refused by the compiler, so the error is found without the
    // script being run.
    engine.Source = "Dim i As Integer\ni = \"text\"";
    engine.Precompile(2);
    EXPECT_EQ(context->Line, 2);
    EXPECT_NE(context->ErrorCode, 0);
    // The message is looked up from the error number in the program's own table, not taken from
    // the engine.
    EXPECT_EQ(context->ErrorMessage, GetSorelScriptErrorMessage(context->ErrorCode));
    EXPECT_FALSE(context->ErrorMessage.empty());

    // A number without a text of the program leaves the message empty.
    context->CompilerError(4, 9999, "engine text");
    // The number is kept even though the lookup finds no text for it, and the "engine text" given
    // with the call is not used in its place.
    EXPECT_EQ(context->ErrorCode, 9999);
    EXPECT_EQ(context->ErrorMessage, "");

    // A fresh context, so that the values left by the compile errors above cannot pass for those
    // of the run.
    auto running = std::make_shared<cQNFBasicScriptContext>();
    engine.Context = running;
    engine.ContextRef = running;
    engine.Source = "Dim a(1) As Integer\n\na(5) = 1";
    engine.Run();
    EXPECT_EQ(running->Line, 3);
    // Compile and run-time errors are told apart here: the code stays 0 for a failure while
    // running, and the details are in Error.
    EXPECT_EQ(running->ErrorCode, 0);
    // An assertion that ends the test, since the next line dereferences Error.
    ASSERT_TRUE(running->Error);
    EXPECT_EQ(running->ErrorMessage, running->Error->Message());
}

TEST(ScriptContext, FilterApplyRunsLibraryFiltersOnClones) {
    FakeScriptServices host;
    FakeFilterLibrary library;
    // Inserts the closing bracket first, because an insertion at s would move f. Both insertions
    // pass False, so the range stays put and the script sets it at the end: two bytes longer, to
    // take in both brackets.
    auto wrap =
        scriptFilter("Wrap", "Dim s, f As Integer\nGetByteSelection(s, f)\n"
                             "InsertString(\"]\", f, f, False)\n"
                             "InsertString(\"[\", s, s, False)\nSetByteSelection(s, f + 2)");
    // The later calls look the filter up by name, so there is no point in going on if the library
    // did not take it.
    ASSERT_TRUE(library.AddFilter(wrap));
    // Goes through both forms of FilterApply, first with a filter that exists and then with a name
    // that does not. The range form is called with "wrap" in lower case, which still finds "Wrap".
    auto outer = scriptFilter(
        "Outer", "Dim s, f As Integer\ns = 1\nf = 3\nDim before As String = GetString(0, 9)\n"
                 "Print CStr(FilterApply(\"wrap\", s, f)) + Str(s) + Str(f) + "
                 "Str(GetCursorOffset()) + before + GetString(0, 9)\n"
                 "Print FilterApply(\"Wrap\", \"xy\")\n"
                 "s = 0\nf = 1\nPrint CStr(FilterApply(\"Missing\", s, f)) + Str(s) + Str(f)\n"
                 "Print FilterApply(\"Missing\", \"xy\")");
    // Bytes 1 to 3 of "abcd" are "bc", which the filter turns into "[bc]". The finish moves from 3
    // to 5, so the first line prints True, 1, 5, the cursor 2, the old text and the new one, run
    // together as "True152abcda[bc]d".
    const ScriptRun run = applyScript(*outer, "abcd", 0, 4, 2);
    // A text read before the filter changed the buffer keeps what it read.
    EXPECT_EQ(joined(host.Messages), "True152abcda[bc]d|[xy]|False01|xy");
    // The text form worked on "xy" apart from the document, so only the brackets of the range form
    // are found here.
    EXPECT_EQ(run.Text, "a[bc]d");
    EXPECT_EQ(run.Cursor, 2);
    // Only the text form counts as a use; the library's own filter never ran.
    EXPECT_EQ(host.Used, std::vector<std::string>{"Wrap"});
}

TEST(ScriptContext, AFailingFilterOfFilterApplyFailsTheScriptsRun) {
    FakeScriptServices host;
    FakeFilterLibrary library;
    auto broken = std::make_shared<cQNFBasicScript>();
    broken->SetName("Broken");
    ASSERT_TRUE(library.AddFilter(broken));
    // Overrides Clone so that it throws. FilterApply runs clones of the library's filters, so the
    // failure comes before any script of this filter could start.
    struct Refusing : cQNFBasicScript {
        std::shared_ptr<cQNFilter> Clone() override { throw RuntimeException(5, "no clone"); }
    };
    auto refusing = std::make_shared<Refusing>();
    refusing->SetName("Refusing");
    ASSERT_TRUE(library.AddFilter(refusing));
    // Both forms are tried, as they return their results in different ways but have to pass the
    // failure on alike.
    for (const char* call : {"Print CStr(FilterApply(\"Refusing\", s, f))",
                             "Print FilterApply(\"Refusing\", \"same\")"}) {
        auto outer = scriptFilter("Outer", std::string("Dim s, f As Integer\n") + call);
        try {
            applyScript(*outer, "abc", 0, 3);
            // Reached only if no exception came, which would mean that the inner failure had been
            // swallowed.
            ADD_FAILURE() << call << " ended without an error";
        } catch (const RuntimeException& error) {
            // The outer run's error names its own line and repeats the inner message. A search is
            // used because other text may stand around this part.
            EXPECT_NE(error.Message().find("line 2: no clone"), std::string::npos)
                << error.Message();
        }
    }
    // The failure ends the script while the argument of Print is still being worked out, so
    // nothing is printed in either form.
    EXPECT_TRUE(host.Messages.empty());
}

TEST(ScriptContext, OpenUrlAsksOpensOrRefuses) {
    // Contains a space and angle brackets, characters that have to be encoded before the URL is
    // shown or opened.
    const std::string url = "https://example.org/a b?q=<x>";
    // The fully encoded form: the space becomes %20, "<" becomes %3C and ">" becomes %3E. The
    // question and the opening both use it, so the user agrees to exactly what is opened.
    const std::string shown = "https://example.org/a%20b?q=%3Cx%3E";
    const std::string script = "OpenURL(\"" + url + "\")";
    {
        FakeScriptServices host; // the preference is missing: its default asks
        host.AllowOpen = true;
        // The "^1" in the name looks like a placeholder and must appear in the question unchanged.
        applyScript(*scriptFilter("Opener ^1", script), "", 0, 0);
        // Ends this test if there is no question, since the next check reads the first one.
        ASSERT_EQ(host.Questions.size(), 1u);
        EXPECT_EQ(host.Questions[0],
                  "The filter Opener ^1 is trying to open the URL:\r" + shown +
                      "\r\rClick Open to allow this operation, or Cancel to block it.\r\rThis "
                      "dialog can be controlled by editing the Security options in the "
                      "Preferences dialog.");
        EXPECT_EQ(host.QuestionUrls, std::vector<std::string>{shown});
        EXPECT_EQ(host.Opened, std::vector<std::string>{shown});
    }
    {
        FakeScriptServices host;
        // AllowOpen is not set in this block, so the host answers the question with a refusal.
        host.Preferences["AskOnOpenUrl"] = true;
        applyScript(*scriptFilter("Opener", script), "", 0, 0);
        EXPECT_EQ(host.Questions.size(), 1u);
        EXPECT_TRUE(host.Opened.empty()); // Cancel
    }
    {
        FakeScriptServices host;
        // With the preference off, OpenURL goes straight to opening and the host's refusal is
        // never asked for.
        host.Preferences["AskOnOpenUrl"] = false;
        applyScript(*scriptFilter("Opener", script), "", 0, 0);
        EXPECT_TRUE(host.Questions.empty());
        EXPECT_EQ(host.Opened, std::vector<std::string>{shown});
    }
    {
        FakeScriptServices host; // an unreadable preference asks
        // Makes reading the preference fail. The error is caught and counts as "ask", so a broken
        // preference cannot turn the question off.
        host.PreferencesFail = true;
        applyScript(*scriptFilter("Opener", script), "", 0, 0);
        EXPECT_EQ(host.Questions.size(), 1u);
        EXPECT_TRUE(host.Opened.empty());
    }
    // The first three are well formed but have schemes outside http, https and mailto. The last
    // has an allowed scheme, but its bracket opens an IPv6 address that is never closed, so the
    // URL is invalid.
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/", "http://[bad"}) {
        FakeScriptServices host;
        // Turning the question off leaves the check of the URL as the one thing that can stop
        // these.
        host.Preferences["AskOnOpenUrl"] = false;
        applyScript(*scriptFilter("Opener", std::string("OpenURL(\"") + refused + "\")"), "", 0, 0);
        EXPECT_TRUE(host.Questions.empty()) << refused;
        EXPECT_TRUE(host.Opened.empty()) << refused;
    }
    {
        FakeScriptServices host;
        host.Preferences["AskOnOpenUrl"] = false;
        // The third allowed scheme, which has no host part. The address is handed on unchanged, as
        // nothing in it needs encoding.
        applyScript(*scriptFilter("Opener", "OpenURL(\"mailto:ann@example.org\")"), "", 0, 0);
        EXPECT_EQ(host.Opened, std::vector<std::string>{"mailto:ann@example.org"});
    }
}

} // namespace
