// Loading and saving a 200 MB file through the text block stream, UTF-8 and Windows-1252,
// beside raw reading and writing of the same bytes in 4,000,000-byte blocks (the baseline a
// plain copy tool gives). Saving is flushed to disk on both sides, as every save is. A load and
// save of a 100 MB UTF-8 file stands beside a plain copy of it through a new buffer of its size.
#include "bench/BenchText.h"
#include "bench/SideBySide.h"
#include "core/text/encodings/EncodingServer.h"
#include "core/text/osMemoryBlock.h"
#include "core/text/streams/TextBlockStreamUniversals.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unicode/ucnv.h>
#include <vector>

namespace {

// Both raw write loops, and the raw reads, move at most this many bytes per call, so changing it
// shifts every baseline in this file.
constexpr size_t kBlock = 4000000;

// Owns the temporary folder and the sample files in it. Benchmarks also put their output there, so
// the destructor's recursive removal clears that as well.
struct BenchFiles {
    std::filesystem::path folder;
    std::filesystem::path utf8;
    std::filesystem::path windows1252;
    std::filesystem::path utf8Half;
    std::string utf8Bytes;

    BenchFiles() {
        // The process id in the name keeps two runs at the same time from sharing, and at exit
        // deleting, each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("vorlane-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        utf8 = folder / "utf8.txt";
        windows1252 = folder / "windows1252.txt";
        utf8Half = folder / "utf8-100.txt";
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before anything reads it.
        std::ofstream(utf8Half, std::ios::binary) << bench::generatedText();
        // Kept in memory after the file is written, because the save baseline writes these bytes
        // without reading them first.
        utf8Bytes = bench::generatedText() + bench::generatedText();
        std::ofstream(utf8, std::ios::binary) << utf8Bytes;
        std::ofstream(windows1252, std::ios::binary) << toWindows1252(utf8Bytes);
    }
    ~BenchFiles() { std::filesystem::remove_all(folder); }

    static std::string toWindows1252(const std::string& text) {
        UErrorCode status = U_ZERO_ERROR;
        // The input's size is always room enough: a Windows-1252 character takes one byte and a
        // UTF-8 character at least one. A euro sign, for example, shrinks from three bytes to one,
        // and the resize below cuts off the unused tail.
        std::string out(text.size(), '\0');
        const int32_t length =
            ucnv_convert("windows-1252", "UTF-8", out.data(), int32_t(out.size()), text.data(),
                         int32_t(text.size()), &status);
        out.resize(size_t(length));
        return out;
    }
};

BenchFiles& files() {
    // Built on the first call, which each benchmark makes before its measured work starts, and
    // destroyed at program exit.
    static BenchFiles made;
    return made;
}

void rawRead(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<char> buffer(kBlock);
    // Each read overwrites the same buffer, so this baseline never holds the whole file. A return
    // of 0 at the end of the file, or -1 on an error, ends the loop.
    while (::read(fd, buffer.data(), buffer.size()) > 0)
        benchmark::DoNotOptimize(buffer.data());
    ::close(fd);
}

void rawWrite(const std::filesystem::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (size_t at = 0; at < bytes.size(); at += kBlock) {
        // The last block may be shorter: 10,000,000 bytes go out as 4,000,000, 4,000,000 and
        // 2,000,000.
        const size_t length = std::min(kBlock, bytes.size() - at);
        if (::write(fd, bytes.data() + at, length) != ssize_t(length))
            break;
    }
    ::fsync(fd);
    ::close(fd);
}

// What loading and saving cannot beat: the file read into a new buffer of its size and written
// out again, flushed.
void rawCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY);
    const size_t size = size_t(std::filesystem::file_size(from));
    // A plain new char[] leaves the bytes uninitialised; a vector would first write zeros over the
    // whole buffer and add that to the baseline's time.
    std::unique_ptr<char[]> bytes(new char[size]);
    // The loop advances by what read returned, not by kBlock, so a short read resumes where it
    // stopped.
    for (size_t at = 0; at < size;) {
        const ssize_t n = ::read(in, bytes.get() + at, std::min(kBlock, size - at));
        // Without this stop, a file that ends before the size taken above would loop forever.
        if (n <= 0)
            break;
        at += size_t(n);
    }
    ::close(in);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (size_t at = 0; at < size; at += kBlock) {
        const size_t length = std::min(kBlock, size - at);
        if (::write(out, bytes.get() + at, length) != ssize_t(length))
            break;
    }
    ::fsync(out);
    ::close(out);
}

TextEncoding encodingOf(const char* name) {
    // The result is dereferenced unchecked, so the name must be one the server knows.
    return *EncodingServer::GetEncodingByName(name);
}

void load(benchmark::State& state, const std::filesystem::path& path, const char* encoding) {
    const TextEncoding fileEncoding = encodingOf(encoding);
    bench::sideBySide(
        state,
        [&] {
            int32_t replaced = 0;
            auto block =
                TextBlockStreamUniversals::LoadTextBlock(path, fileEncoding, nullptr, replaced);
            // The block dies with the lambda, so releasing the text is part of the work handed to
            // sideBySide.
            benchmark::DoNotOptimize(block.Value.get());
        },
        [&] { rawRead(path); });
}

void save(benchmark::State& state, const std::filesystem::path& source, const char* encoding) {
    const TextEncoding fileEncoding = encodingOf(encoding);
    int32_t replaced = 0;
    // Loaded once, ahead of the comparison, so only saving is measured.
    auto loaded = TextBlockStreamUniversals::LoadTextBlock(source, fileEncoding, nullptr, replaced);
    if (!loaded) {
        state.SkipWithError("the sample did not load");
        return;
    }
    const auto target = files().folder / "saved.txt";
    const auto raw = files().folder / "raw.txt";
    // Creates the target first, so that the first save meets an existing file just as the later
    // ones do.
    std::ofstream(target, std::ios::binary) << "";
    bench::sideBySide(
        state,
        [&] {
            if (!TextBlockStreamUniversals::SaveTextBlock(target, *loaded.Value, fileEncoding,
                                                          nullptr))
                state.SkipWithError("the save failed");
        },
        [&] { rawWrite(raw, files().utf8Bytes); });
}

void BM_LoadAndSaveUtf8(benchmark::State& state) {
    const TextEncoding utf8 = encodingOf("UTF8");
    const auto target = files().folder / "saved.txt";
    std::ofstream(target, std::ios::binary) << "";
    bench::sideBySide(
        state,
        [&] {
            int32_t replaced = 0;
            auto loaded =
                TextBlockStreamUniversals::LoadTextBlock(files().utf8Half, utf8, nullptr, replaced);
            // The save is reached only after a successful load, since the test stops at the first
            // failure and loaded.Value is dereferenced in the second.
            if (!loaded ||
                !TextBlockStreamUniversals::SaveTextBlock(target, *loaded.Value, utf8, nullptr))
                state.SkipWithError("the load or the save failed");
        },
        [&] { rawCopy(files().utf8Half, files().folder / "raw.txt"); });
}

void BM_LoadUtf8(benchmark::State& state) {
    load(state, files().utf8, "UTF8");
}
void BM_LoadWindows1252(benchmark::State& state) {
    // The sample was converted under ICU's name "windows-1252"; this is the encoding server's name
    // for it, and the two must keep meaning the same encoding.
    load(state, files().windows1252, "WindowsLatin1");
}
void BM_SaveUtf8(benchmark::State& state) {
    save(state, files().utf8, "UTF8");
}
void BM_SaveWindows1252(benchmark::State& state) {
    save(state, files().windows1252, "WindowsLatin1");
}

} // namespace

// Manual time reports the duration set for each iteration instead of the library's own clock,
// which would also count the baseline.
BENCHMARK(BM_LoadAndSaveUtf8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadUtf8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadWindows1252)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveUtf8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveWindows1252)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
