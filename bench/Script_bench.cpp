// The script engine on text scripts, each beside the same program run by python3 as a child
// process on the same text (the goal is a ratio of at most 1): reversing each of 100,000 lines
// character by character, 10 million integer additions, a 100,000-line text rebuilt line by
// line, and each of its lines numbered in place. The line reversal is also measured beside C++,
// and Mid over every character of a 1 MB text, and at two distant places in turn, beside the same
// walk over an ASCII text of as many characters (the goal is at most 3). Each line's words
// reversed and the lines in reverse order cut a text into views and join them again.
#include "bench/BenchText.h"
#include "bench/SideBySide.h"
#include "bench/ToolFolder.h"
#include "platform/script/SorelScript.h"

#include <QProcess>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kLines = 100000;

const char* const kBasic = R"(Dim lines() As String = Split(GetText(), EndOfLine)
Dim total, i, j As Integer
Dim line, reversed As String
For j = 0 To Ubound(lines)
  line = lines(j)
  reversed = ""
  For i = Len(line) To 1 Step -1
    reversed = reversed + Mid(line, i, 1)
  Next
  total = total + Len(reversed)
Next
Result = total
)";

const char* const kPython = R"(import sys
text = sys.stdin.buffer.read().decode("utf-8")
total = 0
for line in text.split("\n"):
    reversed_ = ""
    for i in range(len(line) - 1, -1, -1):
        reversed_ = reversed_ + line[i]
    total = total + len(reversed_)
print(total)
)";

const char* const kBasicAdditions = R"(Dim i, total As Integer
For i = 1 To 10000000
  total = total + i
Next
Result = total
)";

const char* const kPythonAdditions = R"(total = 0
for i in range(1, 10000001):
    total = total + i
print(total)
)";

const char* const kBasicRebuild = R"(Dim lines() As String = Split(GetText(), EndOfLine)
Dim rebuilt As String
Dim i As Integer
For i = 0 To Ubound(lines)
  rebuilt = rebuilt + lines(i) + EndOfLine
Next
Result = Len(rebuilt)
)";

// Python grows a text in place only with "+=" on a local variable; "rebuilt = rebuilt + line"
// at the top level copies the whole text on every line.
const char* const kPythonRebuild = R"(import sys
def rebuild(text):
    rebuilt = ""
    for line in text.split("\n"):
        rebuilt += line + "\n"
    return rebuilt
print(len(rebuild(sys.stdin.buffer.read().decode("utf-8"))))
)";

// Each line given its number and a tab, as a per-line script filter does.
const char* const kBasicNumberLines = R"(Dim lines() As String = Split(GetText(), EndOfLine)
Dim i As Integer
For i = 0 To Ubound(lines)
  lines(i) = Str(i + 1) + Chr(9) + lines(i)
Next
Result = Len(Join(lines, EndOfLine))
)";

const char* const kPythonNumberLines = R"(import sys
lines = sys.stdin.buffer.read().decode("utf-8").split("\n")
for i in range(len(lines)):
    lines[i] = str(i + 1) + "\t" + lines[i]
print(len("\n".join(lines)))
)";

const char* const kBasicEveryCharacter = R"(Dim text As String = GetText()
Dim i, total As Integer
For i = 1 To Len(text)
  total = total + Len(Mid(text, i, 1))
Next
Result = total
)";

// Each line's words (between blanks) in reverse order, and the lines in reverse order: a text
// cut into views and joined again.
const char* const kBasicReverseWords = R"(Dim lines() As String = Split(GetText(), EndOfLine)
Dim words() As String
Dim i, j As Integer
For i = 0 To Ubound(lines)
  words = Split(lines(i), " ")
  If Ubound(words) >= 0 Then
    Dim line As String = words(Ubound(words))
    For j = Ubound(words) - 1 To 0 Step -1
      line = line + " " + words(j)
    Next
    lines(i) = line
  End If
Next
Result = Len(Join(lines, EndOfLine))
)";

const char* const kPythonReverseWords = R"(import sys
lines = sys.stdin.buffer.read().decode("utf-8").split("\n")
print(len("\n".join(" ".join(reversed(line.split(" "))) for line in lines)))
)";

const char* const kBasicReverseLineOrder = R"(Dim lines() As String = Split(GetText(), EndOfLine)
Dim reversed As String
Dim i As Integer
For i = Ubound(lines) To 0 Step -1
  reversed = reversed + lines(i) + EndOfLine
Next
Result = Len(reversed)
)";

const char* const kPythonReverseLineOrder = R"(import sys
lines = sys.stdin.buffer.read().decode("utf-8").split("\n")
print(len("".join(line + "\n" for line in reversed(lines))))
)";

// Mid at two places half the text apart, in turn.
const char* const kBasicDistantPlaces = R"(Dim text As String = GetText()
Dim i, n, total As Integer
n = Len(text)
For i = 1 To n \ 2
  total = total + Len(Mid(text, i, 1)) + Len(Mid(text, i + n \ 2, 1))
Next
Result = total
)";

const std::string& benchLines() {
    static const std::string text = [] {
        const std::string& all = bench::generatedText();
        size_t end = 0;
        for (int line = 0; line < kLines && end != std::string::npos; ++line)
            end = all.find('\n', end + 1);
        return all.substr(0, end);
    }();
    return text;
}

class TextContext : public iScriptContext {
public:
    const std::vector<ScriptMethod>& ScriptMethods() const override {
        static const std::vector<ScriptMethod> methods = {{"GetText", {}, ScriptBase::String}};
        return methods;
    }
    const std::vector<ScriptProperty>& ScriptProperties() const override {
        static const std::vector<ScriptProperty> properties = {{"Result", ScriptBase::Integer}};
        return properties;
    }
    explicit TextContext(const std::string& text) : text_(text) {}

    ScriptValue CallScriptMethod(size_t, std::span<ScriptValue>) override {
        return ScriptValue::String(text_);
    }
    ScriptValue GetScriptProperty(size_t) override { return ScriptValue::Integer(Result); }
    void SetScriptProperty(size_t, const ScriptValue& value) override {
        Result = value.AsInteger();
    }

    int64_t Result = 0;

private:
    const std::string& text_;
};

class FailingEngine : public SorelScript {
protected:
    void Event_CompilerError(int32_t line, int32_t number, const std::string&) override {
        throw std::runtime_error("compile error " + std::to_string(number) + " at line " +
                                 std::to_string(line));
    }
    void Event_RuntimeError(int32_t, const RuntimeException& error) override { throw error; }
};

int64_t runBasic(const char* source, const std::string& text) {
    FailingEngine engine;
    auto context = std::make_shared<TextContext>(text);
    engine.Context = context;
    engine.Source = source;
    engine.Run();
    return context->Result;
}

int64_t runBasic() {
    return runBasic(kBasic, benchLines());
}

int64_t runCpp() {
    const std::string& text = benchLines();
    int64_t total = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string reversed;
        for (size_t i = end; i > start;) {
            size_t begin = i - 1;
            while (begin > start && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80)
                --begin;
            reversed.append(text, begin, i - begin);
            i = begin;
        }
        for (char c : reversed)
            total += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (end == text.size())
            return total;
        start = end + 1;
    }
}

// A python3 program run on a text given as its standard input; it prints its result.
class PythonRun {
public:
    PythonRun(const char* program, const std::string& text) {
        folder_.Write("program.py", program);
        folder_.Write("input.txt", text);
    }
    int64_t operator()() const {
        QProcess python;
        python.setStandardInputFile(folder_.QtPath("input.txt"));
        python.start("python3", {folder_.QtPath("program.py")});
        if (!python.waitForFinished(-1) || python.exitCode() != 0)
            throw std::runtime_error("python3 failed");
        return python.readAllStandardOutput().trimmed().toLongLong();
    }

private:
    bench::ToolFolder folder_;
};

// A 1 MB text of letters, many of them accented or Greek, and the same text in plain ASCII
// (as many characters).
struct WalkTexts {
    std::string accented, ascii;
};

const WalkTexts& walkTexts() {
    static const WalkTexts texts = [] {
        const std::string& all = bench::generatedText();
        WalkTexts made;
        for (size_t i = 0; made.accented.size() < 1024 * 1024 && i < all.size(); ++i) {
            const auto byte = static_cast<unsigned char>(all[i]);
            if ((byte & 0xC0) == 0x80)
                continue;
            const char c = byte < 0x80 ? all[i] : 'x';
            made.ascii += c;
            made.accented += c == 'a'   ? "\u00E4"
                             : c == 'e' ? "\u00E9"
                             : c == 'o' ? "\u03BF"
                                        : std::string(1, c);
        }
        return made;
    }();
    return texts;
}

// Runs a script and the same program in python3 side by side, once checked to agree.
void versusPython(benchmark::State& state, const char* basic, const char* python,
                  const std::string& text) {
    const PythonRun pythonRun(python, text);
    if (runBasic(basic, text) != pythonRun()) {
        state.SkipWithError("the script and python3 disagree");
        return;
    }
    bench::sideBySide(
        state, [&] { benchmark::DoNotOptimize(runBasic(basic, text)); },
        [&] { benchmark::DoNotOptimize(pythonRun()); });
}

} // namespace

static void BM_ScriptMidOverEveryCharacterVsAscii(benchmark::State& state) {
    const WalkTexts& texts = walkTexts();
    if (runBasic(kBasicEveryCharacter, texts.accented) !=
        runBasic(kBasicEveryCharacter, texts.ascii)) {
        state.SkipWithError("the walks disagree");
        return;
    }
    bench::sideBySide(
        state, [&] { benchmark::DoNotOptimize(runBasic(kBasicEveryCharacter, texts.accented)); },
        [&] { benchmark::DoNotOptimize(runBasic(kBasicEveryCharacter, texts.ascii)); });
}
BENCHMARK(BM_ScriptMidOverEveryCharacterVsAscii)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ScriptMidAtDistantPlacesVsAscii(benchmark::State& state) {
    const WalkTexts& texts = walkTexts();
    if (runBasic(kBasicDistantPlaces, texts.accented) !=
        runBasic(kBasicDistantPlaces, texts.ascii)) {
        state.SkipWithError("the walks disagree");
        return;
    }
    bench::sideBySide(
        state, [&] { benchmark::DoNotOptimize(runBasic(kBasicDistantPlaces, texts.accented)); },
        [&] { benchmark::DoNotOptimize(runBasic(kBasicDistantPlaces, texts.ascii)); });
}
BENCHMARK(BM_ScriptMidAtDistantPlacesVsAscii)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ScriptReverseWordsVsPython(benchmark::State& state) {
    versusPython(state, kBasicReverseWords, kPythonReverseWords, benchLines());
}
BENCHMARK(BM_ScriptReverseWordsVsPython)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ScriptReverseLineOrderVsPython(benchmark::State& state) {
    versusPython(state, kBasicReverseLineOrder, kPythonReverseLineOrder, benchLines());
}
BENCHMARK(BM_ScriptReverseLineOrderVsPython)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ScriptIntegerAdditionsVsPython(benchmark::State& state) {
    versusPython(state, kBasicAdditions, kPythonAdditions, {});
}
BENCHMARK(BM_ScriptIntegerAdditionsVsPython)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ScriptRebuildLinesVsPython(benchmark::State& state) {
    versusPython(state, kBasicRebuild, kPythonRebuild, benchLines());
}
BENCHMARK(BM_ScriptRebuildLinesVsPython)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ScriptNumberLinesVsPython(benchmark::State& state) {
    versusPython(state, kBasicNumberLines, kPythonNumberLines, benchLines());
}
BENCHMARK(BM_ScriptNumberLinesVsPython)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ScriptReverseLinesVsPython(benchmark::State& state) {
    const PythonRun python(kPython, benchLines());
    if (runBasic() != python() || runBasic() != runCpp()) {
        state.SkipWithError("the script, python3 and C++ disagree");
        return;
    }
    bench::sideBySide(
        state, [] { benchmark::DoNotOptimize(runBasic()); },
        [&] { benchmark::DoNotOptimize(python()); });
}
BENCHMARK(BM_ScriptReverseLinesVsPython)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ScriptReverseLinesVsCpp(benchmark::State& state) {
    bench::sideBySide(
        state, [] { benchmark::DoNotOptimize(runBasic()); },
        [] { benchmark::DoNotOptimize(runCpp()); });
}
BENCHMARK(BM_ScriptReverseLinesVsCpp)->UseManualTime()->Unit(benchmark::kMillisecond);
