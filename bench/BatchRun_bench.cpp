// A batch run over 1,000 files of 100 KB replacing "foo" by "bar", each file read, filtered and
// replaced whole, beside a shell loop running `sed -i` on each file of an identical copy; and a
// run over the list of those files beside one `sed -i` call over all of them. Both
// copies are written again, untimed, before every run, in a folder under the working directory
// so that both sides write to the build's file system rather than to a memory one.
#include "app/batchrun/BatchFileRun.h"
#include "bench/BenchApplication.h"
#include "bench/SideBySide.h"
#include "core/text/encodings/EncodingServer.h"
#include "filters/model/FilterStopSwitch.h"
#include "filters/text/ReplaceTextTestSupport.h"
#include "filters/text/cQNFReplaceText.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFiles = 1000;
constexpr size_t kFileBytes = 100 * 1024;

std::string sampleText() {
    const std::string line = "The quick foo jumps over the lazy dog, and the dog says foo.\n";
    std::string text;
    while (text.size() + line.size() <= kFileBytes)
        text += line;
    text.resize(kFileBytes, 'x');
    return text;
}

std::filesystem::path fileOf(const std::filesystem::path& folder, int index) {
    return folder / ("file" + std::to_string(index) + ".txt");
}

void writeFiles(const std::filesystem::path& folder, const std::string& text) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kFiles; ++i)
        std::ofstream(fileOf(folder, i), std::ios::binary | std::ios::trunc) << text;
}

// The folder of one benchmark under the working directory, with a copy for each side.
struct Folders {
    std::filesystem::path root, ours, theirs;
};

Folders foldersFor(const std::string& name) {
    const auto root = std::filesystem::current_path() / (name + std::to_string(::getpid()));
    return {root, root / "run", root / "sed"};
}

// The job of both sides: every "foo" becomes "bar".
std::shared_ptr<cQNFReplaceText> fooToBar() {
    return MakeReplaceText({.Find = "foo", .Replace = "bar", .CaseSensitive = true});
}

void BM_BatchRun_vs_SedLoop(benchmark::State& state) {
    // The run gives the event loop a turn after each filter.
    bench::application();
    const auto [root, ours, theirs] = foldersFor("vorlane-batch-bench-");
    const std::string text = sampleText();
    const std::string loop =
        "for f in '" + theirs.string() + "'/*.txt; do sed -i s/foo/bar/g \"$f\"; done";
    const auto filter = fooToBar();
    const TextEncoding utf8 = *EncodingServer::GetEncodingByName("UTF8");
    bench::sideBySide(
        state,
        [&] {
            BatchFileRun run({filter}, utf8, utf8);
            FilterStopSwitch controller;
            for (int i = 0; i < kFiles; ++i)
                if (run.ProcessFile(fileOf(ours, i), controller) != BatchFileRun::Outcome::Written)
                    state.SkipWithError("a file was not written");
        },
        [&] {
            // std::system runs the loop with sh.
            if (std::system(loop.c_str()) != 0)
                state.SkipWithError("the sed loop failed");
        },
        1.0,
        [&] {
            writeFiles(ours, text);
            writeFiles(theirs, text);
        });
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_BatchRun_vs_SedLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The same files in one run over the list, as the command line makes it (files filtered at once,
// replaced a group at a time), beside one `sed -i` call over all of them; the goal is a ratio of
// at most 1.
void BM_FileListRun_vs_OneSedCall(benchmark::State& state) {
    bench::application();
    const auto [root, ours, theirs] = foldersFor("vorlane-list-bench-");
    const std::string text = sampleText();
    const std::string call = "cd '" + theirs.string() + "' && sed -i s/foo/bar/g *.txt";
    const auto filter = fooToBar();
    const TextEncoding utf8 = *EncodingServer::GetEncodingByName("UTF8");
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < kFiles; ++i)
        files.push_back(fileOf(ours, i));
    bench::sideBySide(
        state,
        [&] {
            BatchFileRun run({filter}, utf8, utf8, ReplacementFile::Batch::Commits::Deferred);
            FilterStopSwitch controller;
            const BatchFileRun::Report report = run.ProcessFiles(files, controller);
            for (const std::string& failure : report.Failures)
                if (!failure.empty())
                    state.SkipWithError(failure.c_str());
        },
        [&] {
            if (std::system(call.c_str()) != 0)
                state.SkipWithError("the sed call failed");
        },
        1.0,
        [&] {
            writeFiles(ours, text);
            writeFiles(theirs, text);
        });
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_FileListRun_vs_OneSedCall)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
