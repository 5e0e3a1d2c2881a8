// The print task over a 20 MB UTF-8 text on a surface that only measures (fixed widths, nothing
// kept), posted and run as the Print command runs it, beside bare Linefold calls laying out the
// same lines with the same widths. The difference is what printing adds per character: the
// callbacks' lists, clustering and the drawing calls, and a yield after every line.
#include "app/application/Vorlane.h"
#include "app/values/cPrintLayout.h"
#include "bench/BenchDesk.h"
#include "bench/BenchText.h"
#include "bench/SideBySide.h"
#include "common/Universals.h"
#include "linefold.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/print/PrintServices.h"
#include "ui/print/PrintTestSupport.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr size_t kTextBytes = 20 * 1000 * 1000;
constexpr int32_t kPrintWidth = 600;

// The first 20 MB of the shared text, ending after a line feed.
const std::string& printedText() {
    static const std::string text = [] {
        const std::string& all = bench::generatedText();
        return all.substr(0, all.find('\n', kTextBytes) + 1);
    }();
    return text;
}

int32_t fixedWidth(intptr_t, int32_t) {
    return int32_t(PrintTesting::kCharWidth);
}

void noCell(intptr_t, int32_t, int32_t, int32_t, int32_t) {}

void layOutAllLines(const std::string& text) {
    std::array<int32_t, LINEFOLD_TABLE_SIZE> widths;
    widths.fill(int32_t(PrintTesting::kCharWidth));
    widths['\r'] = widths['\n'] = 0;
    widths['\t'] = 4 * int32_t(PrintTesting::kCharWidth);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto size = int32_t(text.size());
    int64_t lines = 0;
    for (int32_t offset = 0; offset < size; ++lines) {
        int32_t lineEnd = 0;
        int32_t lastLength = 0;
        cLayoutLine(bytes, offset, size, 0, kPrintWidth, 0, fixedWidth, widths.data(), noCell,
                    &lineEnd, &lastLength);
        offset = lineEnd < offset ? size : lineEnd + lastLength;
    }
    benchmark::DoNotOptimize(lines);
}

void BM_PrintTask_vs_LayoutLines(benchmark::State& state) {
    bench::desk();
    PrintTesting::TestPresenter presenter;
    presenter.settings.width = kPrintWidth;
    presenter.settings.metricsOnly = true;
    PrintServices services(presenter);
    auto layout = std::make_shared<cPrintLayout>();
    layout->MarginTop = layout->MarginBottom = layout->MarginLeft = layout->MarginRight = 0;
    cTextFileEditor window;
    window.SetPrintLayout(layout);
    window.SetPageSetup(PrintTesting::kLargePaper);
    window.SetText(printedText());
    bench::sideBySide(
        state,
        [&] {
            window.Print(true);
            while (window.GetIsBusy())
                Universals::Yield();
        },
        [&] { layOutAllLines(printedText()); });
    if (!presenter.record->finished)
        state.SkipWithError("the job did not finish");
    window.close();
}
BENCHMARK(BM_PrintTask_vs_LayoutLines)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
