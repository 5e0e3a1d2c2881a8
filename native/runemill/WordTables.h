// The look-up of a word table. A word matches every entry whose characters begin it (after the
// word's characters pass the translation table), and the first such entry in table order wins.
// Instead of trying the entries one by one, the entries are put in a trie keyed by character,
// each node holding the lowest entry index that ends there: walking the word through the trie
// visits exactly the entries that begin it, so the smallest index met is the entry a linear
// scan would find, at a cost that does not grow with the table. A node finds its first child
// directly, a node with many children (the root, the first letters) finds its ASCII children
// in an array, and every other child through one hash table.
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

    // Children a node has before it gets an array for its ASCII children.
    static constexpr int32_t kWideNode = 8;

    struct Node {
        int32_t firstEntry = kNone;  // the lowest entry index ending here
        int32_t deeperFirst = kNone; // the lowest entry index below
        int32_t firstCharacter = 0;  // the first child added
        int32_t firstChild = -1;
        int32_t children = 0;
        int32_t asciiChildren = -1; // where its array of ASCII children starts, when wide
    };

    struct Slot {
        uint64_t key; // parent node and character; 0 marks a free slot
        int32_t node;
    };

    int32_t child(const Node& node, int32_t character) const {
        if (node.asciiChildren >= 0 && character >= 0 && character < 0x80)
            return asciiArrays_[size_t(node.asciiChildren + character)];
        if (node.firstCharacter == character)
            return node.firstChild;
        return node.children > 1 ? hashedChild(node, character) : -1;
    }
    int32_t hashedChild(const Node& node, int32_t character) const;
    uint64_t keyOf(const Node& node, int32_t character) const {
        return (uint64_t(&node - nodes_.data()) + 1) << 32 | uint32_t(character);
    }
    int32_t addChild(int32_t node, int32_t character);
    void widen(int32_t node);
    void insertSlot(int32_t node, int32_t character, int32_t child);
    size_t slotOf(uint64_t key) const;

    std::vector<Node> nodes_;
    std::vector<Slot> slots_;          // open addressing, a power of two in size
    std::vector<int32_t> asciiArrays_; // 128 children per wide node, -1 for none
};

} // namespace runemill
