// The BASIC Script filter over a document of the 100 MB text, as a per-line script filter runs:
// each line numbered, each line without its first word, and the lines in reverse order,
// each beside the standard tool that does the same (awk, cut, tac) as a child process on the same
// text, whose output it is checked to equal once.
// The goal is a ratio of at most 1 (1.5 for the reversal). The memory a run takes above the
// document it works on is reported against the text's size; a whole process holds the document
// besides.
#include "bench/BenchText.h"
#include "bench/ResidentMemory.h"
#include "bench/SideBySide.h"
#include "bench/ToolFolder.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/script/cQNFBasicScript.h"

#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

const char* const kNumberLines = R"(Dim s, e As Integer
GetByteSelection(s, e)
Dim lines() As String = Split(GetString(s, e), Linebreak)
Dim i As Integer
For i = 0 To Ubound(lines) - 1
  lines(i) = Str(i + 1) + Chr(9) + lines(i)
Next
InsertString(Join(lines, Linebreak), s, e)
)";

const char* const kLinesWithoutFirstWord = R"(Dim s, e As Integer
GetByteSelection(s, e)
Dim lines() As String = Split(GetString(s, e), Linebreak)
Dim i As Integer
For i = 0 To Ubound(lines) - 1
  lines(i) = Mid(lines(i), InStr(lines(i), " ") + 1)
Next
InsertString(Join(lines, Linebreak), s, e)
)";

const char* const kReverseLineOrder = R"(Dim s, e As Integer
GetByteSelection(s, e)
Dim lines() As String = Split(GetString(s, e), Linebreak)
Dim reversed As String
Dim i As Integer
For i = Ubound(lines) - 1 To 0 Step -1
  reversed = reversed + lines(i) + Linebreak
Next
InsertString(reversed, s, e)
)";

// The generated text up to its last line break, so that every line ends with one.
const std::string& linesText() {
    static const std::string text = [] {
        const std::string& all = bench::generatedText();
        return all.substr(0, all.rfind('\n') + 1);
    }();
    return text;
}

// The tool run on the text as its standard input, its output left in a file.
class ToolRun {
public:
    ToolRun(QString program, QStringList arguments)
        : program_(std::move(program)), arguments_(std::move(arguments)) {
        folder_.Write("input.txt", linesText());
    }
    void operator()() const {
        QProcess tool;
        tool.setStandardInputFile(folder_.QtPath("input.txt"));
        tool.setStandardOutputFile(folder_.QtPath("output.txt"));
        tool.start(program_, arguments_);
        if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
            throw std::runtime_error("the tool failed");
    }
    std::string Output() const { return folder_.Read("output.txt"); }

private:
    bench::ToolFolder folder_;
    QString program_;
    QStringList arguments_;
};

void versusTool(benchmark::State& state, const char* script, const ToolRun& tool) {
    cQNFBasicScript filter;
    filter.SetName("Bench");
    filter.SetScript(script);
    filter.Linebreak = "\n";
    cProgressReporterStub reporter;
    osMemoryBlock text;
    const auto apply = [&] {
        int32_t start = 0, finish = text.GetSize(), cursor = 0;
        filter.Apply(text, start, finish, cursor, reporter);
    };
    const std::string& original = linesText();
    text.PutText(original, 0);
    apply();
    tool();
    if (text.GetText(0, 0) != tool.Output()) {
        state.SkipWithError("the filter and the tool disagree");
        return;
    }
    double operationTotal = 0;
    double baselineTotal = 0;
    int64_t peakGrowth = 0;
    for (auto _ : state) {
        text.InsertText(original, 0, text.GetSize());
        baselineTotal += bench::secondsOf(tool);
        const int64_t resident = bench::residentBytes("VmRSS:");
        bench::resetPeakResident();
        const double seconds = bench::secondsOf(apply);
        peakGrowth = std::max(peakGrowth, bench::residentBytes("VmHWM:") - resident);
        state.SetIterationTime(seconds);
        operationTotal += seconds;
    }
    state.counters["baseline_ms"] = baselineTotal / double(state.iterations()) * 1e3;
    state.counters["ratio"] = operationTotal / baselineTotal;
    state.counters["peak_growth_per_text"] = double(peakGrowth) / double(original.size());
}

} // namespace

static void BM_ScriptFilterNumberLinesVsAwk(benchmark::State& state) {
    versusTool(state, kNumberLines, ToolRun("awk", {"{ print NR \"\\t\" $0 }"}));
}
BENCHMARK(BM_ScriptFilterNumberLinesVsAwk)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

static void BM_ScriptFilterLinesWithoutFirstWordVsCut(benchmark::State& state) {
    versusTool(state, kLinesWithoutFirstWord, ToolRun("cut", {"-d", " ", "-f", "2-"}));
}
BENCHMARK(BM_ScriptFilterLinesWithoutFirstWordVsCut)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

static void BM_ScriptFilterReverseLineOrderVsTac(benchmark::State& state) {
    versusTool(state, kReverseLineOrder, ToolRun("tac", {}));
}
BENCHMARK(BM_ScriptFilterReverseLineOrderVsTac)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
