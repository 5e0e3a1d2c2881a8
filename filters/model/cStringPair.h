// A find text and the text that replaces it: a row of a word table or of a symbol mask. The pair
// stores any texts unchecked.
#pragma once

#include "filters/model/NativeBlocks.h"
#include "filters/model/iInstanceFactory.h"
#include "filters/model/iObjectListBoxItem.h"
#include "filters/model/iXmlStreamObject.h"
#include "runemill_wordtables.h"

#include <memory>
#include <string>
#include <vector>

class cStringPair : public iXmlStreamObject, public iInstanceFactory, public iObjectListBoxItem {
public:
    const std::string& GetFind() const { return Find; }
    const std::string& GetReplace() const { return Replace; }
    void SetFind(std::string text) { Find = std::move(text); }
    void SetReplace(std::string text) { Replace = std::move(text); }
    void Setup(std::string find, std::string replace);

    // Columns "find", "replace", "utffind" and "utfreplace", names in any letter case; empty for
    // any other name.
    std::string GetDisplayText(const std::string& columnName) const override;
    // The code points of the text in decimal, each followed by a blank.
    std::string GetFindAsUTFCodeString() const;
    std::string GetReplaceAsUTFCodeString() const;
    // True for a pair with the same two texts, byte for byte.
    bool IsEqualTo(const Variant& other) const override;

    std::shared_ptr<cStringPair> Clone() const;

    // The pair as a word-table entry: the entry, the find text's packed characters in text order
    // and the replacement's bytes (none for an empty replacement) are appended to blocks. Null,
    // with nothing appended, for an empty find text.
    const LookupEntry* GetAsCLookupEntry(NativeBlocks& blocks) const;

    // Orders pairs by find text, letter case ignored; among equal find texts the later pair comes
    // first. Every element must be a pair.
    static void Sort(std::vector<std::shared_ptr<cStringPair>>& pairs);

    void ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                     XmlNode& node) override;
    void FromXmlStream(XmlStreamer& streamer, const XmlNode& node) override;
    std::string GetXmlType() const override { return "string pair"; }
    int32_t GetXmlVersion() const override { return 1; }
    Variant CreateInstance(const std::string& typeName) override;

protected:
    void CopyTo(cStringPair& target) const;

private:
    // The stored fields, which copies, writes and reads walk.
    static auto storedFields();
    std::string Find;
    std::string Replace;
};
