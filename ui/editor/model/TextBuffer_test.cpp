// The document's text without a view: the block moving in and out whole, offsets made safe,
// edits that the selection follows, the clipboard commands, the edit gate every edit passes, and
// the views hearing of every change but their own.
#include "ui/editor/model/TextBuffer.h"

#include "LimitScopes_test.h"
#include "common/ClipboardFunctions.h"
#include "common/ClipboardTestSupport.h"
#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/model/EditorOffsets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::shared_ptr<osMemoryBlock> blockOf(std::string_view text) {
    auto block = std::make_shared<osMemoryBlock>(int32_t(text.size()), false);
    block->PutText(text, 0);
    return block;
}

// Lines of 9 letters and a line feed.
std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "abcdefghi\n";
    return text;
}

void expectSelection(const cPoint& selection, int32_t start, int32_t finish) {
    EXPECT_EQ(selection.Start, start);
    EXPECT_EQ(selection.Finish, finish);
}

class TextBufferTest : public ::testing::Test {
protected:
    std::string text() { return buffer.GetText(0, buffer.GetTextByteSize()); }
    cPoint selection() const { return buffer.GetSelection(); }

    TextBuffer buffer;
};

} // namespace

TEST_F(TextBufferTest, ANewBufferHoldsAnEmptyBlock) {
    EXPECT_EQ(buffer.GetTextByteSize(), 0);
    EXPECT_EQ(buffer.GetText(0, 10), "");
    ASSERT_NE(buffer.GetTextBlock(false), nullptr);
    EXPECT_EQ(buffer.GetTextBlock(false)->GetSize(), 0);
    EXPECT_EQ(buffer.GetTextBlock(0, 10), nullptr);
    expectSelection(selection(), 0, 0);
    EXPECT_EQ(buffer.GetLineBreak(), "\n");
}

TEST_F(TextBufferTest, TheBlockMovesAndIsSharedNeverCopied) {
    auto block = blockOf("hello world");
    buffer.SetTextBlock(block, 2, 5);
    EXPECT_EQ(buffer.GetTextBlock(false), block);
    auto copy = buffer.GetTextBlock(true);
    EXPECT_NE(copy, block);
    EXPECT_EQ(copy->GetText(0, 0), "hello world");

    auto out = buffer.ExchangeTextBlock(nullptr);
    EXPECT_EQ(out, block);
    EXPECT_EQ(block.use_count(), 2); // the test's two references; the buffer keeps none
    EXPECT_EQ(buffer.GetTextByteSize(), 0);
    EXPECT_EQ(buffer.GetTextBlock(false), nullptr);
    EXPECT_EQ(buffer.GetTextBlock(0, 5), nullptr);
    EXPECT_EQ(buffer.GetText(0, 5), "");
    EXPECT_EQ(buffer.GetSelectedText(), "");
    expectSelection(selection(), 2, 5);

    // Edits do nothing without a block.
    FakeSystemClipboard system;
    system.text = "pasted";
    ClipboardFunctions::SetClipboardText("pasted", false);
    buffer.PasteText();
    buffer.ClearSelectedText();
    buffer.CutSelectedText();
    buffer.InsertText("x", 0, 0, true, true);
    EXPECT_EQ(block->GetText(0, 0), "hello world");
    expectSelection(selection(), 2, 5);
    EXPECT_EQ(buffer.GetTextBlock(false), nullptr);

    auto back = blockOf("other");
    EXPECT_EQ(buffer.ExchangeTextBlock(back), nullptr);
    expectSelection(selection(), 0, 0);
    EXPECT_EQ(buffer.ExchangeTextBlock(block), back);
}

TEST_F(TextBufferTest, SetTextBlockTakesTheSelectionOnlyWhenBothOffsetsAreGiven) {
    buffer.SetTextBlock(blockOf("0123456789"), -1, 4);
    expectSelection(selection(), 0, 0);
    buffer.SetTextBlock(blockOf("0123456789"), 3, 6);
    expectSelection(selection(), 3, 6);
    buffer.SetTextBlock(blockOf(lines(30)), 100, 120);
    expectSelection(selection(), 100, 120);
}

TEST_F(TextBufferTest, OffsetsAreClampedOrderedAndMovedToCharacterStarts) {
    // "a", e-acute (bytes 1 and 2), "b", a euro sign (bytes 4 to 6), "c".
    const std::string original = "a\xC3\xA9"
                                 "b\xE2\x82\xAC"
                                 "c";
    buffer.SetTextBlock(blockOf(original), 2, 5);
    expectSelection(selection(), 1, 4);
    buffer.SetTextBlock(blockOf(original), 99, 6);
    expectSelection(selection(), 4, 8);
    struct Case {
        int32_t start;
        int32_t finish;
        std::string expected;
    };
    const Case cases[] = {
        {5, 5, ""},
        {-3, 2, "a"},
        {2, 3, "\xC3\xA9"},
        {6, 5, ""},
        {0, 99, original},
        {8, 3,
         "b\xE2\x82\xAC"
         "c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buffer.GetText(c.start, c.finish), c.expected) << c.start << " " << c.finish;
    EXPECT_EQ(buffer.GetTextBlock(-3, 99)->GetText(0, 0), original);
    EXPECT_EQ(buffer.GetTextBlock(7, 7), nullptr);
    EXPECT_EQ(buffer.GetTextBlock(5, 6), nullptr); // both inside the euro sign
    buffer.InsertText("x", 2, 2, false, true);
    EXPECT_EQ(buffer.GetText(0, 4), "ax\xC3\xA9");
    buffer.InsertText("", 6, 6, false, true); // inside the euro sign: nothing
    buffer.InsertText("", 4, 6, false, true); // ends inside the euro sign: deletes "b"
    EXPECT_EQ(text(), "ax\xC3\xA9\xE2\x82\xAC"
                      "c");
}

TEST_F(TextBufferTest, InsertionsMoveTheSelection) {
    buffer.SetText("0123456789");
    buffer.SetTextBlock(buffer.GetTextBlock(false), 4, 4);
    buffer.InsertText("abc", -1, -1, true, true);
    EXPECT_EQ(text(), "0123abc456789");
    expectSelection(selection(), 7, 7);

    buffer.SetTextBlock(buffer.GetTextBlock(false), 2, 5);
    buffer.InsertText("XY", -1, -1, true, true);
    EXPECT_EQ(text(), "01XYbc456789");
    expectSelection(selection(), 2, 4);

    buffer.SetTextBlock(buffer.GetTextBlock(false), 6, 6);
    buffer.InsertText("", 4, 6, false, true); // Backspace over two bytes
    expectSelection(selection(), 4, 4);
    buffer.InsertText("", 4, 5, false, true); // Delete of one byte
    expectSelection(selection(), 4, 4);
    EXPECT_EQ(text(), "01XY56789");

    // -1 for only one end stands for the whole selection; an empty block deletes it.
    buffer.SetTextBlock(buffer.GetTextBlock(false), 0, 2);
    osMemoryBlock empty(0, false);
    buffer.InsertTextBlock(empty, -1, 7, false, true);
    EXPECT_EQ(text(), "XY56789");
    expectSelection(selection(), 0, 0);

    // Without adjustSelection the selection keeps its values.
    buffer.SetTextBlock(buffer.GetTextBlock(false), 1, 2);
    buffer.InsertText("ab", 0, 0, true, false);
    expectSelection(selection(), 1, 2);
}

TEST_F(TextBufferTest, TheSelectionFollowsAReplacement) {
    buffer.SetText(lines(3));
    struct Case {
        int32_t selStart, selFinish, start, finish, delta, newStart, newFinish;
    };
    const Case cases[] = {
        {2, 4, 5, 7, 3, 2, 4},   // wholly before
        {8, 9, 5, 7, 3, 11, 12}, // wholly after
        {4, 6, 5, 7, -1, 4, 6},  // overlapping
        {2, 5, 5, 7, 2, 2, 9},   // touching at its end: grows over the edit
        {5, 5, 5, 5, 4, 9, 9},   // a caret at the insertion point ends after the text
    };
    for (const Case& c : cases) {
        buffer.SetText(lines(3));
        buffer.SetTextBlock(buffer.GetTextBlock(false), c.selStart, c.selFinish);
        buffer.InsertText(std::string(size_t(c.finish - c.start + c.delta), 'x'), c.start, c.finish,
                          false, true);
        expectSelection(selection(), c.newStart, c.newFinish);
    }
}

TEST_F(TextBufferTest, ClearingTheSelectionLeavesACaretAtItsStart) {
    buffer.SetText("0123456789");
    buffer.SetTextBlock(buffer.GetTextBlock(false), 3, 6);
    buffer.ClearSelectedText();
    EXPECT_EQ(text(), "0126789");
    expectSelection(selection(), 3, 3);
    buffer.ClearSelectedText(); // empty selection: nothing
    EXPECT_EQ(text(), "0126789");
}

TEST_F(TextBufferTest, ClipboardCommands) {
    FakeSystemClipboard system;
    buffer.SetText("0123456789");
    ClipboardFunctions::SetClipboardText("before", false);
    buffer.CopySelectedText(); // empty selection: both clipboards unchanged
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "before");
    EXPECT_FALSE(system.text);

    buffer.SetTextBlock(buffer.GetTextBlock(false), 2, 5);
    buffer.CopySelectedText();
    EXPECT_EQ(system.text, "234");
    buffer.CutSelectedText();
    EXPECT_EQ(text(), "0156789");
    expectSelection(selection(), 2, 2);

    // PasteText needs text on the system clipboard, but takes the program's copy.
    system.text.reset();
    ClipboardFunctions::SetClipboardText("abc", false);
    buffer.PasteText();
    EXPECT_EQ(text(), "0156789");
    system.text = "ignored";
    buffer.PasteText();
    EXPECT_EQ(text(), "01abc56789");
    expectSelection(selection(), 5, 5);
    buffer.SetTextBlock(buffer.GetTextBlock(false), 0, 2);
    buffer.PasteText();
    EXPECT_EQ(text(), "abcabc56789");
    expectSelection(selection(), 0, 3);
}

TEST_F(TextBufferTest, EditsOfABlockThatIsNotFreeRaiseErrorTwoAndChangeNothing) {
    buffer.SetText("0123456789");
    buffer.SetTextBlock(buffer.GetTextBlock(false), 2, 4);
    auto block = buffer.GetTextBlock(false);
    block->Lock();
    for (auto edit : {+[](TextBuffer& e) { e.InsertText("x", 0, 0, true, true); },
                      +[](TextBuffer& e) { e.ClearSelectedText(); },
                      +[](TextBuffer& e) { e.CutSelectedText(); }}) {
        try {
            edit(buffer);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeException& error) {
            EXPECT_EQ(error.ErrorNumber, 2);
        }
    }
    block->Unlock();
    EXPECT_EQ(text(), "0123456789");
    expectSelection(selection(), 2, 4);
}

TEST_F(TextBufferTest, LineBreaksOfAtMostTwoCharacters) {
    buffer.SetLineBreak("");
    EXPECT_EQ(buffer.GetLineBreak(), "");
    buffer.SetLineBreak("\r\n");
    buffer.SetLineBreak("\r\n\r");
    EXPECT_EQ(buffer.GetLineBreak(), "\r\n");
    buffer.SetLineBreak("\xE2\x80\xA8\xE2\x80\xA9"); // two characters of three bytes
    EXPECT_EQ(buffer.GetLineBreak(), "\xE2\x80\xA8\xE2\x80\xA9");
}

// A view that writes down what it hears.
class RecordingView : public iTextBufferView {
public:
    void TextInstalled(bool restored) override {
        heard.push_back(restored ? "restored" : "installed");
    }
    void TextReplaced(int32_t start, int32_t finish, int32_t length, int32_t, bool) override {
        heard.push_back("replaced " + std::to_string(start) + " " + std::to_string(finish) +
                        " by " + std::to_string(length));
    }
    void SelectionSet(bool) override { heard.push_back("selection"); }
    void OffsetShown(int32_t offset) override { heard.push_back("show " + std::to_string(offset)); }
    void SelectionShown(bool) override { heard.push_back("show selection"); }

    std::vector<std::string> heard;
};

TEST_F(TextBufferTest, EveryViewButTheOneThatMadeAChangeHearsOfIt) {
    RecordingView first;
    RecordingView second;
    buffer.AddView(first);
    buffer.AddView(second);
    buffer.SetText("abc");
    buffer.InsertText("x", 1, 2, true, true);
    buffer.Replace(0, 0, "yz", first);
    buffer.SetSelection(1, 2, false, &second);
    buffer.ShowOffset(2);
    buffer.RestoreTextBlock(blockOf("other"), -1, -1);
    buffer.RemoveView(second);
    buffer.ShowSelection(true);
    buffer.RemoveView(first);
    buffer.SetText("unheard");
    EXPECT_EQ(first.heard, (std::vector<std::string>{"installed", "replaced 1 2 by 1", "selection",
                                                     "show 2", "restored", "show selection"}));
    EXPECT_EQ(second.heard, (std::vector<std::string>{"installed", "replaced 1 2 by 1",
                                                      "replaced 0 0 by 2", "show 2", "restored"}));
}

// Every edit of the block, whoever makes it, passes the edit gate and counts one revision; a
// new block counts one without an edit; the selection and the line break count none. Every other
// move of the bytes passes the move gate and changes no text.
TEST_F(TextBufferTest, EveryEditPassesTheGateAndCountsARevision) {
    static std::vector<std::string> gated;
    static bool movesKeepTheText;
    gated.clear();
    movesKeepTheText = true;
    buffer.SetEditGate(
        [](osMemoryBlock&, int32_t start, int32_t finish, int32_t length,
           const std::function<void()>& change) {
            gated.push_back(std::to_string(start) + "-" + std::to_string(finish) + ":" +
                            std::to_string(length));
            change();
        },
        [](osMemoryBlock& block, const std::function<void()>& move) {
            const std::string before = block.GetText(0, 0);
            move();
            movesKeepTheText = movesKeepTheText && block.GetText(0, 0) == before;
        });
    FakeSystemClipboard system;
    RecordingView view;
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string text;
        uint64_t revisions;
        std::vector<std::string> gated;
    } cases[] = {
        {"a new text", [&] { buffer.SetText("0123456789"); }, "0123456789", 1, {}},
        {"the selection", [&] { buffer.SetSelection(2, 4, false); }, "0123456789", 0, {}},
        {"the line break", [&] { buffer.SetLineBreak("\r\n"); }, "0123456789", 0, {}},
        {"an insertion",
         [&] { buffer.InsertText("ab", 9, 9, false, true); },
         "012345678ab9",
         1,
         {"9-9:2"}},
        {"a view's key", [&] { buffer.Replace(0, 1, "#", view); }, "#12345678ab9", 1, {"0-1:1"}},
        {"a cut", [&] { buffer.CutSelectedText(); }, "#145678ab9", 1, {"2-4:0"}},
        {"a paste", [&] { buffer.PasteText(); }, "#12345678ab9", 1, {"2-2:2"}},
        {"a clear",
         [&] {
             buffer.SetSelection(0, 1, false);
             buffer.ClearSelectedText();
         },
         "12345678ab9",
         1,
         {"0-1:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gated.clear();
        const uint64_t before = buffer.GetRevision();
        c.change();
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(buffer.GetRevision() - before, c.revisions);
        EXPECT_EQ(gated, c.gated);
    }
    EXPECT_TRUE(movesKeepTheText);
}

// Edits at many places in turn, near the last one and far from it, with multi-byte characters
// and CR LF pairs, selections that span the gap, the clipboard, and now and then a reader that
// needs the text in one run: after each, the buffer holds what a plain string edited with the
// whole-text offset rules holds, and its selection is what those rules make of it. Once on a
// short text, and once on a large one whose moves count as long, so that its first edit opens
// room by moving pages and its gap moves far on threads.
TEST_F(TextBufferTest, EditsAroundTheGapAgreeWithAPlainString) {
    const std::vector<std::string> pieces = {
        "a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E", "\r\n", "\n", " ", "\r"};
    for (const int32_t filler : {0, 9 << 20}) {
        SCOPED_TRACE(filler);
        const LongMoveFromScope longFrom(filler > 0 ? 4096 : LongMoveFrom);
        std::mt19937 random(4242);
        const auto below = [&](int32_t bound) {
            return std::uniform_int_distribution<int32_t>(0, std::max(bound, 0))(random);
        };
        const auto someText = [&](int32_t count) {
            std::string text;
            for (int32_t i = 0; i < count; ++i)
                text += pieces[size_t(below(int32_t(pieces.size()) - 1))];
            return text;
        };
        std::string model = someText(3000) + std::string(size_t(filler), 'x') + someText(3000);
        buffer.SetText(model);
        FakeSystemClipboard system;
        RecordingView view;
        int32_t last = int32_t(model.size()) / 2;
        // An offset near the last edit, or anywhere; either may fall inside a character or a pair.
        const auto place = [&] {
            const int32_t size = int32_t(model.size());
            return below(9) < 7 ? std::clamp(last + below(20) - 10, 0, size) : below(size);
        };
        const auto normalized = [&](int32_t& start, int32_t& finish) {
            EditorOffsets::Normalize(model, start, finish);
        };
        const auto replaceInModel = [&](int32_t start, int32_t finish, const std::string& text) {
            model.replace(size_t(start), size_t(finish - start), text);
            last = start + int32_t(text.size());
        };
        for (int step = 0; step < 2500; ++step) {
            SCOPED_TRACE(step);
            int32_t start = place();
            int32_t finish = below(5) == 0 ? place() : start + below(6);
            const std::string text = someText(below(4));
            switch (below(5)) {
            case 0:
                buffer.InsertText(text, start, finish, false, false);
                normalized(start, finish);
                replaceInModel(start, finish, text);
                break;
            case 1: {
                buffer.SetSelection(start, finish, false);
                normalized(start, finish);
                start = EditorOffsets::OutsideCrLf(model, start);
                finish = EditorOffsets::OutsideCrLf(model, finish);
                expectSelection(selection(), start, finish);
                ASSERT_EQ(buffer.GetSelectedText(),
                          model.substr(size_t(start), size_t(finish - start)));
                break;
            }
            case 2: {
                // A view's key types at a place it has made safe itself.
                normalized(start, start);
                buffer.Replace(start, start, text, view);
                replaceInModel(start, start, text);
                break;
            }
            case 3: {
                buffer.SetSelection(start, finish, false);
                const cPoint cut = selection();
                system.text.reset();
                buffer.CutSelectedText();
                if (cut.Finish > cut.Start) {
                    ASSERT_EQ(system.text.value_or(""),
                              model.substr(size_t(cut.Start), size_t(cut.Finish - cut.Start)));
                    replaceInModel(cut.Start, cut.Finish, "");
                }
                break;
            }
            default: {
                buffer.SetSelection(start, finish, false);
                const cPoint pasted = selection();
                system.text = text;
                ClipboardFunctions::SetClipboardText(text, false);
                buffer.PasteText();
                if (!text.empty())
                    replaceInModel(pasted.Start, pasted.Finish, text);
            }
            }
            ASSERT_EQ(buffer.GetTextByteSize(), int32_t(model.size()));
            const int32_t from = below(int32_t(model.size()));
            const int32_t to = std::min(int32_t(model.size()), from + 1 + below(30));
            ASSERT_EQ(buffer.GetText(from, to), [&] {
                int32_t a = from;
                int32_t b = to;
                normalized(a, b);
                return model.substr(size_t(a), size_t(b - a));
            }());
            if (step % 97 == 0) {
                // A reader of the whole run, as a save or a filter is, and a copy.
                BlockReadLock whole(*buffer.GetTextBlock(false));
                ASSERT_TRUE(whole.text() == model);
            }
            if (step % 101 == 0) {
                ASSERT_TRUE(buffer.GetTextBlock(true)->GetText(0, 0) == model);
            }
        }
    }
}

TEST(cPoint, LengthMayBeNegative) {
    EXPECT_EQ(cPoint(9, 4).GetLength(), -5);
    EXPECT_EQ(cPoint().GetLength(), 0);
}
