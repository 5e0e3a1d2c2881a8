#include "common/Universals.h"
#include "ui/print/PrintTaskTestSupport.h"

#include "app/values/HeaderFooterCodes.h"
#include "ui/editor/control/cTextEditor.h"

#include <QDateTime>
#include <QLocale>

using namespace PrintTesting;
using namespace HeaderFooterCodes;

namespace {

// Compared word for word with the message shown, so a change of wording in the task has to be made
// here too.
constexpr const char* kTooSmall = "The page size was too small to print given the current "
                                  "borders and page layout font styles.";

} // namespace

// Three columns with two gaps of 18 share the width: (147 - 36) / 3 = 37 points each, beginning at
// 0, 55 and 110. The "1" is 6 wide, so it is drawn at 0, centred at 55 + (37 - 6) / 2 = 70, and
// right-aligned at 110 + 37 - 6 = 141. At 146 the division gives 36 and no part is drawn.
TEST_F(PrintTaskTest, HeaderColumnsNeedAPrintWidthOf147Points) {
    const struct Case {
        int32_t width;
        std::vector<int32_t> xs;
    } cases[] = {{146, {}}, {147, {0, 70, 141}}};
    for (const Case& c : cases) {
        presenter.record = std::make_shared<PrintRecord>();
        presenter.settings.width = c.width;
        layout->HeaderLeft = layout->HeaderCenter = layout->HeaderRight = kPageNumber;
        print("text");
        // The sheet is expected even at 146: a width too small for the columns drops the header
        // parts, not the page.
        ASSERT_EQ(presenter.record->sheets.size(), 1u) << c.width;
        std::vector<int32_t> xs;
        for (const Drawn& part : parts(0)) {
            xs.push_back(part.x);
            EXPECT_EQ(part.text, "1");
            EXPECT_EQ(part.y, 9) << "the header's glyphs begin at the print area's top";
            EXPECT_EQ(part.wrapWidth, 37);
        }
        EXPECT_EQ(xs, c.xs) << c.width;
    }
}

TEST_F(PrintTaskTest, APageHoldsTheLinesThatEndStrictlyInsideTheBodyBand) {
    const struct Case {
        int32_t height;
        size_t lines;
    } cases[] = {{588, 48}, {589, 49}};
    for (const Case& c : cases) {
        presenter.record = std::make_shared<PrintRecord>();
        presenter.settings.height = c.height;
        print(numberedLines(100));
        EXPECT_EQ(lines(0).size(), c.lines) << c.height;
        // The next page must begin with the line that did not fit, so none is lost or printed
        // twice at the page break.
        EXPECT_EQ(lines(1).begin()->second, "l" + QString::number(c.lines + 1)) << c.height;
    }
}

TEST_F(PrintTaskTest, APrintAreaAsHighAsTheBandsNeedIsAcceptedAndOnePointLessRefused) {
    // Lines and bands are 12 high, with 18 points between bands. With a header, a band exactly
    // as high as needed holds no line (the line must end above its bottom) and is refused too.
    const struct Case {
        bool header;
        bool footer;
        int32_t height;
        bool accepted;
    } cases[] = {{false, false, 30, true}, {false, false, 29, false}, {false, true, 60, true},
                 {false, true, 59, false}, {true, false, 42, false},  {true, false, 43, true},
                 {true, true, 72, false},  {true, true, 73, true}};
    // The heights add up from bands of 12 and gaps of 18. A footer takes 30 of 60 and leaves the
    // 30 that a page without bands needs as well. A header takes 30 of 43 and leaves 13, just
    // enough for a line that ends at 12; at 42 the line would end on the bottom.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.header << c.footer << " " << c.height);
        presenter.record = std::make_shared<PrintRecord>();
        dialogs.shown.clear();
        presenter.settings.height = c.height;
        layout->HeaderLeft = c.header ? kPageNumber : kNone;
        layout->FooterLeft = c.footer ? kPageNumber : kNone;
        print("one\ntwo\n");
        EXPECT_EQ(presenter.record->sentSheets() > 0, c.accepted);
        EXPECT_EQ(messages(),
                  c.accepted ? std::vector<std::string>{} : std::vector<std::string>{kTooSmall});
        // A refused job has to let go of its surface just as a printed one does.
        EXPECT_TRUE(presenter.record->dropped);
        if (!c.accepted) {
            EXPECT_TRUE(presenter.record->sheets.empty()) << "nothing reached the printer";
        }
    }
}

TEST_F(PrintTaskTest, MarginsThatLeaveNoRoomAreRefused) {
    const struct Case {
        double left, right, top, bottom;
    } cases[] = {{35, 35, 0, 0}, {0, 0, 40, 30}, {-1, 80, 0, 0}};
    // Uses up the width first, then the height, then the width again with a negative left margin.
    // All four margins are set in each case because the layout is shared and would keep the values
    // of the case before.
    for (const Case& c : cases) {
        dialogs.shown.clear();
        presenter.record = std::make_shared<PrintRecord>();
        layout->MarginLeft = c.left;
        layout->MarginRight = c.right;
        layout->MarginTop = c.top;
        layout->MarginBottom = c.bottom;
        print("text");
        EXPECT_EQ(messages(), std::vector<std::string>{kTooSmall});
        EXPECT_TRUE(presenter.record->sheets.empty());
    }
}

TEST_F(PrintTaskTest, WidePartsBeginLeftOfTheirColumns) {
    presenter.settings.width = 147;
    // A start page of ten digits, still within int32_t, makes the first page's number wider than
    // its column.
    layout->StartPage = 1234567890;
    layout->FooterCenter = layout->FooterRight = kPageNumber;
    print("text");
    const auto footer = parts(0);
    ASSERT_EQ(footer.size(), 2u);
    // "1234567890" is 60 wide in a column of 37: 23 points too wide.
    EXPECT_EQ(footer[0].x, 37 + 18 - 11);
    // The right column begins at 110 and the part at 87, so its right edge stays at 87 + 60 = 147,
    // the edge of the print area. The centred part moves by 23 / 2, rounded down to 11.
    EXPECT_EQ(footer[1].x, 2 * 37 + 36 - 23);
    EXPECT_EQ(footer[0].y, 800 - 12 + 9) << "the footer band ends at the print area's bottom";
}

TEST_F(PrintTaskTest, LineBreaksTabsAndSpacesPlaceTheCharacters) {
    const struct Case {
        const char* label;
        std::string text;
        std::map<int32_t, QString> lines;
        std::vector<int32_t> xs;
    } cases[] = {
        {"CR, LF, CR LF", "a\rb\nc\r\nd", {{9, "a"}, {21, "b"}, {33, "c"}, {45, "d"}}, {}},
        {"a blank line", "a\n\nb", {{9, "a"}, {33, "b"}}, {}},
        {"tabs", "\tb\na\tb", {{9, "b"}, {21, "ab"}}, {24, 0, 30}},
        // 100 characters of 6 points: "aaaa " breaks after its space, which is drawn.
        {"a break after the last space that fits",
         std::string(95, 'a') + " bbbbbb",
         {{9, QString(95, 'a') + " "}, {21, "bbbbbb"}},
         {}},
        {"a word wider than the line",
         std::string(102, 'w'),
         {{9, QString(100, 'w')}, {21, "ww"}},
         {}},
    };
    // Rows are keyed by baseline, 9 + 12 per line. CR LF counts as one break, so "d" is at 45, and
    // a blank line draws nothing but still moves "b" from 21 to 33.
    for (const Case& c : cases) {
        presenter.record = std::make_shared<PrintRecord>();
        print(c.text);
        EXPECT_EQ(lines(0), c.lines) << c.label;
        // Only the tab case lists positions. A tab advances by a fixed 24 points rather than to a
        // stop: after "a" the "b" is at 6 + 24 = 30, where a stop would put it at 24.
        if (!c.xs.empty()) {
            std::vector<int32_t> xs;
            for (const Drawn& drawn : presenter.record->sheets[0])
                xs.push_back(drawn.x);
            EXPECT_EQ(xs, c.xs) << c.label;
        }
    }
}

TEST_F(PrintTaskTest, ClustersAreDrawnWholeAndControlsNotAtAll) {
    // "e" with a combining acute, a flag of two regional indicators, a tab, a control character,
    // a lead byte that begins no character, then CR LF.
    print("e\u0301x\U0001F1E9\U0001F1EAy\tz\x01!\xC3\r\n");
    std::vector<QString> texts;
    std::vector<int32_t> xs;
    for (const Drawn& drawn : presenter.record->sheets.at(0)) {
        // Combining marks and flags alone must not send a line down the shaped path.
        EXPECT_FALSE(drawn.shaped);
        texts.push_back(drawn.text);
        xs.push_back(drawn.x);
    }
    // The tab, the control character and the line break have no entry, as they only advance. The
    // lone lead byte is drawn as the replacement character and does not swallow the CR after it.
    const std::vector<QString> expected = {
        QString::fromUtf8("e\u0301"), "x", QString::fromUtf8("\U0001F1E9\U0001F1EA"), "y", "z", "!",
        QString(QChar(0xFFFD))};
    EXPECT_EQ(texts, expected);
    // A cluster advances by its measure as a whole (two characters' here), a tab by four
    // spaces, the control character \x01 by its own 6.
    EXPECT_EQ(xs, (std::vector<int32_t>{0, 12, 18, 30, 60, 72, 78}));
}

// A line of right-to-left or shaping scripts is drawn as one text for Qt to shape and order, as
// the editor draws such a row; every other line cell by cell.
TEST_F(PrintTaskTest, LinesOfRightToLeftOrShapingScriptsAreDrawnAsOneShapedText) {
    // Stands in the shaped text for each line break character, so LF adds one and CR LF two. The
    // Devanagari text has no break at its end and gets none.
    const QChar zeroWidthSpace(0x200B);
    const struct Case {
        const char* what;
        std::string text;
        std::vector<QString> shaped; // the shaped lines, in order; none for a line drawn by cells
    } cases[] = {
        {"Hebrew with digits",
         "\u05E9\u05DC\u05D5\u05DD 123\n",
         {QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD 123") + zeroWidthSpace}},
        {"Arabic, a tab and CR LF",
         "\u0645\u0631\u062D\u0628\u0627\t42\r\nnext",
         {QString::fromUtf8("\u0645\u0631\u062D\u0628\u0627\t42") + zeroWidthSpace +
          zeroWidthSpace}},
        {"Devanagari with a combining sign",
         "\u0928\u092E\u0938\u094D\u0924\u0947",
         {QString::fromUtf8("\u0928\u092E\u0938\u094D\u0924\u0947")}},
        {"Latin, Greek and CJK", "abc \u03B1\u03B2 \u6F22\u5B57\n", {}},
    };
    for (const Case& c : cases) {
        presenter.record = std::make_shared<PrintRecord>();
        print(c.text);
        std::vector<QString> shaped;
        for (const Drawn& drawn : presenter.record->sheets.at(0)) {
            // Lines drawn by cells are left out here, so "next" does not appear in the Arabic case
            // and the last case expects an empty list.
            if (!drawn.shaped)
                continue;
            shaped.push_back(drawn.text);
            EXPECT_EQ(drawn.x, 0) << c.what;
            EXPECT_EQ(drawn.y, 9) << c.what << ": on the first line's baseline";
            EXPECT_EQ(drawn.tabStop, 24) << c.what << ": a tab stop every four spaces";
        }
        EXPECT_EQ(shaped, c.shaped) << c.what;
    }
}

TEST_F(PrintTaskTest, PageNumbersFollowTheStartPageAndTheRange) {
    // A footer with the page number leaves a body band of 30 in 60: two lines a page, so ten
    // lines make five pages.
    const struct Case {
        const char* label;
        int32_t startPage;
        int64_t first, last;
        std::vector<QString> numbers;
        QString firstLine;
    } cases[] = {
        {"all pages", 1, 1, INT64_MAX, {"1", "2", "3", "4", "5"}, "l1"},
        {"start page 0", 0, 1, INT64_MAX, {"0", "1", "2", "3", "4"}, "l1"},
        {"start page 5, from page 3", 5, 3, INT64_MAX, {"7", "8", "9"}, "l5"},
        {"pages 3 to 4", 1, 3, 4, {"3", "4"}, "l5"},
        {"a range past the end", 1, 7, 8, {}, ""},
    };
    for (const Case& c : cases) {
        presenter.record = std::make_shared<PrintRecord>();
        presenter.settings.height = 60;
        presenter.settings.firstPage = c.first;
        presenter.settings.lastPage = c.last;
        layout->StartPage = c.startPage;
        layout->FooterCenter = kPageNumber;
        print(numberedLines(10));
        const auto& record = *presenter.record;
        ASSERT_EQ(record.sheets.size(), c.numbers.size()) << c.label;
        // A range past the end is no error; it just leaves nothing to send.
        EXPECT_EQ(record.sentSheets(), c.numbers.size()) << c.label;
        for (size_t sheet = 0; sheet < c.numbers.size(); ++sheet) {
            ASSERT_EQ(parts(sheet).size(), 1u) << c.label;
            EXPECT_EQ(parts(sheet)[0].text, c.numbers[sheet]) << c.label;
        }
        if (!c.numbers.empty()) {
            EXPECT_EQ(lines(0).begin()->second, c.firstLine) << c.label;
        }
    }
}

TEST_F(PrintTaskTest, AnUnsavedDocumentPrintsNoFilePartsAndTheMomentOfPrinting) {
    layout->HeaderLeft = kTitle;
    layout->HeaderCenter = kDateCreated;
    layout->HeaderRight = kTimeModified;
    layout->FooterLeft = kCurrentDate;
    layout->FooterRight = kCurrentTime;
    const QDateTime before = QDateTime::currentDateTime();
    // 200 lines of 12 points are 2400 high, more than one sheet holds, so there are later sheets
    // to compare with the first.
    print(numberedLines(200));
    const QLocale locale = QLocale::system();
    ASSERT_GE(presenter.record->sheets.size(), 2u);
    for (size_t sheet = 0; sheet < presenter.record->sheets.size(); ++sheet) {
        const auto shown = parts(sheet);
        // Only the two footer parts remain: title, creation date and modification time need a file
        // and yield nothing without one.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].text, locale.toString(before.date(), QLocale::ShortFormat));
        // The time is compared with the first sheet's own text, not with the clock, since a minute
        // may turn while the job runs.
        EXPECT_EQ(shown[1].text, parts(0)[1].text) << "the same moment on every page";
    }
}

TEST_F(PrintTaskTest, CopiesArePrintedByTheTaskAlone) {
    const struct Case {
        const char* label;
        bool single;
        int32_t copies;
        std::vector<std::string> calls;
        size_t sent;
    } cases[] = {
        {"Print Single: one copy of three, no dialog", true, 3, {"OpenPrinter"}, 2},
        {"three copies on a printer that copies by itself", false, 3, {"OpenPrinterDialog"}, 6},
    };
    // A body band of 30 holds two lines, so three lines take two sheets: 2 for the single copy and
    // 3 * 2 = 6 for three copies.
    for (const Case& c : cases) {
        presenter.record = std::make_shared<PrintRecord>();
        presenter.calls.clear();
        presenter.settings.copies = c.copies;
        presenter.settings.height = 30;
        print("one\ntwo\nthree\n", c.single);
        EXPECT_EQ(presenter.calls, c.calls) << c.label;
        // The printer's own count must stay at 1. If it were also told to make three copies, the
        // six sheets would come out three times.
        EXPECT_EQ(presenter.record->printerCopies, 1) << c.label;
        EXPECT_EQ(presenter.record->sentSheets(), c.sent) << c.label;
    }
    // Each copy begins on its own sheet, from its first page.
    EXPECT_EQ(lines(2).begin()->second, "one");
    // The record is that of the last case, three copies of two sheets, so sheets 2 and 3 are the
    // second copy.
    EXPECT_EQ(lines(3).begin()->second, "three");
}

TEST_F(PrintTaskTest, AnErrorAbortsTheJobAndSendsNothing) {
    presenter.settings.height = 30;
    presenter.settings.failingSheet = 2;
    // Six lines make three sheets, so the failure comes when part of the job is already drawn.
    print(numberedLines(6));
    EXPECT_TRUE(presenter.record->aborted);
    // Counts sheets sent, not sheets drawn: those drawn before the error must be discarded with
    // the job.
    EXPECT_EQ(presenter.record->sentSheets(), 0u);
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "An error occurred while printing: The printer is out of paper."});
    EXPECT_EQ(window->StatusBar()->maximum(), 1) << "progress cleared";
}

TEST_F(PrintTaskTest, StopAbortsTheJobAndSendsNothing) {
    presenter.settings.height = 30;
    window->SetText(numberedLines(20));
    // Starts the job directly instead of through print(), which returns when the job is over,
    // because Stop has to be pressed while it runs.
    window->Print(false);
    // Gives the job a chance to begin; the busy check that follows makes sure that Stop meets a
    // running job.
    Universals::Yield();
    ASSERT_TRUE(window->GetIsBusy());
    window->_mStopFiltering_Action();
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(presenter.record->aborted);
    EXPECT_FALSE(presenter.record->finished);
    // Twenty lines at two a sheet would make ten, so fewer shows that the job ended early.
    EXPECT_LT(presenter.record->sheets.size(), 10u);
    // Unlike an error, a stop asked for by the user is not reported.
    EXPECT_TRUE(messages().empty());
}

TEST_F(PrintTaskTest, TheCommandRefusesAnEmptyTextAndPostsNothingWithoutAPrinter) {
    const struct Case {
        const char* label;
        std::string text;
        bool noPrinter;
        bool cancel;
        std::vector<std::string> messages;
        std::vector<std::string> calls;
    } cases[] = {
        {"empty text", "", false, false, {"There is no text to print."}, {}},
        {"no printer",
         "text",
         true,
         false,
         {"Vorlane could not print because no printer is available."},
         {"OpenPrinterDialog"}},
        {"cancelled", "text", false, true, {}, {"OpenPrinterDialog"}},
    };
    // The expected calls show the order of the checks: empty text is refused before a printer is
    // asked for, while the other two cases get as far as the dialog. A cancelled dialog gives no
    // message.
    for (const Case& c : cases) {
        dialogs.shown.clear();
        presenter.calls.clear();
        presenter.noPrinter = c.noPrinter;
        presenter.cancel = c.cancel;
        print(c.text);
        EXPECT_EQ(messages(), c.messages) << c.label;
        EXPECT_EQ(presenter.calls, c.calls) << c.label;
        // One record serves all the cases, since none of them may draw a sheet.
        EXPECT_TRUE(presenter.record->sheets.empty()) << c.label;
        EXPECT_FALSE(window->GetIsBusy()) << c.label;
    }
}

TEST_F(PrintTaskTest, TheWindowsPageSetupReachesThePrinter) {
    print("text");
    EXPECT_EQ(presenter.setupSeen, kLargePaper);
}

TEST_F(PrintTaskTest, AWindowWithASelectionPrintsTheWholeText) {
    auto text = std::make_shared<osMemoryBlock>(0, false);
    text->PutText("first\nsecond\n", 0);
    // The range from 6 to 12 covers "second", so a job limited to the selection would not draw
    // "first".
    window->TextEditor()->SetTextBlock(text, false, 6, 12);
    window->Print(false);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(lines(0), (std::map<int32_t, QString>{{9, "first"}, {21, "second"}}));
}

TEST_F(PrintTaskTest, ABusyWindowDoesNotPrint) {
    window->SetText("text");
    window->SetIsBusy(true);
    window->Print(false);
    // Print must return before it opens any printer or dialog, not merely hold the job back.
    EXPECT_TRUE(presenter.calls.empty());
    window->SetIsBusy(false);
}
