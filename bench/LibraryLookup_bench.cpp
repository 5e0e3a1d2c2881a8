// One lookup in a large library, as a command-line call makes it: the library opened to build
// on demand and one filter found and built by name, against reading the library file's bytes.
// The library is of varied filters (Replace Text with notes, Break Text, MultiFilters naming
// two others), stored by the library itself, so that the file and its index are those the
// program writes (about 1.1 KB a filter). With VORLANE_BENCH_LIBRARY_DIR set, each library is
// stored in a folder of it named by the count of filters and kept, for timing whole calls.
#include "bench/SideBySide.h"
#include "common/QtText.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/text/cQNFBreakText.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/LibraryTestSupport.h"
#include "library/cFilterManager.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

// The library's services as the tests answer them, keeping the library in the folder, for a program
// that has run before: no first-run copy of the shipped set is made.
TestLibraryServices hostIn(const std::filesystem::path& folder) {
    TestLibraryServices host;
    host.Folder = folder;
    host.Preferences["FirstRun"] = Variant(false);
    return host;
}

// What the library reported to its services, one a line.
std::string failuresOf(const TestLibraryServices& host) {
    std::string failures;
    for (const TestLibraryServices::Report& report : host.Reports)
        failures += report.Context + ": " + report.Message + "\n";
    for (const std::string& message : host.Messages)
        failures += message + "\n";
    return failures;
}

std::string filterName(int i) {
    return "Generated Filter " + std::to_string(i);
}

// Varied filters, each named after its position; every third a MultiFilter of the two before.
FilterList generatedFilters(int count) {
    FilterList made;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<cQNFilter> filter;
        if (i % 3 == 2) {
            auto chain = std::make_shared<cQNFMultiFilter>();
            chain->SetFilters({Variant(filterName(i - 2)), Variant(filterName(i - 1))});
            filter = chain;
        } else if (i % 3 == 1) {
            auto wrap = std::make_shared<cQNFBreakText>();
            wrap->SetBreakLength(40 + i % 60);
            wrap->SetBreakString("\n");
            filter = wrap;
        } else {
            auto replace = std::make_shared<cQNFReplaceText>();
            replace->SetFindString("word" + std::to_string(i));
            replace->SetReplaceString("replacement " + std::to_string(i));
            filter = replace;
        }
        filter->SetName(filterName(i));
        filter->SetCategory("Category " + std::to_string(i % 40));
        filter->SetNotes("Generated filter " + std::to_string(i) + ".");
        made.push_back(filter);
    }
    return made;
}

// The folder of a library of that many filters, stored once per size.
const std::filesystem::path& storedLibrary(int count) {
    static std::map<int, std::filesystem::path> folders;
    static std::vector<std::unique_ptr<QTemporaryDir>> made;
    const auto found = folders.find(count);
    if (found != folders.end())
        return found->second;
    std::filesystem::path folder;
    if (const char* kept = std::getenv("VORLANE_BENCH_LIBRARY_DIR")) {
        folder = std::filesystem::path(kept) / std::to_string(count);
    } else {
        made.push_back(std::make_unique<QTemporaryDir>());
        folder = QtText::toUtf8(made.back()->path());
    }
    std::filesystem::create_directories(folder);
    TestLibraryServices host = hostIn(folder);
    cFilterManager library(nullptr, &host);
    library.AddFilters(generatedFilters(count));
    library.StoreFilterLibrary();
    return folders[count] = folder;
}

} // namespace

static void BM_LibraryLookupAgainstFileRead(benchmark::State& state) {
    RegisterLibraryTypesOnce();
    const int count = int(state.range(0));
    const std::filesystem::path& folder = storedLibrary(count);
    const std::filesystem::path file = folder / "Vorlane Filters.xml";
    // The last MultiFilter, which looks up its two members by name.
    const std::string name = filterName(count - 1 - (count - 3) % 3);
    std::string failures;
    bool found = true;
    bench::sideBySide(
        state,
        [&] {
            TestLibraryServices host = hostIn(folder);
            cFilterManager library(nullptr, &host);
            FilterLibrary::Slot.Install(&library);
            library.Open(LibraryDocument::Building::OnDemand);
            const auto filter = library.GetFilterByName(name, true);
            found = found && filter && filter->ReferenceCheck();
            failures += failuresOf(host);
            FilterLibrary::Slot.Reset();
        },
        [&] {
            std::ifstream input(file, std::ios::binary);
            std::string bytes(std::filesystem::file_size(file), '\0');
            input.read(bytes.data(), std::streamsize(bytes.size()));
            benchmark::DoNotOptimize(bytes.data());
        });
    if (!found || !failures.empty())
        state.SkipWithError(("the lookup failed: " + failures).c_str());
    state.counters["library_MB"] = double(std::filesystem::file_size(file)) / 1e6;
}
BENCHMARK(BM_LibraryLookupAgainstFileRead)
    ->Arg(5000)
    ->Arg(13500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
