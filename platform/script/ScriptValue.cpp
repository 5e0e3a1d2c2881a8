#include "platform/script/ScriptValue.h"

#include "platform/script/ScriptMemory.h"
#include "platform/script/ScriptText.h"
#include "runemill_blocks.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

// Characters between two checkpoints of a text's index.
constexpr int64_t kCheckpointStride = 256;
// Texts up to this size are walked without an index: a walk over them is as short.
constexpr size_t kIndexedFrom = 4 * kCheckpointStride;
// Texts with room for this many bytes keep them in a block of their own.
constexpr size_t kBlockFrom = size_t(8) << 20;

bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

int64_t arrayFootprint(size_t elements) {
    return int64_t(sizeof(ScriptArray) + elements * sizeof(ScriptValue));
}

// Copies the bytes to to and answers where they end.
char* put(char* to, std::string_view bytes) {
    if (!bytes.empty())
        std::memcpy(to, bytes.data(), bytes.size());
    return to + bytes.size();
}

// count elements of the type's default value. The elements of a large array lie in huge pages
// where the system gives them on request, so that filling them takes a page fault every 2 MiB
// instead of every 4 KiB.
std::vector<ScriptValue> defaultItems(ScriptBase element, size_t count) {
    constexpr size_t kHugePage = size_t(2) << 20;
    std::vector<ScriptValue> items;
    items.reserve(count);
    const auto from = reinterpret_cast<uintptr_t>(items.data());
    const uintptr_t begin = (from + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
    const uintptr_t end = (from + count * sizeof(ScriptValue)) & ~uintptr_t(kHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    items.assign(count, ScriptValue::DefaultOf(ScriptType{element, 0}));
    return items;
}

size_t elementCount(const std::vector<int64_t>& upperBounds) {
    size_t count = 1;
    for (int64_t upper : upperBounds)
        count *= size_t(upper + 1);
    return count;
}

} // namespace

ScriptValue::Text* ScriptValue::Text::header(Storage storage, size_t size, size_t capacity) {
    const int64_t charge =
        int64_t(sizeof(Text)) + (storage == Storage::Borrowed ? 0 : int64_t(capacity));
    ScriptMemory* memory = ScriptMemory::Current();
    // Charged before the memory is taken, so that a text over the budget is never made.
    if (memory)
        memory->Charge(charge);
    const bool inBlock = storage == Storage::Block;
    RmHandle block = inBlock ? NewBlock(int32_t(capacity)) : nullptr;
    void* made = !inBlock || block
                     ? std::malloc(sizeof(Text) + (storage == Storage::Inline ? capacity : 0))
                     : nullptr;
    if (!made) {
        if (block)
            DisposeBlock(block);
        if (memory)
            memory->Charge(-charge);
        throw std::bad_alloc();
    }
    if (memory)
        memory->Retain();
    auto* text = new (made)
        Text{1, -1, storage, uint32_t(size), uint32_t(capacity), nullptr, block, nullptr, memory};
    text->data = inBlock ? static_cast<char*>(LockBlock(block)) : reinterpret_cast<char*>(text + 1);
    return text;
}

ScriptValue::Text* ScriptValue::Text::make(std::string_view bytes, size_t capacity) {
    capacity = std::max(capacity, bytes.size());
    Text* text =
        header(capacity >= kBlockFrom ? Storage::Block : Storage::Inline, bytes.size(), capacity);
    if (!bytes.empty())
        std::memcpy(text->bytes(), bytes.data(), bytes.size());
    return text;
}

void ScriptValue::Text::destroy(Text* text) {
    delete text->known;
    if (text->block) {
        UnlockBlock(text->block);
        if (text->storage == Storage::Block)
            DisposeBlock(text->block);
    }
    if (ScriptMemory* memory = text->memory) {
        memory->Charge(-text->footprint());
        memory->Release();
    }
    std::free(text);
}

ScriptValue::Text* ScriptValue::Text::resize(Text* text, size_t capacity) {
    const int64_t more = int64_t(capacity) - int64_t(text->capacity);
    if (text->memory)
        text->memory->Charge(more);
    const auto fail = [&] {
        if (text->memory)
            text->memory->Charge(-more);
        throw std::bad_alloc();
    };
    if (text->storage == Storage::Block) {
        // Unpinned only while it is resized: a large block moves by remapping its pages.
        UnlockBlock(text->block);
        ResizeBlock(text->block, int32_t(capacity));
        const bool resized = GetBlockSize(text->block) == int32_t(capacity);
        text->data = static_cast<char*>(LockBlock(text->block));
        if (!resized)
            fail();
    } else if (capacity >= kBlockFrom) {
        // A text that grows long moves into a block of its own, once.
        RmHandle block = NewBlock(int32_t(capacity));
        if (!block)
            fail();
        auto* bytes = static_cast<char*>(LockBlock(block));
        std::memcpy(bytes, text->data, text->size);
        // The header alone stays; a block that shrinks never fails to.
        if (void* header = std::realloc(text, sizeof(Text)))
            text = static_cast<Text*>(header);
        text->storage = Storage::Block;
        text->block = block;
        text->data = bytes;
    } else {
        // The header holds only plain fields, so the block may move as a whole.
        void* block = std::realloc(text, sizeof(Text) + capacity);
        if (!block)
            fail();
        text = static_cast<Text*>(block);
        text->data = reinterpret_cast<char*>(text + 1);
    }
    text->capacity = uint32_t(capacity);
    return text;
}

ScriptValue::Positions& ScriptValue::Text::positions() {
    if (!known) {
        auto made = std::make_unique<Positions>();
        made->charge.Set(made->footprint());
        known = made.release();
    }
    return *known;
}

// Keeps what was learnt of the bytes of before, which these bytes extend by tail: a character
// starts at every byte that is not a continuation byte, so counts add up and known positions stay
// where they were. The checkpoints stay with the text they were made for.
void ScriptValue::Text::learnFrom(Text& before, std::string_view tail) {
    if (before.ascii >= 0)
        ascii = before.ascii == 1 && ScriptText::IsAscii(tail) ? 1 : 0;
    if (!before.known)
        return;
    const int64_t chars = before.known->chars;
    const int64_t markChar = before.known->markChar;
    const size_t markByte = before.known->markByte;
    Positions& own = positions();
    own.chars = chars >= 0 ? chars + ScriptText::CharCount(tail) : -1;
    own.markChar = markChar;
    own.markByte = markByte;
}

void ScriptValue::Text::forget() {
    ascii = -1;
    delete known;
    known = nullptr;
}

int64_t ScriptValue::Text::charCount() {
    Positions& own = positions();
    if (own.chars < 0)
        own.chars = ScriptText::CharCount(view());
    return own.chars;
}

bool ScriptValue::Text::indexed() {
    if (size < kIndexedFrom)
        return false;
    Positions& own = positions();
    if (!own.index)
        own.index = std::make_unique<Index>();
    Index& index = *own.index;
    if (index.Bytes == size)
        return true;
    std::vector<uint32_t>& checkpoints = index.Checkpoints;
    const size_t before = checkpoints.capacity();
    const char* all = bytes();
    for (size_t at = index.Bytes; at < size; ++at) {
        if (!startsCharacter(all[at]))
            continue;
        if (index.Chars % kCheckpointStride == 0)
            checkpoints.push_back(uint32_t(at));
        ++index.Chars;
    }
    index.Bytes = size;
    if (checkpoints.capacity() != before)
        own.charge.Set(own.footprint());
    return true;
}

size_t ScriptValue::Text::byteOfChar(int64_t charIndex) {
    // Start from the nearest known place: the nearest checkpoint (or the first character), the
    // last one asked for, or the end.
    const std::string_view all = view();
    int64_t fromChar = 0;
    size_t fromByte = 0;
    const auto distance = [charIndex](int64_t place) { return std::abs(charIndex - place); };
    if (indexed()) {
        const std::vector<uint32_t>& checkpoints = known->index->Checkpoints;
        size_t nearest = size_t(charIndex / kCheckpointStride);
        if (nearest + 1 < checkpoints.size() && distance(int64_t(nearest + 1) * kCheckpointStride) <
                                                    distance(int64_t(nearest) * kCheckpointStride))
            ++nearest;
        fromChar = int64_t(nearest) * kCheckpointStride;
        fromByte = checkpoints[nearest];
    } else {
        fromByte = ScriptText::ByteOffset(all, 0);
    }
    const int64_t count = charCount();
    Positions& own = *known;
    if (own.markChar >= 0 && distance(own.markChar) < distance(fromChar)) {
        fromChar = own.markChar;
        fromByte = own.markByte;
    }
    if (distance(count) < distance(fromChar)) {
        fromChar = count;
        fromByte = all.size();
    }
    const size_t at = charIndex >= fromChar
                          ? ScriptText::SkipForward(all, fromByte, charIndex - fromChar)
                          : ScriptText::SkipBackward(all, fromByte, fromChar - charIndex);
    own.markChar = charIndex;
    own.markByte = at;
    return at;
}

int64_t ScriptValue::Text::charOfByte(size_t byteOffset) {
    // Count from the nearest known place before or after the byte: the last position asked for,
    // a checkpoint on either side of the byte, or the first byte.
    const std::string_view all = view();
    int64_t fromChar = 0;
    size_t fromByte = 0;
    const auto distance = [byteOffset](size_t place) {
        return place > byteOffset ? place - byteOffset : byteOffset - place;
    };
    if (indexed() && !known->index->Checkpoints.empty()) {
        const std::vector<uint32_t>& checkpoints = known->index->Checkpoints;
        auto nearest = std::upper_bound(checkpoints.begin(), checkpoints.end(), byteOffset);
        if (nearest == checkpoints.end() ||
            (nearest != checkpoints.begin() && distance(*(nearest - 1)) <= distance(*nearest)))
            --nearest;
        fromChar = int64_t(nearest - checkpoints.begin()) * kCheckpointStride;
        fromByte = *nearest;
    }
    Positions& own = positions();
    if (own.markChar >= 0 && distance(own.markByte) < distance(fromByte)) {
        fromChar = own.markChar;
        fromByte = own.markByte;
    }
    const int64_t found =
        byteOffset >= fromByte
            ? fromChar + ScriptText::CharCount(all.substr(fromByte, byteOffset - fromByte))
            : fromChar - ScriptText::CharCount(all.substr(byteOffset, fromByte - byteOffset));
    if (byteOffset < all.size() && startsCharacter(all[byteOffset])) {
        own.markChar = found;
        own.markByte = byteOffset;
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

ScriptValue ScriptValue::String(std::string_view text) {
    ScriptValue v;
    v.kind_ = Kinds::String;
    v.text_ = nullptr;
    if (!text.empty())
        v.text_ = Text::make(text, text.size());
    return v;
}

void ScriptValue::CheckRoomForText(size_t size) {
    ScriptMemory::CheckTextSize(size);
    // An empty text takes no header.
    if (size > 0)
        ScriptMemory::CheckRoom(int64_t(sizeof(Text) + size));
}

ScriptValue ScriptValue::Slice(const ScriptValue& whole, std::string_view piece) {
    if (piece.empty())
        return String({});
    if (piece.size() == whole.AsString().size())
        return whole;
    ScriptValue v = whole;
    v.sliceBegin_ = uint32_t(piece.data() - whole.text_->bytes());
    v.sliceLength_ = uint32_t(piece.size());
    v.sliced_ = true;
    // What the whole knew of its bytes holds for every piece of them when they are ASCII.
    v.sliceAscii_ = whole.sliced_ && whole.sliceAscii_ == 1 ? 1 : -1;
    v.sliceFirstChar_ = kUnknownChar;
    return v;
}

ScriptValue ScriptValue::Borrowed(std::string_view bytes) {
    ScriptValue v = String({});
    if (!bytes.empty()) {
        v.text_ = Text::header(Text::Storage::Borrowed, bytes.size(), bytes.size());
        v.text_->data = const_cast<char*>(bytes.data());
    }
    return v;
}

bool ScriptValue::Unborrow(RmHandle block) {
    Text* text = kind_ == Kinds::String ? text_ : nullptr;
    const bool shown = text && text->refs > 1;
    // Only the block the text shows holds its bytes.
    const bool takes = shown && block && (!text->block || text->block == block);
    if (takes) {
        // The bytes stay where they are, in the block that holds them, which the text now owns.
        if (!text->block) {
            text->block = block;
            text->data = static_cast<char*>(LockBlock(block));
        }
        text->storage = Text::Storage::Block;
        if (text->memory)
            text->memory->Adopt(text->capacity);
    } else if (shown) {
        // A copy in a block of its own, since the other values know this header.
        if (text->memory)
            text->memory->Charge(text->capacity);
        RmHandle copy = NewBlock(int32_t(text->capacity));
        if (!copy) {
            if (text->memory)
                text->memory->Charge(-int64_t(text->capacity));
            throw std::bad_alloc();
        }
        auto* bytes = static_cast<char*>(LockBlock(copy));
        std::memcpy(bytes, text->data, text->size);
        if (text->block)
            UnlockBlock(text->block);
        text->storage = Text::Storage::Block;
        text->block = copy;
        text->data = bytes;
    }
    *this = ScriptValue();
    return takes;
}

bool ScriptValue::HasOwnBlock() const {
    return kind_ == Kinds::String && text_ && !sliced_ && !pieces_ &&
           text_->storage == Text::Storage::Block;
}

RmHandle ScriptValue::LendBlock() {
    Text& text = *text_;
    // A pinned block may shrink; its bytes stay where they are.
    ResizeBlock(text.block, int32_t(text.size));
    if (text.memory)
        text.memory->Charge(-int64_t(text.capacity));
    text.capacity = text.size;
    text.storage = Text::Storage::Borrowed;
    return text.block;
}

ScriptValue ScriptValue::NewArray(ScriptBase element, const std::vector<int64_t>& upperBounds) {
    auto array = std::make_unique<ScriptArray>();
    array->Element = element;
    array->Upper = upperBounds;
    const size_t count = elementCount(upperBounds);
    array->charge_.Set(arrayFootprint(count));
    array->Items = defaultItems(element, count);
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
    std::vector<ScriptValue> items = defaultItems(Element, count);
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
    if (kind_ == Kinds::Array) {
        ++array_->refs_;
    } else if (text_) {
        ++text_->refs;
        if (pieces_)
            ++pieces().refs;
    }
}

void ScriptValue::releaseShared() {
    if (kind_ == Kinds::Array) {
        if (--array_->refs_ == 0)
            delete array_;
        return;
    }
    if (!text_)
        return;
    // The record gives back its share of the text it shows once no value holds it; its bytes
    // stay in the block until the block goes.
    if (pieces_) {
        Pieces& record = pieces();
        if (--record.refs == 0 && --record.source->refs == 0)
            Text::destroy(record.source);
    }
    if (--text_->refs == 0)
        Text::destroy(text_);
}

ScriptValue ScriptValue::Around(std::string_view head, const ScriptValue& shown,
                                std::string_view tail, ScriptArena& arena) {
    if (head.empty() && tail.empty())
        return shown;
    const size_t size = head.size() + shown.Size() + tail.size();
    ScriptMemory::CheckTextSize(size);
    const Pieces* inner = shown.pieces_ ? &shown.pieces() : nullptr;
    const size_t headSize = head.size() + (inner ? inner->headSize : 0);
    const size_t tailSize = tail.size() + (inner ? inner->tailSize : 0);
    if (!shown.ShowsLongPiece() || headSize + tailSize > kShortText)
        return Written(size, [&](char* out) {
            out = put(out, head);
            shown.CopyTo(out);
            put(out + shown.Size(), tail);
        });
    Text* source = inner ? inner->source : shown.text_;
    const uint32_t begin = inner ? shown.sliceFirstChar_ : shown.sliceBegin_;
    // A new record block leaves the one of inner alive: shown holds it.
    const uint32_t at = arena.records_.take(sizeof(Pieces) + headSize + tailSize, true);
    Text* block = arena.records_.block.text_;
    new (block->bytes() + at) Pieces{1, uint16_t(headSize), uint16_t(tailSize), source};
    char* out = put(block->bytes() + at + sizeof(Pieces), head);
    if (inner) {
        out = put(out, {inner->head(), inner->headSize});
        out = put(out, {inner->tail(), inner->tailSize});
    }
    put(out, tail);
    ++source->refs;
    ScriptValue v = String({});
    v.text_ = block;
    ++block->refs;
    v.pieces_ = true;
    v.sliceBegin_ = at;
    v.sliceLength_ = uint32_t(size);
    v.sliceFirstChar_ = begin;
    return v;
}

ScriptValue ScriptValue::shownView() const {
    const Pieces& record = pieces();
    ScriptValue v = String({});
    v.text_ = record.source;
    ++record.source->refs;
    v.sliced_ = true;
    v.sliceBegin_ = sliceFirstChar_;
    v.sliceLength_ = uint32_t(shownBytes().size());
    return v;
}

std::string_view ScriptValue::flatten() const {
    Text* flat = Text::make({}, sliceLength_);
    CopyTo(flat->bytes());
    flat->size = sliceLength_;
    flat->ascii = sliceAscii_;
    // Only the representation changes: the value shows the same bytes.
    auto& self = const_cast<ScriptValue&>(*this);
    self.release();
    self.kind_ = Kinds::String;
    self.pieces_ = false;
    self.text_ = flat;
    self.sliceBegin_ = 0;
    self.sliceLength_ = 0;
    self.sliceFirstChar_ = kUnknownChar;
    return flat->view();
}

void ScriptValue::CopyTo(char* to) const {
    if (!pieces_) {
        put(to, AsString());
        return;
    }
    const Pieces& record = pieces();
    to = put(to, {record.head(), record.headSize});
    put(put(to, shownBytes()), {record.tail(), record.tailSize});
}

void ScriptValue::AppendTo(std::string& out) const {
    if (!pieces_) {
        out += AsString();
        return;
    }
    const Pieces& record = pieces();
    out.append(record.head(), record.headSize)
        .append(shownBytes())
        .append(record.tail(), record.tailSize);
}

void ScriptValue::AppendText(std::string_view tail) {
    if (tail.empty())
        return;
    if (!text_) {
        text_ = Text::make(tail, tail.size());
        return;
    }
    if (sliced_ || pieces_ || !text_->writable()) {
        const size_t head = Size();
        Text* extended = Text::make({}, head + tail.size());
        CopyTo(extended->bytes());
        std::memcpy(extended->bytes() + head, tail.data(), tail.size());
        extended->size = uint32_t(head + tail.size());
        if (!sliced_ && !pieces_)
            extended->learnFrom(*text_, tail);
        release();
        kind_ = Kinds::String;
        sliced_ = false;
        pieces_ = false;
        text_ = extended;
        return;
    }
    const size_t needed = size_t(text_->size) + tail.size();
    if (needed > text_->capacity)
        text_ = Text::resize(text_, std::clamp<size_t>(2 * size_t(text_->capacity), needed,
                                                       ScriptMemory::kMaxTextBytes));
    text_->learnFrom(*text_, tail);
    std::memcpy(text_->bytes() + text_->size, tail.data(), tail.size());
    text_->size = uint32_t(needed);
}

void ScriptValue::settleText() {
    text_ = Text::resize(text_, text_->size);
}

void ScriptValue::SetText(std::string_view text, ScriptArena* arena) {
    if (kind_ != Kinds::String || !text_ || sliced_ || pieces_ || !text_->writable() ||
        text.empty() ||
        (text.data() < text_->bytes() + text_->capacity &&
         text_->bytes() < text.data() + text.size())) {
        *this = arena && !text.empty() && text.size() <= ScriptArena::kLongest ? arena->Cut(text)
                                                                               : String(text);
        return;
    }
    // Grown before the bytes change, so that a text over the budget leaves the value as it was;
    // a text that keeps much more room than it needs gives it back.
    if (text.size() > text_->capacity || text.size() < text_->capacity / 4)
        text_ = Text::resize(text_, text.size());
    std::memcpy(text_->bytes(), text.data(), text.size());
    text_->size = uint32_t(text.size());
    text_->forget();
}

uint32_t ScriptArena::Lane::take(size_t bytes, bool aligned) {
    using Text = ScriptValue::Text;
    Text* current = block.text_;
    size_t at = current ? current->size : 0;
    if (aligned)
        at = (at + 7) & ~size_t(7);
    if (!current || current->capacity < at + bytes) {
        block = ScriptValue::String({});
        block.text_ = current = Text::make({}, next);
        next = std::min(2 * next, kLargestBlock);
        // Nothing is not ASCII: what the block learns of each text answers for all its views.
        current->ascii = 1;
        at = 0;
    }
    current->size = uint32_t(at + bytes);
    return uint32_t(at);
}

ScriptValue ScriptArena::Cut(std::string_view bytes) {
    const uint32_t at = texts_.take(bytes.size(), false);
    ScriptValue::Text* block = texts_.block.text_;
    block->learnFrom(*block, bytes);
    std::memcpy(block->bytes() + at, bytes.data(), bytes.size());
    ScriptValue v = texts_.block;
    v.sliced_ = true;
    v.sliceBegin_ = at;
    v.sliceLength_ = uint32_t(bytes.size());
    v.sliceAscii_ = -1;
    v.sliceFirstChar_ = ScriptValue::kUnknownChar;
    return v;
}

bool ScriptValue::IsAscii() const {
    if (kind_ != Kinds::String || !text_)
        return true;
    if (pieces_) {
        if (sliceAscii_ < 0) {
            const Pieces& record = pieces();
            sliceAscii_ = ScriptText::IsAscii({record.head(), record.headSize}) &&
                                  ScriptText::IsAscii({record.tail(), record.tailSize}) &&
                                  shownView().IsAscii()
                              ? 1
                              : 0;
        }
        return sliceAscii_ == 1;
    }
    Text& text = *text_;
    if (text.ascii < 0)
        text.ascii = ScriptText::IsAscii(text.view()) ? 1 : 0;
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
        return int64_t(Size());
    if (pieces_) {
        const Pieces& record = pieces();
        return ScriptText::CharCount({record.head(), record.headSize}) + shownView().CharCount() +
               ScriptText::CharCount({record.tail(), record.tailSize});
    }
    if (!sliced_)
        return text_->charCount();
    // A short view is counted where it stands, a long one through the text.
    if (sliceLength_ <= kIndexedFrom)
        return ScriptText::CharCount(AsString());
    return text_->charOfByte(sliceBegin_ + sliceLength_) - sliceFirstChar();
}

size_t ScriptValue::ByteOffsetOfChar(int64_t charIndex) const {
    // Positions are asked of the bytes as one text, which the caller reads next.
    const size_t size = AsString().size();
    if (IsAscii())
        return size_t(std::clamp<int64_t>(charIndex, 0, int64_t(size)));
    // A view no longer than the text's checkpoints are apart is walked where it stands, in as
    // few steps as the text would take. A longer one asks the text it shares for the place,
    // without counting its own characters, so that the text's last position serves a walk over
    // the view.
    if (sliced_ && sliceLength_ <= kCheckpointStride)
        return ScriptText::ByteOffset(AsString(), std::max<int64_t>(charIndex, 0));
    const int64_t inText = (sliced_ ? sliceFirstChar() : 0) + std::max<int64_t>(charIndex, 0);
    if (inText >= text_->charCount())
        return size;
    const size_t at = text_->byteOfChar(inText);
    if (!sliced_)
        return at;
    return at >= sliceBegin_ + size ? size : at - sliceBegin_;
}

int64_t ScriptValue::CharIndexOfByte(size_t byteOffset) const {
    if (pieces_)
        flatten();
    if (IsAscii())
        return int64_t(byteOffset);
    if (sliced_ && sliceLength_ <= kCheckpointStride)
        return ScriptText::CharCount(AsString().substr(0, byteOffset));
    if (!sliced_)
        return text_->charOfByte(byteOffset);
    return text_->charOfByte(sliceBegin_ + byteOffset) - sliceFirstChar();
}
