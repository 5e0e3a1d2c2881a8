// The enabling pass that runs before a shortcut is matched, with a 5,000-filter library whose
// Filter menu is stale, against the same pass with an empty library whose Filter menu is stale
// too. The pass resets the menubar and runs the window's and the application's enabling; the
// Filter menu rebuilds only when it is about to show, so a ratio near 1 shows that a shortcut
// never pays for the library.
#include "bench/BenchDesk.h"
#include "bench/SideBySide.h"

#include "filters/text/cQNFReplaceText.h"
#include "library/cFilterManager.h"
#include "ui/menus/TextEditorMenu.h"
#include "ui/menus/cFilterMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLibraryFilters = 5000;
constexpr int kCategories = 40;
constexpr int kFavourites = 100;
// Passes per measurement, so that one measurement is well above the clock's resolution.
constexpr int kPasses = 200;

FilterList libraryFilters() {
    FilterList made;
    for (int i = 0; i < kLibraryFilters; ++i) {
        auto filter = std::make_shared<cQNFReplaceText>();
        filter->SetName("Library Filter " + std::to_string(i));
        filter->SetCategory("Category " + std::to_string(i % kCategories));
        filter->SetIsFavorite(i < kFavourites);
        filter->SetFindString("word");
        filter->SetReplaceString("replacement");
        made.push_back(filter);
    }
    return made;
}

// Ctrl+S as the shortcut map's first step delivers it: a ShortcutOverride to the focus widget.
void shortcutPasses(QWidget& focus) {
    for (int i = 0; i < kPasses; ++i) {
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier);
        QApplication::sendEvent(&focus, &override);
    }
}

} // namespace

static void BM_ShortcutPassLibraryAgainstEmpty(benchmark::State& state) {
    // The shared application: a second one would leave the benchmarks after this one without any.
    cFilterManager& library = bench::filterLibrary();
    library.DeleteFilters(library.GetNamesAll());
    const FilterList filters = libraryFilters();

    QMainWindow window;
    window.setMenuBar(TextEditorMenu::Shared().CreateMenuBar(&window));
    auto* focus = new QWidget;
    focus->setFocusPolicy(Qt::StrongFocus);
    window.setCentralWidget(focus);
    window.show();
    window.activateWindow();
    while (QApplication::activeWindow() != &window)
        QApplication::processEvents();
    focus->setFocus();

    // The Filter menu holds the whole library once, as after the user first opened it.
    auto* filterMenu = static_cast<cFilterMenu*>(TextEditorMenu::Shared().Submenu("FilterMenu"));
    library.AddFilters(filters);
    filterMenu->Event_EnableMenu();
    std::vector<std::string> names = library.GetNamesAll();

    // The pass must run: it disables an item that only a window's enabling enables.
    QAction& save = TextEditorMenu::Shared().Item("mSave");
    save.setEnabled(true);
    shortcutPasses(*focus);
    if (save.isEnabled()) {
        state.SkipWithError("the shortcut pass did not run");
        return;
    }

    double operationTotal = 0;
    double baselineTotal = 0;
    for (auto _ : state) {
        library.DeleteFilters(names); // the menu is now stale with an empty library
        baselineTotal += bench::secondsOf([&] { shortcutPasses(*focus); });
        library.AddFilters(filters); // stale again, with 5,000 filters
        const double seconds = bench::secondsOf([&] { shortcutPasses(*focus); });
        state.SetIterationTime(seconds);
        operationTotal += seconds;
    }
    state.counters["baseline_ms"] = baselineTotal / double(state.iterations()) * 1e3;
    state.counters["ratio"] = operationTotal / baselineTotal;
    window.close();
}
BENCHMARK(BM_ShortcutPassLibraryAgainstEmpty)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20); // each one refills the library, which the measurement leaves out
