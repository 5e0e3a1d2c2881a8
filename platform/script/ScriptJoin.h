// The join of an array's texts with a separator, as the built-in Join makes it, and the same join
// written over the bytes of a text that the elements show, without a text of its own.
#pragma once

#include "platform/script/ScriptValue.h"

#include <string_view>
#include <vector>

namespace ScriptJoin {

// The bytes of the join (no sum of texts and separators a run can hold passes the range of
// size_t).
size_t Size(const ScriptArray& array, std::string_view separator);
ScriptValue Join(const ScriptArray& array, std::string_view separator);

// The join written in place of the bytes [start, finish) of whole, a text a keeper lent (a
// document's), which the keeper is about to replace by it. It is possible when no value but the
// elements shows whole's bytes and each element shows at most one piece of [start, finish), each
// after the one before, with short texts before and after it (as Split, Mid and prefixed or
// suffixed lines make them); other elements may hold any text. Each element's bytes then go to
// their place in the join: first those of the elements that move towards the end, from the last
// one, then those of the elements that move towards the start, from the first one, so that no
// byte is written over before it has been read.
class InPlace {
public:
    // whole stays as it is, the same value, until Show has been called.
    InPlace(const ScriptValue& whole, ScriptArray& array, std::string_view separator, size_t start,
            size_t finish);
    bool Possible() const { return possible_; }
    // The bytes of the join.
    size_t Size() const { return size_; }
    // Raises the error that Join would raise for a text of the join's size (too long, or past the
    // run's memory), so that a join written in place fails as the text would.
    void CheckRoom() const;
    // Writes the join over bytes, whole's bytes (of size bytes) where they are now, in memory
    // with room for both the old and the new text; the bytes after finish follow the range.
    void Write(char* bytes, size_t size) const;
    // Makes every element that showed whole's bytes a view of the same bytes in now, the text
    // Write made.
    void Show(const ScriptValue& now);

private:
    // Writes one element (and the separator after it unless it is the last) at the offset.
    void write(size_t index, size_t at, char* bytes) const;

    const ScriptValue& whole_;
    std::vector<ScriptValue>& items_;
    std::string_view separator_;
    size_t start_;
    size_t finish_;
    size_t size_ = 0;
    bool possible_ = false;
};

} // namespace ScriptJoin
