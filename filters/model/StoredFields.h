// A stored type's fields listed once: each row names a field's element and its member, and the
// type's copy, write and read all walk the same table, so no field can be written and not read,
// nor be left out of copies unless its row says so. Elements are written in the table's order.
// Reading is forgiving as everywhere: a missing element, or one holding another kind of value,
// leaves its field as it was. A text field takes a text or a byte string; an object field takes
// only its own type.
#pragma once

#include "filters/model/StoredObject.h"
#include "filters/model/XmlStreamer.h"

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>

namespace StoredFields {

// How a row departs from the usual copy and read.
enum Flags : unsigned {
    kUsual = 0,
    // Copies keep their own value (dates of creation and change, edit protection).
    kNotCopied = 1,
    // A copy of a source without the object keeps the target's own; otherwise none copies as none.
    kCopiedWhenSet = 2,
    // The element becomes whatever object the factories make of it, taken when it is of the
    // field's type; otherwise it is read into a new object only when it names the field's type.
    kReadByFactory = 4,
};

template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};

// One field: its element's name, its member and, when reading must go through the type's own
// setter, that setter.
template <class Owner, class T, class Setter = std::nullptr_t> struct Field {
    const char* Name;
    T Owner::*Member;
    unsigned Options = kUsual;
    Setter Set = nullptr;

    template <class Object> void copy(const Object& from, Object& to) const {
        if (Options & kNotCopied)
            return;
        const T& value = from.*Member;
        if constexpr (IsShared<T>::value) {
            if (value || !(Options & kCopiedWhenSet))
                to.*Member = value ? value->Clone() : nullptr;
        } else {
            to.*Member = value;
        }
    }

    template <class Object>
    void write(XmlStreamer& streamer, XmlNode& node, const Object& object) const {
        streamer.AppendData(node, Name, Variant(object.*Member));
    }

    template <class Object>
    void read(XmlStreamer& streamer, const XmlNode& node, Object& object) const {
        if constexpr (IsShared<T>::value) {
            if (Options & kReadByFactory) {
                if (auto stored =
                        streamer.GetData(node, Name).template ObjectAs<typename T::element_type>())
                    take(object, std::move(stored));
            } else {
                T stored = object.*Member;
                readStoredObject(streamer, node, Name, stored);
                take(object, std::move(stored));
            }
        } else {
            const Variant value = streamer.GetData(node, Name);
            if constexpr (std::is_same_v<T, std::string>) {
                if (value.IsString())
                    take(object, value.StringBytes());
            } else if (const T* stored = value.template GetIf<T>()) {
                take(object, *stored);
            }
        }
    }

private:
    template <class Object, class Value> void take(Object& object, Value&& value) const {
        if constexpr (std::is_same_v<Setter, std::nullptr_t>)
            object.*Member = std::forward<Value>(value);
        else
            (object.*Set)(std::forward<Value>(value));
    }
};

template <class... Rows> class Table {
public:
    constexpr explicit Table(Rows... rows) : rows_(rows...) {}

    template <class Object> void Copy(const Object& from, Object& to) const {
        std::apply([&](const auto&... row) { (row.copy(from, to), ...); }, rows_);
    }
    template <class Object>
    void Write(XmlStreamer& streamer, XmlNode& node, const Object& object) const {
        std::apply([&](const auto&... row) { (row.write(streamer, node, object), ...); }, rows_);
    }
    template <class Object>
    void Read(XmlStreamer& streamer, const XmlNode& node, Object& object) const {
        std::apply([&](const auto&... row) { (row.read(streamer, node, object), ...); }, rows_);
    }

private:
    std::tuple<Rows...> rows_;
};

} // namespace StoredFields
