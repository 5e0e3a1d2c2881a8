#include "platform/script/ScriptValue.h"

#include "platform/script/ScriptText.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// Characters between two checkpoints of a text's index.
constexpr int64_t kCheckpointStride = 256;
// Texts up to this size are walked without an index: a walk over them is as short.
constexpr size_t kIndexedFrom = 4 * kCheckpointStride;

bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

int64_t arrayFootprint(size_t elements) {
    return int64_t(sizeof(ScriptArray) + elements * sizeof(ScriptValue));
}

size_t elementCount(const std::vector<int64_t>& upperBounds) {
    size_t count = 1;
    for (int64_t upper : upperBounds)
        count *= size_t(upper + 1);
    return count;
}

} // namespace

// Keeps what was learnt of the bytes of before, which these bytes extend by tail: a character
// starts at every byte that is not a continuation byte, so counts add up and known positions stay
// where they were. The checkpoints stay with the text they were made for.
void ScriptValue::Text::learnFrom(const Text& before, std::string_view tail) {
    if (before.ascii >= 0)
        ascii = before.ascii == 1 && ScriptText::IsAscii(tail) ? 1 : 0;
    if (before.chars >= 0)
        chars = before.chars + ScriptText::CharCount(tail);
    markChar = before.markChar;
    markByte = before.markByte;
}

void ScriptValue::Text::forget() {
    ascii = -1;
    chars = -1;
    markChar = -1;
    index.reset();
}

int64_t ScriptValue::Text::charCount() {
    if (chars < 0)
        chars = ScriptText::CharCount(bytes);
    return chars;
}

bool ScriptValue::Text::indexed() {
    if (bytes.size() < kIndexedFrom)
        return false;
    if (!index)
        index = std::make_unique<Index>();
    if (index->Bytes == bytes.size())
        return true;
    std::vector<uint32_t>& checkpoints = index->Checkpoints;
    const size_t before = checkpoints.capacity();
    for (size_t at = index->Bytes; at < bytes.size(); ++at) {
        if (!startsCharacter(bytes[at]))
            continue;
        if (index->Chars % kCheckpointStride == 0)
            checkpoints.push_back(uint32_t(at));
        ++index->Chars;
    }
    index->Bytes = bytes.size();
    if (checkpoints.capacity() != before)
        charge.Set(footprint());
    return true;
}

size_t ScriptValue::Text::byteOfChar(int64_t charIndex) {
    // Start from the nearest known place: the nearest checkpoint (or the first character), the
    // last one asked for, or the end.
    int64_t fromChar = 0;
    size_t fromByte = 0;
    const auto distance = [charIndex](int64_t place) { return std::abs(charIndex - place); };
    if (indexed()) {
        const std::vector<uint32_t>& checkpoints = index->Checkpoints;
        size_t nearest = size_t(charIndex / kCheckpointStride);
        if (nearest + 1 < checkpoints.size() && distance(int64_t(nearest + 1) * kCheckpointStride) <
                                                    distance(int64_t(nearest) * kCheckpointStride))
            ++nearest;
        fromChar = int64_t(nearest) * kCheckpointStride;
        fromByte = checkpoints[nearest];
    } else {
        fromByte = ScriptText::ByteOffset(bytes, 0);
    }
    if (markChar >= 0 && distance(markChar) < distance(fromChar)) {
        fromChar = markChar;
        fromByte = markByte;
    }
    const int64_t count = charCount();
    if (distance(count) < distance(fromChar)) {
        fromChar = count;
        fromByte = bytes.size();
    }
    const size_t at = charIndex >= fromChar
                          ? ScriptText::SkipForward(bytes, fromByte, charIndex - fromChar)
                          : ScriptText::SkipBackward(bytes, fromByte, fromChar - charIndex);
    markChar = charIndex;
    markByte = at;
    return at;
}

int64_t ScriptValue::Text::charOfByte(size_t byteOffset) {
    // Count from the nearest known place before or after the byte: the last position asked for,
    // a checkpoint on either side of the byte, or the first byte.
    int64_t fromChar = 0;
    size_t fromByte = 0;
    const auto distance = [byteOffset](size_t place) {
        return place > byteOffset ? place - byteOffset : byteOffset - place;
    };
    if (indexed() && !index->Checkpoints.empty()) {
        const std::vector<uint32_t>& checkpoints = index->Checkpoints;
        auto nearest = std::upper_bound(checkpoints.begin(), checkpoints.end(), byteOffset);
        if (nearest == checkpoints.end() ||
            (nearest != checkpoints.begin() && distance(*(nearest - 1)) <= distance(*nearest)))
            --nearest;
        fromChar = int64_t(nearest - checkpoints.begin()) * kCheckpointStride;
        fromByte = *nearest;
    }
    if (markChar >= 0 && distance(markByte) < distance(fromByte)) {
        fromChar = markChar;
        fromByte = markByte;
    }
    const std::string_view all = bytes;
    const int64_t found =
        byteOffset >= fromByte
            ? fromChar + ScriptText::CharCount(all.substr(fromByte, byteOffset - fromByte))
            : fromChar - ScriptText::CharCount(all.substr(byteOffset, fromByte - byteOffset));
    if (byteOffset < bytes.size() && startsCharacter(bytes[byteOffset])) {
        markChar = found;
        markByte = byteOffset;
    }
    return found;
}

ScriptValue ScriptValue::Integer(int64_t value) {
    ScriptValue v;
    v.kind_ = Kinds::Integer;
    v.integer_ = value;
    return v;
}

ScriptValue ScriptValue::Double(double value) {
    ScriptValue v;
    v.kind_ = Kinds::Double;
    v.double_ = value;
    return v;
}

ScriptValue ScriptValue::Boolean(bool value) {
    ScriptValue v;
    v.kind_ = Kinds::Boolean;
    v.boolean_ = value;
    return v;
}

ScriptValue ScriptValue::String(std::string text) {
    ScriptValue v;
    v.kind_ = Kinds::String;
    v.text_ = nullptr;
    if (!text.empty())
        v.text_ = new Text(std::move(text));
    return v;
}

ScriptValue ScriptValue::Slice(const ScriptValue& whole, std::string_view piece) {
    if (piece.empty())
        return String({});
    if (piece.size() == whole.AsString().size())
        return whole;
    ScriptValue v = whole;
    v.sliceBegin_ = uint32_t(piece.data() - whole.text_->bytes.data());
    v.sliceLength_ = uint32_t(piece.size());
    v.sliced_ = true;
    // What the whole knew of its bytes holds for every piece of them when they are ASCII.
    v.sliceAscii_ = whole.sliced_ && whole.sliceAscii_ == 1 ? 1 : -1;
    v.sliceFirstChar_ = kUnknownChar;
    return v;
}

ScriptValue ScriptValue::NewArray(ScriptBase element, const std::vector<int64_t>& upperBounds) {
    auto array = std::make_unique<ScriptArray>();
    array->Element = element;
    array->Upper = upperBounds;
    const size_t count = elementCount(upperBounds);
    array->charge_.Set(arrayFootprint(count));
    array->Items.assign(count, DefaultOf(ScriptType{element, 0}));
    ScriptValue v;
    v.kind_ = Kinds::Array;
    v.array_ = array.release();
    v.array_->refs_ = 1;
    return v;
}

void ScriptArray::Reshape(const std::vector<int64_t>& upper) {
    const size_t count = elementCount(upper);
    // The old and the new elements live side by side while the values move.
    charge_.Set(arrayFootprint(Items.size() + count));
    std::vector<ScriptValue> items(count, ScriptValue::DefaultOf(ScriptType{Element, 0}));
    // Walk the old elements in order, carrying each whose indices fit the new bounds.
    std::vector<int64_t> index(upper.size(), 0);
    for (size_t flat = 0; flat < Items.size(); ++flat) {
        size_t to = 0;
        bool fits = true;
        for (size_t d = 0; d < upper.size(); ++d) {
            fits = fits && index[d] <= upper[d];
            to = to * size_t(upper[d] + 1) + size_t(index[d]);
        }
        if (fits)
            items[to] = std::move(Items[flat]);
        for (size_t d = upper.size(); d-- > 0;) {
            if (++index[d] <= Upper[d])
                break;
            index[d] = 0;
        }
    }
    Upper = upper;
    Items = std::move(items);
    charge_.Set(arrayFootprint(count));
}

ScriptValue ScriptValue::DefaultOf(ScriptType type) {
    if (type.IsArray())
        return NewArray(type.Base, std::vector<int64_t>(type.Rank, -1));
    switch (type.Base) {
    case ScriptBase::Integer:
        return Integer(0);
    case ScriptBase::Double:
        return Double(0);
    case ScriptBase::Boolean:
        return Boolean(false);
    case ScriptBase::String:
        return String({});
    case ScriptBase::Nothing:
        break;
    }
    return {};
}

void ScriptValue::retainShared() const {
    if (kind_ == Kinds::Array)
        ++array_->refs_;
    else if (text_)
        ++text_->refs;
}

void ScriptValue::releaseShared() {
    if (kind_ == Kinds::Array) {
        if (--array_->refs_ == 0)
            delete array_;
    } else if (text_ && --text_->refs == 0) {
        delete text_;
    }
}

void ScriptValue::AppendText(std::string_view tail) {
    if (!text_) {
        text_ = new Text(std::string(tail));
        return;
    }
    if (sliced_ || text_->refs > 1) {
        const std::string_view head = AsString();
        std::string joined;
        joined.reserve(head.size() + tail.size());
        joined.append(head).append(tail);
        auto* extended = new Text(std::move(joined));
        if (!sliced_)
            extended->learnFrom(*text_, tail);
        release();
        kind_ = Kinds::String;
        sliced_ = false;
        text_ = extended;
        return;
    }
    std::string& bytes = text_->bytes;
    const size_t needed = bytes.size() + tail.size();
    if (needed > bytes.capacity()) {
        // Grows as the string would, but charges the budget before the memory is taken.
        const size_t capacity = std::max(needed, 2 * bytes.capacity());
        text_->charge.Set(int64_t(sizeof(Text) + capacity) +
                          (text_->index ? text_->index->footprint() : 0));
        bytes.reserve(capacity);
    }
    text_->learnFrom(*text_, tail);
    bytes.append(tail);
}

void ScriptValue::SetText(std::string&& text) {
    if (kind_ != Kinds::String || !text_ || sliced_ || text_->refs > 1 || text.empty()) {
        *this = String(std::move(text));
        return;
    }
    Text& own = *text_;
    // Charged before the bytes change, so that a text over the budget leaves the value as it was.
    own.charge.Set(int64_t(sizeof(Text) + text.capacity()));
    own.bytes.swap(text);
    own.forget();
}

bool ScriptValue::IsAscii() const {
    if (kind_ != Kinds::String || !text_)
        return true;
    Text& text = *text_;
    if (text.ascii < 0)
        text.ascii = ScriptText::IsAscii(text.bytes) ? 1 : 0;
    if (!sliced_ || text.ascii == 1)
        return text.ascii == 1;
    if (sliceAscii_ < 0)
        sliceAscii_ = ScriptText::IsAscii(AsString()) ? 1 : 0;
    return sliceAscii_ == 1;
}

int64_t ScriptValue::sliceFirstChar() const {
    if (sliceFirstChar_ == kUnknownChar)
        sliceFirstChar_ = uint32_t(text_->charOfByte(sliceBegin_));
    return sliceFirstChar_;
}

int64_t ScriptValue::CharCount() const {
    if (IsAscii())
        return int64_t(AsString().size());
    if (!sliced_)
        return text_->charCount();
    // A short view is counted where it stands, a long one through the text.
    if (sliceLength_ <= kIndexedFrom)
        return ScriptText::CharCount(AsString());
    return text_->charOfByte(sliceBegin_ + sliceLength_) - sliceFirstChar();
}

size_t ScriptValue::ByteOffsetOfChar(int64_t charIndex) const {
    const size_t size = AsString().size();
    if (IsAscii())
        return size_t(std::clamp<int64_t>(charIndex, 0, int64_t(size)));
    // A view asks the text it shares for the place, without counting its own characters, so
    // that the text's last position serves a walk over the view.
    const int64_t inText = (sliced_ ? sliceFirstChar() : 0) + std::max<int64_t>(charIndex, 0);
    if (inText >= text_->charCount())
        return size;
    const size_t at = text_->byteOfChar(inText);
    if (!sliced_)
        return at;
    return at >= sliceBegin_ + size ? size : at - sliceBegin_;
}

int64_t ScriptValue::CharIndexOfByte(size_t byteOffset) const {
    if (IsAscii())
        return int64_t(byteOffset);
    if (!sliced_)
        return text_->charOfByte(byteOffset);
    return text_->charOfByte(sliceBegin_ + byteOffset) - sliceFirstChar();
}
