// The document window's history on a 100 MB text. Undo plus redo (each reads a point's undo file
// whole into a new buffer and hands it to the control) beside writing the same bytes to a new
// file and reading them back with plain POSIX calls. A filter task posted through PostTask
// (which also writes the superseded point's undo file, unflushed) beside the same filter applied
// straight to a buffer.
#include "app/application/VorlanePreferences.h"
#include "bench/BenchDesk.h"
#include "bench/BenchText.h"
#include "bench/SideBySide.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/cProgressReporterStub.h"
#include "platform/threads/Threads.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/editor/tasks/TaskTestSupport.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr size_t kBlock = 4000000;

void waitIdle(cTextFileEditor& window) {
    while (window.GetIsBusy())
        Threads::Yield();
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

} // namespace
