// The document window's history on a 100 MB text, and the first key after a history point on
// 1 GiB. Undo plus redo (each reads a point's undo file
// whole into a new buffer and hands it to the control) beside writing the same bytes to a new
// file and reading them back with plain POSIX calls. A filter task posted through PostTask
// (which also writes the superseded point's undo file, unflushed) beside the same filter applied
// straight to a buffer.
#include "app/application/VorlanePreferences.h"
#include "bench/BenchDesk.h"
#include "bench/BenchText.h"
#include "bench/ResidentMemory.h"
#include "bench/SideBySide.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/cProgressReporterStub.h"
#include "runemill_blocks.h"
#include "ui/editor/control/cTextEditor.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/editor/tasks/TaskTestSupport.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kBlock = 4000000;

void waitIdle(cTextFileEditor& window) {
    while (window.GetIsBusy())
        Universals::Yield();
}

std::unique_ptr<cTextFileEditor> documentWindow() {
    auto window = std::make_unique<cTextFileEditor>();
    window->SetText(bench::generatedText());
    window->PostOriginal();
    waitIdle(*window);
    return window;
}

void writeAndReadBack(const std::filesystem::path& file, const std::string& bytes) {
    const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    for (size_t at = 0; at < bytes.size(); at += kBlock)
        if (::write(out, bytes.data() + at, std::min(kBlock, bytes.size() - at)) < 0)
            std::abort();
    ::close(out);
    std::vector<char> back(bytes.size());
    const int in = ::open(file.c_str(), O_RDONLY);
    for (size_t at = 0; at < back.size(); at += kBlock)
        if (::read(in, back.data() + at, std::min(kBlock, back.size() - at)) < 0)
            std::abort();
    ::close(in);
    benchmark::DoNotOptimize(back.data());
}

void BM_UndoRedo_vs_PosixWriteRead(benchmark::State& state) {
    bench::Desk& d = bench::desk();
    VorlanePreferences::UndoLimit = 3;
    auto window = documentWindow();
    FilterTestTask::Post(window->GetDocument(), std::make_shared<UpperCaseFilter>(), 0, 1);
    waitIdle(*window);
    const std::string& bytes = bench::generatedText();
    bench::sideBySide(
        state,
        [&] {
            window->UserUndo();
            waitIdle(*window);
            window->UserRedo();
            waitIdle(*window);
        },
        [&] { writeAndReadBack(d.folder / "posix.txt", bytes); });
    window->MakeClean();
    window->close();
}
BENCHMARK(BM_UndoRedo_vs_PosixWriteRead)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FilterTask_vs_FilterOnBuffer(benchmark::State& state) {
    bench::desk();
    VorlanePreferences::UndoLimit = 3;
    auto window = documentWindow();
    auto buffer = std::make_shared<osMemoryBlock>(0, false);
    buffer->PutText(bench::generatedText(), 0);
    cProgressReporterStub stub;
    bench::sideBySide(
        state,
        [&] {
            FilterTestTask::Post(window->GetDocument(), std::make_shared<UpperCaseFilter>(), 0,
                                 window->GetTextByteSize());
            waitIdle(*window);
        },
        [&] {
            UpperCaseFilter filter;
            int32_t start = 0;
            int32_t finish = buffer->GetSize();
            int32_t cursor = 0;
            filter.Apply(*buffer, start, finish, cursor, stub);
        });
    window->MakeClean();
    window->close();
}
BENCHMARK(BM_FilterTask_vs_FilterOnBuffer)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first key after a history point on a text of 1 GiB: it begins a new run, so the point
// before it is superseded and its text goes to its undo file. Beside it the next key of the same
// run, which does no history work, and the most the process's memory grew meanwhile. The first
// argument puts the caret at that percentage of the text (0: near the top); the keys alternate
// between two places 40 bytes apart, as a user goes back to a place just typed at. Counted on
// their own, each against the goal of 50 ms: the first key right after the document is opened
// (first_edit_ms), whose room for edits is opened there, and the median of keys far from the
// last edit (far_key_ms), each after a history point, as Ctrl+End or Ctrl+Home and typing give:
// to the text's other end and back (from the middle, to the top). The second argument 0 makes
// every long move one move of the bytes on one thread, as the block did before it moved pages
// and took threads, for paired runs.
void BM_FirstKeyAfterAHistoryPoint_vs_KeyInARun(benchmark::State& state) {
    constexpr int32_t kSize = int32_t(1) << 30;
    constexpr int32_t kLine = 80;
    constexpr double kGoalMs = 50;
    bench::desk();
    VorlanePreferences::UndoLimit = 3;
    const int32_t savedLongMoveFrom = LongMoveFrom;
    if (state.range(1) == 0)
        LongMoveFrom = std::numeric_limits<int32_t>::max();
    auto window = std::make_unique<cTextFileEditor>();
    {
        std::string text(size_t(kSize), 'a');
        for (size_t at = kLine - 1; at < text.size(); at += kLine)
            text[at] = '\n';
        window->SetText(text);
    }
    window->PostOriginal();
    waitIdle(*window);
    cTextEditor& control = *window->TextEditor();
    control.Owner = window.get();
    EditorKey key;
    key.text = "x";
    const auto placeOf = [&](int32_t step) {
        return int32_t(int64_t(window->GetTextByteSize() - 200) * state.range(0) / 100) +
               step % 2 * 40;
    };
    control.SetSelection(placeOf(1), placeOf(1), false, false);
    const double firstEdit = bench::secondsOf([&] { control.Event_KeyDown(key); });
    double operationTotal = 0;
    double baselineTotal = 0;
    int64_t peakGrowth = 0;
    int32_t step = 0;
    for (auto _ : state) {
        // The writes of earlier iterations are done, and a caret moved elsewhere ends the run.
        settleUndoFiles(window->GetHistory());
        const int64_t resident = bench::residentBytes("VmRSS:");
        bench::resetPeakResident();
        const int32_t at = placeOf(step++);
        control.SetSelection(at, at, false, false);
        const double seconds = bench::secondsOf([&] { control.Event_KeyDown(key); });
        baselineTotal += bench::secondsOf([&] { control.Event_KeyDown(key); });
        state.SetIterationTime(seconds);
        operationTotal += seconds;
        // What the key and the write of the superseded text took in memory at most.
        settleUndoFiles(window->GetHistory());
        peakGrowth = std::max(peakGrowth, bench::residentBytes("VmHWM:") - resident);
    }
    const int32_t far = state.range(0) < 50 ? window->GetTextByteSize() - 100 : 100;
    std::vector<double> farKeys;
    for (int32_t i = 0; i < 6; ++i) {
        settleUndoFiles(window->GetHistory());
        const int32_t at = i % 2 == 0 ? far : placeOf(1);
        control.SetSelection(at, at, false, false);
        farKeys.push_back(bench::secondsOf([&] { control.Event_KeyDown(key); }));
    }
    std::sort(farKeys.begin(), farKeys.end());
    const double farKey = (farKeys[2] + farKeys[3]) / 2;
    settleUndoFiles(window->GetHistory());
    LongMoveFrom = savedLongMoveFrom;
    state.counters["first_edit_ms"] = firstEdit * 1e3;
    state.counters["far_key_ms"] = farKey * 1e3;
    state.counters["goal_ms"] = kGoalMs;
    state.counters["met"] = firstEdit * 1e3 <= kGoalMs && farKey * 1e3 <= kGoalMs;
    state.counters["baseline_ms"] = baselineTotal / double(state.iterations()) * 1e3;
    state.counters["ratio"] = operationTotal / baselineTotal;
    state.counters["peak_growth_MiB"] = double(peakGrowth) / double(1 << 20);
    window->MakeClean();
    window->close();
}
BENCHMARK(BM_FirstKeyAfterAHistoryPoint_vs_KeyInARun)
    ->ArgsProduct({{0, 50, 100}, {1, 0}})
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
