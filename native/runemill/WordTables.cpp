// Word tables: the trie look-up and the two exports.
#include "WordTables.h"

#include "Patterns.h"
#include "Replace.h"
#include "ReplaceInPlace.h"
#include "Utf8Step.h"

#include <algorithm>
#include <new>

namespace runemill {

bool WordLookup::usable(RmWordTable table, int32_t entryCount) {
    if (!table || entryCount < 1)
        return false;
    for (int32_t i = 0; i < entryCount; ++i) {
        const LookupEntry* e = table[i];
        if (!e || e->count < 0 || (e->count > 0 && !e->find) || e->length < 0 ||
            (e->length > 0 && !e->replacement))
            return false;
    }
    return true;
}

WordLookup::WordLookup(RmWordTable table, int32_t entryCount) {
    size_t characters = 0;
    for (int32_t i = 0; i < entryCount; ++i)
        characters += size_t(table[i]->count);
    size_t slots = 16;
    while (slots < 2 * characters)
        slots *= 2;
    slots_.assign(slots, Slot{0, 0});
    firstEntry_.reserve(characters + 1);
    firstEntry_.push_back(kNone);
    for (int32_t i = 0; i < entryCount; ++i) {
        const LookupEntry& e = *table[i];
        int32_t node = 0;
        for (int32_t j = 0; j < e.count; ++j) {
            const int32_t next = child(node, e.find[j]);
            node = next >= 0 ? next : addChild(node, e.find[j]);
        }
        firstEntry_[size_t(node)] = std::min(firstEntry_[size_t(node)], i);
    }
}

size_t WordLookup::slotOf(uint64_t key) const {
    return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

int32_t WordLookup::child(int32_t node, int32_t character) const {
    const uint64_t key = (uint64_t(node) + 1) << 32 | uint32_t(character);
    for (size_t s = slotOf(key);; s = (s + 1) & (slots_.size() - 1)) {
        if (slots_[s].key == key)
            return slots_[s].node;
        if (slots_[s].key == 0)
            return -1;
    }
}

int32_t WordLookup::addChild(int32_t node, int32_t character) {
    const uint64_t key = (uint64_t(node) + 1) << 32 | uint32_t(character);
    size_t s = slotOf(key);
    while (slots_[s].key != 0)
        s = (s + 1) & (slots_.size() - 1);
    const int32_t added = int32_t(firstEntry_.size());
    slots_[s] = {key, added};
    firstEntry_.push_back(kNone);
    return added;
}

int32_t WordLookup::find(const uint8_t* text, int32_t start, int32_t end,
                         const TranslationTable& translation) const {
    int32_t best = firstEntry_[0];
    int32_t node = 0;
    StepResult r;
    // Entry 0 cannot be beaten, and a node without the next character ends every entry.
    for (int32_t q = start; best > 0 && stepForward(text, q, end, r); q = r.next) {
        node = child(node, maskChar(packChar(text + r.start, r.length), translation));
        if (node < 0)
            break;
        best = std::min(best, firstEntry_[size_t(node)]);
    }
    return best == kNone ? -1 : best;
}

} // namespace runemill

using runemill::Edit;
using runemill::WordLookup;

namespace {

// A word that an entry replaces.
struct WordHit {
    int32_t start;
    int32_t end;
    int32_t entry;
};

struct WordEdits {
    const std::vector<WordHit>& hits;
    RmWordTable table;

    int32_t size() const { return int32_t(hits.size()); }
    Edit operator[](int32_t i) const {
        const WordHit& hit = hits[size_t(i)];
        const LookupEntry& e = *table[hit.entry];
        return {hit.start, hit.end, e.replacement, e.length, false};
    }
};

// A translation table is absent (count 0) or complete.
bool translationUsable(const int32_t* from, const int32_t* to, int32_t count) {
    return count == 0 || (count > 0 && from && to);
}

} // namespace

RmBool utf8_WordTableReplace(RmHandle* text, int32_t start, int32_t* end, RmPattern parts,
                             int32_t partCount, RmWordTable table, int32_t entryCount,
                             const int32_t* tableFrom, const int32_t* tableTo, int32_t tableCount,
                             int32_t* newEnd, intptr_t context, RmYieldCallback callback) {
    if (!end || !newEnd)
        return 0;
    *newEnd = *end;
    const runemill::Pattern pattern(parts, partCount);
    if (!text || !*text || start < 0 || start > *end || *end > GetBlockSize(*text) ||
        !pattern.valid() || !WordLookup::usable(table, entryCount) ||
        !translationUsable(tableFrom, tableTo, tableCount))
        return 0;
    try {
        const WordLookup lookup(table, entryCount);
        const runemill::TranslationTable translation{tableFrom, tableTo, tableCount};
        std::vector<WordHit> hits;
        {
            const runemill::LockedText locked(*text);
            runemill::YieldCounter counter(context, callback);
            pattern.forEachMatch(
                locked.bytes(), start, *end, counter, [&](const runemill::Match& word) {
                    const int32_t entry =
                        lookup.find(locked.bytes(), word.start, word.end, translation);
                    if (entry >= 0)
                        hits.push_back({word.start, word.end, entry});
                    return true;
                });
        }
        const int32_t before = GetBlockSize(*text);
        const WordEdits edits{hits, table};
        if (!runemill::editsFit(edits, before) || !runemill::rewriteInPlace(*text, edits))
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
    if (!records || recordCount < 0 || !text || !WordLookup::usable(table, entryCount) ||
        !translationUsable(tableFrom, tableTo, tableCount))
        return 0;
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
            r = {r.start, r.end, e.replacement, e.length,
                 runemill::replaceKind(e.length, r.end - r.start)};
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}
