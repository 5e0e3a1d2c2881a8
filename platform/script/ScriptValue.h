// Values of the script engine: Integer (64-bit, wrapping), Double, Boolean, String (UTF-8) and
// arrays of those. Texts are shared until written (a text with one owner is appended to in
// place); arrays are shared like objects, so an array passed to a method is the caller's array.
// A String value without text is the empty string, so declaring a text costs no allocation, a
// piece of a text may be a view of it (see Slice), the short texts of array elements are views
// of blocks they share (see ScriptArena), a text made of a short head, a long view and a short
// tail keeps the view's bytes where they are (see Around), and a text may show bytes its keeper
// owns, such as a document's, without a copy (see Borrowed).
#pragma once

#include "platform/script/ScriptMemory.h"
#include "runemill_types.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class ScriptBase : uint8_t { Nothing, Integer, Double, Boolean, String };

// A declared type: a base type and, for an array, its number of dimensions.
struct ScriptType {
    // Dimensions an array may have.
    static constexpr uint8_t kMaxRank = 16;

    ScriptBase Base = ScriptBase::Nothing;
    uint8_t Rank = 0;

    bool IsArray() const { return Rank > 0; }
    bool IsNumber() const {
        return Rank == 0 && (Base == ScriptBase::Integer || Base == ScriptBase::Double);
    }
    bool operator==(const ScriptType&) const = default;
};

class ScriptArray;
class ScriptArena;

class ScriptValue {
public:
    enum class Kinds : uint8_t { Nothing, Integer, Double, Boolean, String, Array };

    ScriptValue() : integer_(0) {}
    static ScriptValue Integer(int64_t value);
    static ScriptValue Double(double value);
    static ScriptValue Boolean(bool value);
    static ScriptValue String(std::string_view text);
    // A String value of size bytes that write(char*) fills, so that a text whose size is known
    // is written where it stays.
    template <class Write> static ScriptValue Written(size_t size, Write&& write) {
        ScriptValue v = String({});
        if (size > 0) {
            v.text_ = Text::make({}, size);
            v.text_->size = uint32_t(size);
            write(v.text_->bytes());
        }
        return v;
    }
    // Raises the error that making a text of size bytes raises: too long, or past the run's
    // memory.
    static void CheckRoomForText(size_t size);
    // A String value of a piece of the text of whole (piece lies within whole.AsString()): a
    // view that shares the text, so that the fields of a split or the pieces cut from a text
    // take no memory of their own. A view is copied into a text of its own when it is written.
    static ScriptValue Slice(const ScriptValue& whole, std::string_view piece);
    // The String value of head + the text of shown + tail. When shown is a long view (or itself
    // such a text) and head and tail are short, the bytes of the view are not copied: the value
    // keeps head and tail in a record cut from the arena beside a share of the viewed text, so
    // that prefixing or suffixing the lines of a split takes a few bytes a line. Reading the
    // bytes of such a value as one piece (AsString) copies them into a text of its own first,
    // once; its length, its characters, appending it and joining it read the pieces in place.
    static ScriptValue Around(std::string_view head, const ScriptValue& shown,
                              std::string_view tail, ScriptArena& arena);
    // Whether Around keeps the bytes of this value where they are.
    bool ShowsLongPiece() const {
        return kind_ == Kinds::String && text_ &&
               (pieces_ || (sliced_ && sliceLength_ >= kSharedFrom));
    }
    // A String value that shows bytes kept elsewhere (a document's) without copying them. The
    // keeper leaves them as they are, where they are, until it calls Unborrow on this value; a
    // value that writes to the text copies it first, as it does a shared one.
    static ScriptValue Borrowed(std::string_view bytes);
    // Ends the borrow of this value (made by Borrowed, or given its keeper by LendBlock) before
    // the keeper changes or frees the bytes, and leaves this value empty. Values that still show
    // the text keep its bytes: as block, the keeper's block that holds them, which is theirs from
    // then on, or as a copy when no block is given. Answers whether they took the block.
    bool Unborrow(RmHandle block = nullptr);
    // Whether this is a whole text kept in a block of its own (a long one), which LendBlock can
    // hand over.
    bool HasOwnBlock() const;
    // Hands the block of such a text, cut to the text's size, to a keeper that owns it from now
    // on: the text shows its bytes borrowed from the keeper, who calls Unborrow on a value of it
    // before changing them.
    RmHandle LendBlock();
    // A new array of the element type with the given upper bounds (-1: no element).
    static ScriptValue NewArray(ScriptBase element, const std::vector<int64_t>& upperBounds);
    // The default value of a declared type: 0, false, "" or an empty array.
    static ScriptValue DefaultOf(ScriptType type);

    ScriptValue(const ScriptValue& other) : ScriptValue() {
        other.retain();
        copyFields(other);
    }
    ScriptValue(ScriptValue&& other) noexcept : ScriptValue() {
        copyFields(other);
        other.kind_ = Kinds::Nothing;
    }
    ScriptValue& operator=(const ScriptValue& other) {
        if (this != &other) {
            other.retain();
            release();
            copyFields(other);
        }
        return *this;
    }
    ScriptValue& operator=(ScriptValue&& other) noexcept {
        if (this != &other) {
            release();
            copyFields(other);
            other.kind_ = Kinds::Nothing;
        }
        return *this;
    }
    ~ScriptValue() { release(); }

    Kinds Kind() const { return kind_; }
    int64_t AsInteger() const { return integer_; }
    double AsDouble() const { return double_; }
    bool AsBoolean() const { return boolean_; }
    // The bytes of a String value; they stay valid while the value is neither written nor freed.
    // A value of pieces (see Around) is made one text first, which may fail as any new text may.
    std::string_view AsString() const {
        if (kind_ != Kinds::String || !text_)
            return {};
        if (sliced_)
            return {text_->bytes() + sliceBegin_, sliceLength_};
        if (pieces_)
            return flatten();
        return text_->view();
    }
    // The number of bytes of a String value, read without making its pieces one text.
    size_t Size() const {
        if (kind_ != Kinds::String || !text_)
            return 0;
        return sliced_ || pieces_ ? sliceLength_ : text_->size;
    }
    // Appends the bytes of a String value, piece by piece.
    void AppendTo(std::string& out) const;
    // Copies the Size() bytes of a String value to the memory at to, piece by piece.
    void CopyTo(char* to) const;
    ScriptArray& AsArray() const { return *array_; }
    // Whether this is a String value of a whole text short enough to be cut from an arena.
    bool IsShortText() const {
        return kind_ == Kinds::String && text_ && !sliced_ && !pieces_ && text_->size <= kShortText;
    }
    // Whether both are the same String value: the same text, or the same view of one.
    bool SameText(const ScriptValue& other) const {
        return kind_ == Kinds::String && other.kind_ == Kinds::String && text_ == other.text_ &&
               sliced_ == other.sliced_ && pieces_ == other.pieces_ &&
               sliceBegin_ == other.sliceBegin_ && sliceLength_ == other.sliceLength_;
    }

    // Appends to the text of a String value: copied first unless this value is its only owner.
    // The tail lies outside the text, which may move as it grows.
    void AppendText(std::string_view tail);
    // Gives back the room a text kept for growing in place, before the value is stored in a
    // second place: a shared text is copied when it is written, so the room would be kept for
    // nothing.
    void Settle() {
        if (kind_ == Kinds::String && text_ && !pieces_ && text_->writable() &&
            text_->capacity - text_->size > std::max<uint32_t>(text_->size / 4, 32))
            settleText();
    }
    // Makes this value the String of the text. A text this value alone owns takes the new bytes
    // in place, so that a variable or element given a text built for it allocates no new text;
    // any other short text is cut from the arena when one is given.
    void SetText(std::string_view text, ScriptArena* arena = nullptr);
    // Whether the text is plain ASCII, so that character positions are byte positions; the
    // answer is kept with the text (or the view) until it is written.
    bool IsAscii() const;
    // Characters of the text, and conversions between 0-based character indices and byte
    // offsets. Each costs at most a few hundred steps, however long the text: a text that is not
    // ASCII keeps where every 256th character starts, its count and the last position asked for
    // (so that a walk over its characters, one after the other, costs one step per character),
    // and a view answers through the text it shares.
    int64_t CharCount() const;
    // The byte offset of the character, or the text's size when it has fewer characters.
    size_t ByteOffsetOfChar(int64_t charIndex) const;
    // The index of the character that starts at the byte offset.
    int64_t CharIndexOfByte(size_t byteOffset) const;

    // Where a String value shows bytes of the text that whole shows (a text a keeper lent): the
    // bytes it has before them, their place among whole's bytes and the bytes it has after them.
    struct Shown {
        std::string_view Head;
        size_t Begin = 0;
        size_t Size = 0;
        std::string_view Tail;
    };
    enum class Showing {
        None,   // none of them
        Alone,  // as a view of whole's text, or through pieces no other value holds
        Shared, // through pieces that other values hold too
    };
    Showing Shows(const ScriptValue& whole, Shown& shown) const;
    // The values that hold the text of this String value, this one among them: each view of it,
    // and each record of pieces that shows it, holds it once.
    uint32_t Holders() const { return kind_ == Kinds::String && text_ ? text_->refs : 0; }

private:
    // The byte offsets of characters 0, 256, 512 ... among the first Bytes bytes of a text,
    // which hold Chars characters.
    struct Index {
        std::vector<uint32_t> Checkpoints;
        size_t Bytes = 0;
        int64_t Chars = 0;
    };
    // What is known of the characters of a text that is not ASCII, made at its first positional
    // look-up: an ASCII text, whose positions are its byte offsets, never needs it.
    struct Positions {
        int64_t footprint() const {
            return int64_t(sizeof(Positions)) +
                   (index
                        ? int64_t(sizeof(Index) + index->Checkpoints.capacity() * sizeof(uint32_t))
                        : 0);
        }

        int64_t chars = -1;    // the character count, -1 unknown
        int64_t markChar = -1; // a character whose byte offset is known, -1 none
        size_t markByte = 0;
        // Made for a long text at its first positional look-up.
        std::unique_ptr<Index> index;
        ScriptCharge charge;
    };
    // A text: this header and its bytes in one block of memory, so that a text costs one
    // allocation, and a text that one value alone owns grows in place. A long text keeps its
    // bytes in a Runemill block instead, whose pages are large and move as the text grows, never
    // copied, and which a document can take over. The bytes it owns are charged to the budget
    // that was current when it was made.
    struct Text {
        enum class Storage : uint8_t {
            Inline,   // after the header
            Block,    // in a block of its own
            Borrowed, // a keeper's (in a block the text pins when the keeper lent it)
        };
        // A header charged to the current budget, with room for capacity bytes of the storage
        // (none for borrowed bytes, whose place the caller sets).
        static Text* header(Storage storage, size_t size, size_t capacity);
        static Text* make(std::string_view bytes, size_t capacity);
        static void destroy(Text* text);
        // The text with room for capacity bytes, more or fewer than it had; it may move, and
        // the caller sets its size. Never called on borrowed bytes.
        static Text* resize(Text* text, size_t capacity);
        // The bytes the budget is charged for: the header, and the bytes unless borrowed.
        int64_t footprint() const {
            return int64_t(sizeof(Text)) + (storage == Storage::Borrowed ? 0 : int64_t(capacity));
        }
        // Whether a value that alone owns the text may write its bytes where they are.
        bool writable() const { return refs == 1 && storage != Storage::Borrowed; }

        char* bytes() { return data; }
        std::string_view view() { return {bytes(), size}; }
        Positions& positions();
        void learnFrom(Text& before, std::string_view tail);
        // Forgets all that was learnt of the bytes, which have been replaced.
        void forget();
        int64_t charCount();
        // The byte offset of the character (0 <= charIndex < charCount()).
        size_t byteOfChar(int64_t charIndex);
        // The number of characters that start before the byte offset.
        int64_t charOfByte(size_t byteOffset);
        // Brings the checkpoints up to the end of a text long enough to need them; false for a
        // short text, whose walks are short anyway.
        bool indexed();

        uint32_t refs;
        int8_t ascii; // -1 unknown, 0 no, 1 yes
        Storage storage;
        uint32_t size;
        uint32_t capacity;
        char* data;
        RmHandle block; // pinned while the text lives; none for inline and plainly borrowed bytes
        Positions* known;
        ScriptMemory* memory;
    };
    // What a value of pieces keeps in its arena record (at sliceBegin_ of the record block
    // text_): its head and tail bytes after this header, and a share of the text whose bytes it
    // shows between them, from sliceFirstChar_ of the value on. Values that share the record
    // count as refs.
    struct Pieces {
        uint32_t refs;
        uint16_t headSize;
        uint16_t tailSize;
        Text* source;

        const char* head() const { return reinterpret_cast<const char*>(this + 1); }
        const char* tail() const { return head() + headSize; }
    };
    static constexpr uint32_t kUnknownChar = UINT32_MAX;

public:
    // The longest text cut from an arena, and the longest head and tail a value of pieces keeps.
    static constexpr size_t kShortText = 1024;
    // The shortest view whose bytes Around keeps where they are: shorter ones cost less copied
    // than a record.
    static constexpr size_t kSharedFrom = 32;

private:
    // Only texts and arrays are shared; the other kinds need no work, and that test is inlined.
    bool shared() const { return kind_ >= Kinds::String; }
    // A text that stays held by others only loses a reference, inline: views are made and
    // dropped by the million.
    void release() {
        if (kind_ == Kinds::String && text_ && !pieces_ && text_->refs > 1)
            --text_->refs;
        else if (shared())
            releaseShared();
        kind_ = Kinds::Nothing;
    }
    void retain() const {
        if (kind_ == Kinds::String && text_ && !pieces_)
            ++text_->refs;
        else if (shared())
            retainShared();
    }
    friend class ScriptArena;
    void releaseShared();
    void retainShared() const;
    void settleText();
    Pieces& pieces() const { return *reinterpret_cast<Pieces*>(text_->bytes() + sliceBegin_); }
    // The bytes a value of pieces shows of the record's source.
    std::string_view shownBytes() const {
        const Pieces& record = pieces();
        return {record.source->bytes() + sliceFirstChar_,
                sliceLength_ - record.headSize - record.tailSize};
    }
    // A view of the bytes the pieces show.
    ScriptValue shownView() const;
    // Makes a value of pieces one text of its own and answers its bytes.
    std::string_view flatten() const;
    void copyFields(const ScriptValue& other) {
        kind_ = other.kind_;
        sliced_ = other.sliced_;
        pieces_ = other.pieces_;
        sliceAscii_ = other.sliceAscii_;
        sliceLength_ = other.sliceLength_;
        integer_ = other.integer_;
        sliceBegin_ = other.sliceBegin_;
        sliceFirstChar_ = other.sliceFirstChar_;
    }
    // The index in the shared text of a view's first character.
    int64_t sliceFirstChar() const;

    Kinds kind_ = Kinds::Nothing;
    // A String value that is a view of the bytes sliceBegin_ to sliceBegin_ + sliceLength_ of
    // text_ (texts are shorter than 2 GiB); what is learnt of the view is kept beside it.
    bool sliced_ = false;
    mutable int8_t sliceAscii_ = -1;
    // A String value of pieces (see Around): text_ is the block of its record, at sliceBegin_,
    // and sliceLength_ its size.
    bool pieces_ = false;
    uint32_t sliceLength_ = 0;
    union {
        int64_t integer_;
        double double_;
        bool boolean_;
        Text* text_;
        ScriptArray* array_;
    };
    uint32_t sliceBegin_ = 0;
    // For a value of pieces, where the bytes it shows begin in the record's source.
    mutable uint32_t sliceFirstChar_ = kUnknownChar;
};

// Inline: joins written in place ask it of every element several times.
inline ScriptValue::Showing ScriptValue::Shows(const ScriptValue& whole, Shown& shown) const {
    if (kind_ != Kinds::String || !text_ || whole.kind_ != Kinds::String || !whole.text_ ||
        whole.sliced_ || whole.pieces_)
        return Showing::None;
    if (pieces_) {
        const Pieces& record = pieces();
        if (record.source != whole.text_)
            return Showing::None;
        shown = {{record.head(), record.headSize},
                 sliceFirstChar_,
                 shownBytes().size(),
                 {record.tail(), record.tailSize}};
        return record.refs == 1 ? Showing::Alone : Showing::Shared;
    }
    if (text_ != whole.text_)
        return Showing::None;
    shown = {{}, sliced_ ? sliceBegin_ : 0, Size(), {}};
    return Showing::Alone;
}

// Short texts cut one after the other from shared blocks of memory, each a view of its block, so
// that the elements of an array given texts of their own take no allocation each. A block lives
// while a view of it does, as the text of any view does.
class ScriptArena {
public:
    // Texts longer than this get a block of their own.
    static constexpr size_t kLongest = ScriptValue::kShortText;

    // A String value of a copy of the bytes (at most kLongest of them).
    ScriptValue Cut(std::string_view bytes);

private:
    // Each block is twice the size of the one before, from 64 KiB to 8 MiB: a run that cuts few
    // texts keeps little, and one that cuts many gets blocks whose pages are large.
    static constexpr size_t kFirstBlock = 64 * 1024;
    static constexpr size_t kLargestBlock = 8 * 1024 * 1024;
    friend class ScriptValue;
    // Blocks cut one after the other, the next twice the size of the one before. Only the arena
    // holds the whole of its current block; every text cut from it is a view, so that adding
    // bytes after them changes nothing they show.
    struct Lane {
        // The offset of bytes more, 8-aligned when aligned, in the block they are cut from.
        uint32_t take(size_t bytes, bool aligned);

        ScriptValue block;
        size_t next = kFirstBlock;
    };
    Lane texts_;
    // The records of values of pieces, apart from the texts so that what a block knows of its
    // characters stays true of every text cut from it.
    Lane records_;
};

// Elements are stored row-major; Upper holds each dimension's upper bound (size = bound + 1).
class ScriptArray {
public:
    ScriptBase Element = ScriptBase::Nothing;
    std::vector<int64_t> Upper;
    std::vector<ScriptValue> Items;

    // New upper bounds; elements whose indices remain keep their values.
    void Reshape(const std::vector<int64_t>& upper);

private:
    friend class ScriptValue;
    uint32_t refs_ = 0;
    ScriptCharge charge_;
};
