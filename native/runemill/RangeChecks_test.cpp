// Every export that takes ranges, offsets or lists refuses those that do not fit before it reads
// a byte: 0 <= start <= end <= the text's size, lists of whole records, ordered where they must
// be, tables with their arrays. It answers false (FindByte: -1), hands over no new block and
// leaves the text and the list as they were. The text is a block of exactly its size, and the
// exports that read through an address get a buffer of exactly its size, so a read past either
// fails under AddressSanitizer.
#include "TextFixtures_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Offsets used by the cases: 'a' is at 0, the space at 2, CR and LF at 5 and 6, 'e' at 7. The
// pairs in the table are chosen against this layout.
const std::string kText = "ab cd\r\nef"; // 9 bytes
// Must equal kText.size(). The constructor copies this many bytes out of kText, and the test
// compares as many at the end, so a change of the text needs a change here and in the lists of the
// cases.
constexpr int32_t kSize = 9;

// What one refused call may touch, and the outputs it writes into.
struct Fixture {
    // An empty list gives a null handle, not a block of size 0, and listValues() below maps that
    // null back to an empty vector. The block and values are filled from the same argument, so
    // pairs() and records() show an export the same numbers.
    explicit Fixture(const std::vector<int32_t>& listValues)
        : text(makeText(kText)), buffer(new uint8_t[size_t(kSize)]),
          list(listValues.empty() ? nullptr : makeList(listValues)), values(listValues) {
        // Copies nine bytes and no terminating zero, so the byte just after the text already lies
        // outside the allocation.
        std::memcpy(buffer.get(), kText.data(), size_t(kSize));
    }
    // Disposes of whatever handles the fixture holds at the end, including a block that an export
    // put into out although it should have refused. In a case that passes, out is still null here,
    // and so is list where the case has no values.
    ~Fixture() {
        // The lock taken by records() has to be given back before the list is disposed of. The
        // flag is set by that method alone.
        if (listLocked)
            UnlockBlock(list);
        DisposeBlock(text);
        DisposeBlock(list);
        DisposeBlock(out);
    }
    // The destructor disposes of three handles, so a copy would dispose of the same blocks a
    // second time.
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // The heap copy, separate from the text block: exports that take an address read this one,
    // those that take a handle get text.
    const uint8_t* bytes() const { return buffer.get(); }
    // Points into the const vector, not into the list block. Exports that write to their records
    // need records() instead.
    const int32_t* pairs() const { return values.data(); }
    // The list block's values in place, for the sorts; it stays locked until the fixture goes.
    int32_t* records() {
        // A flag and not a count: the destructor unlocks once, however often this was called, so a
        // case should call it once.
        listLocked = true;
        return static_cast<int32_t*>(LockBlock(list));
    }
    // Counts single int32 values. The exports differ in their unit: MaskStringSelection takes this
    // count, CopySelectionsTo a count of pairs, and the sorts a size in bytes, so four values are
    // passed as 4, 2 or 16.
    int32_t valueCount() const { return int32_t(values.size()); }

    // Many exports take the address of this handle and could put another one here, so the test
    // keeps the first value and compares.
    RmHandle text;
    std::unique_ptr<uint8_t[]> buffer;
    RmHandle list;
    const std::vector<int32_t> values;
    // Receives the new block of exports that make one. It starts null and must still be null after
    // a refusal.
    RmHandle out = nullptr;
    // Mostly outputs, which the test does not look at afterwards. Some cases load one first,
    // because the export takes an end, a count or a selection through the pointer.
    int32_t a = 0, b = 0, c = 0, d = 0;
    // Both must start at 0: the TestBreakChars cases build their answer from them, and flags left
    // untouched then read as a refusal.
    RmBool found = 0, after = 0;
    bool listLocked = false;
};

// Copies the values out while the block is locked, so the result does not depend on the block
// afterwards.
std::vector<int32_t> listValues(RmHandle list) {
    // A case without values has a null list, and the empty vector returned here equals its empty
    // c.list.
    if (!list)
        return {};
    const auto* values = static_cast<const int32_t*>(LockBlock(list));
    // The block size is in bytes: 16 bytes give four values.
    std::vector<int32_t> out(values, values + GetBlockSize(list) / 4);
    UnlockBlock(list);
    return out;
}

// One character 'a' as a find string, a pattern, a break set, a table and a word-table entry.
const int32_t kCodes[] = {'a'};
const PatternPartRecord kPart{kCodes, 1, 1, 0, 1};
const PatternPartRecord* const kParts[] = {&kPart};
// 'x' does not occur in kText, so a single inserted or substituted 'x' makes the comparison of the
// text fail.
const uint8_t kX[] = {'x'};
const LookupEntry kEntry{kCodes, 1, kX, 1};
// Arrays of pointers to records, as the exports take them. Everything they lead to is static, so
// it outlives the calls, and each array has one element to match the count of 1 passed with it.
const LookupEntry* const kEntries[] = {&kEntry};

// One row of the table: the test builds a fresh Fixture from list, runs call on it and compares
// the answer with refused.
struct Case {
    const char* name;
    // Used twice: to fill the fixture, and after the call as the values the list block must still
    // hold.
    std::vector<int32_t> list; // the fixture's list block and pairs
    // Returns int32_t so that true or false and the -1 of FindByte fit the same table.
    std::function<int32_t(Fixture&)> call;
    int32_t refused = 0; // the answer of a refusal
};

// Leaves just the range to vary. The optional arrays are null with counts of 0, so nothing but
// start and end can be the reason for a refusal.
RmBool findStr(Fixture& f, int32_t start, int32_t end) {
    return utf8_FindStr(f.bytes(), start, end, kCodes, 1, nullptr, nullptr, nullptr, 0, nullptr, 0,
                        0, 0, &f.a, &f.b, 0, nullptr);
}

RmBool replaceStrAll(Fixture& f, int32_t start, int32_t end) {
    // The end goes in through a pointer that the export may write to, so it needs a variable and
    // is placed in f.a first.
    f.a = end;
    return ReplaceStrAll(f.text, start, &f.a, kX, 1, 0, kX, 1, nullptr, 0, 0, 0, nullptr, &f.b, 0,
                         nullptr);
}

// Passes the address of the text handle, unlike replaceStrAll, so this export could also replace
// the block. The test's comparison of handles covers that.
RmBool wordTableReplace(Fixture& f, int32_t start, int32_t end) {
    f.a = end;
    return utf8_WordTableReplace(&f.text, start, &f.a, kParts, 1, kEntries, 1, nullptr, nullptr, 0,
                                 &f.b, 0, nullptr);
}

// Turns the values into one record per pair, each replacing its range by the single byte of kX.
// For {0, 2, 5, 17} that is two records, for 0 to 2 and for 5 to 17.
RmBool insertMultiple(Fixture& f) {
    std::vector<ReplaceRecord> records;
    // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round for an empty
    // list. An odd last value is left out. The kind depends on whether the range is one byte long,
    // the length of kX: 0 to 2 gives RmReplaceLonger.
    for (size_t i = 0; i + 1 < f.values.size(); i += 2)
        records.push_back({f.values[i], f.values[i + 1], kX, 1,
                           f.values[i + 1] - f.values[i] == 1 ? RmReplaceSame : RmReplaceLonger});
    // The pointers are taken in a second loop, once records is complete, since push_back can move
    // the elements and leave earlier pointers dangling.
    std::vector<ReplaceRecord*> pointers;
    for (ReplaceRecord& r : records)
        pointers.push_back(&r);
    return InsertMultiple(&f.text, pointers.data(), int32_t(pointers.size()));
}

// Needs a list of at least two values and uses the first two. The export is given no text size, so
// its cases are limited to what a record shows by itself: a start below 0 and an end before the
// start.
RmBool fillReplaceTable(Fixture& f) {
    ReplaceRecord record{f.values[0], f.values[1], nullptr, 0, RmReplaceKeep};
    ReplaceRecord* const records[] = {&record};
    return WordTable_FillReplaceTable(records, 1, kEntries, 1, f.bytes(), nullptr, nullptr, 0);
}

const Case kCases[] = {
    // Characters.
    {"GetNextCharValue, offset below 0",
     {},
     [](Fixture& f) {
         return utf8_GetNextCharValue(f.bytes(), -1, kSize, &f.a, &f.b, &f.c, &f.d);
     }},
    {"GetNextCharAsLong, offset below 0",
     {},
     [](Fixture& f) { return utf8_GetNextCharAsLong(f.bytes(), -1, kSize, &f.a, &f.b, &f.c); }},
    {"GetCharAsLong, offset below 0",
     {},
     [](Fixture& f) { return utf8_GetCharAsLong(f.bytes(), -1, kSize, &f.a, &f.b, &f.c); }},
    {"GetCharAsLong, offset at end",
     {},
     [](Fixture& f) { return utf8_GetCharAsLong(f.bytes(), kSize, kSize, &f.a, &f.b, &f.c); }},
    {"GetPrevCharAsLong, offset past end",
     {},
     [](Fixture& f) { return utf8_GetPrevCharAsLong(f.bytes(), 5, 4, &f.a, &f.b, &f.c); }},
    {"GetPrevCharAsLong, offset 0",
     {},
     [](Fixture& f) { return utf8_GetPrevCharAsLong(f.bytes(), 0, kSize, &f.a, &f.b, &f.c); }},
    {"CountCharacters, start below 0",
     {},
     [](Fixture& f) { return utf8_CountCharacters(f.bytes(), -1, kSize, &f.a); }},
    {"CountCharacters, start after end",
     {},
     [](Fixture& f) { return utf8_CountCharacters(f.bytes(), 5, 4, &f.a); }},
    {"CountCharactersTask, start below 0",
     {},
     [](Fixture& f) { return utf8_CountCharactersTask(f.bytes(), -1, kSize, &f.a, 0, nullptr); }},
    {"CountToOffset, start below 0",
     {},
     [](Fixture& f) {
         // Set to 1, since with the fixture's 0 there would be nothing to count and the answer
         // would not have to come from the bad start.
         f.a = 1;
         return utf8_CountToOffset(f.bytes(), -1, kSize, &f.a, &f.b);
     }},
    {"CountToOffset, start at end",
     {},
     [](Fixture& f) {
         // The range from 9 to 9 is within bounds but empty, so the one character asked for cannot
         // be there.
         f.a = 1;
         return utf8_CountToOffset(f.bytes(), kSize, kSize, &f.a, &f.b);
     }},
    {"StringToLongArray, start below 0",
     {},
     [](Fixture& f) {
         // A local array, not f.out. Nine bytes hold at most nine code points, so its ten elements
         // are enough and room is not what the call refuses.
         int32_t out[kSize + 1];
         return utf8_StringToLongArray(f.bytes(), -1, kSize, nullptr, nullptr, 0, out, &f.a);
     }},
    // Masks.
    {"MaskString, start below 0",
     {},
     [](Fixture& f) {
         return utf8_MaskString(f.text, -1, kSize, kCodes, kCodes, 1, &f.out, nullptr, 0, nullptr);
     }},
    {"MaskString, end past the text",
     {},
     [](Fixture& f) {
         // The end is 17 against a text of 9 bytes. The export has the handle, so it can find the
         // real size and compare.
         return utf8_MaskString(f.text, 0, kSize + 8, kCodes, kCodes, 1, &f.out, nullptr, 0,
                                nullptr);
     }},
    {"MaskString, start after end",
     {},
     [](Fixture& f) {
         // Offsets 5 and 4 both lie inside the text, so a read there would not trip
         // AddressSanitizer. The answer and the null out are what show the refusal.
         return utf8_MaskString(f.text, 5, 4, kCodes, kCodes, 1, &f.out, nullptr, 0, nullptr);
     }},
    {"MaskString, a table count without arrays",
     {},
     [](Fixture& f) {
         // The range is the whole text and fits. The count of 1 with null arrays is the one thing
         // wrong.
         return utf8_MaskString(f.text, 0, kSize, nullptr, nullptr, 1, &f.out, nullptr, 0, nullptr);
     }},
    {"MaskStringSelection, a pair past the text",
     {0, 2, 5, kSize + 8},
     [](Fixture& f) {
         // The first pair, 0 to 2, fits and the second, 5 to 17, does not, so checking the first
         // pair alone is not enough.
         return utf8_MaskStringSelection(f.text, f.pairs(), f.valueCount(), kCodes, kCodes, 1,
                                         &f.out, 0, nullptr);
     }},
    {"MaskStringSelection, pairs out of order",
     {5, 7, 0, 2},
     [](Fixture& f) {
         // Each pair fits on its own, and their order is the only fault.
         return utf8_MaskStringSelection(f.text, f.pairs(), f.valueCount(), kCodes, kCodes, 1,
                                         &f.out, 0, nullptr);
     }},
    {"MaskStringSelection, a pair ending before its start",
     {3, 1},
     [](Fixture& f) {
         return utf8_MaskStringSelection(f.text, f.pairs(), f.valueCount(), kCodes, kCodes, 1,
                                         &f.out, 0, nullptr);
     }},
    {"MaskStringSelection, an odd number of values",
     {0, 2, 5},
     [](Fixture& f) {
         // The third value starts a pair that has no end. Taking it as a pair would read a fourth
         // value past the end of the vector.
         return utf8_MaskStringSelection(f.text, f.pairs(), f.valueCount(), kCodes, kCodes, 1,
                                         &f.out, 0, nullptr);
     }},
    // Literal search.
    {"CompareSubstring, offset below 0",
     {},
     [](Fixture& f) {
         return utf8_CompareSubstring(f.bytes(), -1, kSize, kCodes, 1, nullptr, nullptr, nullptr, 0,
                                      &f.a);
     }},
    {"CompareSelString, offset below 0",
     {},
     [](Fixture& f) {
         return utf8_CompareSelString(f.bytes(), -1, kSize, kCodes, 1, nullptr, nullptr, nullptr, 0,
                                      &f.a);
     }},
    {"TestBreakChars, a match past the range end",
     {},
     [](Fixture& f) {
         // The range ends at 4 and the match runs beyond it, though the buffer itself goes on to
         // 9.
         utf8_TestBreakChars(f.bytes(), 4, 3, 6, nullptr, nullptr, 0, kCodes, 1, 1, &f.found,
                             &f.after);
         // The answer is read from the two flags, and joining them with | makes either one being
         // set count as not refused.
         return f.found | f.after;
     }},
    {"TestBreakChars, a match starting below 0",
     {},
     [](Fixture& f) {
         utf8_TestBreakChars(f.bytes(), kSize, -2, 1, nullptr, nullptr, 0, kCodes, 1, 1, &f.found,
                             &f.after);
         return f.found | f.after;
     }},
    {"FindStr, start below 0", {}, [](Fixture& f) { return findStr(f, -1, kSize); }},
    {"FindStr, start after end", {}, [](Fixture& f) { return findStr(f, 5, 4); }},
    {"FindStrPrev, start below 0",
     {},
     [](Fixture& f) {
         return utf8_FindStrPrev(f.bytes(), -1, kSize, kCodes, 1, nullptr, nullptr, nullptr, 0,
                                 nullptr, 0, 0, 0, &f.a, &f.b, 0, nullptr);
     }},
    {"FindStrNth, start below 0",
     {},
     [](Fixture& f) {
         // The number of the match wanted goes in through a pointer. With 1, the number itself is
         // no reason to refuse.
         f.c = 1;
         return utf8_FindStrNth(f.bytes(), -1, kSize, kCodes, 1, nullptr, nullptr, nullptr, 0,
                                nullptr, 0, 0, 0, &f.c, &f.a, &f.b, 0, nullptr);
     }},
    {"CountStrAll, start after end",
     {},
     [](Fixture& f) {
         return utf8_CountStrAll(f.bytes(), 5, 4, kCodes, 1, nullptr, nullptr, nullptr, 0, nullptr,
                                 0, 0, 0, &f.a, &f.b, 0, nullptr);
     }},
    {"FindStrAll, start below 0",
     {},
     [](Fixture& f) {
         return utf8_FindStrAll(f.bytes(), -1, kSize, kCodes, 1, nullptr, nullptr, nullptr, 0,
                                nullptr, 0, 0, 0, &f.out, &f.a, &f.b, 0, nullptr);
     }},
    {"byte FindStr, start below 0",
     {},
     [](Fixture& f) {
         return FindStr(f.bytes(), -1, kSize, kX, 1, 0, 0, 0, 0, &f.a, &f.b, 0, nullptr);
     }},
    {"byte FindStr, find longer than the range",
     {},
     [](Fixture& f) {
         // The range from 3 to 4 is one byte long and the find length is 2, while kX has one byte,
         // so the call must refuse on the lengths before it reads a second find byte.
         return FindStr(f.bytes(), 3, 4, kX, 2, 0, 0, 0, 0, &f.a, &f.b, 0, nullptr);
     }},
    {"byte FindStrAll, start after end",
     {},
     [](Fixture& f) {
         return FindStrAll(f.bytes(), 5, 4, kX, 1, 0, 0, 0, 0, &f.out, &f.a, &f.b, 0, nullptr);
     }},
    {"FindByte, start below 0",
     {},
     [](Fixture& f) { return FindByte(f.bytes(), -1, kSize, 'a', 0, nullptr); },
     -1},
    // Breaks and wrap points.
    {"FindBreaks, start below 0",
     {},
     [](Fixture& f) {
         // An empty selection at 3, well inside the text, which leaves the start of -1 as the only
         // fault.
         f.a = f.b = 3;
         return utf8_FindBreaks(f.bytes(), -1, kSize, kCodes, 1, 0, kCodes, 1, 0, &f.a, &f.b,
                                &f.found, 0, nullptr);
     }},
    {"FindBreaks, end before start",
     {},
     [](Fixture& f) {
         f.a = f.b = 3;
         return utf8_FindBreaks(f.bytes(), 4, 2, kCodes, 1, 0, kCodes, 1, 0, &f.a, &f.b, &f.found,
                                0, nullptr);
     }},
    {"FindBreaks, a selection past the range end",
     {},
     [](Fixture& f) {
         // The selection at 6 is inside the buffer but after the range end of 4, so the check has
         // to be against the range and not the text.
         f.a = f.b = 6;
         return utf8_FindBreaks(f.bytes(), 0, 4, kCodes, 1, 0, kCodes, 1, 0, &f.a, &f.b, &f.found,
                                0, nullptr);
     }},
    {"FindBreaks, a set count without its set",
     {},
     [](Fixture& f) {
         // The first set is null with a count of 1. The second set, the range and the selection
         // are all in order.
         f.a = f.b = 3;
         return utf8_FindBreaks(f.bytes(), 0, kSize, nullptr, 1, 0, kCodes, 1, 0, &f.a, &f.b,
                                &f.found, 0, nullptr);
     }},
    {"ComputeBreaks, start below 0",
     {},
     [](Fixture& f) { return utf8_ComputeBreaks(f.text, -1, kSize, 2, &f.out, &f.a, 0, nullptr); }},
    {"ComputeBreaks, end past the text",
     {},
     [](Fixture& f) {
         return utf8_ComputeBreaks(f.text, 0, kSize + 8, 2, &f.out, &f.a, 0, nullptr);
     }},
    {"ComputeSpaceBreaks, start after end",
     {},
     [](Fixture& f) { return utf8_ComputeSpaceBreaks(f.text, 5, 4, 2, &f.out, &f.a, 0, nullptr); }},
    {"ComputeSpaceBreaks, end past the text",
     {},
     [](Fixture& f) {
         return utf8_ComputeSpaceBreaks(f.text, 0, kSize + 8, 2, &f.out, &f.a, 0, nullptr);
     }},
    {"InsertBreaks, end past the text",
     {},
     [](Fixture& f) {
         // An insertion would put 'x' into the block behind f.text, which the test sees by
         // comparing the text's contents.
         return utf8_InsertBreaks(f.text, 0, kSize + 8, 2, kX, 1, &f.a, 0, nullptr);
     }},
    {"InsertSpaceBreaks, start below 0",
     {},
     [](Fixture& f) {
         return utf8_InsertSpaceBreaks(f.text, -1, kSize, 2, kX, 1, &f.a, 0, nullptr);
     }},
    // Patterns.
    {"CompareRangePart, offset below 0",
     {},
     [](Fixture& f) { return utf8_CompareRangePart(&kPart, f.bytes(), -1, kSize, &f.a); }},
    {"CompareRangePart, offset after end",
     {},
     [](Fixture& f) { return utf8_CompareRangePart(&kPart, f.bytes(), 5, 4, &f.a); }},
    {"CompareRangePattern, offset below 0",
     {},
     [](Fixture& f) { return utf8_CompareRangePattern(f.bytes(), -1, kSize, kParts, 1, &f.a); }},
    {"FindPattern, start after end",
     {},
     [](Fixture& f) {
         return utf8_FindPattern(f.bytes(), 5, 4, kParts, 1, &f.a, &f.b, &f.c, 0, nullptr);
     }},
    {"FindPatternPrev, start below 0",
     {},
     [](Fixture& f) {
         return utf8_FindPatternPrev(f.bytes(), -1, kSize, kParts, 1, &f.a, &f.b, &f.c, 0, nullptr);
     }},
    {"CountPatternAll, start below 0",
     {},
     [](Fixture& f) {
         return utf8_CountPatternAll(f.bytes(), -1, kSize, kParts, 1, &f.a, &f.b, 0, nullptr);
     }},
    {"FindPatternAll, start after end",
     {},
     [](Fixture& f) {
         return utf8_FindPatternAll(f.bytes(), 5, 4, kParts, 1, &f.out, &f.a, &f.b, 0, nullptr);
     }},
    {"FindKeyPatternAll, start below 0",
     {},
     [](Fixture& f) {
         return utf8_FindKeyPatternAll(f.bytes(), -1, kSize, kParts, 1, kParts, 1, &f.out, &f.a,
                                       &f.b, 0, nullptr);
     }},
    // Selection lists.
    {"DelSel, a pair past the text",
     {0, 2, 5, kSize + 8},
     [](Fixture& f) { return DelSel(&f.text, f.list); }},
    {"DelSel, pairs out of order",
     {5, 7, 0, 2},
     [](Fixture& f) { return DelSel(&f.text, f.list); }},
    {"DelSel, not whole pairs", {0, 2, 5}, [](Fixture& f) { return DelSel(&f.text, f.list); }},
    {"InsertDualStr, a pair starting below 0",
     {-3, 2},
     [](Fixture& f) { return InsertDualStr(&f.text, f.list, kX, 1, kX, 1); }},
    {"InsertDualStr, pairs that overlap",
     {0, 4, 3, 5},
     [](Fixture& f) { return InsertDualStr(&f.text, f.list, kX, 1, kX, 1); }},
    {"CopySelectionsTo, a range starting below 0",
     {-3, 2},
     [](Fixture& f) {
         // The range from -3 to 2 is five bytes long and the destination has nine, so lack of room
         // is not the reason for the refusal.
         uint8_t destination[kSize];
         return CopySelectionsTo(f.bytes(), destination, kSize, &f.a, f.pairs(), 1, 0, nullptr);
     }},
    {"CopySelectionsTo, a negative pair count",
     {0, 2},
     [](Fixture& f) {
         // A loop up to a count of -1 would run no times and could pass for success, so the count
         // needs a check of its own.
         uint8_t destination[kSize];
         return CopySelectionsTo(f.bytes(), destination, kSize, &f.a, f.pairs(), -1, 0, nullptr);
     }},
    {"CopySuperSelectionsTo, a record range starting below 0",
     {0, 1, -3, 2},
     [](Fixture& f) {
         // A record here is four values, and the count of 1 means one record. Its first pair, 0 to
         // 1, fits; the second starts at -3.
         uint8_t destination[kSize];
         return CopySuperSelectionsTo(f.bytes(), destination, kSize, &f.a, f.pairs(), 1, 0,
                                      nullptr);
     }},
    {"InvertSelections, a pair outside the bounds",
     {0, 2, 5, 7},
     [](Fixture& f) { return InvertSelections(&f.list, 1, 6); }},
    {"InvertSelections, bounds in the wrong order",
     {2, 3},
     [](Fixture& f) { return InvertSelections(&f.list, 6, 1); }},
    {"InvertSelections, not whole pairs",
     {0, 2, 5},
     [](Fixture& f) { return InvertSelections(&f.list, 0, kSize); }},
    {"SelectionToMap, a pair past the map",
     {0, 2, 5, kSize + 80},
     [](Fixture& f) {
         // The array has 9 / 8 + 2 = 3 bytes, 24 bits. The pair ends at 89, so its last bit, 88,
         // would fall in byte 11, far outside. An end of 17 would still land in byte 2, where
         // AddressSanitizer sees nothing.
         uint8_t map[kSize / 8 + 2] = {};
         return SelectionToMap(map, kSize, f.list);
     }},
    {"SelectionToMap, a pair starting below 0",
     {-16, 2},
     [](Fixture& f) {
         // Bit -16 would lie two whole bytes before the map.
         uint8_t map[kSize / 8 + 2] = {};
         return SelectionToMap(map, kSize, f.list);
     }},
    {"OrderSelections, a pair past the length",
     {5, kSize + 80, 0, 2},
     [](Fixture& f) { return OrderSelections(&f.list, kSize); }},
    {"OrderSelections, not whole pairs",
     {0, 2, 5},
     [](Fixture& f) { return OrderSelections(&f.list, kSize); }},
    {"ExtractSelections, a pair starting below 0",
     {-3, 2},
     [](Fixture& f) {
         return ExtractSelections(f.bytes(), f.list, kX, 1, kX, 1, &f.out, 0, nullptr);
     }},
    {"ExtractSelections, not whole pairs",
     {0, 2, 5},
     [](Fixture& f) {
         return ExtractSelections(f.bytes(), f.list, kX, 1, kX, 1, &f.out, 0, nullptr);
     }},
    // Replacement.
    {"InsertStr, a pair past the text",
     {0, 2, 5, kSize + 8},
     [](Fixture& f) { return InsertStr(&f.text, f.list, kX, 1, nullptr); }},
    {"InsertStr, pairs out of order",
     {5, 7, 0, 2},
     [](Fixture& f) { return InsertStr(&f.text, f.list, kX, 1, nullptr); }},
    {"InsertStr with a wildcard, a pair past the text",
     {0, 2, 5, kSize + 8},
     [](Fixture& f) {
         // Repeats the list of the plain case with a wildcard argument that is not null, so the
         // check of the pairs has to hold with and without one.
         const uint8_t wildcard[] = {0};
         return InsertStr(&f.text, f.list, kX, 1, wildcard);
     }},
    {"InsertMaskedStr, a pair past the text",
     {0, 2, 5, kSize + 8},
     [](Fixture& f) { return InsertMaskedStr(&f.text, f.list, kCodes, 1, nullptr); }},
    {"InsertMultiple, a range past the text", {0, 2, 5, kSize + 8}, insertMultiple},
    {"InsertMultiple, ranges out of order", {5, 7, 0, 2}, insertMultiple},
    {"InsertMultiple, a range ending before its start", {3, 1}, insertMultiple},
    {"iArrayToReplaceTable, more values than the list",
     {0, 2},
     [](Fixture& f) { return iArrayToReplaceTable(f.list, 4, &f.out, &f.a); }},
    {"iArrayToReplaceTable, an odd value count",
     {0, 2, 5, 7},
     [](Fixture& f) { return iArrayToReplaceTable(f.list, 3, &f.out, &f.a); }},
    {"DisposeReplaceTable, more records than the table",
     {0, 2},
     [](Fixture& f) { return DisposeReplaceTable(f.list, 2); }},
    {"ReplaceStrAll, start below 0", {}, [](Fixture& f) { return replaceStrAll(f, -1, kSize); }},
    {"ReplaceStrAll, end past the text",
     {},
     [](Fixture& f) { return replaceStrAll(f, 0, kSize + 8); }},
    {"ReplaceStrAll, start after end", {}, [](Fixture& f) { return replaceStrAll(f, 5, 4); }},
    {"utf8_ReplaceStrAll, end past the text",
     {},
     [](Fixture& f) {
         // The end of 17 goes in through the pointer, and the start of 0 is fine.
         f.a = kSize + 8;
         return utf8_ReplaceStrAll(&f.text, 0, &f.a, kCodes, 1, nullptr, kX, 1, nullptr, nullptr,
                                   nullptr, 0, nullptr, 0, 0, 0, &f.b, 0, nullptr);
     }},
    {"ReplacePatternAll, end past the text",
     {},
     [](Fixture& f) {
         f.a = kSize + 8;
         return utf8_ReplacePatternAll(&f.text, 0, &f.a, kParts, 1, kX, 1, nullptr, &f.b, 0,
                                       nullptr);
     }},
    {"BytePatternSwap, start below 0",
     {},
     [](Fixture& f) { return BytePatternSwap(f.buffer.get(), -1, kSize, kX, kX, 1, 0, nullptr); }},
    // Word tables.
    {"WordTableReplace, start below 0",
     {},
     [](Fixture& f) { return wordTableReplace(f, -1, kSize); }},
    {"WordTableReplace, end past the text",
     {},
     [](Fixture& f) { return wordTableReplace(f, 0, kSize + 8); }},
    {"WordTableReplace, start after end", {}, [](Fixture& f) { return wordTableReplace(f, 5, 4); }},
    {"FillReplaceTable, a record starting below 0", {-3, 2}, fillReplaceTable},
    {"FillReplaceTable, a record ending before its start", {3, 1}, fillReplaceTable},
    // Sorting.
    {"SortSelections, a range starting below 0",
     {0, 2, -3, 1},
     [](Fixture& f) {
         // The size is in bytes: 16 for four values, two records of a start and an end. These
         // exports sort in place, so they get the locked block and not the const copy.
         return utf8_SortSelections(f.bytes(), f.records(), 16, nullptr, nullptr, 0);
     }},
    {"SortSelections, not whole records",
     {0, 2, 5},
     [](Fixture& f) {
         // 12 bytes are one and a half records of 8 bytes.
         return utf8_SortSelections(f.bytes(), f.records(), 12, nullptr, nullptr, 0);
     }},
    {"SortSelections, a table count without arrays",
     {0, 2, 5, 7},
     [](Fixture& f) {
         // Both pairs fit and 16 bytes are whole records. The last argument, a table count of 1
         // beside two null arrays, is the fault.
         return utf8_SortSelections(f.bytes(), f.records(), 16, nullptr, nullptr, 1);
     }},
    {"SortKeySelections, a key ending before its start",
     {3, 1, 0, 4, 5, 7, 5, 9},
     [](Fixture& f) {
         // 32 bytes are two records of four values, the key pair first: 3 to 1 with 0 to 4, then 5
         // to 7 with 5 to 9.
         return utf8_SortKeySelections(f.bytes(), f.records(), 32, nullptr, nullptr, 0);
     }},
    {"SortSelectionsInText, a range past the text",
     {5, 7, 0, 2, 3, kSize + 80},
     [](Fixture& f) {
         // The pairs 5 to 7 and 0 to 2 are not in text order, which is allowed for input to a
         // sort. The third, 3 to 89, is what does not fit.
         return utf8_SortSelectionsInText(f.bytes(), kSize, f.records(), 24, nullptr, nullptr, 0, 0,
                                          nullptr);
     }},
    {"SortSelectionsInText, one range past the text",
     {3, kSize + 1},
     [](Fixture& f) {
         // A single record needs no comparison, so the refusal cannot be left to the reading of
         // keys. Its end of 10 is one past the text, the smallest excess.
         return utf8_SortSelectionsInText(f.bytes(), kSize, f.records(), 8, nullptr, nullptr, 0, 0,
                                          nullptr);
     }},
    {"SortKeySelectionsInText, a key past the text",
     {5, 7, 0, 9, 3, kSize + 80, 0, 9},
     [](Fixture& f) {
         // The second pair of both records is the whole text and fits. The key of the second
         // record, 3 to 89, does not.
         return utf8_SortKeySelectionsInText(f.bytes(), kSize, f.records(), 32, nullptr, nullptr, 0,
                                             0, nullptr);
     }},
    {"OrderSelectionsInText, a range past the text",
     {5, 7, 0, 2, 3, kSize + 80},
     [](Fixture& f) {
         // One element for each of the three records in the 24 bytes.
         int32_t order[3] = {};
         return utf8_OrderSelectionsInText(f.bytes(), kSize, f.records(), 24, nullptr, nullptr, 0,
                                           order, 0, nullptr);
     }},
    {"OrderKeysInText, no order to fill",
     {5, 7, 3, 4},
     [](Fixture& f) {
         // The list is one whole record whose pairs fit, so the null order is the only thing to
         // refuse.
         return utf8_OrderKeysInText(f.bytes(), kSize, f.records(), 16, nullptr, nullptr, 0,
                                     nullptr, 0, nullptr);
     }},
    {"SortPattern, end past the text",
     {},
     [](Fixture& f) {
         return utf8_SortPattern(&f.text, 0, kSize + 8, kParts, 1, &f.a, 0, nullptr);
     }},
};

// Runs the table row by row and makes all checks with EXPECT, so one export that fails does not
// keep the later rows from running.
TEST(RangeChecks, EveryExportRefusesWhatDoesNotFitAndTouchesNothing) {
    for (const Case& c : kCases) {
        // Adds the row's name to a failure, since the expectations below have the same line for
        // every case.
        SCOPED_TRACE(c.name);
        // A new fixture for each row, so that nothing one call wrote can reach the next.
        Fixture f(c.list);
        // Both handles are saved before the call, because an export given their address could swap
        // the block for one with equal contents, which comparing contents would miss.
        const RmHandle text = f.text;
        const RmHandle list = f.list;
        EXPECT_EQ(c.call(f), c.refused);
        EXPECT_EQ(f.text, text);
        EXPECT_EQ(blockText(f.text), kText);
        // Checks the heap copy as well as the block: BytePatternSwap, for one, is given this
        // buffer to write to.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.bytes()), size_t(kSize)), kText);
        EXPECT_EQ(f.list, list);
        // For the sorts, the lock from records() is still held here, and listValues() locks and
        // unlocks the block once more inside it.
        EXPECT_EQ(listValues(f.list), c.list);
        EXPECT_EQ(f.out, nullptr);
    }
}

} // namespace
