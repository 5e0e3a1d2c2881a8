// The editor control on a large text, offscreen: from the installed block to the first painted
// frame, against QPlainTextEdit::setPlainText of the same text to its first frame; a first paint
// far into the text against one at its start; and 100 MB against 1 MB, in time and in the memory
// the control adds. The control lays out only the visible rows from an anchor search and never
// copies the block, so neither its time nor its memory grows with the text. Then a keystroke
// against a memmove of the same tail and against QPlainTextEdit, thumb jumps far and near, a page
// down and three wheel rows; and a screen of right-to-left rows, shaped by Qt, against a screen
// of Latin rows drawn glyph by glyph.
#include "bench/BenchApplication.h"
#include "bench/SideBySide.h"

#include "core/text/osMemoryBlock.h"
#include "ui/editor/control/EditorTestSupport.h"
#include "ui/editor/control/cTextEditor.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <malloc.h>

#include <cstring>
#include <vector>

#include <memory>
#include <string>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct EditorText {
    std::string text;
    size_t longLineStart = 0;
};

// Words with multi-byte characters, lines ending in LF and CR LF by turns, and at 30 % one line
// of longLine bytes without a line break or a space.
EditorText editorText(size_t size, size_t longLine) {
    static const char* const kWords[] = {"alpha",   "délta", "théta", "kappa", "nü",
                                         "ÿpsilon", "€uro",  "sigma", "日本",  "rho"};
    EditorText made;
    std::string& s = made.text;
    s.reserve(size + longLine + 64);
    uint32_t seed = 12345;
    int column = 0;
    bool crlf = false;
    while (s.size() < size) {
        if (longLine && s.size() >= size * 3 / 10) {
            made.longLineStart = s.size();
            for (size_t i = 0; i < longLine; ++i)
                s += char('a' + i % 26);
            s += '\n';
            longLine = 0;
        }
        seed = seed * 1103515245u + 12345u;
        s += kWords[(seed >> 16) % 10];
        column += 7;
        if (column > 70) {
            s += crlf ? "\r\n" : "\n";
            crlf = !crlf;
            column = 0;
        } else {
            s += ' ';
        }
    }
    return made;
}

const EditorText& text100MB() {
    static const EditorText text = editorText(100'000'000, 1'000'000);
    return text;
}

const EditorText& text1MB() {
    static const EditorText text = editorText(1'000'000, 10'000);
    return text;
}

std::shared_ptr<osMemoryBlock> loaded(const std::string& text) {
    auto block = std::make_shared<osMemoryBlock>(int32_t(text.size()), false);
    block->PutText(text, 0);
    return block;
}

size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

class BenchEditor : private editortest::OwnBuffer, public cTextEditor {
public:
    BenchEditor() : cTextEditor(Text) {
        resize(kWidth, kHeight);
        show();
    }
    using cTextEditor::Reset;

    void open(const std::shared_ptr<osMemoryBlock>& block) {
        SetTextBlock(block, false, -1, -1);
        repaint();
    }
    void firstPaintAt(int32_t offset) {
        Reset(offset, false, true, true);
        repaint();
    }
};

void BM_EditorOpenAgainstPlainTextEdit(benchmark::State& state) {
    bench::application();
    const std::string& text = text100MB().text;
    const auto block = loaded(text);
    const QString plain = QString::fromUtf8(text.data(), qsizetype(text.size()));
    BenchEditor editor;
    std::unique_ptr<QPlainTextEdit> baseline;
    bench::sideBySide(
        state, [&] { editor.open(block); },
        [&] {
            baseline = std::make_unique<QPlainTextEdit>();
            baseline->resize(kWidth, kHeight);
            baseline->show();
            baseline->setPlainText(plain);
            baseline->repaint();
        },
        1.0,
        [&] {
            baseline.reset();
            editor.ExchangeTextBlock(nullptr);
        });
}
BENCHMARK(BM_EditorOpenAgainstPlainTextEdit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_EditorFirstPaintFarIntoTheText(benchmark::State& state) {
    bench::application();
    const std::string& text = text100MB().text;
    BenchEditor editor;
    editor.open(loaded(text));
    const int32_t offset = int32_t(int64_t(text.size()) * state.range(0) / 100);
    bench::sideBySide(
        state, [&] { editor.firstPaintAt(offset); }, [&] { editor.firstPaintAt(0); });
}
BENCHMARK(BM_EditorFirstPaintFarIntoTheText)
    ->Arg(1)
    ->Arg(50)
    ->Arg(99)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Inside the line of 1 MB the row start is searched from the anchor below the offset, against a
// first paint at the line's own start, which shows rows just as full.
void BM_EditorFirstPaintInsideALongLine(benchmark::State& state) {
    bench::application();
    const EditorText& text = text100MB();
    BenchEditor editor;
    editor.open(loaded(text.text));
    const int32_t lineStart = int32_t(text.longLineStart);
    bench::sideBySide(
        state, [&] { editor.firstPaintAt(lineStart + 500'000); },
        [&] { editor.firstPaintAt(lineStart); });
}
BENCHMARK(BM_EditorFirstPaintInsideALongLine)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Screens of rows in Hebrew and Arabic, each row laid out by Qt as one shaped text in visual
// order, against screens of Latin rows of the same length drawn glyph by glyph. With argument 0
// the same screen is painted again (its rows shaped once); with 1 every paint shows rows not
// seen before, so each is shaped anew, while the Latin glyph pictures serve any text.
constexpr int kScreenRows = 60;
constexpr int kScreens = 40;

std::string screensOf(const std::vector<std::string>& words) {
    std::string text;
    for (int line = 0; line < kScreenRows * kScreens; ++line) {
        for (int word = 0; word < 9; ++word)
            text += words[size_t(line + word) % words.size()] + " ";
        text += std::to_string(line) + "\n";
    }
    return text;
}

void BM_EditorRightToLeftScreenAgainstLatin(benchmark::State& state) {
    bench::application();
    const std::string rightToLeft =
        screensOf({"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D",
                   "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8"});
    const std::string latin = screensOf({"shalom", "olamim", "salaam", "kitaab"});
    const bool fresh = state.range(0) != 0;
    BenchEditor shaped;
    shaped.open(loaded(rightToLeft));
    BenchEditor plain;
    plain.open(loaded(latin));
    int screen = 0;
    // About the offset of a screen's first row; the paint starts at the row that holds it.
    const auto at = [&](const std::string& text) {
        return int32_t(text.size() / kScreens) * (fresh ? screen % kScreens : 0);
    };
    bench::sideBySide(
        state, [&] { shaped.firstPaintAt(at(rightToLeft)); },
        [&] { plain.firstPaintAt(at(latin)); }, 1.0, [&] { ++screen; });
}
BENCHMARK(BM_EditorRightToLeftScreenAgainstLatin)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Opens a fresh control on block and answers the heap it added.
size_t addedByOpening(const std::shared_ptr<osMemoryBlock>& block) {
    const size_t before = heapInUse();
    BenchEditor editor;
    editor.open(block);
    const size_t after = heapInUse();
    return after > before ? after - before : 0;
}

void BM_EditorOpen100MBAgainst1MB(benchmark::State& state) {
    bench::application();
    const auto large = loaded(text100MB().text);
    const auto small = loaded(text1MB().text);
    BenchEditor editor;
    bench::sideBySide(
        state, [&] { editor.open(large); }, [&] { editor.open(small); }, 1.0,
        [&] { editor.ExchangeTextBlock(nullptr); });
    const double largeBytes = double(addedByOpening(large));
    const double smallBytes = double(addedByOpening(small));
    state.counters["added_MB_100MB"] = largeBytes / 1e6;
    state.counters["added_MB_1MB"] = smallBytes / 1e6;
    state.counters["memory_ratio"] = largeBytes / smallBytes;
}
BENCHMARK(BM_EditorOpen100MBAgainst1MB)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The control with its keyboard and scrolling open to the benchmarks; its owner is none, so the
// notifications cost a test of the owner only.
class TypingEditor : public BenchEditor {
public:
    void type(const char* text) {
        EditorKey key;
        key.text = text;
        Event_KeyDown(key);
        repaint();
    }
    void wheelRows(int32_t rows) {
        Event_MouseWheel(0, 0, 0, rows);
        repaint();
    }
};

// One keystroke at the start, the middle and the end of 100 MB, to its painted frame, against a
// memmove of the same tail by one byte: the least any edit of one contiguous block costs.
void BM_EditorKeystrokeAgainstMemmove(benchmark::State& state) {
    bench::application();
    const std::string& text = text100MB().text;
    TypingEditor editor;
    editor.open(loaded(text));
    const int32_t offset = int32_t(int64_t(text.size()) * state.range(0) / 100);
    std::vector<char> tail(text.size() - size_t(offset) + 1);
    bench::sideBySide(
        state, [&] { editor.type("x"); },
        [&] {
            std::memmove(tail.data() + 1, tail.data(), tail.size() - 1);
            benchmark::DoNotOptimize(tail.data());
        },
        1.0,
        [&] {
            editor.InsertText("", offset, offset + 1, false, false);
            editor.SetSelection(offset, offset, true, false);
        });
}
BENCHMARK(BM_EditorKeystrokeAgainstMemmove)
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same keystroke against QPlainTextEdit's, both in the middle of the 100 MB text.
void BM_EditorKeystrokeAgainstPlainTextEdit(benchmark::State& state) {
    bench::application();
    const std::string& text = text100MB().text;
    TypingEditor editor;
    editor.open(loaded(text));
    const int32_t offset = int32_t(text.size() / 2);
    editor.SetSelection(offset, offset, true, false);
    QPlainTextEdit baseline;
    baseline.resize(kWidth, kHeight);
    baseline.show();
    baseline.setPlainText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    QTextCursor cursor = baseline.textCursor();
    cursor.setPosition(baseline.document()->characterCount() / 2);
    baseline.setTextCursor(cursor);
    bench::sideBySide(
        state, [&] { editor.type("x"); },
        [&] {
            baseline.insertPlainText(QStringLiteral("x"));
            baseline.repaint();
        });
}
BENCHMARK(BM_EditorKeystrokeAgainstPlainTextEdit)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);

// A thumb jump to 90 % of the text against one to 1 %: the row start is found from an anchor, so
// the position does not matter.
void BM_EditorThumbJumpFarAgainstNear(benchmark::State& state) {
    bench::application();
    const std::string& text = text100MB().text;
    TypingEditor editor;
    editor.open(loaded(text));
    const int32_t far = int32_t(int64_t(text.size()) * 90 / 100);
    const int32_t near = int32_t(text.size() / 100);
    bench::sideBySide(
        state,
        [&] {
            editor.ScrollToOffset(far, true);
            editor.repaint();
        },
        [&] {
            editor.ScrollToOffset(near, true);
            editor.repaint();
        });
}
BENCHMARK(BM_EditorThumbJumpFarAgainstNear)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A page down and three wheel rows in the middle of the text, each against a jump to where it
// starts, which lays out and paints the same number of rows.
void BM_EditorPageDownAgainstJump(benchmark::State& state) {
    bench::application();
    const std::string& text = text100MB().text;
    TypingEditor editor;
    editor.open(loaded(text));
    const int32_t middle = int32_t(text.size() / 2);
    editor.ScrollToOffset(middle, false);
    bench::sideBySide(
        state,
        [&] {
            editor.ScrollPageDown();
            editor.repaint();
        },
        [&] {
            editor.ScrollToOffset(middle, false);
            editor.repaint();
        });
}
BENCHMARK(BM_EditorPageDownAgainstJump)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EditorThreeWheelRowsAgainstJump(benchmark::State& state) {
    bench::application();
    const std::string& text = text100MB().text;
    TypingEditor editor;
    editor.open(loaded(text));
    const int32_t middle = int32_t(text.size() / 2);
    editor.ScrollToOffset(middle, false);
    bench::sideBySide(
        state, [&] { editor.wheelRows(3); },
        [&] {
            editor.ScrollToOffset(middle, false);
            editor.repaint();
        });
}
BENCHMARK(BM_EditorThreeWheelRowsAgainstJump)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
