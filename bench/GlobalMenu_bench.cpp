// A full rebuild of the status-bar menu, as every library change makes it, with 5,000 filters in
// 50 categories, against the same entries added to bare QMenus. The ratio is what the menu's own
// bookkeeping (entries, tags, the object list) costs over Qt's menus themselves.
#include "bench/BenchDesk.h"
#include "bench/SideBySide.h"

#include "ui/statusbar/StatusBarTestSupport.h"
#include "ui/statusbar/cVLGlobalMenu.h"

#include <QAction>
#include <QMenu>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCategories = 50;
constexpr int kFiltersPerCategory = 100;
constexpr int kCommands = 9;

void bareMenus(const RecordingCommands& library) {
    QMenu root;
    for (int i = 0; i < kCommands; ++i)
        root.addAction(QString::number(i));
    for (const auto& [category, names] : library.categories) {
        QMenu* submenu = root.addMenu(QString::fromStdString(category));
        for (const std::string& name : names)
            submenu->addAction(QString::fromStdString(name));
    }
}

} // namespace

static void BM_GlobalMenuRebuildAgainstBareMenus(benchmark::State& state) {
    bench::desk();
    RecordingCommands library;
    for (int c = 0; c < kCategories; ++c) {
        std::vector<std::string>& names = library.categories["Category " + std::to_string(c)];
        for (int f = 0; f < kFiltersPerCategory; ++f)
            names.push_back("Filter " + std::to_string(c) + "." + std::to_string(f));
    }
    StatusItemLog log;
    cVLGlobalMenu menu(std::make_unique<FakeStatusItem>(log), library);
    menu.Open();
    bench::sideBySide(
        state, [&] { menu.Reset(); }, [&] { bareMenus(library); });
}
BENCHMARK(BM_GlobalMenuRebuildAgainstBareMenus)->UseManualTime()->Unit(benchmark::kMillisecond);
