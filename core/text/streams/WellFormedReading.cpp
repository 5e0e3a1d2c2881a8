#include "core/text/streams/WellFormedReading.h"

#include "core/text/streams/PosixFile.h"
#include "core/text/streams/Utf8Validation.h"
#include "platform/threads/OrderedJobs.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <thread>

namespace WellFormedReading {

namespace {

// Bytes read and checked at a time, small enough to stay in the cache between the two.
constexpr int64_t kSlice = 256 * 1024;
// The most threads of one read: more would only wait for memory.
constexpr int64_t kMostReaders = 8;
constexpr int64_t kLongestCharacter = 4;

// The stretch of a read: count bytes of the file from position From into Bytes.
struct Stretch {
    int Descriptor;
    int64_t From;
    char* Bytes;
    int64_t Count;
};

// The check of one part: its bytes [From, To) are well-formed, and when WellFormed is false the
// byte sequence at To is not.
struct Checked {
    int64_t From = 0;
    int64_t To = 0;
    bool WellFormed = true;
};

// How many bytes at the end of [first, end) begin a character that the end cuts off (0 to 3):
// the end less these is where a slice or a part may end without splitting a character.
int64_t cutCharacter(const char* first, const char* end) {
    for (int64_t back = 1; back < kLongestCharacter && end - back >= first; ++back) {
        const auto byte = static_cast<unsigned char>(end[-back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const int64_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// How many bytes at the start of [first, end) continue a character that began before them, at
// most three: where a part's first character begins. Any more are ill-formed wherever they
// began, which the check of the part finds.
int64_t continuedCharacter(const char* first, const char* end) {
    int64_t count = 0;
    while (count < kLongestCharacter - 1 && first + count < end &&
           (static_cast<unsigned char>(first[count]) & 0xC0) == 0x80)
        ++count;
    return count;
}

// Reads the bytes [first, last) of the stretch and checks them from the first character that
// begins there to the last one that ends there; the bytes of a character cut by a part's edge
// are left to the check where the parts meet, except at the stretch's end, where a cut character
// is ill-formed.
Checked readPart(const Stretch& stretch, int64_t first, int64_t last, int64_t blockSize,
                 const std::function<void(int64_t)>& step) {
    char* const bytes = stretch.Bytes;
    Checked checked{first, first, true};
    const int64_t block = blockSize > 0 ? blockSize : last - first;
    for (int64_t read = first; read < last;) {
        const int64_t blockEnd = std::min(read + block, last);
        while (read < blockEnd) {
            const int64_t n = std::min(kSlice, blockEnd - read);
            readFileAt(stretch.Descriptor, bytes + read, size_t(n), stretch.From + read);
            if (read == first && first > 0) {
                checked.From += continuedCharacter(bytes + read, bytes + read + n);
                checked.To = checked.From;
            }
            read += n;
            // A character cut by the slice's end is checked with the next slice, or where this
            // part meets the next one.
            const int64_t cut =
                read < stretch.Count ? cutCharacter(bytes + checked.To, bytes + read) : 0;
            if (!isWellFormedUtf8(bytes + checked.To, size_t(read - cut - checked.To))) {
                checked.WellFormed = false;
                return checked;
            }
            checked.To = read - cut;
        }
        if (step)
            step(read);
    }
    return checked;
}

// The threads for a read of count bytes in parts of partSize: none below kPartsFrom parts.
int64_t readersFor(int64_t count, int64_t partSize) {
    const int64_t parts = (count + partSize - 1) / partSize;
    if (parts < kPartsFrom)
        return 0;
    return std::min({int64_t(std::thread::hardware_concurrency()), kMostReaders, parts});
}

} // namespace

int64_t Read(int descriptor, int64_t from, char* bytes, int64_t count, int64_t blockSize,
             const std::function<void(int64_t done)>& step, int64_t partSize) {
    const Stretch stretch{descriptor, from, bytes, count};
    partSize = std::max(partSize, kLongestCharacter);
    const int64_t readers = readersFor(count, partSize);
    std::optional<OrderedJobs<Checked>> jobs;
    try {
        // Parts hold no memory of their own: any number of them may run at once.
        if (readers > 1)
            jobs.emplace(int32_t(readers), 0);
    } catch (const std::system_error&) {
        // No thread to be had: the stretch is read in one piece.
    }
    if (!jobs)
        return readPart(stretch, 0, count, blockSize, step).To;
    for (int64_t first = 0; first < count; first += partSize) {
        const int64_t last = std::min(count, first + partSize);
        jobs->Post(
            [&stretch, first, last](int32_t) { return readPart(stretch, first, last, 0, nullptr); },
            0);
    }
    // The parts taken so far are well-formed up to where the last of them ends its check.
    int64_t met = 0;
    for (int64_t first = 0; first < count; first += partSize) {
        const Checked part = jobs->TakeOldest();
        // The character that the previous part's end cut, completed by this part's first bytes.
        if (!isWellFormedUtf8(bytes + met, size_t(part.From - met)))
            return met;
        if (!part.WellFormed)
            return part.To;
        met = part.To;
        if (step)
            step(std::min(count, first + partSize));
    }
    return met;
}

} // namespace WellFormedReading
