#include "ScriptValue.h"

#include "ScriptText.h"

#include <utility>

struct ScriptValue::Text {
    uint32_t refs = 1;
    mutable int8_t ascii = -1; // -1 unknown, 0 no, 1 yes
    std::string bytes;
};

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
        v.text_ = new Text{1, -1, std::move(text)};
    return v;
}

ScriptValue ScriptValue::NewArray(ScriptBase element, const std::vector<int64_t>& upperBounds) {
    auto* array = new ScriptArray;
    array->Element = element;
    array->Upper = upperBounds;
    size_t count = 1;
    for (int64_t upper : upperBounds)
        count *= size_t(upper + 1);
    array->Items.assign(count, DefaultOf(ScriptType{element, 0}));
    ScriptValue v;
    v.kind_ = Kinds::Array;
    v.array_ = array;
    array->refs_ = 1;
    return v;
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

ScriptValue::ScriptValue(const ScriptValue& other) : kind_(other.kind_), integer_(other.integer_) {
    retain();
}

ScriptValue::ScriptValue(ScriptValue&& other) noexcept
    : kind_(other.kind_), integer_(other.integer_) {
    other.kind_ = Kinds::Nothing;
}

ScriptValue& ScriptValue::operator=(const ScriptValue& other) {
    if (this != &other) {
        other.retain();
        release();
        kind_ = other.kind_;
        integer_ = other.integer_;
    }
    return *this;
}

ScriptValue& ScriptValue::operator=(ScriptValue&& other) noexcept {
    if (this != &other) {
        release();
        kind_ = other.kind_;
        integer_ = other.integer_;
        other.kind_ = Kinds::Nothing;
    }
    return *this;
}

void ScriptValue::retain() const {
    if (kind_ == Kinds::String && text_)
        ++text_->refs;
    else if (kind_ == Kinds::Array)
        ++array_->refs_;
}

void ScriptValue::release() {
    if (kind_ == Kinds::String && text_) {
        if (--text_->refs == 0)
            delete text_;
    } else if (kind_ == Kinds::Array) {
        if (--array_->refs_ == 0)
            delete array_;
    }
    kind_ = Kinds::Nothing;
}

const std::string& ScriptValue::AsString() const {
    static const std::string empty;
    return kind_ == Kinds::String && text_ ? text_->bytes : empty;
}

std::string& ScriptValue::MutableString() {
    if (!text_) {
        text_ = new Text;
    } else if (text_->refs > 1) {
        --text_->refs;
        text_ = new Text{1, text_->ascii, text_->bytes};
    }
    text_->ascii = -1;
    return text_->bytes;
}

bool ScriptValue::IsAscii() const {
    if (!text_)
        return true;
    if (text_->ascii < 0)
        text_->ascii = ScriptText::IsAscii(text_->bytes) ? 1 : 0;
    return text_->ascii == 1;
}
