#include "platform/script/ScriptValue.h"

#include "platform/script/ScriptText.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

// Keeps what was learnt of the bytes of before, which these bytes extend by tail: a character
// starts at every byte that is not a continuation byte, so counts add up and known positions stay
// where they were.
void ScriptValue::Text::learnFrom(const Text& before, std::string_view tail) {
    if (before.ascii >= 0)
        ascii = before.ascii == 1 && ScriptText::IsAscii(tail) ? 1 : 0;
    if (before.chars >= 0)
        chars = before.chars + ScriptText::CharCount(tail);
    markChar = before.markChar;
    markByte = before.markByte;
}

const std::string ScriptValue::kEmptyText;

namespace {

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
    if (text_->refs > 1) {
        std::string joined;
        joined.reserve(text_->bytes.size() + tail.size());
        joined.append(text_->bytes).append(tail);
        auto* extended = new Text(std::move(joined));
        extended->learnFrom(*text_, tail);
        --text_->refs;
        text_ = extended;
        return;
    }
    std::string& bytes = text_->bytes;
    const size_t needed = bytes.size() + tail.size();
    if (needed > bytes.capacity()) {
        // Grows as the string would, but charges the budget before the memory is taken.
        const size_t capacity = std::max(needed, 2 * bytes.capacity());
        text_->charge.Set(int64_t(sizeof(Text) + capacity));
        bytes.reserve(capacity);
    }
    text_->learnFrom(*text_, tail);
    bytes.append(tail);
}

void ScriptValue::SetText(std::string&& text) {
    if (kind_ != Kinds::String || !text_ || text_->refs > 1 || text.empty()) {
        *this = String(std::move(text));
        return;
    }
    Text& own = *text_;
    // Charged before the bytes change, so that a text over the budget leaves the value as it was.
    own.charge.Set(int64_t(sizeof(Text) + text.capacity()));
    own.bytes.swap(text);
    own.ascii = -1;
    own.chars = -1;
    own.markChar = -1;
}

bool ScriptValue::IsAscii() const {
    if (!text_)
        return true;
    if (text_->ascii < 0)
        text_->ascii = ScriptText::IsAscii(text_->bytes) ? 1 : 0;
    return text_->ascii == 1;
}

int64_t ScriptValue::CharCount() const {
    if (IsAscii())
        return int64_t(AsString().size());
    if (text_->chars < 0)
        text_->chars = ScriptText::CharCount(text_->bytes);
    return text_->chars;
}

size_t ScriptValue::ByteOffsetOfChar(int64_t charIndex) const {
    const std::string& bytes = AsString();
    if (IsAscii())
        return size_t(std::clamp<int64_t>(charIndex, 0, int64_t(bytes.size())));
    const int64_t count = CharCount();
    if (charIndex >= count)
        return bytes.size();
    charIndex = std::max<int64_t>(charIndex, 0);
    // Start from the nearest known place: the first character, the last one asked for, or the end.
    Text& text = *text_;
    int64_t fromChar = 0;
    size_t fromByte = ScriptText::ByteOffset(bytes, 0);
    const auto distance = [charIndex](int64_t place) { return std::abs(charIndex - place); };
    if (text.markChar >= 0 && distance(text.markChar) < distance(fromChar)) {
        fromChar = text.markChar;
        fromByte = text.markByte;
    }
    if (distance(count) < distance(fromChar)) {
        fromChar = count;
        fromByte = bytes.size();
    }
    const size_t at = charIndex >= fromChar
                          ? ScriptText::SkipForward(bytes, fromByte, charIndex - fromChar)
                          : ScriptText::SkipBackward(bytes, fromByte, fromChar - charIndex);
    text.markChar = charIndex;
    text.markByte = at;
    return at;
}

int64_t ScriptValue::CharIndexOfByte(size_t byteOffset) const {
    const std::string_view bytes = AsString();
    if (IsAscii())
        return int64_t(byteOffset);
    Text& text = *text_;
    // Without a known place, counting starts at the first byte.
    const int64_t markChar = std::max<int64_t>(text.markChar, 0);
    const size_t markByte = text.markChar < 0 ? 0 : text.markByte;
    const int64_t index =
        byteOffset >= markByte
            ? markChar + ScriptText::CharCount(bytes.substr(markByte, byteOffset - markByte))
            : markChar - ScriptText::CharCount(bytes.substr(byteOffset, markByte - byteOffset));
    if (byteOffset < bytes.size() &&
        (static_cast<unsigned char>(bytes[byteOffset]) & 0xC0) != 0x80) {
        text.markChar = index;
        text.markByte = byteOffset;
    }
    return index;
}
