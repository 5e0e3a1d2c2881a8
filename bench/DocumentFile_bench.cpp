// The document window's files on a 100 MB text. Opening a file in a new window up to its first
// painted frame beside reading the same file with LoadTextBlock alone; saving the window's
// document beside writing the same buffer with SaveTextBlock alone. Both sides convert through
// the application's file encodings. Opening includes the window's 250 ms settling wait before
// the read.
#include "bench/BenchDesk.h"
#include "bench/BenchText.h"
#include "bench/SideBySide.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "core/text/streams/TextBlockStreamUniversals.h"
#include "ui/editor/document/cTextFileEditor.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

namespace {

std::filesystem::path sampleFile(bench::Desk& d) {
    const auto file = d.folder / "document.txt";
    if (!std::filesystem::exists(file))
        std::ofstream(file, std::ios::binary) << bench::generatedText();
    return file;
}

void waitIdle(cTextFileEditor& window) {
    while (window.GetIsBusy())
        Universals::Yield();
}

void dispose(std::unique_ptr<cTextFileEditor>& window) {
    if (!window)
        return;
    window->MakeClean();
    window->close();
    window.reset();
}

void BM_OpenInWindow_vs_LoadTextBlock(benchmark::State& state) {
    bench::Desk& d = bench::desk();
    const auto file = sampleFile(d);
    std::unique_ptr<cTextFileEditor> window;
    bench::sideBySide(
        state,
        [&] {
            window = std::make_unique<cTextFileEditor>();
            window->show();
            if (!window->OpenFile(file))
                state.SkipWithError("the file did not open");
            window->repaint();
            waitIdle(*window);
        },
        [&] {
            int32_t replaced = 0;
            benchmark::DoNotOptimize(TextBlockStreamUniversals::LoadTextBlock(
                file, d.app->GetOpenFileEncoding(), nullptr, replaced));
        },
        1.0, [&] { dispose(window); });
    dispose(window);
}
BENCHMARK(BM_OpenInWindow_vs_LoadTextBlock)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Save_vs_SaveTextBlock(benchmark::State& state) {
    bench::Desk& d = bench::desk();
    const auto file = sampleFile(d);
    auto window = std::make_unique<cTextFileEditor>();
    window->OpenFile(file);
    waitIdle(*window);
    const auto copy = d.folder / "copy.txt";
    std::ofstream(copy, std::ios::binary) << "";
    const std::shared_ptr<osMemoryBlock> text = window->GetTextBlock(false);
    bench::sideBySide(
        state,
        [&] {
            window->MakeDirty();
            if (!window->UserSave(false))
                state.SkipWithError("the save did not start");
            waitIdle(*window);
        },
        [&] {
            if (!TextBlockStreamUniversals::SaveTextBlock(copy, *text, d.app->GetSaveFileEncoding(),
                                                          nullptr))
                state.SkipWithError("the save failed");
        });
    dispose(window);
}
BENCHMARK(BM_Save_vs_SaveTextBlock)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
