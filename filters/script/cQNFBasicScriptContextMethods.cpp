// The tables through which scripts reach the context: every function by name and number of
// arguments, and the run's range, cursor offset, line break and target flags as properties.
#include "filters/script/cQNFBasicScriptContext.h"

#include "common/TagProcessing.h"
#include "filters/script/BasicScriptRouter.h"

#include <QByteArray>

#include <algorithm>
#include <limits>

namespace {

// The functions in table order; CallScriptMethod is given these indices.
enum class Fn : size_t {
    // Each value here is the position of the matching row in ScriptMethods, so ProgressSetup1 is 0
    // and GetLineBreak is 28. Nothing but the order ties the two lists together: a function added
    // in the middle must be added at the same place in both, or scripts would reach another
    // function's case. A digit at the end of a name is the number of arguments, telling overloads
    // of one script name apart.
    ProgressSetup1,
    ProgressSetup3,
    ProgressStep,
    ProgressClear,
    YieldTime,
    GetString,
    InsertString3,
    InsertString4,
    FilterApplyRange,
    FilterApplyText,
    GetClipboardString,
    SetClipboardString,
    GetByteSelection,
    SetByteSelection,
    IsNumeric,
    GetWebPage2,
    GetWebPage4,
    GetCursorOffset,
    SetCursorOffset,
    OpenURL,
    EncodeToURL,
    DecodeFromURL,
    ExtractElementContaining,
    ExtractNthElement,
    ExtractXmlByPath,
    DecodeQuotedPrintable,
    GetHttpData,
    HasSelection,
    GetLineBreak,
};

constexpr ScriptParameter kInteger{ScriptBase::Integer};
constexpr ScriptParameter kText{ScriptBase::String};
constexpr ScriptParameter kFlag{ScriptBase::Boolean};
// The by-reference parameters are the ones CallScriptMethod writes back: it puts the new value
// into the argument's slot before it returns.
constexpr ScriptParameter kIntegerByRef{ScriptBase::Integer, true};
constexpr ScriptParameter kTextByRef{ScriptBase::String, true};
constexpr ScriptBase kNone = ScriptBase::Nothing;

// Follows the order of the table in ScriptProperties, since both the getter and the setter turn
// the index straight into this type.
enum class Property : size_t {
    SelStart,
    SelFinish,
    CursorOffset,
    Linebreak,
    IsTargetMacOS,
    IsTargetWin32,
};

// Script integers are 64-bit; offsets and counts beyond 32 bits saturate.
int32_t int32Of(const ScriptValue& value) {
    // For example 5,000,000,000 becomes 2,147,483,647; a bare cast would wrap it to 705,032,704,
    // an offset that looks valid but points elsewhere.
    return int32_t(std::clamp<int64_t>(value.AsInteger(), std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

ScriptValue text(std::string value) {
    return ScriptValue::String(std::move(value));
}

// The tag extractions answer the empty text on any failure.
template <class F> ScriptValue extraction(F extract) {
    // The callers pass a lambda rather than a finished result, so that the extraction itself runs
    // inside this try. Exceptions not derived from std::exception still pass through to the
    // caller.
    try {
        return text(extract());
    } catch (const std::exception&) {
        return text({});
    }
}

} // namespace

const std::vector<ScriptMethod>& cQNFBasicScriptContext::ScriptMethods() const {
    using B = ScriptBase;
    // Built on the first call and shared by all contexts afterwards, so the returned reference
    // stays valid. Rows with the same name differ in their number of arguments. The closing true
    // stands on the two InsertString rows, whose text may arrive as a join that has not been put
    // together yet.
    static const std::vector<ScriptMethod> methods = {
        {"ProgressSetup", {kInteger}, kNone},
        {"ProgressSetup", {kInteger, kInteger, kText}, B::Boolean},
        {"ProgressStep", {kInteger}, B::Boolean},
        {"ProgressClear", {}, kNone},
        {"YieldTime", {}, B::Boolean},
        {"GetString", {kInteger, kInteger}, B::String},
        {"InsertString", {kText, kInteger, kInteger}, kNone, true},
        {"InsertString", {kText, kInteger, kInteger, kFlag}, kNone, true},
        {"FilterApply", {kText, kIntegerByRef, kIntegerByRef}, B::Boolean},
        {"FilterApply", {kText, kText}, B::String},
        {"GetClipboardString", {}, B::String},
        {"SetClipboardString", {kText}, kNone},
        {"GetByteSelection", {kIntegerByRef, kIntegerByRef}, kNone},
        {"SetByteSelection", {kInteger, kInteger}, kNone},
        {"IsNumeric", {kText}, B::Boolean},
        {"GetWebPage", {kText, kTextByRef}, B::Integer},
        {"GetWebPage", {kText, kTextByRef, kText, kText}, B::Integer},
        {"GetCursorOffset", {}, B::Integer},
        {"SetCursorOffset", {kInteger}, kNone},
        {"OpenURL", {kText}, kNone},
        {"EncodeToURL", {kText}, B::String},
        {"DecodeFromURL", {kText}, B::String},
        {"ExtractElementContaining", {kText, kText, kText, kText}, B::String},
        {"ExtractNthElement", {kText, kText, kText, kInteger, kFlag}, B::String},
        {"ExtractXmlByPath", {kText, kText}, B::String},
        {"DecodeQuotedPrintable", {kText}, B::String},
        {"GetHttpData", {kText, kTextByRef, kText, kText}, B::Integer},
        {"HasSelection", {}, B::Boolean},
        {"GetLineBreak", {}, B::String},
    };
    return methods;
}

const std::vector<ScriptProperty>& cQNFBasicScriptContext::ScriptProperties() const {
    using B = ScriptBase;
    // The rows must keep the order of Property, as the index alone chooses the field.
    static const std::vector<ScriptProperty> properties = {
        {"SelStart", B::Integer}, {"SelFinish", B::Integer},     {"CursorOffset", B::Integer},
        {"Linebreak", B::String}, {"IsTargetMacOS", B::Boolean}, {"IsTargetWin32", B::Boolean},
    };
    return properties;
}

// Only InsertString takes a join: an array, a separator, the range and the flag.
ScriptValue cQNFBasicScriptContext::CallJoinedScriptMethod(size_t index, std::span<ScriptValue> a) {
    // The join fills two slots, array and separator, so what follows sits one place later than in
    // CallScriptMethod: the range in a[2] and a[3], the flag in a[4]. InsertString(Join(lines,
    // "-"), 0, -1) arrives as lines, "-", 0, -1. It has no a[4], and testing for InsertString3
    // first keeps that slot from being read.
    const bool adjust = Fn(index) == Fn::InsertString3 || a[4].AsBoolean();
    // When InsertJoin declines the join, nothing is lost: the same index and arguments go on to
    // the base class.
    if (!InsertJoin(a[0].AsArray(), a[1].AsString(), int32Of(a[2]), int32Of(a[3]), adjust))
        return iScriptContext::CallJoinedScriptMethod(index, a);
    return {};
}

ScriptValue cQNFBasicScriptContext::CallScriptMethod(size_t index, std::span<ScriptValue> a) {
    // Makes a copy of the argument's bytes, so a callee may change or move the string without
    // touching the script's value.
    const auto s = [&](size_t i) { return std::string(a[i].AsString()); };
    const auto n = [&](size_t i) { return int32Of(a[i]); };
    switch (Fn(index)) {
    case Fn::ProgressSetup1:
        ProgressSetup(n(0));
        return {};
    case Fn::ProgressSetup3:
        return ScriptValue::Boolean(ProgressSetup(n(0), n(1), s(2)));
    case Fn::ProgressStep:
        return ScriptValue::Boolean(ProgressStep(n(0)));
    case Fn::ProgressClear:
        ProgressClear();
        return {};
    case Fn::YieldTime:
        return ScriptValue::Boolean(YieldTime());
    case Fn::GetString:
        return GetString(n(0), n(1));
    case Fn::InsertString3:
        // The value itself is handed on instead of a copy made by s, which lets a long text take
        // the document's place without being copied. The form without a flag adjusts the range, as
        // the longer one does with True.
        InsertString(a[0], n(1), n(2), true);
        return {};
    case Fn::InsertString4:
        InsertString(a[0], n(1), n(2), a[3].AsBoolean());
        return {};
    case Fn::FilterApplyRange: {
        // FilterApply changes both offsets through references, so it works on locals that are then
        // stored in the script's variables. This happens whether or not the filter was applied;
        // for a name that is not found the offsets come back as they were.
        int32_t start = n(1);
        int32_t finish = n(2);
        const bool applied = FilterApply(s(0), start, finish);
        a[1] = ScriptValue::Integer(start);
        a[2] = ScriptValue::Integer(finish);
        return ScriptValue::Boolean(applied);
    }
    case Fn::FilterApplyText:
        return text(FilterApply(s(0), a[1].AsString()));
    case Fn::GetClipboardString:
        return text(GetClipboardString());
    case Fn::SetClipboardString:
        SetClipboardString(s(0));
        return {};
    case Fn::GetByteSelection: {
        // The script's own values are not read: both arguments serve purely as results here.
        int32_t start = 0;
        int32_t finish = 0;
        GetByteSelection(start, finish);
        a[0] = ScriptValue::Integer(start);
        a[1] = ScriptValue::Integer(finish);
        return {};
    }
    case Fn::SetByteSelection:
        SetByteSelection(n(0), n(1));
        return {};
    case Fn::IsNumeric:
        return ScriptValue::Boolean(BasicScriptRouter::mIsNumeric(s(0)));
    case Fn::GetWebPage2:
    case Fn::GetWebPage4: {
        // Starts with the text the script's variable holds, because GetWebPage changes it on
        // success alone. After a 404 the write-back below therefore stores the old text again.
        std::string page = s(1);
        // The short form has no third and fourth argument, so s(2) and s(3) may be evaluated for
        // the long form only.
        const bool credentials = Fn(index) == Fn::GetWebPage4;
        const int32_t result = GetWebPage(s(0), page, credentials ? s(2) : std::string(),
                                          credentials ? s(3) : std::string());
        a[1] = text(std::move(page));
        return ScriptValue::Integer(result);
    }
    case Fn::GetCursorOffset:
        return ScriptValue::Integer(GetCursorOffset());
    case Fn::SetCursorOffset:
        SetCursorOffset(n(0));
        return {};
    case Fn::OpenURL:
        OpenURL(s(0));
        return {};
    case Fn::EncodeToURL:
        // Works on the UTF-8 bytes and leaves letters, digits and "-._~" as they are: "a b&c/é~"
        // becomes "a%20b%26c%2F%C3%A9~".
        return text(QByteArray::fromStdString(s(0)).toPercentEncoding().toStdString());
    case Fn::DecodeFromURL:
        // Only percent sequences are decoded; a plus sign stays a plus sign and does not become a
        // space.
        return text(QByteArray::fromPercentEncoding(QByteArray::fromStdString(s(0))).toStdString());
    case Fn::ExtractElementContaining:
        return extraction(
            [&] { return TagProcessing::ExtractElementContaining(s(0), s(1), s(2), s(3)); });
    case Fn::ExtractNthElement:
        return extraction([&] {
            return TagProcessing::ExtractNthElement(s(0), s(1), s(2), n(3), a[4].AsBoolean());
        });
    case Fn::ExtractXmlByPath:
        return extraction([&] { return TagProcessing::ExtractXmlByPath(s(0), s(1)); });
    case Fn::DecodeQuotedPrintable:
        return text(BasicScriptRouter::mDecodeQuotedPrintable(s(0)));
    case Fn::GetHttpData: {
        // The same write-back as for GetWebPage, but the bytes are stored as received, with no
        // conversion to UTF-8.
        std::string data = s(1);
        const int32_t result = GetHttpData(s(0), data, s(2), s(3));
        a[1] = text(std::move(data));
        return ScriptValue::Integer(result);
    }
    case Fn::HasSelection:
        return ScriptValue::Boolean(HasSelection());
    case Fn::GetLineBreak:
        return text(GetLineBreak());
    }
    // Each case above returns, so this is reached just for an index that has no enumerator.
    return {};
}

ScriptValue cQNFBasicScriptContext::GetScriptProperty(size_t index) {
    switch (Property(index)) {
    case Property::SelStart:
        return ScriptValue::Integer(SelStart);
    case Property::SelFinish:
        return ScriptValue::Integer(SelFinish);
    case Property::CursorOffset:
        return ScriptValue::Integer(CursorOffset);
    case Property::Linebreak:
        // The script value is kept between reads and built anew only when the text differs.
        // Comparing here, rather than resetting in the setter, also catches code that writes the
        // Linebreak field directly. Kind is tested first so that AsString is asked of a string
        // value.
        if (linebreakValue_.Kind() != ScriptValue::Kinds::String ||
            linebreakValue_.AsString() != Linebreak)
            linebreakValue_ = text(Linebreak);
        return linebreakValue_;
    case Property::IsTargetMacOS:
        return ScriptValue::Boolean(IsTargetMacOS);
    case Property::IsTargetWin32:
        return ScriptValue::Boolean(IsTargetWin32);
    }
    return {};
}

// Offsets are stored as given apart from the saturation. Setting Linebreak leaves the kept script
// value alone, as the next read notices the difference.
void cQNFBasicScriptContext::SetScriptProperty(size_t index, const ScriptValue& value) {
    switch (Property(index)) {
    case Property::SelStart:
        SelStart = int32Of(value);
        break;
    case Property::SelFinish:
        SelFinish = int32Of(value);
        break;
    case Property::CursorOffset:
        CursorOffset = int32Of(value);
        break;
    case Property::Linebreak:
        Linebreak = value.AsString();
        break;
    case Property::IsTargetMacOS:
        IsTargetMacOS = value.AsBoolean();
        break;
    case Property::IsTargetWin32:
        IsTargetWin32 = value.AsBoolean();
        break;
    }
}
