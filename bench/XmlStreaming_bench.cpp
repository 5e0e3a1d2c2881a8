// Stored objects as XML: writing the text of a large word table (20,000 string pairs) against Qt's
// own serialisation of the same document, and reading the pairs back against Qt's parse alone,
// so the ratios show what the value layer adds.
#include "filters/model/FactoryRegistry.h"
#include "filters/model/ModelFactories.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/cStringPair.h"

#include <QDomDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPairs = 20000;

// The registry is built once, on the first call, and every streamer here is handed its address.
// The static streamer below asks for it while it is itself being built, so the registry is
// finished before it and destroyed after it.
FactoryRegistry& factories() {
    static FactoryRegistry registry = [] {
        FactoryRegistry made;
        RegisterModelFactories(made);
        return made;
    }();
    return registry;
}

XmlStreamer& wordTable() {
    static XmlStreamer streamer = [] {
        XmlStreamer made({}, &factories());
        VariantList pairs;
        for (int i = 0; i < kPairs; ++i) {
            auto pair = std::make_shared<cStringPair>();
            // The ampersand has a meaning of its own in XML, so these strings are more than plain
            // letters to store; pair 7 is "&entity7;" with "replacement text 7".
            pair->Setup("&entity" + std::to_string(i) + ";",
                        "replacement text " + std::to_string(i));
            pairs.emplace_back(pair);
        }
        made.AppendData(made.GetRoot(), "lookuptable", pairs);
        return made;
    }();
    return streamer;
}

const std::string& wordTableText() {
    // Serialised once and kept, so both read benchmarks parse the very same bytes.
    static const std::string text = wordTable().ToString();
    return text;
}

} // namespace

static void BM_XmlWriteText(benchmark::State& state) {
    // The first call builds the 20,000 pairs, which has to happen before the timed loop starts.
    wordTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(wordTable().ToString());
}
BENCHMARK(BM_XmlWriteText)->Unit(benchmark::kMillisecond);

static void BM_XmlWriteTextQtBaseline(benchmark::State& state) {
    // A copied QDomDocument shares its tree, so Qt serialises the nodes the streamer holds; the
    // indent of -1 below adds no whitespace.
    const QDomDocument document = wordTable().GetRoot().ownerDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(document.toByteArray(-1));
}
BENCHMARK(BM_XmlWriteTextQtBaseline)->Unit(benchmark::kMillisecond);

static void BM_XmlReadPairs(benchmark::State& state) {
    wordTableText();
    for (auto _ : state) {
        // A new reader per pass keeps its construction from the text inside the timing. GetData
        // has to use the name under which AppendData stored the pairs.
        XmlStreamer reader(wordTableText(), &factories());
        VariantList pairs;
        reader.GetData(reader.GetRoot(), "lookuptable", pairs);
        benchmark::DoNotOptimize(pairs.data());
    }
}
BENCHMARK(BM_XmlReadPairs)->Unit(benchmark::kMillisecond);

static void BM_XmlReadPairsQtParseBaseline(benchmark::State& state) {
    // Converted before the loop, so the copy does not count as parsing.
    const QByteArray bytes = QByteArray::fromStdString(wordTableText());
    for (auto _ : state) {
        QDomDocument document;
        benchmark::DoNotOptimize(document.setContent(bytes));
    }
}
BENCHMARK(BM_XmlReadPairsQtParseBaseline)->Unit(benchmark::kMillisecond);
