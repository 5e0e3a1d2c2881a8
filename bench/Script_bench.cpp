// The script engine on a text script: reverse each of 100,000 lines character by character and
// sum the reversed lengths. Measured beside the same script run by python3 as a child process on
// the same text (the goal is a ratio of at most 1) and beside the same work written in C++.
#include "BenchText.h"
#include "SideBySide.h"
#include "SorelScript.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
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
    ScriptValue CallScriptMethod(size_t, std::span<ScriptValue>) override {
        return ScriptValue::String(benchLines());
    }
    ScriptValue GetScriptProperty(size_t) override { return ScriptValue::Integer(Result); }
    void SetScriptProperty(size_t, const ScriptValue& value) override {
        Result = value.AsInteger();
    }

    int64_t Result = 0;
};

class FailingEngine : public SorelScript {
protected:
    void Event_CompilerError(int32_t line, int32_t number, const std::string&) override {
        throw std::runtime_error("compile error " + std::to_string(number) + " at line " +
                                 std::to_string(line));
    }
    void Event_RuntimeError(int32_t, const RuntimeException& error) override { throw error; }
};

int64_t runBasic() {
    FailingEngine engine;
    auto context = std::make_shared<TextContext>();
    engine.Context = context;
    engine.Source = kBasic;
    engine.Run();
    return context->Result;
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

class PythonRun {
public:
    PythonRun() {
        writeFile("reverse.py", kPython);
        writeFile("lines.txt", benchLines());
    }
    int64_t operator()() const {
        QProcess python;
        python.setStandardInputFile(dir_.filePath("lines.txt"));
        python.start("python3", {dir_.filePath("reverse.py")});
        if (!python.waitForFinished(-1) || python.exitCode() != 0)
            throw std::runtime_error("python3 failed");
        return python.readAllStandardOutput().trimmed().toLongLong();
    }

private:
    void writeFile(const char* name, const std::string& content) {
        std::ofstream(dir_.filePath(name).toStdString(), std::ios::binary) << content;
    }
    QTemporaryDir dir_;
};

} // namespace

static void BM_ScriptReverseLinesVsPython(benchmark::State& state) {
    const PythonRun python;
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
