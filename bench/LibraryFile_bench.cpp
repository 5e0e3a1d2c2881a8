// The library file: loading a library of 5,000 filters (parsing, re-creating every filter and
// admitting it to the library) against Qt's parse alone of the same document, and storing it
// against Qt's serialisation of the same document, so the ratios show what the library and the
// value layer add.
#include "bench/SideBySide.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/LibraryDocument.h"
#include "library/LibraryTestSupport.h"
#include "library/cFilterManager.h"

#include <QDomDocument>
#include <benchmark/benchmark.h>


namespace {

constexpr int kLibraryFilters = 5000;

// Built on the first call and kept until the program ends, so both benchmarks work from the same
// filter objects. The category is i % 40, which spreads the 5,000 filters evenly: 125 in each of
// 40 categories, with filter 41 in "Category 1".
const FilterList& libraryFilters() {
    static const FilterList filters = [] {
        FilterList made;
        for (int i = 0; i < kLibraryFilters; ++i) {
            auto filter = std::make_shared<cQNFReplaceText>();
            filter->SetName("Library Filter " + std::to_string(i));
            filter->SetCategory("Category " + std::to_string(i % 40));
            filter->SetNotes("Replaces one word of a text by another, everywhere.");
            filter->SetFindString("word" + std::to_string(i));
            filter->SetReplaceString("replacement" + std::to_string(i));
            made.push_back(filter);
        }
        return made;
    }();
    return filters;
}

// Written once from libraryFilters(), so the first call pays for building the filters and the
// document. Both benchmarks make that call before timing starts.
const std::string& libraryText() {
    static const std::string text = LibraryDocument::Write(libraryFilters(), {});
    return text;
}

} // namespace

static void BM_LibraryLoadAgainstQtParse(benchmark::State& state) {
    RegisterLibraryTypesOnce();
    // Converted ahead of the measurement, so the baseline times Qt's parse and not the copy into a
    // QByteArray.
    const QByteArray bytes = QByteArray::fromStdString(libraryText());
    int32_t loaded = 0;
    bench::sideBySide(
        state,
        [&] {
            // A new manager for each run, so that the filters enter an empty library rather than
            // one still holding the same names from the run before. Its destruction falls within
            // the timed operation.
            cFilterManager library;
            library.AddFilters(LibraryDocument::Read(libraryText()).Filters);
            // CountFilters() is one less than the number held: 4,999 for a full load, hence the +
            // 1.
            loaded = library.CountFilters() + 1;
        },
        [&] {
            QDomDocument document;
            benchmark::DoNotOptimize(document.setContent(bytes));
        });
    if (loaded != kLibraryFilters)
        state.SkipWithError("the library did not load every filter");
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_LibraryLoadAgainstQtParse)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_LibraryStoreAgainstQtSerialise(benchmark::State& state) {
    RegisterLibraryTypesOnce();
    QDomDocument document;
    // Parsed once up front, which leaves only the serialising in the baseline.
    document.setContent(QByteArray::fromStdString(libraryText()));
    bench::sideBySide(
        state, [&] { benchmark::DoNotOptimize(LibraryDocument::Write(libraryFilters(), {})); },
        [&] { benchmark::DoNotOptimize(document.toByteArray(-1)); });
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(libraryText().size()));
}
BENCHMARK(BM_LibraryStoreAgainstQtSerialise)->UseManualTime()->Unit(benchmark::kMillisecond);
