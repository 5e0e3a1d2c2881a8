// The pattern filters on large texts, each beside a baseline in the same run (SideBySide.h):
// - Sort Pattern sorting a file of 1,000,000 lines by a numeric key field: our load, Apply and
//   save in this process against GNU sort -k as a whole process on the same file. Keys are
//   distinct and of equal width, so text order is numeric order and both write the same file.
// - Word Table with 1,000 entries over the 100 MB generated text, against one pass in plain
//   C++ that looks every word up in a hash map and builds the new text. Twenty entries are
//   words of the text and the others begin no word of it, so both give the same text.
#include "BenchText.h"
#include "SideBySide.h"
#include "cProgressReporterStub.h"
#include "cQNFSortPattern.h"
#include "cQNFWordTable.h"
#include "osMemoryBlock.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <unordered_map>

namespace {

constexpr int32_t kLines = 1'000'000;
constexpr int kEntries = 1000;

std::shared_ptr<cTextPattern> patternOf(const std::string& table, int32_t min, int32_t max,
                                        bool match) {
    auto part = std::make_shared<cPatternPart>();
    part->Build(table, min, max, match);
    auto pattern = std::make_shared<cTextPattern>();
    pattern->SetPattern(cTextPattern::Parts{part});
    return pattern;
}

std::shared_ptr<cTextPattern> appended(std::shared_ptr<cTextPattern> pattern,
                                       const std::string& table, int32_t min, int32_t max,
                                       bool match) {
    auto parts = pattern->GetPattern();
    parts.push_back(patternOf(table, min, max, match)->GetPattern()[0]);
    pattern->SetPattern(parts);
    return pattern;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of its own under the system's temporary folder, removed at exit.
struct TempFolder {
    TempFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "vorlane-bench-XXXXXX");
        if (!mkdtemp(name.data()))
            std::abort();
        Path = name;
    }
    ~TempFolder() { std::filesystem::remove_all(Path); }
    std::filesystem::path Path;
};

// Lines of a name, a tab, a seven-digit key and a tab, then letters; keys in random order.
const TempFolder& sortInput() {
    static const TempFolder folder = [] {
        TempFolder made;
        std::vector<int32_t> keys(kLines);
        std::iota(keys.begin(), keys.end(), 0);
        std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
        static const char* const kNames[] = {"anna", "björn", "chloé", "dmitri", "eve"};
        std::string text;
        text.reserve(size_t(kLines) * 40);
        char key[16];
        for (int32_t i = 0; i < kLines; ++i) {
            std::snprintf(key, sizeof(key), "%07d", keys[size_t(i)]);
            text += kNames[i % 5];
            text += '\t';
            text += key;
            text += "\tsome payload text ü\n";
        }
        std::ofstream(made.Path / "input.txt", std::ios::binary) << text;
        return made;
    }();
    return folder;
}

bool writeAll(int file, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = write(file, bytes, size);
        if (written <= 0)
            return false;
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

// Load the file into a text buffer, sort its lines by their key and save the text.
void sortFile(cQNFSortPattern& filter, const std::filesystem::path& in,
              const std::filesystem::path& out) {
    const int input = open(in.c_str(), O_RDONLY);
    const auto size = int32_t(lseek(input, 0, SEEK_END));
    osMemoryBlock text(size);
    char* bytes = text.LockAddress(0);
    const bool read = pread(input, bytes, size_t(size), 0) == size;
    text.Unlock();
    close(input);
    if (!read)
        std::abort();

    cProgressReporterStub reporter;
    int32_t start = 0, finish = size, cursor = 0;
    filter.Apply(text, start, finish, cursor, reporter);

    const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written = writeAll(output, text.LockAddress(0), size_t(text.GetSize()));
    text.Unlock();
    close(output);
    if (!written)
        std::abort();
}

void BM_SortPatternFileByKeyAgainstGnuSort(benchmark::State& state) {
    const std::filesystem::path folder = sortInput().Path;
    cQNFSortPattern filter;
    filter.SetRecordPattern(appended(patternOf("\n", 1, 0, false), "\n", 1, 1, true));
    filter.SetKeyPattern(patternOf("0123456789", 1, 0, true));
    const std::string command = "LC_ALL=C sort -t '\t' -k2,2 -o '" + (folder / "gnu.txt").string() +
                                "' '" + (folder / "input.txt").string() + "'";
    bench::sideBySide(
        state, [&] { sortFile(filter, folder / "input.txt", folder / "ours.txt"); },
        [&] {
            if (std::system(command.c_str()) != 0)
                std::abort();
        });
    if (readFile(folder / "ours.txt") != readFile(folder / "gnu.txt"))
        state.SkipWithError("the two sorted files differ");
}
BENCHMARK(BM_SortPatternFileByKeyAgainstGnuSort)->Unit(benchmark::kMillisecond)->UseManualTime();

std::string replaceWords(const std::string& text,
                         const std::unordered_map<std::string, std::string>& table) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const auto found = table.find(text.substr(at, end - at));
        out.append(found == table.end() ? std::string_view(text).substr(at, end - at)
                                        : std::string_view(found->second));
        if (end < text.size())
            out += text[end];
        at = end + 1;
    }
    return out;
}

void BM_WordTableThousandEntriesAgainstHashMapPass(benchmark::State& state) {
    const std::string& source = bench::generatedText();
    const auto entries = bench::wordTableEntries(1000);
    cQNFWordTable filter;
    filter.SetTextPattern(patternOf(" \n", 1, 0, false));
    cQNFWordTable::Pairs pairs;
    std::unordered_map<std::string, std::string> table;
    for (const auto& [find, replace] : entries) {
        pairs.push_back(std::make_shared<cStringPair>());
        pairs.back()->Setup(find, replace);
        table.emplace(find, replace);
    }
    filter.SetLookupTable(pairs);

    osMemoryBlock text;
    std::string expected;
    cProgressReporterStub reporter;
    bench::sideBySide(
        state,
        [&] {
            int32_t start = 0, finish = text.GetSize(), cursor = 0;
            filter.Apply(text, start, finish, cursor, reporter);
        },
        [&] { expected = replaceWords(source, table); }, 1.0,
        [&] {
            text.SetSize(0);
            text.PutText(source, 0);
        });
    if (text.GetText(0, 0) != expected)
        state.SkipWithError("the two texts differ");
}
BENCHMARK(BM_WordTableThousandEntriesAgainstHashMapPass)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
