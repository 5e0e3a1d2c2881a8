// The look-up of a word table. A word matches every entry whose characters begin it (after the
// word's characters pass the translation table), and the first such entry in table order wins.
// Instead of trying the entries one by one, the entries are put in a trie keyed by character,
// each node holding the lowest entry index that ends there: walking the word through the trie
// visits exactly the entries that begin it, so the smallest index met is the entry a linear
// scan would find, at a cost that does not grow with the table.
#pragma once

#include "Translation.h"
#include "runemill_wordtables.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace runemill {

class WordLookup {
public:
    // At least one entry; each present, with characters for a count above 0 and bytes for a
    // length above 0.
    static bool usable(RmWordTable table, int32_t entryCount);

    // Builds the trie of a usable table; throws std::bad_alloc when memory is short.
    WordLookup(RmWordTable table, int32_t entryCount);

    // The index of the entry that replaces the word [start, end), or -1 for none.
    int32_t find(const uint8_t* text, int32_t start, int32_t end,
                 const TranslationTable& translation) const;

private:
    static constexpr int32_t kNone = INT32_MAX;

    struct Slot {
        uint64_t key; // parent node and character; 0 marks a free slot
        int32_t node;
    };

    int32_t child(int32_t node, int32_t character) const;
    int32_t addChild(int32_t node, int32_t character);
    size_t slotOf(uint64_t key) const;

    std::vector<int32_t> firstEntry_; // per node: the lowest entry index ending there
    std::vector<Slot> slots_;         // open addressing, a power of two in size
};

} // namespace runemill
