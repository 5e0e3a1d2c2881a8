// Reads a stretch of a regular file straight into memory and checks that it is well-formed UTF-8,
// each slice while it is still in the cache that reading left it in, so that the check costs no
// pass of its own. A large stretch is cut into parts that threads of their own read (pread) and
// check at once, so that faulting in fresh memory, copying and checking run side by side. A
// character that the end of a part cuts is checked where the two parts meet, so that a stretch
// read in parts is found well-formed exactly when it is.
#pragma once

#include <cstdint>
#include <functional>

namespace WellFormedReading {

// Bytes per part of a read in parts; a stretch of kPartsFrom parts or more is read in parts.
constexpr int64_t kPartSize = int64_t(4) << 20;
constexpr int64_t kPartsFrom = 4;

// Reads count bytes of the open regular file from its byte position from on into bytes, leaving
// the file's own position as it was, and answers how many of them, from the first on, are
// well-formed UTF-8 that ends where a character ends: count when all are. The bytes after those
// may or may not have been read. A read that fails raises as PosixFile does, every thread of it
// ended. step(done), when given, is called on the caller's thread after every block of blockSize
// bytes (0: one block) of a read in one piece, and after every part of a read in parts, done
// counting the bytes read before it. Parts other than the usual ones serve tests that cut
// characters everywhere; a part is at least as long as the longest character, 4 bytes.
int64_t Read(int descriptor, int64_t from, char* bytes, int64_t count, int64_t blockSize,
             const std::function<void(int64_t done)>& step, int64_t partSize = kPartSize);

} // namespace WellFormedReading
