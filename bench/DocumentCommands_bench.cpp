// Three document commands on the 100 MB generated text. A shipped filter over the whole text,
// run as the document's filter command to its end (the superseded point's undo file written),
// with the most the process's memory grew meanwhile, beside the same filter applied straight to
// a buffer. Go To Hard Line to the last line (its task
// posted on a document window and run to the end) beside a memchr loop counting the LFs of the
// same buffer. The information window's counting thread (characters, words, sentences, hard
// lines and paragraphs, run to the end) beside the same five counts called straight on the
// buffer.
#include "app/application/Globals.h"
#include "app/application/Vorlane.h"
#include "app/application/VorlanePreferences.h"
#include "bench/BenchDesk.h"
#include "bench/BenchText.h"
#include "bench/ResidentMemory.h"
#include "bench/SideBySide.h"
#include "common/Universals.h"
#include "core/interfaces/iYieldCallback.h"
#include "core/text/binding/RunemillCharacters.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/Variant.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/editor/info/cTextInfoWindow.h"
#include "ui/editor/info/cTextInfo_GetInfo.h"
#include "ui/editor/model/TextDocument.h"
#include "ui/editor/tasks/cFileEditor_HardLineScrollTask.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The shared desk with the filter services over the shipped filter set, and one document window.
struct Desk {
    std::unique_ptr<cTextFileEditor> window;

    Desk() {
        bench::desk().app->OpenFilterServices();
        window = std::make_unique<cTextFileEditor>();
        window->SetText(bench::generatedText());
    }
};

Desk& desk() {
    static Desk made;
    return made;
}

int32_t countLf(osMemoryBlock& text) {
    const char* at = text.LockAddress(0);
    const char* end = at + text.GetSize();
    int32_t lines = 0;
    while (const void* found = std::memchr(at, '\n', size_t(end - at))) {
        ++lines;
        at = static_cast<const char*>(found) + 1;
    }
    text.Unlock();
    return lines;
}

void waitIdle(cTextFileEditor& window) {
    while (window.GetIsBusy())
        Universals::Yield();
}

struct NoYield : iYieldCallback {
    bool YieldTime(int32_t) override { return true; }
};

// Each run turns the letters the other way, so that every run changes the whole text.
void BM_FilterCommandPeakMemory(benchmark::State& state) {
    desk();
    VorlanePreferences::UndoLimit = 3;
    cTextFileEditor window;
    window.SetText(bench::generatedText());
    window.PostOriginal();
    waitIdle(window);
    auto buffer = std::make_shared<osMemoryBlock>(0, false);
    buffer->PutText(bench::generatedText(), 0);
    double operationTotal = 0;
    double baselineTotal = 0;
    int64_t peakGrowth = 0;
    int64_t step = 0;
    for (auto _ : state) {
        const VariantList filter{Variant(std::string(step++ % 2 == 0 ? "Uppercase" : "Lowercase"))};
        baselineTotal +=
            bench::secondsOf([&] { Globals::FilterApplyBuffer(filter, *buffer, nullptr); });
        const int64_t resident = bench::residentBytes("VmRSS:");
        bench::resetPeakResident();
        const double seconds = bench::secondsOf([&] {
            window.FilterApply(filter, true);
            waitIdle(window);
        });
        peakGrowth = std::max(peakGrowth, bench::residentBytes("VmHWM:") - resident);
        state.SetIterationTime(seconds);
        operationTotal += seconds;
    }
    if (window.GetHistory().size() != 3)
        state.SkipWithError("a run left no history point");
    state.counters["baseline_ms"] = baselineTotal / double(state.iterations()) * 1e3;
    state.counters["ratio"] = operationTotal / baselineTotal;
    state.counters["peak_growth_MiB"] = double(peakGrowth) / double(1 << 20);
    state.counters["peak_growth_per_text"] =
        double(peakGrowth) / double(bench::generatedText().size());
    window.MakeClean();
    window.close();
}
BENCHMARK(BM_FilterCommandPeakMemory)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_GoToLastHardLine(benchmark::State& state) {
    cTextFileEditor& window = *desk().window;
    const auto text = window.GetTextBlock(false);
    const int32_t lastLine = countLf(*text) + 1;
    int32_t counted = 0;
    bench::sideBySide(
        state,
        [&] {
            auto task = std::make_shared<cFileEditor_HardLineScrollTask>();
            task->Block = text;
            task->Controller = &window;
            task->Editor = &window.GetDocument();
            task->Reporter = &window;
            task->Count = lastLine;
            task->SelFinish = text->GetSize();
            if (!window.PostTask(task))
                std::abort();
            while (window.GetIsBusy())
                Universals::Yield();
        },
        [&] { counted = countLf(*text); });
    if (window.GetTextSelection().Start != text->GetSize() || counted + 1 != lastLine)
        state.SkipWithError("the caret is not at the end of the last line");
}
BENCHMARK(BM_GoToLastHardLine)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GetInfoCounts(benchmark::State& state) {
    cTextFileEditor& window = *desk().window;
    const auto text = window.GetTextBlock(false);
    cTextInfoWindow info;
    std::string failed;
    bench::sideBySide(
        state,
        [&] {
            auto counting = std::make_shared<cTextInfo_GetInfo>();
            counting->Block = text;
            counting->Finish = text->GetSize();
            counting->Owner = &info;
            counting->Run();
            while (counting->State() != Thread::ThreadStates::NotRunning)
                Universals::Yield();
        },
        [&] {
            NoYield noYield;
            int32_t characters = 0;
            benchmark::DoNotOptimize(
                Runemill::CountChars(*text, 0, text->GetSize(), characters, noYield));
            cProgressReporterStub reporter;
            for (const char* name :
                 {"Count Words", "Count Sentences", "Count Hard Lines", "Count Paragraphs"}) {
                int32_t start = 0;
                int32_t finish = text->GetSize();
                try {
                    Globals::FilterManager()
                        .GetFilterByName(name, true)
                        ->Count(*text, start, finish, reporter);
                } catch (const RuntimeException&) {
                    failed = name; // the thread leaves that row unfilled
                }
            }
        });
    if (!failed.empty())
        state.SetLabel(failed + " fails on this text");
}
BENCHMARK(BM_GetInfoCounts)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
