// The text filter types on the generated 100 MB text against plain code doing the same job in
// the same run: Replace Text (literal, through the case table, whole words) against a
// std::string find-and-append, Symbol Table upper-casing against a toupper byte loop on ASCII
// text, and Break Text at 72 columns against one copying pass. Each iteration works on a fresh
// copy of the text, made outside the timing. Reported: our time, the baseline's, their ratio.
#include "bench/BenchText.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/text/cQNFBreakText.h"
#include "filters/text/cQNFCharacterTable.h"
#include "filters/text/cQNFReplaceText.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

template <class Work> double secondsOf(Work work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Applies the filter to a fresh buffer holding text, and runs the baseline, once per iteration;
// ours is the benchmark's time. Reports the size of our result beside the baseline's.
template <class Baseline>
void compareApply(benchmark::State& state, cQNFilter& filter, const std::string& text,
                  Baseline baseline) {
    cProgressReporterStub reporter;
    double oursTotal = 0, baselineTotal = 0;
    int32_t finish = 0;
    size_t baselineSize = 0;
    for (auto _ : state) {
        osMemoryBlock block(int32_t(text.size()));
        block.PutText(text, 0);
        int32_t start = 0, cursor = 0;
        finish = int32_t(text.size());
        const double seconds =
            secondsOf([&] { filter.Apply(block, start, finish, cursor, reporter); });
        state.SetIterationTime(seconds);
        oursTotal += seconds;
        baselineTotal += secondsOf([&] { baselineSize = baseline(); });
    }
    state.counters["baseline_ms"] = baselineTotal / double(state.iterations()) * 1e3;
    state.counters["ratio"] = oursTotal / baselineTotal;
    state.counters["size_diff"] = double(finish) - double(baselineSize);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

bool isBreak(char byte) {
    return byte == ' ' || byte == '\n';
}

// Every occurrence of find replaced by replace in a new string; with wholeWord only those
// between word breaks (or the text's edges).
std::string findAndAppend(const std::string& text, const std::string& find,
                          const std::string& replace, bool wholeWord) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    size_t from = 0;
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + 1)) {
        const size_t end = at + find.size();
        if (wholeWord &&
            ((at > 0 && !isBreak(text[at - 1])) || (end < text.size() && !isBreak(text[end]))))
            continue;
        out.append(text, from, at - from);
        out += replace;
        from = end;
        at = end - 1;
    }
    out.append(text, from, std::string::npos);
    return out;
}

// How a Replace Text benchmark matches its find string; exactly, anywhere, by default.
struct Matching {
    bool AnyCase = false;
    bool WholeWord = false;
};

void replaceText(benchmark::State& state, Matching matching, const std::string& find) {
    cQNFReplaceText filter;
    filter.SetFindString(find);
    filter.SetReplaceString("SIGMA!");
    filter.SetIsCaseSensitive(!matching.AnyCase);
    filter.SetWholeWord(matching.WholeWord);
    const std::string& text = bench::generatedText();
    compareApply(state, filter, text, [&] {
        const std::string out = findAndAppend(text, find, "SIGMA!", matching.WholeWord);
        benchmark::DoNotOptimize(out.data());
        return out.size();
    });
}

// The generated text with every byte outside ASCII made an "x".
const std::string& asciiText() {
    static const std::string text = [] {
        std::string s = bench::generatedText();
        for (char& byte : s)
            if (static_cast<unsigned char>(byte) >= 0x80)
                byte = 'x';
        return s;
    }();
    return text;
}

} // namespace

static void BM_ReplaceTextLiteral(benchmark::State& state) {
    replaceText(state, {}, "sigma");
}
static void BM_ReplaceTextCaseInsensitive(benchmark::State& state) {
    replaceText(state, {.AnyCase = true}, "sigma");
}
static void BM_ReplaceTextWholeWord(benchmark::State& state) {
    replaceText(state, {.WholeWord = true}, "eta");
}

static void BM_SymbolTableUpperCase(benchmark::State& state) {
    cQNFCharacterTable filter;
    filter.GetSymbolMask()->SetUppercase();
    const std::string& text = asciiText();
    std::vector<char> out(text.size());
    compareApply(state, filter, text, [&] {
        for (size_t i = 0; i < text.size(); ++i)
            out[i] = char(std::toupper(static_cast<unsigned char>(text[i])));
        benchmark::DoNotOptimize(out.data());
        return out.size();
    });
}

static void breakText(benchmark::State& state, bool words) {
    cQNFBreakText filter;
    filter.SetBreakLength(72);
    filter.SetBreakString("\n");
    filter.SetWordBreak(words);
    const std::string& text = bench::generatedText();
    std::vector<char> out(text.size());
    compareApply(state, filter, text, [&] {
        std::memcpy(out.data(), text.data(), text.size());
        benchmark::DoNotOptimize(out.data());
        return out.size();
    });
}
static void BM_BreakTextCharacters72(benchmark::State& state) {
    breakText(state, false);
}
static void BM_BreakTextWords72(benchmark::State& state) {
    breakText(state, true);
}

BENCHMARK(BM_ReplaceTextLiteral)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplaceTextCaseInsensitive)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ReplaceTextWholeWord)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SymbolTableUpperCase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BreakTextCharacters72)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BreakTextWords72)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
