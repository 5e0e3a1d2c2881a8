// Text patterns, word tables and selection-list insertions on a text buffer: the first, last
// or all matches of a compiled pattern, their count, replacing them, records that hold a key,
// the words of a word table, and strings put into every range of a list. Results of -1 mean
// that the library failed or found nothing where a match was asked for.
#pragma once

#include "core/interfaces/iYieldCallback.h"
#include "core/text/binding/NativeRecordList.h"
#include "core/text/osMemoryBlock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Runemill {

// The first match in [start, finish): its end, or -1. matchStart and matchEnd are the
// library's outputs.
[[nodiscard]] int32_t FindPattern(osMemoryBlock& text, int32_t start, int32_t finish,
                                  const NativePattern& pattern, int32_t& matchStart,
                                  int32_t& matchEnd, iYieldCallback& filter);
// The match with the greatest start: its start, or -1.
[[nodiscard]] int32_t FindPatternPrev(osMemoryBlock& text, int32_t start, int32_t finish,
                                      const NativePattern& pattern, int32_t& matchStart,
                                      int32_t& matchEnd, iYieldCallback& filter);

// Every match as a selection list: selections becomes a new block, or null when there is no
// match; count receives the number of Int32 values (two per match). The result is where the
// search stopped (finish, or earlier after a cancel), or -1 with selections as it was.
[[nodiscard]] int32_t FindPatternAll(osMemoryBlock& text, int32_t start, int32_t finish,
                                     const NativePattern& pattern,
                                     std::shared_ptr<osMemoryBlock>& selections, int32_t& count,
                                     iYieldCallback& filter);

// Every match as FindPatternAll finds them, in as many selection lists as they need: a list
// that holds no more is followed by the next. lists receives the lists that hold matches.
[[nodiscard]] int32_t FindPatternAllLists(osMemoryBlock& text, int32_t start, int32_t finish,
                                          const NativePattern& pattern,
                                          std::vector<std::shared_ptr<osMemoryBlock>>& lists,
                                          iYieldCallback& filter);

// The matches as FindPatternAll finds them, where each begins where the one before ended, as
// lines do: starts receives their starts and the end of the last, count + 1 values for count
// matches (null for none), and follow is true. follow is false, starts of no use, once a match
// does not begin where the one before ended or one list holds no more. Answers where the search
// stopped (finish, or earlier after a cancel), or -1.
[[nodiscard]] int32_t FindPatternStarts(osMemoryBlock& text, int32_t start, int32_t finish,
                                        const NativePattern& pattern,
                                        std::shared_ptr<osMemoryBlock>& starts, int32_t& count,
                                        bool& follow, iYieldCallback& filter);

// The number of matches (partial after a cancel), or -1.
[[nodiscard]] int32_t CountPatternAll(osMemoryBlock& text, int32_t start, int32_t finish,
                                      const NativePattern& pattern, iYieldCallback& filter);

// Replaces every match by the replacement ("*" wildcards and "\" escapes decoded). The new
// finish is the result and is written into finish; -1 when the library failed.
[[nodiscard]] int32_t ReplacePatternAll(osMemoryBlock& text, int32_t start, int32_t& finish,
                                        const NativePattern& pattern,
                                        const std::string& replacement, iYieldCallback& filter);

// The records as FindKeyPatternAll finds them, where each begins where the one before ended and
// holds a key near its start: starts as FindPatternStarts gives them, and keys a packed key for
// each record (where it begins in its record and its length). follow is false, the lists of no
// use, once a record does not follow, holds no key or its key does not pack, or the lists hold no
// more. Answers where the search stopped (finish, or earlier after a cancel), or -1.
[[nodiscard]] int32_t FindKeyPatternStarts(osMemoryBlock& text, int32_t start, int32_t finish,
                                           const NativePattern& recordPattern,
                                           const NativePattern& keyPattern,
                                           std::shared_ptr<osMemoryBlock>& starts,
                                           std::shared_ptr<osMemoryBlock>& keys, int32_t& count,
                                           bool& follow, iYieldCallback& filter);

// Key selections (key start, key end, record start, record end) of every record match that
// holds a key match, as FindPatternAll gives its list (four Int32 values per record).
[[nodiscard]] int32_t FindKeyPatternAll(osMemoryBlock& text, int32_t start, int32_t finish,
                                        const NativePattern& recordPattern,
                                        const NativePattern& keyPattern,
                                        std::shared_ptr<osMemoryBlock>& keySelections,
                                        int32_t& count, iYieldCallback& filter);

// Replaces the words that the word pattern finds by their word-table entries, the text's
// characters passing the translation table of from and to characters (none when unusable).
// The new finish is the result and is written into finish; -1 when the library failed.
[[nodiscard]] int32_t WordTableReplace(osMemoryBlock& text, int32_t start, int32_t& finish,
                                       const NativePattern& wordPattern,
                                       const NativeWordTable& wordTable,
                                       const std::string& fromCharacters,
                                       const std::string& toCharacters, iYieldCallback& filter);

// Replaces every range of a selection list by the replacement (wildcards and escapes decoded
// when decode is set). The list is left unchanged.
[[nodiscard]] bool InsertString(osMemoryBlock& text, osMemoryBlock& selections,
                                const std::string& replacement, bool decode);

// Puts before in front of and after behind every range of a selection list; true at once when
// there is no list.
[[nodiscard]] bool InsertDualString(osMemoryBlock& text, osMemoryBlock* selections,
                                    const std::string& before, const std::string& after);

} // namespace Runemill
