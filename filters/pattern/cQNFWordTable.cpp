/*
 * Replaces listed words inside a text range and keeps the word table that drives it in step with
 * copies and the stored form. applyRange turns the pair objects into a native table, compiles the
 * inherited text pattern and hands both, with the mask as two strings, to the string library. The
 * table is handled by hand in CopyTo, PropertiesToStream and readLookupTable, while the mask and
 * pattern go through storedFields. The code that walks LookupTable dereferences its pairs
 * unchecked, so whatever fills it must keep null pairs out.
 */
#include "filters/pattern/cQNFWordTable.h"

#include "common/Universals.h"
#include "core/text/binding/RunemillPatterns.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/CopyTarget.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"
#include "filters/pattern/PatternRun.h"

cQNFWordTable::cQNFWordTable() : SymbolMask(std::make_shared<cSymbolMask>()) {}

std::shared_ptr<cQNFilter> cQNFWordTable::Clone() {
    auto clone = std::make_shared<cQNFWordTable>();
    CopyTo(*clone);
    return clone;
}

// The return type is deduced, so this definition has to stand above the methods that call it.
auto cQNFWordTable::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"symbolmask", &cQNFWordTable::SymbolMask},
        // Copied with the replace pattern's fields.
        Field{"textpattern", &cQNFWordTable::TextPattern, StoredFields::kNotCopied},
    };
}

void cQNFWordTable::CopyTo(cQNFilter& target) {
    cQNFReplacePattern::CopyTo(target);
    auto& table = copyTarget<cQNFWordTable>(target);
    storedFields().Copy(*this, table);
    // The pairs are cloned so that editing an entry of the copy leaves this filter's entry alone.
    // They are appended, so the target's table is expected to start empty, as it does for the new
    // object made in Clone.
    for (const auto& pair : LookupTable)
        table.LookupTable.push_back(pair->Clone());
}

void cQNFWordTable::GetLookupTable(VariantList& values) const {
    for (const auto& pair : LookupTable)
        values.emplace_back(pair);
}

void cQNFWordTable::SetLookupTable(Pairs pairs) {
    LookupTable.clear();
    for (auto& pair : pairs)
        if (pair)
            LookupTable.push_back(std::move(pair));
}

void cQNFWordTable::SetLookupTable(const VariantList& values) {
    LookupTable.clear();
    for (const Variant& value : values) {
        auto pair = value.ObjectAs<cStringPair>();
        // A value of another type gives a null pair here, and the error keeps it from being
        // stored.
        if (!pair)
            Universals::ThrowError("An entry of the lookup table is not a "
                                   "string pair.");
        LookupTable.push_back(std::move(pair));
    }
}

Runemill::NativeWordTable cQNFWordTable::GetLookupTableAsCStructure() const {
    Runemill::NativeWordTable table;
    // The address array is shared so that it can join the table's owners and live as long as the
    // returned structure, which only points into it.
    auto addresses = std::make_shared<std::vector<const LookupEntry*>>();
    for (const auto& pair : LookupTable) {
        const LookupEntry* entry = pair->GetAsCLookupEntry(table.Owners);
        if (!entry)
            continue;
        addresses->push_back(entry);
    }
    // The array's address is taken after the last push_back, because growth could move the
    // elements, and before the shared pointer is moved away below. Moving that pointer leaves the
    // elements where they are.
    table.Addresses = addresses->data();
    table.Count = int32_t(addresses->size());
    table.Owners.push_back(std::move(addresses));
    return table;
}

void cQNFWordTable::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    // The call goes to cQNFilter and skips cQNFReplacePattern on purpose: that keeps the replace
    // string out of the stored form. PropertiesFromStream skips the same level, so the two must
    // change together.
    cQNFilter::PropertiesToStream(streamer, node);
    storedFields().Write(streamer, node, *this);
    VariantList table;
    GetLookupTable(table);
    streamer.AppendData(node, "lookuptable", table);
}

void cQNFWordTable::readLookupTable(XmlStreamer& streamer, const XmlNode& node) {
    // Clearing comes before the search for the list, so a stored form without one gives an empty
    // table and not the entries held before.
    LookupTable.clear();
    const XmlNode list = streamer.FindList(node, "lookuptable");
    if (list.isNull())
        return;
    // One entry that cannot be read is skipped and reported; the rest of the table stays.
    for (XmlNode item = list.firstChildElement(); !item.isNull();
         item = item.nextSiblingElement()) {
        // The try block sits inside the loop, so an exception costs one entry and reading goes on
        // with its next sibling.
        try {
            if (auto pair = streamer.GetData(item).ObjectAs<cStringPair>())
                LookupTable.push_back(std::move(pair));
            else
                streamer.ReportProblem(item, "An entry of the lookup table is not a string pair; "
                                             "it was skipped.");
        } catch (const std::exception& error) {
            streamer.ReportProblem(item, std::string("An entry of the lookup table was skipped: ") +
                                             error.what());
        }
    }
}

void cQNFWordTable::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    readLookupTable(streamer, node);
    storedFields().Read(streamer, node, *this);
}

void cQNFWordTable::applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                               int32_t& cursorOffset, iProgressReporter& reporter) {
    // TextPattern is dereferenced further down, so a filter without one has to leave here.
    if (!hasSearch(TextPattern, start, finish))
        return;
    // The native table holds plain addresses kept valid by its Owners, so it has to stay in scope
    // until WordTableReplace has returned.
    const Runemill::NativeWordTable table = GetLookupTableAsCStructure();
    if (table.Count == 0)
        return;
    // Kept because the replacement moves finish, and AdjustOffset needs the old and the new end to
    // shift the cursor.
    const int32_t oldFinish = finish;
    {
        RunScope run(*this, reporter, start, finish);
        const Runemill::NativePattern pattern = compilePattern(*TextPattern);
        // Without a mask both strings stay empty and the words are compared exactly.
        std::string from, to;
        if (SymbolMask)
            SymbolMask->GetAsMask(from, to);
        // Nothing replaced leaves the text and finish as they were.
        if (Runemill::WordTableReplace(text, start, finish, pattern, table, from, to, *this) < 0)
            return;
    }
    cursorOffset = AdjustOffset(text, oldFinish, finish, cursorOffset);
}
