/*
 * Runs the window's selection and navigation commands on small texts and compares the selection,
 * or the messages shown, with what is expected. A test opens a text, sets up the answer to the
 * dialog if one will come, runs the command and then reads the result. The answer has to be ready
 * before the run, because the dialog comes up inside it. Expected selections are byte offsets,
 * while the typed numbers count characters or lines, so texts with é or CR LF show where the two
 * differ.
 */
#include "ui/editor/document/CommandTestSupport.h"

namespace {

class SelectionCommands : public CommandTest {};

struct LineCase {
    // This becomes part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* text;
    int32_t line;
    int32_t caret;
};

class GoToHardLine : public CommandTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(GoToHardLine, LandsBeforeTheLinesBreak) {
    open(GetParam().text);
    auto answer = answerFields({QString::number(GetParam().line)}, "OK");
    run([&] { window->UserGoToHardLine(); });
    // Without this check, a case whose caret was already in the expected place could pass though
    // no dialog was answered.
    EXPECT_TRUE(answer->answered());
    EXPECT_EQ(selection(), Sel(GetParam().caret, GetParam().caret));
}

// CR, LF and CR LF each end one line.
INSTANTIATE_TEST_SUITE_P(Table, GoToHardLine,
                         ::testing::Values(LineCase{"CrLine1", "ab\rcd", 1, 2},
                                           LineCase{"CrLine2", "ab\rcd", 2, 5},
                                           LineCase{"CrLine0", "ab\rcd", 0, 0},
                                           LineCase{"CrLine7", "ab\rcd", 7, 5},
                                           LineCase{"LfLine1", "ab\ncd\nef", 1, 2},
                                           LineCase{"LfLine3", "ab\ncd\nef", 3, 8},
                                           LineCase{"CrLfLine1", "ab\r\ncd\r\nef", 1, 2},
                                           LineCase{"CrLfLine2", "ab\r\ncd\r\nef", 2, 6},
                                           LineCase{"CrLfLine3", "ab\r\ncd\r\nef", 3, 10},
                                           LineCase{"MixedLine3", "a\rb\nc\r\nd", 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionCommands, GoToHardLineRefusesWhatIsNoWholeNumber) {
    open("ab\ncd");
    // The last entry is one more than the largest 32-bit signed integer, so it is refused as out
    // of range and does not wrap to a negative number.
    for (const char* entry : {"-1", "abc", "1.5", "", "2147483648"}) {
        // The comparison below expects exactly one message, so those of the entry before must be
        // gone.
        dialogs.shown.clear();
        auto answer = answerFields({entry}, "OK");
        run([&] { window->UserGoToHardLine(); });
        EXPECT_EQ(messages(), std::vector<std::string>{"You must enter a positive integer, the "
                                                       "number of the line you wish to go to."})
            << entry;
    }
}

TEST_F(SelectionCommands, GoToCharacterCountsCharactersFromOne) {
    // Four characters in five bytes: a at 0, é at 1 and 2, CR at 3 and z at 4. Going to character
    // 3 therefore gives offset 3, and 99 stops at 5.
    open("a\xc3\xa9\rz");
    // The first pair spells out its type because the element type is deduced from it; the bare
    // braces after it could not supply one.
    for (auto [entry, caret] : {std::pair{"3", 3}, {"1", 0}, {"0", 0}, {"99", 5}}) {
        auto answer = answerFields({entry}, "OK");
        run([&] { window->UserGoToCharacter(); });
        EXPECT_EQ(selection(), Sel(caret, caret)) << entry;
    }
}

struct RangeCase {
    const char* name;
    const char* text;
    int32_t first;
    int32_t last;
    // Byte offsets, unlike first and last, which are the line numbers typed into the dialog.
    Sel expected;
};

class SelectHardLines : public CommandTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SelectHardLines, FromTheBreakBeforeToBeforeTheLastBreak) {
    open(GetParam().text);
    auto answer =
        answerFields({QString::number(GetParam().first), QString::number(GetParam().last)}, "OK");
    run([&] { window->UserSelectHardLines(); });
    EXPECT_EQ(selection(), GetParam().expected);
}

// Cr29 shows that a last line past the end stops at the end of the text, 6. Cr33 selects the empty
// line after the final CR, which leaves just the break before it, 5 to 6. With CR LF the selection
// starts at the CR, so the whole pair is included.
INSTANTIATE_TEST_SUITE_P(Table, SelectHardLines,
                         ::testing::Values(RangeCase{"Cr11", "ab\rcd\r", 1, 1, {0, 2}},
                                           RangeCase{"Cr22", "ab\rcd\r", 2, 2, {2, 5}},
                                           RangeCase{"Cr29", "ab\rcd\r", 2, 9, {2, 6}},
                                           RangeCase{"Cr33", "ab\rcd\r", 3, 3, {5, 6}},
                                           RangeCase{"Cr00", "ab\rcd\r", 0, 0, {0, 2}},
                                           RangeCase{"Lf22", "ab\ncd\n", 2, 2, {2, 5}},
                                           RangeCase{"CrLf22", "ab\r\ncd\r\n", 2, 2, {2, 6}},
                                           RangeCase{"CrLf12", "ab\r\ncd\r\nef", 1, 2, {0, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionCommands, SelectHardLinesPastTheBreaksSaysSo) {
    open("ab\rcd");
    auto answer = answerFields({"3", "3"}, "OK");
    run([&] { window->UserSelectHardLines(); });
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "The lines could not be selected because they could not be found."});
}

TEST_F(SelectionCommands, SelectRangeCountsCharactersFromZero) {
    // The literal is split because c is a hexadecimal digit and would otherwise be read as part of
    // the escape before it.
    open("ab\xc3\xa9"
         "c");
    // Characters 1 to 3 are b and é, which are bytes 1 to 4. Equal numbers give a caret, and a
    // finish of 99 stops at the end, 5.
    for (auto [first, last, expected] : {std::tuple{"0", "1", Sel(0, 1)},
                                         {"2", "2", Sel(2, 2)},
                                         {"1", "3", Sel(1, 4)},
                                         {"0", "99", Sel(0, 5)}}) {
        auto answer = answerFields({first, last}, "OK");
        run([&] { window->UserSelectRange(); });
        EXPECT_EQ(selection(), expected) << first << " " << last;
    }
    auto answer = answerFields({"7", "9"}, "OK");
    run([&] { window->UserSelectRange(); });
    EXPECT_EQ(messages(),
              std::vector<std::string>{"There are not Start number of characters in the text."});
    // The last case of the loop left 0 to 5 selected, so this shows that a start past the end also
    // moves the caret to the end of the text.
    EXPECT_EQ(selection(), Sel(5, 5));
}

// No answer is set up, since the message comes before the dialog would be shown.
TEST_F(SelectionCommands, NothingToSelectInAnEmptyText) {
    open("");
    run([&] { window->UserSelectRange(); });
    EXPECT_EQ(messages(), std::vector<std::string>{"There is no text to select."});
}

struct WidenCase {
    const char* name;
    const char* text;
    int32_t start;
    int32_t finish;
    // The pointer fits only commands without parameters, so UserSelectParagraph and SelectToken
    // have tests of their own below.
    void (cTextFileEditor::*command)();
    Sel expected;
};

class Widening : public CommandTest, public ::testing::WithParamInterface<WidenCase> {};

TEST_P(Widening, WidensToTheBreaks) {
    open(GetParam().text);
    select(GetParam().start, GetParam().finish);
    run([&] { (window.get()->*GetParam().command)(); });
    EXPECT_EQ(selection(), GetParam().expected);
}

// In "say hello, you" offset 10 lies between the comma and the space, so there is nothing to widen
// to and the caret stays. BalanceNoClose has no closing bracket on the right, and the selection is
// left as it was.
INSTANTIATE_TEST_SUITE_P(
    Table, Widening,
    ::testing::Values(
        WidenCase{"WordInside", "say hello, you", 7, 7, &cTextFileEditor::UserSelectWord, {4, 9}},
        WidenCase{"WordAtStart", "say hello, you", 4, 4, &cTextFileEditor::UserSelectWord, {4, 9}},
        WidenCase{"WordBetweenBreaks",
                  "say hello, you",
                  10,
                  10,
                  &cTextFileEditor::UserSelectWord,
                  {10, 10}},
        WidenCase{"WordLf", "one\ntwo", 1, 1, &cTextFileEditor::UserSelectWord, {0, 3}},
        WidenCase{"Sentence",
                  "Hi. How are you? Fine",
                  10,
                  10,
                  &cTextFileEditor::UserSelectSentence,
                  {3, 16}},
        WidenCase{"Field", "x\tyy\tz", 3, 3, &cTextFileEditor::UserSelectField, {2, 4}},
        WidenCase{"FieldEndsAtLf", "x\tyy\nz", 3, 3, &cTextFileEditor::UserSelectField, {2, 4}},
        WidenCase{"Balance", "f(a[b]c)", 5, 5, &cTextFileEditor::UserBalance, {4, 5}},
        WidenCase{"BalanceUnpaired", "f(a[b]c)", 7, 7, &cTextFileEditor::UserBalance, {4, 7}},
        WidenCase{"BalanceNoClose", "f(a[bc", 5, 5, &cTextFileEditor::UserBalance, {5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionCommands, ParagraphWithAndWithoutItsBreak) {
    open("a\r\nb");
    select(1, 1);
    // The command sets the selection before it returns, with no dialog and no task, so the result
    // can be read straight away.
    window->UserSelectParagraph(true);
    EXPECT_EQ(selection(), Sel(0, 3));
    // The first call widened the selection, so the caret is put back to start the second from the
    // same place.
    select(1, 1);
    window->UserSelectParagraph(false);
    EXPECT_EQ(selection(), Sel(0, 1));
}

// From 3, between a and b, the brackets at 1 and 4 are the nearest, and the selection is what lies
// between them, 2 to 4.
TEST_F(SelectionCommands, SelectTokenWidensToTheNearestBrackets) {
    open("x(ab)y");
    select(3, 3);
    run([&] { window->SelectToken("([{<", false, ")]}>", false); });
    EXPECT_EQ(selection(), Sel(2, 4));
}

} // namespace
