// The value that stored objects, factories and containers pass around: nil, a number, a date, a
// flag, a colour, a text, a byte string, a list or an object. Texts are UTF-8; byte strings are
// raw bytes that nothing converts. Objects are shared, not copied, when a Variant is copied.
#pragma once

#include <QDateTime>

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// Root of every object a Variant can hold; the interfaces an object offers are found by cast.
class VariantObject {
public:
    virtual ~VariantObject() = default;
};

struct Nil {
    bool operator==(const Nil&) const = default;
};

struct Rgb {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct ByteString {
    std::string Bytes;
    bool operator==(const ByteString&) const = default;
};

class Variant;
using VariantList = std::vector<Variant>;
using ObjectRef = std::shared_ptr<VariantObject>;

class Variant {
public:
    using Value = std::variant<Nil, int32_t, double, QDateTime, bool, Rgb, std::string, ByteString,
                               VariantList, ObjectRef>;

    Variant() = default;
    Variant(Nil) {}
    Variant(int32_t value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(bool value) : value_(value) {}
    Variant(QDateTime value) : value_(std::move(value)) {}
    Variant(Rgb value) : value_(value) {}
    Variant(std::string text) : value_(std::move(text)) {}
    Variant(const char* text) : value_(std::string(text)) {}
    Variant(ByteString bytes) : value_(std::move(bytes)) {}
    Variant(VariantList list) : value_(std::move(list)) {}
    // A null object is nil.
    template <std::derived_from<VariantObject> T> Variant(std::shared_ptr<T> object) {
        if (object)
            value_ = ObjectRef(std::move(object));
    }

    template <class T> bool Is() const { return std::holds_alternative<T>(value_); }
    template <class T> const T* GetIf() const { return std::get_if<T>(&value_); }
    template <class T> const T& Get() const { return std::get<T>(value_); }

    bool IsNil() const { return Is<Nil>(); }
    // A text or a byte string.
    bool IsString() const { return Is<std::string>() || Is<ByteString>(); }
    // The bytes of a text or a byte string; empty for anything else.
    const std::string& StringBytes() const;

    // The object as T when it is one; null otherwise.
    template <class T> std::shared_ptr<T> ObjectAs() const {
        const auto* object = GetIf<ObjectRef>();
        return object ? std::dynamic_pointer_cast<T>(*object) : nullptr;
    }

    const Value& Data() const { return value_; }

    // Equal kinds and values; objects are equal only when they are the same object.
    bool operator==(const Variant&) const = default;

private:
    Value value_;
};
