// The filter library: a MultiFilter of 20 library Replace Text members over the 100 MB text
// against the same 20 filters applied one by one (aim: ratio at most 1.05), and a lookup by name
// in a library of 5,000 filters against a hash-map lookup of the same names.
#include "bench/BenchText.h"
#include "bench/SideBySide.h"
#include "core/text/osMemoryBlock.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/cFilterManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_map>

namespace {

constexpr int kMembers = 20;
constexpr int kLibraryFilters = 5000;
constexpr int kLookupsPerIteration = 1000;

// The replacement has as many bytes as the word, for example "word" to "WORD", so replacing leaves
// the text's size unchanged.
std::shared_ptr<cQNFReplaceText> upperCasing(const std::string& name, const std::string& word) {
    auto filter = std::make_shared<cQNFReplaceText>();
    filter->SetName(name);
    filter->SetFindString(word);
    std::string upper = word;
    // Taking the character as unsigned char matters: std::toupper is undefined for negative
    // values, which a plain char can hold for bytes above 127.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    filter->SetReplaceString(upper);
    return filter;
}

void fill(osMemoryBlock& block, const std::string& text) {
    block.SetSize(0);
    block.PutText(text, 0);
}

// The range is taken from the block at the time of the call, so each filter of a chain covers the
// whole text as the previous one left it. The positions are locals because Apply is given
// variables, and their final values are dropped.
void applyWhole(cQNFilter& filter, osMemoryBlock& text) {
    int32_t start = 0, finish = text.GetSize(), cursor = 0;
    cProgressReporterStub reporter;
    filter.Apply(text, start, finish, cursor, reporter);
}

} // namespace

static void BM_MultiFilterOfTwentyAgainstOneByOne(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    cFilterManager library;
    // The MultiFilter below receives only names, so its members are resolved through the installed
    // library. The slot is reset before this local library goes out of scope.
    FilterLibrary::Slot.Install(&library);
    VariantList members;
    std::vector<std::shared_ptr<cQNFilter>> oneByOne;
    int made = 0;
    for (const std::string& word : bench::wordsOf(text)) {
        if (made == kMembers)
            break;
        if (word.size() < 4 || word.size() > 8)
            continue;
        // The number rises only for words that pass the length test, so the members are "Step 0"
        // to "Step 19" without gaps.
        const std::string name = "Step " + std::to_string(made++);
        if (!library.AddFilter(upperCasing(name, word)))
            throw std::logic_error("the library refused a benchmark filter");
        members.emplace_back(name);
        oneByOne.push_back(library.GetFilterByName(name, true));
    }
    cQNFMultiFilter multi;
    multi.SetName("Twenty");
    multi.SetFilters(members);
    // Both blocks start empty and get their text from the reset callback alone.
    osMemoryBlock together(0);
    osMemoryBlock single(0);
    bench::sideBySide(
        state, [&] { applyWhole(multi, together); },
        [&] {
            for (const auto& filter : oneByOne)
                applyWhole(*filter, single);
        },
        1.0,
        [&] {
            // The filters rewrite the blocks in place; without a refill, a later run would start
            // from text already replaced.
            fill(together, text);
            fill(single, text);
        });
    FilterLibrary::Slot.Reset();
    // Every member passes over the whole text, so one iteration counts 20 times its size: about 2
    // GB for 100 MB.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()) * kMembers);
}
BENCHMARK(BM_MultiFilterOfTwentyAgainstOneByOne)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

static void BM_LookupByNameAgainstHashMap(benchmark::State& state) {
    cFilterManager library;
    std::unordered_map<std::string, std::shared_ptr<cQNFilter>> byName;
    std::vector<std::string> names;
    for (int i = 0; i < kLibraryFilters; ++i) {
        names.push_back("Library Filter " + std::to_string(i));
        auto filter = upperCasing(names.back(), "x");
        byName.emplace(names.back(), filter);
        library.AddFilters({filter});
    }
    // Only the library's side advances next; the hash map's side reads 1,000 names from wherever
    // it stands. The modulo wraps at 5,000, so five library runs go through every name once.
    size_t next = 0;
    size_t found = 0;
    bench::sideBySide(
        state,
        [&] {
            for (int i = 0; i < kLookupsPerIteration; ++i)
                found += library.GetFilterByName(names[next++ % names.size()], false) != nullptr;
        },
        [&] {
            for (int i = 0; i < kLookupsPerIteration; ++i)
                found += byName.find(names[(next + size_t(i)) % names.size()]) != byName.end();
        });
    // Using the total keeps the compiler from dropping the lookups as unused work.
    benchmark::DoNotOptimize(found);
}
// One iteration is 1,000 lookups, so a time in microseconds reads directly as nanoseconds per
// lookup.
BENCHMARK(BM_LookupByNameAgainstHashMap)->UseManualTime()->Unit(benchmark::kMicrosecond);
