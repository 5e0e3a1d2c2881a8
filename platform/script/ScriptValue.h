// Values of the script engine: Integer (64-bit, wrapping), Double, Boolean, String (UTF-8) and
// arrays of those. Texts are shared until written (a text with one owner is appended to in
// place); arrays are shared like objects, so an array passed to a method is the caller's array.
// A String value without text is the empty string, so declaring a text costs no allocation.
#pragma once

#include "platform/script/ScriptMemory.h"
#include <cstdint>

#include <cstdint>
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

class ScriptValue {
public:
    enum class Kinds : uint8_t { Nothing, Integer, Double, Boolean, String, Array };

    ScriptValue() : kind_(Kinds::Nothing), integer_(0) {}
    static ScriptValue Integer(int64_t value);
    static ScriptValue Double(double value);
    static ScriptValue Boolean(bool value);
    static ScriptValue String(std::string text);
    // A new array of the element type with the given upper bounds (-1: no element).
    static ScriptValue NewArray(ScriptBase element, const std::vector<int64_t>& upperBounds);
    // The default value of a declared type: 0, false, "" or an empty array.
    static ScriptValue DefaultOf(ScriptType type);

    ScriptValue(const ScriptValue& other) : kind_(other.kind_), integer_(other.integer_) {
        retain();
    }
    ScriptValue(ScriptValue&& other) noexcept : kind_(other.kind_), integer_(other.integer_) {
        other.kind_ = Kinds::Nothing;
    }
    ScriptValue& operator=(const ScriptValue& other) {
        if (this != &other) {
            other.retain();
            release();
            kind_ = other.kind_;
            integer_ = other.integer_;
        }
        return *this;
    }
    ScriptValue& operator=(ScriptValue&& other) noexcept {
        if (this != &other) {
            release();
            kind_ = other.kind_;
            integer_ = other.integer_;
            other.kind_ = Kinds::Nothing;
        }
        return *this;
    }
    ~ScriptValue() { release(); }

    Kinds Kind() const { return kind_; }
    int64_t AsInteger() const { return integer_; }
    double AsDouble() const { return double_; }
    bool AsBoolean() const { return boolean_; }
    const std::string& AsString() const {
        return kind_ == Kinds::String && text_ ? text_->bytes : kEmptyText;
    }
    ScriptArray& AsArray() const { return *array_; }

    // Appends to the text of a String value: copied first unless this value is its only owner.
    void AppendText(std::string_view tail);
    // Makes this value the String of the text. A text this value alone owns takes the new bytes
    // in place, so that a variable or element given a text built for it allocates no new text.
    void SetText(std::string&& text);
    // Whether the text is plain ASCII, so that character positions are byte positions; the
    // answer is kept with the text until it is written.
    bool IsAscii() const;
    // Characters of the text, and conversions between 0-based character indices and byte
    // offsets. The text keeps its count and the last position asked for, so that a walk over
    // its characters, one position after the other, costs one step per character.
    int64_t CharCount() const;
    // The byte offset of the character, or the text's size when it has fewer characters.
    size_t ByteOffsetOfChar(int64_t charIndex) const;
    // The index of the character that starts at the byte offset.
    int64_t CharIndexOfByte(size_t byteOffset) const;

private:
    struct Text {
        explicit Text(std::string text) : bytes(std::move(text)) { charge.Set(footprint()); }

        int64_t footprint() const { return int64_t(sizeof(Text) + bytes.capacity()); }
        void learnFrom(const Text& before, std::string_view tail);

        uint32_t refs = 1;
        int8_t ascii = -1;     // -1 unknown, 0 no, 1 yes
        int64_t chars = -1;    // the character count, -1 unknown
        int64_t markChar = -1; // a character whose byte offset is known, -1 none
        size_t markByte = 0;
        ScriptCharge charge;
        std::string bytes;
    };
    static const std::string kEmptyText;

    // Only texts and arrays are shared; the other kinds need no work, and that test is inlined.
    bool shared() const { return kind_ >= Kinds::String; }
    void release() {
        if (shared())
            releaseShared();
        kind_ = Kinds::Nothing;
    }
    void retain() const {
        if (shared())
            retainShared();
    }
    void releaseShared();
    void retainShared() const;

    Kinds kind_;
    union {
        int64_t integer_;
        double double_;
        bool boolean_;
        Text* text_;
        ScriptArray* array_;
    };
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
