// Word tables: the trie look-up and the two exports.
#include "WordTables.h"

#include "Block.h"
#include "Patterns.h"
#include "RecentWords.h"
#include "Replace.h"
#include "RewrittenText.h"
#include "Utf8Step.h"

#include <algorithm>
#include <new>

namespace runemill {

bool WordLookup::usable(RmWordTable table, int32_t entryCount) {
    if (!table || entryCount < 1)
        return false;
    for (int32_t i = 0; i < entryCount; ++i) {
        const LookupEntry* e = table[i];
        // A null find passes when count is 0, and a null replacement when length is 0, so an entry
        // may match every word or replace its words with nothing.
        if (!e || e->count < 0 || (e->count > 0 && !e->find) || e->length < 0 ||
            (e->length > 0 && !e->replacement))
            return false;
    }
    return true;
}

// Entries with a common beginning share nodes: "ca" and "cat" together take three nodes besides
// the root. The table's pointers are followed unchecked here, so usable must have accepted the
// table first.
WordLookup::WordLookup(RmWordTable table, int32_t entryCount) {
    size_t characters = 0;
    for (int32_t i = 0; i < entryCount; ++i)
        characters += size_t(table[i]->count);
    // A character of an entry adds at most one node and so at most one slot. At least half the
    // slots therefore stay free, which is what ends the probing loops. 20 characters take the size
    // from 16 through 32 to 64; slotOf relies on the power of two for its mask.
    size_t slots = 16;
    while (slots < 2 * characters)
        slots *= 2;
    slots_.assign(slots, Slot{0, 0});
    nodes_.reserve(characters + 1);
    nodes_.emplace_back();
    std::vector<int32_t> parent(1, -1);
    parent.reserve(characters + 1);
    for (int32_t i = 0; i < entryCount; ++i) {
        const LookupEntry& e = *table[i];
        int32_t node = 0;
        for (int32_t j = 0; j < e.count; ++j) {
            int32_t next = child(nodes_[size_t(node)], e.find[j]);
            if (next < 0) {
                next = addChild(node, e.find[j]);
                // addChild numbers nodes in sequence, so this push puts the parent at the new
                // node's own index.
                parent.push_back(node);
            }
            node = next;
        }
        // An empty entry marks the root. Of two entries with the same characters, the lower index
        // stays.
        nodes_[size_t(node)].firstEntry = std::min(nodes_[size_t(node)].firstEntry, i);
    }
    // Children come after their parents, so one backward sweep carries every minimum up.
    for (size_t node = nodes_.size() - 1; node > 0; --node) {
        // deeperFirst leaves out the node's own entry. With "ca" at 0 and "cat" at 1, the node for
        // "ca" gets firstEntry 0 and deeperFirst 1, and the root gets deeperFirst 0.
        Node& up = nodes_[size_t(parent[node])];
        up.deeperFirst =
            std::min({up.deeperFirst, nodes_[node].firstEntry, nodes_[node].deeperFirst});
    }
}

size_t WordLookup::slotOf(uint64_t key) const {
    // The low 32 bits of the product depend on the character alone. Taking the bits above them
    // brings in the parent node, so that the same character under different nodes spreads over the
    // table.
    return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

int32_t WordLookup::hashedChild(const Node& node, int32_t character) const {
    // keyOf works out the node's index from its address, so node must be an element of nodes_ and
    // not a copy.
    const uint64_t key = keyOf(node, character);
    for (size_t s = slotOf(key);; s = (s + 1) & (slots_.size() - 1)) {
        if (slots_[s].key == key)
            return slots_[s].node;
        // A filled slot is never freed again, so a free one proves that the child is absent.
        if (slots_[s].key == 0)
            return -1;
    }
}

// The child must not be in the table yet, since an equal key is not looked for. The constructor
// adds a child only after child() has found none.
void WordLookup::insertSlot(int32_t node, int32_t character, int32_t child) {
    const uint64_t key = keyOf(nodes_[size_t(node)], character);
    size_t s = slotOf(key);
    while (slots_[s].key != 0)
        s = (s + 1) & (slots_.size() - 1);
    slots_[s] = {key, child};
}

// Gives a node its array of ASCII children, filled with those it has.
void WordLookup::widen(int32_t node) {
    // An offset stays valid when a later resize moves the arrays.
    const int32_t at = int32_t(asciiArrays_.size());
    asciiArrays_.resize(asciiArrays_.size() + 0x80, -1);
    for (int32_t c = 0; c < 0x80; ++c)
        asciiArrays_[size_t(at + c)] = child(nodes_[size_t(node)], c);
    // Set last: while asciiChildren is still -1, child() answers from the first child and the hash
    // table. Set before the loop, it would make child() read back the -1 values just stored.
    nodes_[size_t(node)].asciiChildren = at;
}

int32_t WordLookup::addChild(int32_t node, int32_t character) {
    const int32_t added = int32_t(nodes_.size());
    nodes_.emplace_back();
    Node& n = nodes_[size_t(node)];
    if (++n.children == 1) {
        n.firstCharacter = character;
        n.firstChild = added;
    } else {
        // Later children go into the hash table even when the node also has an array, because
        // widen and non-ASCII look-ups read them from there.
        insertSlot(node, character, added);
    }
    // The count equals kWideNode once per node, so a node gets at most one array. The eighth child
    // is already stored by then, and widen picks it up.
    if (n.asciiChildren >= 0 && character >= 0 && character < 0x80)
        asciiArrays_[size_t(n.asciiChildren + character)] = added;
    else if (n.children == kWideNode)
        widen(node);
    return added;
}

int32_t WordLookup::find(const uint8_t* text, int32_t start, int32_t end,
                         const TranslationTable& translation) const {
    const Node* node = &nodes_[0];
    // The root holds the index of an empty entry, if there is one, so even an empty range can
    // match.
    int32_t best = node->firstEntry;
    // The walk ends where no entry below the node comes before the best so far.
    for (int32_t q = start; q < end && best > node->deeperFirst;) {
        const int32_t character = text[q] < 0x80 ? text[q++] : readPacked(text, q, end);
        // The text's character is translated, while the entries are in the trie as given. With
        // "ca" at 0 and "cat" at 1, the walk for "cat" stops after "ca", as 0 is not above 1. With
        // the two swapped, it goes on from 1 to the "t" and returns 0.
        const int32_t next = child(*node, maskChar(character, translation));
        if (next < 0)
            break;
        node = &nodes_[size_t(next)];
        best = std::min(best, node->firstEntry);
    }
    return best == kNone ? -1 : best;
}

} // namespace runemill

using runemill::WordLookup;

namespace {

// A translation table is absent (count 0) or complete.
bool translationUsable(const int32_t* from, const int32_t* to, int32_t count) {
    return count == 0 || (count > 0 && from && to);
}

} // namespace

RmBool utf8_WordTableReplace(RmHandle* text, int32_t start, int32_t* end, RmPattern parts,
                             int32_t partCount, RmWordTable table, int32_t entryCount,
                             const int32_t* tableFrom, const int32_t* tableTo, int32_t tableCount,
                             int32_t* newEnd, intptr_t context, RmYieldCallback callback) {
    // Once both pointers are present, newEnd receives the old end before the other checks, so a
    // refused call still leaves a meaningful value there.
    if (!end || !newEnd)
        return 0;
    *newEnd = *end;
    const runemill::Pattern pattern(parts, partCount);
    // usable refuses a count of 0, so it is asked only for larger counts; an empty table is a
    // valid call here, even with a null pointer.
    if (!text || !*text || start < 0 || start > *end || *end > GetBlockSize(*text) ||
        !pattern.valid() || entryCount < 0 ||
        (entryCount > 0 && !WordLookup::usable(table, entryCount)) ||
        !translationUsable(tableFrom, tableTo, tableCount))
        return 0;
    // No entry matches any word: the work is done and the text stays as it is.
    if (entryCount == 0)
        return 1;
    try {
        const WordLookup lookup(table, entryCount);
        const runemill::TranslationTable translation{tableFrom, tableTo, tableCount};
        runemill::RecentWords recent;
        const auto find = [&lookup, &translation](const uint8_t* bytes, int32_t s, int32_t e) {
            return lookup.find(bytes, s, e, translation);
        };
        const int32_t before = GetBlockSize(*text);
        runemill::RewrittenText rewritten(before, table, entryCount);
        {
            // The lock lasts for the inner block and is gone before applyTo, which may have to
            // move the text to make it grow.
            const runemill::LockedText locked(*text);
            runemill::YieldCounter counter(context, callback);
            // When the callback stops the search, the words found so far are still finished and
            // applied, and the call returns 1.
            runemill::forEachMatch(
                pattern, locked.bytes(), start, *end, counter, [&](const runemill::Match& word) {
                    const int32_t entry =
                        recent.find(locked.bytes(), word.start, word.end, *end, find);
                    if (entry >= 0)
                        rewritten.replace(locked.bytes(), before, word.start, word.end, entry);
                    return true;
                });
            rewritten.finish(locked.bytes(), before);
        }
        // *end moves only after the text has been changed, so a failure leaves the caller's value
        // alone.
        if (!rewritten.applyTo(*text))
            return 0;
        *end += GetBlockSize(*text) - before;
        *newEnd = *end;
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

RmBool WordTable_FillReplaceTable(ReplaceRecord* const* records, int32_t recordCount,
                                  RmWordTable table, int32_t entryCount, const uint8_t* text,
                                  const int32_t* tableFrom, const int32_t* tableTo,
                                  int32_t tableCount) {
    // Unlike utf8_WordTableReplace, this refuses a table without entries.
    if (!records || recordCount < 0 || !text || !WordLookup::usable(table, entryCount) ||
        !translationUsable(tableFrom, tableTo, tableCount))
        return 0;
    // The records are checked in a pass of their own, so a bad one is found before the first is
    // overwritten.
    for (int32_t i = 0; i < recordCount; ++i)
        if (!records[i] || records[i]->start < 0 || records[i]->end < records[i]->start)
            return 0;
    try {
        const WordLookup lookup(table, entryCount);
        const runemill::TranslationTable translation{tableFrom, tableTo, tableCount};
        for (int32_t i = 0; i < recordCount; ++i) {
            ReplaceRecord& r = *records[i];
            const int32_t entry = lookup.find(text, r.start, r.end, translation);
            if (entry < 0) {
                r = {r.start, r.end, nullptr, 0, RmReplaceKeep};
                continue;
            }
            const LookupEntry& e = *table[entry];
            // The record points at the table's own replacement bytes, so the table must outlive
            // the use of the records. Six bytes for the range [0, 3) give a longer kind, three
            // bytes for [4, 10) a shorter one.
            r = {r.start, r.end, e.replacement, e.length,
                 runemill::replaceKind(e.length, r.end - r.start)};
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}
