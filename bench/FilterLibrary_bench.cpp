// The views of the filter library over 500 and 5,000 filters, none or all of them selected: the
// Filter Library table's rebuild, the palette list's rebuild, a category switch and one search
// letter in the table. Each runs beside a bare QStandardItemModel fill of as many rows of five
// strings (aim: ratio at most 3 at 5,000); at 5,000 the counter vs_500 compares the mean with
// the same benchmark at 500 filters in this run (aim: at most 15).
#include "bench/BenchDesk.h"
#include "bench/SideBySide.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/cFilterManager.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterLibrary.h"
#include "ui/library/cFilterListBox.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kCategories = 50;

std::string nameOf(int n) {
    static const char* const kWords[] = {"Trim",  "Quote",  "Wrap",  "Join", "Split",
                                         "Clean", "Number", "Strip", "Tab",  "Case"};
    return std::string(kWords[n % 10]) + " Lines " + std::to_string(n);
}

// Fills the library with count filters in kCategories categories, every tenth a favourite;
// nothing when it holds them already.
void fillLibrary(int count) {
    cFilterManager& filters = bench::filterLibrary();
    if (filters.CountFilters() + 1 == count)
        return;
    filters.DeleteFilters(filters.GetNamesAll());
    FilterList made;
    for (int n = 0; n < count; ++n) {
        auto filter = std::make_shared<cQNFReplaceText>();
        filter->SetName(nameOf(n));
        filter->SetCategory("Category " + std::to_string(n % kCategories));
        filter->SetIsFavorite(n % 10 == 0);
        made.push_back(filter);
    }
    filters.AddFilters(made);
}

// The baseline: a bare model filled with the same number of rows of five texts.
struct ModelFill {
    explicit ModelFill(int rows) {
        for (int n = 0; n < rows; ++n)
            texts.push_back({QString::fromStdString(nameOf(n)),
                             QStringLiteral("Category %1").arg(n % kCategories),
                             n % 10 ? QStringLiteral("No") : QStringLiteral("Yes"),
                             QStringLiteral("Replace Text"),
                             QStringLiteral("2008-03-14 09:05:00")});
    }
    void operator()() const {
        QStandardItemModel model;
        model.setColumnCount(5);
        for (const QStringList& row : texts) {
            QList<QStandardItem*> items;
            for (const QString& text : row)
                items.append(new QStandardItem(text));
            model.appendRow(items);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    std::vector<QStringList> texts;
};

// Runs the benchmark beside the model fill and records its mean at 500 filters, which the run at
// 5,000 reports against.
template <class Operation, class Reset>
void measure(benchmark::State& state, const char* name, Operation&& operation, Reset&& reset) {
    static std::map<std::string, double> meanAt500;
    const int count = int(state.range(0));
    const std::string key = std::string(name) + (state.range(1) ? " all" : " none");
    bench::sideBySide(state, operation, ModelFill(count), 1.0, reset);
    const double mean = state.counters["baseline_ms"] * state.counters["ratio"];
    if (count == 500)
        meanAt500[key] = mean;
    else if (meanAt500.count(key))
        state.counters["vs_500"] = mean / meanAt500[key];
}

void selectAllOrNone(QAbstractItemView& view, bool all) {
    if (all)
        view.selectAll();
    else
        view.clearSelection();
}

} // namespace

static void BM_LibraryTableRebuild(benchmark::State& state) {
    fillLibrary(int(state.range(0)));
    cFilterLibrary window;
    selectAllOrNone(*window.findChild<QTableView*>("lb_FilterList"), state.range(1) != 0);
    measure(
        state, "table", [&] { window.RefreshFilters(); }, bench::NoReset());
}

static void BM_PaletteListRebuild(benchmark::State& state) {
    fillLibrary(int(state.range(0)));
    cFilterListBox list;
    list.SetMultipleSelection(true);
    list.Event_Open();
    selectAllOrNone(list, state.range(1) != 0);
    measure(
        state, "palette", [&] { list.RefreshList(); }, bench::NoReset());
}

static void BM_LibraryCategorySwitch(benchmark::State& state) {
    fillLibrary(int(state.range(0)));
    cFilterLibrary window;
    auto& categories = *window.findChild<cCategoryPopupMenu*>("pm_FilterCategory");
    auto& table = *window.findChild<QTableView*>("lb_FilterList");
    measure(
        state, "category", [&] { categories.SelectCategory("All"); },
        [&] {
            categories.SelectCategory("Category 1");
            selectAllOrNone(table, state.range(1) != 0);
        });
}

static void BM_LibrarySearchLetter(benchmark::State& state) {
    fillLibrary(int(state.range(0)));
    cFilterLibrary window;
    auto& search = *window.findChild<QLineEdit*>("ef_Search");
    auto& table = *window.findChild<QTableView*>("lb_FilterList");
    measure(
        state, "search", [&] { search.setText("e"); },
        [&] {
            search.clear();
            selectAllOrNone(table, state.range(1) != 0);
        });
}

// 500 filters before 5,000, so that the run at 5,000 finds its counterpart; none and all selected.
static void librarySizes(benchmark::internal::Benchmark* family) {
    family->ArgsProduct({{500, 5000}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LibraryTableRebuild)->Apply(librarySizes);
BENCHMARK(BM_PaletteListRebuild)->Apply(librarySizes);
BENCHMARK(BM_LibraryCategorySwitch)->Apply(librarySizes);
BENCHMARK(BM_LibrarySearchLetter)->Apply(librarySizes);
