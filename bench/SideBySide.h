// An operation timed beside its baseline in the same benchmark run: both run on every
// iteration, the baseline first, so a baseline that restores the input also serves as the
// measure. The operation's time is the benchmark's (manual time); the baseline's mean and the
// ratio operation / baseline are reported as counters. An untimed reset may come first.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

template <class Work> double secondsOf(Work&& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

struct NoReset {
    void operator()() const {}
};

// baselineScale multiplies each baseline time, for a baseline run on a slice of the input.
template <class Operation, class Baseline, class Reset = NoReset>
void sideBySide(benchmark::State& state, Operation&& operation, Baseline&& baseline,
                double baselineScale = 1.0, Reset&& reset = Reset()) {
    double operationTotal = 0;
    double baselineTotal = 0;
    for (auto _ : state) {
        reset();
        baselineTotal += secondsOf(baseline) * baselineScale;
        const double seconds = secondsOf(operation);
        state.SetIterationTime(seconds);
        operationTotal += seconds;
    }
    state.counters["baseline_ms"] = baselineTotal / double(state.iterations()) * 1e3;
    state.counters["ratio"] = operationTotal / baselineTotal;
}

} // namespace bench
