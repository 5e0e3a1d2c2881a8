// One lookup in a large library, as a command-line call makes it: the library opened to build
// on demand and one filter found and built by name, against reading the library file's bytes.
// The library is of varied filters (Replace Text with notes, Break Text, MultiFilters naming
// two others), stored by the library itself, so that the file and its index are those the
// program writes (about 1.1 KB a filter). With VORLANE_BENCH_LIBRARY_DIR set, each library is
// stored in a folder of it named by the count of filters and kept, for timing whole calls.
#include "bench/SideBySide.h"
#include "filters/composite/CompositeFilterTypes.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/model/FactoryRegistry.h"
#include "filters/model/ModelFactories.h"
#include "filters/pattern/PatternFilterTypes.h"
#include "filters/text/TextFilterTypes.h"
#include "filters/text/cQNFBreakText.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/cFilterManager.h"
#include "library/iLibraryHost.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

namespace {

void registerTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterModelFactories(FactoryRegistry::Application());
        RegisterTextFilterTypes();
        RegisterPatternFilterTypes();
        RegisterCompositeFilterTypes();
    });
}

// A host with a preferences folder and nothing else: the library asks nothing more of it here.
class FolderHost : public iLibraryHost {
public:
    explicit FolderHost(std::filesystem::path folder) : folder_(std::move(folder)) {}
    Variant GetPreference(const std::string& key) override {
        return key == "FirstRun" ? Variant(false) : Variant();
    }
    void SetPreference(const std::string&, const Variant&) override {}
    std::optional<std::filesystem::path> LocatePreferencesFolder() override { return folder_; }
    void RevealPreferencesFolder() override {}
    std::vector<iFiltersUpdate*> GetFiltersUpdateQueue() override { return {}; }
    void ClearFiltersUpdateQueue() override {}
    void ReportError(const std::string& context, int32_t, const std::string& message) override {
        Failures += context + ": " + message + "\n";
    }
    void ShowMessage(const std::string& text) override { Failures += text + "\n"; }
    bool AskToProceed(const std::string&) override { return false; }
    void ShowNotice(const std::string&) override {}
    void CloseNotice() override {}
    int32_t SelectFilterType() override { return -1; }
    std::vector<std::string> SelectFilters(std::string&, const std::string&, int32_t) override {
        return {};
    }
    bool ConfirmFilterList(const std::string&, const std::vector<std::string>&) override {
        return false;
    }
    bool AskFilterCategory(std::string&) override { return false; }
    std::vector<std::shared_ptr<cQNFilter>>
    ChooseImportFilters(const std::vector<std::shared_ptr<cQNFilter>>&,
                        int32_t& response) override {
        response = kImportCancel;
        return {};
    }
    std::optional<std::filesystem::path> AskSaveFiltersFile(const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> AskOpenFiltersFile() override { return std::nullopt; }

    std::string Failures;

private:
    std::filesystem::path folder_;
};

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
        folder = made.back()->path().toStdString();
    }
    std::filesystem::create_directories(folder);
    FolderHost host(folder);
    cFilterManager library(nullptr, &host);
    library.AddFilters(generatedFilters(count));
    library.StoreFilterLibrary();
    return folders[count] = folder;
}

} // namespace

static void BM_LibraryLookupAgainstFileRead(benchmark::State& state) {
    registerTypes();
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
            FolderHost host(folder);
            cFilterManager library(nullptr, &host);
            FilterLibrary::Install(&library);
            library.Open(LibraryDocument::Building::OnDemand);
            const auto filter = library.GetFilterByName(name, true);
            found = found && filter && filter->ReferenceCheck();
            failures += host.Failures;
            FilterLibrary::Install(nullptr);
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
