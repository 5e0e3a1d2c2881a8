// The cost of the binding around a library call: preparing the find string, the case table
// and the break set, locking the buffer and the yield path. Each binding benchmark has a
// baseline that calls the same export directly with arguments prepared once; compare the two.
// The short-text pair shows the per-call cost of preparing, which the whole-text pair spreads
// over 100 MB.
#include "bench/BenchText.h"
#include "core/interfaces/iYieldCallback.h"
#include "core/text/binding/RunemillLiteral.h"
#include "core/text/binding/RunemillStrings.h"
#include "core/text/osMemoryBlock.h"
#include "runemill.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The two alphabets pair up by position, so they must have the same length and order.
const std::string kLower = "abcdefghijklmnopqrstuvwxyz";
const std::string kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kFind = "SIGMA";
const std::string kBreaks = " ,.;:\n";
// The é is spelled as its two UTF-8 bytes. The hex escape ends before the l, which is not a hex
// digit.
const std::string kShortText = "alpha sigma d\xC3\xA9lta, Sigma tau; sigmas rho sigma\n";

// Does no work of its own, so the yield path is timed with next to no callback cost.
class AlwaysOn : public iYieldCallback {
public:
    bool YieldTime(int32_t) override { return true; }
};

std::shared_ptr<osMemoryBlock> blockOf(const std::string& text) {
    auto block = std::make_shared<osMemoryBlock>(int32_t(text.size()));
    block->PutText(text, 0);
    return block;
}

// What the binding prepares on every call, prepared once.
struct DirectArguments {
    // findAll() passes pointers into these vectors and gives the length of from for to as well, so
    // the two must be equally long.
    std::vector<int32_t> codes, from, to, breaks;
    DirectArguments() {
        int32_t n = 0;
        // A failed conversion throws, so that a bad constant stops the benchmark instead of timing
        // a search with incomplete arguments.
        if (!Runemill::StringToLongArray(kFind, codes, n, false) ||
            !Runemill::StringToLongArray(kLower, from, n, false) ||
            !Runemill::StringToLongArray(kUpper, to, n, false) ||
            !Runemill::StringToLongArray(kBreaks, breaks, n, true))
            throw std::logic_error("the benchmark's strings must not be empty");
    }
    bool findAll(const uint8_t* text, int32_t size, int32_t& values) const {
        RmHandle list = nullptr;
        int32_t stop = 0;
        const bool ok =
            utf8_FindStrAll(text, 0, size, codes.data(), int32_t(codes.size()), nullptr,
                            from.data(), to.data(), int32_t(from.size()), breaks.data(),
                            int32_t(breaks.size()), 1, 0, &list, &values, &stop, 0, nullptr);
        // The list belongs to the caller and is released inside the timed call, just as the
        // binding's benchmark drops its list in each pass.
        DisposeBlock(list);
        return ok;
    }
};

void bindingFindAll(benchmark::State& state, const std::string& text, int32_t repeats) {
    auto block = blockOf(text);
    AlwaysOn yield;
    int32_t values = 0;
    for (auto _ : state)
        for (int32_t i = 0; i < repeats; ++i) {
            // Declared inside the loop, so each call starts without a list and the release of the
            // last one is part of the measured time.
            std::shared_ptr<osMemoryBlock> list;
            benchmark::DoNotOptimize(Runemill::FindStringAll(*block, 0, block->GetSize(), kFind,
                                                             kLower, kUpper, kBreaks, true, false,
                                                             list, values, yield));
        }
    // The list holds two values for each match.
    state.counters["matches"] = values / 2;
    // Widened before multiplying: the short text is 48 bytes, 480,000 an iteration, and passes the
    // 32-bit range after some 4,500 iterations.
    state.SetBytesProcessed(int64_t(state.iterations()) * repeats * int64_t(text.size()));
}

void directFindAll(benchmark::State& state, const std::string& text, int32_t repeats) {
    auto block = blockOf(text);
    const DirectArguments arguments;
    int32_t values = 0;
    // Locked once before the timed loop, so the baseline carries no locking cost. The address is
    // used until the loop ends, so Unlock has to come after it.
    const auto* bytes = reinterpret_cast<const uint8_t*>(block->LockAddress(0));
    for (auto _ : state)
        for (int32_t i = 0; i < repeats; ++i)
            benchmark::DoNotOptimize(arguments.findAll(bytes, block->GetSize(), values));
    block->Unlock();
    state.counters["matches"] = values / 2;
    state.SetBytesProcessed(int64_t(state.iterations()) * repeats * int64_t(text.size()));
}

// A single short search is too brief to time well. The reported time covers all 10,000 calls: 1 ms
// an iteration means 100 ns a call.
constexpr int32_t kShortRepeats = 10000;

void BM_BindingFindAllWholeText(benchmark::State& state) {
    // The text is generated while the argument is evaluated, before the timed loop starts.
    bindingFindAll(state, bench::generatedText(), 1);
}
void BM_DirectFindAllWholeText(benchmark::State& state) {
    directFindAll(state, bench::generatedText(), 1);
}
void BM_BindingFindAllShortText(benchmark::State& state) {
    bindingFindAll(state, kShortText, kShortRepeats);
}
void BM_DirectFindAllShortText(benchmark::State& state) {
    directFindAll(state, kShortText, kShortRepeats);
}

} // namespace

// The whole-text pair runs a fixed five passes over 100 MB each; for the short pair the library
// picks the number of iterations. Keep both sides of a pair on the same settings, since their
// difference is the result.
BENCHMARK(BM_BindingFindAllWholeText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DirectFindAllWholeText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BindingFindAllShortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectFindAllShortText)->Unit(benchmark::kMillisecond);
