// Literal search and replace on a text buffer: the next, previous and n-th match of a find
// string, the number of matches, the list of them, and replacing them all. Find and replacement
// strings may hold "*" wildcards and "\" escapes; caseFrom and caseTo form the translation table
// the text passes before comparing (none when they are unusable); breaks is the word-break set of
// the whole-word test (none when empty), endBreak makes the range edges count as breaks and
// notBreak inverts the test. Results of -1 mean that the library failed or found nothing where a
// match was asked for.
#pragma once

#include "core/interfaces/iYieldCallback.h"
#include "core/text/osMemoryBlock.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Runemill {

// The end of the first match in [start, end); matchStart receives its start.
[[nodiscard]] int32_t FindString(osMemoryBlock& block, int32_t start, int32_t end,
                                 const std::string& find, const std::string& caseFrom,
                                 const std::string& caseTo, const std::string& breaks,
                                 bool endBreak, bool notBreak, iYieldCallback& yieldObject,
                                 int32_t& matchStart);

// The start of the last match that begins in the range; matchStart receives the same.
[[nodiscard]] int32_t FindStringPrev(osMemoryBlock& block, int32_t start, int32_t end,
                                     const std::string& find, const std::string& caseFrom,
                                     const std::string& caseTo, const std::string& breaks,
                                     bool endBreak, bool notBreak, iYieldCallback& yieldObject,
                                     int32_t& matchStart);

// The number of matches (those found before a cancel).
[[nodiscard]] int32_t CountStringAll(osMemoryBlock& block, int32_t start, int32_t end,
                                     const std::string& find, const std::string& caseFrom,
                                     const std::string& caseTo, const std::string& breaks,
                                     bool endBreak, bool notBreak, iYieldCallback& yieldObject);

// The end of the n-th match from start. n comes back as n - 1 when all were found, as the
// number found when fewer were (result -1), and as -1 for n of 0 or less (result start).
[[nodiscard]] int32_t FindStringNth(osMemoryBlock& block, int32_t start, int32_t end,
                                    const std::string& find, const std::string& caseFrom,
                                    const std::string& caseTo, const std::string& breaks,
                                    bool endBreak, bool notBreak, int32_t& n, int32_t& matchStart,
                                    iYieldCallback& yieldObject);

// Every match as a selection list. count receives the number of Int32 values (two per match);
// list receives a new block only when there is a match. The result is where the search
// stopped: end, or earlier after a cancel.
[[nodiscard]] int32_t FindStringAll(osMemoryBlock& block, int32_t start, int32_t end,
                                    const std::string& find, const std::string& caseFrom,
                                    const std::string& caseTo, const std::string& breaks,
                                    bool endBreak, bool notBreak,
                                    std::shared_ptr<osMemoryBlock>& list, int32_t& count,
                                    iYieldCallback& yieldObject);

// Replaces every match in [start, end); a wildcard of the replacement takes the matched
// character at its place. end moves by the size change, which is the result.
int32_t ReplaceStringAll(osMemoryBlock& block, int32_t start, int32_t& end, const std::string& find,
                         const std::string& replace, const std::string& caseFrom,
                         const std::string& caseTo, const std::string& breaks, bool endBreak,
                         bool notBreak, iYieldCallback& filter);

// Byte-exact replace-all, for find and replacement strings without wildcards ("\" escapes are
// decoded as above, so both paths replace the same text). end moves by the size change, which
// is the result; -1, with the text unchanged, when nothing was found and the replacement is
// not empty.
int32_t byteReplaceStringAll(osMemoryBlock& block, int32_t start, int32_t& end,
                             const std::string& find, const std::string& replace,
                             iYieldCallback& filter);

// Overwrites every byte-exact occurrence in place with a replacement of the same byte length;
// false, without touching the buffer, when the lengths differ.
[[nodiscard]] bool ByteSwap(osMemoryBlock& block, int32_t start, int32_t end,
                            const std::string& find, const std::string& replace,
                            iYieldCallback& filter);

} // namespace Runemill
