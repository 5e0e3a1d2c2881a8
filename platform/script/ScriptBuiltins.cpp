/*
 * Implements the functions a script calls by name and turns each such call into an expression
 * node. Table describes every function; Call takes one of its rows with the argument expressions
 * and chooses the node: a special one for Len and Mid, a constant or a TextCall for functions that
 * write text, a BuiltinCall for the rest. When the script runs, the node evaluates its arguments
 * and hands them to the C++ function. Scripts count characters from 1, while the text is held as
 * bytes, so the helpers here convert between the two. TakeJoinArguments takes a finished Join call
 * apart again.
 */
#include "platform/script/ScriptBuiltins.h"

#include "platform/runtime/RuntimeException.h"
#include "platform/script/ScriptExpressions.h"
#include "platform/script/ScriptFail.h"
#include "platform/script/ScriptFormat.h"
#include "platform/script/ScriptJoin.h"
#include "platform/script/ScriptText.h"
#include "platform/script/SorelScriptErrors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace ScriptBuiltins {
namespace {

using P = ScriptBuiltinParameter;
using Args = std::span<ScriptValue>;
using ScriptExpressions::WithText;

// The second member is the number of array dimensions: 0 for a single value, 1 for the array that
// Split returns.
constexpr ScriptType kInteger{ScriptBase::Integer, 0};
constexpr ScriptType kDouble{ScriptBase::Double, 0};
constexpr ScriptType kString{ScriptBase::String, 0};
constexpr ScriptType kNothing{ScriptBase::Nothing, 0};
constexpr ScriptType kStringArray{ScriptBase::String, 1};

ScriptValue text(std::string_view value) {
    return ScriptValue::String(value);
}

// Widens an integer to a double, so that Format can take either kind of number through one path.
double number(const ScriptValue& v) {
    return v.Kind() == ScriptValue::Kinds::Integer ? double(v.AsInteger()) : v.AsDouble();
}

// Fails the script with kOutOfRange when value is below least; what begins the message, as in "Mid
// start out of range: 0."
void requireAtLeast(int64_t value, int64_t least, const char* what) {
    if (value < least)
        ScriptFail(ScriptRuntimeErrors::kOutOfRange,
                   std::string(what) + " out of range: " + std::to_string(value) + ".");
}

// Byte range of count characters from the 0-based character index.
std::string_view slice(const ScriptValue& value, int64_t from, int64_t count) {
    const std::string_view s = value.AsString();
    const size_t begin = value.ByteOffsetOfChar(from);
    // In ASCII text a character is a byte, so count serves as a byte count. substr cuts a count
    // that runs past the end, which lets callers pass INT64_MAX for "the rest".
    if (value.IsAscii())
        return s.substr(begin, size_t(count));
    // Otherwise the end is found by walking count characters on from begin, and the difference of
    // the two offsets is the length in bytes.
    return s.substr(begin, ScriptText::SkipForward(s, begin, count) - begin);
}

// Appends to out instead of returning a string, so that Str, CStr and Print can share it and text
// under construction needs no temporary. Any kind without a case of its own is read as a string.
void appendScalarText(std::string& out, const ScriptValue& v) {
    switch (v.Kind()) {
    case ScriptValue::Kinds::Integer:
        ScriptFormat::AppendIntegerText(out, v.AsInteger());
        break;
    case ScriptValue::Kinds::Double:
        out += ScriptFormat::DoubleText(v.AsDouble());
        break;
    case ScriptValue::Kinds::Boolean:
        out += v.AsBoolean() ? "True" : "False";
        break;
    default:
        out += v.AsString();
    }
}

// Hands take the fields of a text between separators (found ignoring case), in order, until it
// answers false; an empty separator makes every character a field, and an empty text has no
// field. The fields are walked, not kept, so that counting or picking them takes no memory.
// Whether a separator is one byte that nothing else matches ignoring case: an ASCII character
// that is not a letter, which no character folds to.
bool caselessByte(std::string_view separator) {
    if (separator.size() != 1)
        return false;
    // Without the cast, a byte of 0x80 or more would be negative where char is signed, and would
    // pass the ASCII test below.
    const auto c = static_cast<unsigned char>(separator[0]);
    return c < 0x80 && !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
}

// Calls take once per field with a view into s. "a,b," split at "," gives "a", "b" and an empty
// last field, since a separator at the end still has a field after it. Each of the three ways of
// searching must deliver the same fields that fieldCount counts, because Split sizes its array by
// that count.
template <class Take> void eachField(std::string_view s, std::string_view separator, Take&& take) {
    if (s.empty())
        return;
    if (caselessByte(separator)) {
        // Lines, tab and comma fields: found as the byte itself.
        size_t start = 0;
        // After a separator at the very end, start equals s.size(), so memchr searches zero bytes
        // and finds nothing; the empty last field is then taken below the loop.
        while (const void* hit = std::memchr(s.data() + start, separator[0], s.size() - start)) {
            const size_t at = size_t(static_cast<const char*>(hit) - s.data());
            if (!take(s.substr(start, at - start)))
                return;
            start = at + 1;
        }
        // What follows the last separator, or the whole text when there is none. Nothing comes
        // after it, so the answer of take no longer matters.
        take(s.substr(start));
        return;
    }
    if (separator.empty()) {
        for (size_t at = 0; at < s.size();) {
            // The offset of the second character of the remaining text is the byte length of the
            // first one, so a character of several bytes stays whole.
            const size_t next = ScriptText::ByteOffset(s.substr(at), 1);
            if (!take(s.substr(at, next)))
                return;
            at += next;
        }
        return;
    }
    size_t start = 0;
    for (;;) {
        const ScriptText::Match match = ScriptText::FindIgnoringCase(s, separator, start);
        if (!match.Found())
            break;
        if (!take(s.substr(start, match.At - start)))
            return;
        // Steps on by the length of the match and not of the separator, since text that matches
        // ignoring case may take a different number of bytes.
        start = match.At + match.Length;
    }
    take(s.substr(start));
}

// How often the byte occurs, eight bytes at a time: a byte equal to it is a zero byte of the
// word xor-ed with it, found exactly by the high bit of (its low seven bits + 0x7F) | itself,
// and the ones found are added up by a multiplication.
int64_t byteCount(std::string_view s, char byte) {
    constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Fu;
    constexpr uint64_t kOnes = 0x0101010101010101u;
    const uint64_t every = kOnes * static_cast<unsigned char>(byte);
    int64_t count = 0;
    size_t at = 0;
    for (; at + 8 <= s.size(); at += 8) {
        uint64_t word;
        // memcpy reads the word from any alignment. The order of the bytes in it does not matter,
        // as they are only counted.
        std::memcpy(&word, s.data() + at, sizeof word);
        word ^= every;
        // For a zero byte, 0 + 0x7F leaves the high bit clear, and the complement and shift turn
        // it into 1; any other byte gives 0. Two seven-bit values add up to at most 0xFE, so no
        // carry reaches the next byte.
        const uint64_t equal = ~(((word & kLow) + kLow) | word | kLow) >> 7;
        // The multiplication gathers the sum of all eight bytes in the top one. For "a,b,c,,d" and
        // a comma, four bytes are 1, so 4 is added; the sum is at most 8 and cannot overflow the
        // byte.
        count += int64_t((equal * kOnes) >> 56);
    }
    // The last bytes, fewer than eight, are compared one by one.
    for (; at < s.size(); ++at)
        count += s[at] == byte;
    return count;
}

// The number of fields eachField hands out. With a caseless byte it is the separators plus one:
// "a,b," has two commas and three fields. An empty text must skip that shortcut, which would
// answer 1 where eachField finds no field.
int64_t fieldCount(std::string_view s, std::string_view separator) {
    if (!s.empty() && caselessByte(separator))
        return byteCount(s, separator[0]) + 1;
    int64_t count = 0;
    eachField(s, separator, [&count](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

// Replaces the first match, or all of them, ignoring case. The search goes on in s behind each
// match and never looks at the text put in, so replacing "a" by "aa" in "aaa" ends with six
// letters. An empty find returns the text unchanged.
std::string replace(std::string_view s, std::string_view find, std::string_view by, bool all) {
    if (find.empty())
        return std::string(s);
    std::string out;
    size_t start = 0;
    for (;;) {
        const ScriptText::Match match = ScriptText::FindIgnoringCase(s, find, start);
        if (!match.Found())
            break;
        out.append(s.substr(start, match.At - start)).append(by);
        start = match.At + match.Length;
        // Checked within the loop, because a long replacement for many short matches can make the
        // result far larger than its inputs.
        ScriptMemory::CheckTextSize(out.size());
        if (!all)
            break;
    }
    return out.append(s.substr(start));
}

// Also the mark by which Call recognizes Len: it compares this address and builds a LenCall
// instead of calling the function through a BuiltinCall.
ScriptValue fnLen(ScriptRuntime&, Args a) {
    return ScriptValue::Integer(a[0].CharCount());
}

// The start is 1-based and a missing length means the rest of the text: Mid("hello", 2, 3) slices
// three characters from index 1, "ell". Call recognizes Mid by this address and builds a MidCall,
// whose range makes the same checks, so the two must be changed together.
ScriptValue fnMid(ScriptRuntime&, Args a) {
    requireAtLeast(a[1].AsInteger(), 1, "Mid start");
    const int64_t count = a.size() > 2 ? a[2].AsInteger() : INT64_MAX;
    requireAtLeast(count, 0, "Mid length");
    return ScriptValue::Slice(a[0], slice(a[0], a[1].AsInteger() - 1, count));
}

// A count beyond the end gives the whole text, as slice cuts it there.
ScriptValue fnLeft(ScriptRuntime&, Args a) {
    requireAtLeast(a[1].AsInteger(), 0, "Left count");
    return ScriptValue::Slice(a[0], slice(a[0], 0, a[1].AsInteger()));
}

ScriptValue fnRight(ScriptRuntime&, Args a) {
    requireAtLeast(a[1].AsInteger(), 0, "Right count");
    const int64_t total = a[0].CharCount();
    // Without the limit, a count above the length would make the index below negative.
    // Right("abc", 5) takes 3 characters from index 0.
    const int64_t count = std::min(a[1].AsInteger(), total);
    return ScriptValue::Slice(a[0], slice(a[0], total - count, count));
}

// Answers the 1-based character position of the first match at or after start, ignoring case, or 0
// when there is none. A start one past the last character is still searched; one further on
// answers 0 without a search.
ScriptValue inStr(int64_t start, const ScriptValue& s, const ScriptValue& find) {
    requireAtLeast(start, 1, "InStr start");
    if (start - 1 > s.CharCount())
        return ScriptValue::Integer(0);
    const ScriptText::Match match =
        ScriptText::FindIgnoringCase(s.AsString(), find.AsString(), s.ByteOffsetOfChar(start - 1));
    if (!match.Found())
        return ScriptValue::Integer(0);
    // The match is a byte offset and must be turned back into characters: in UTF-8 "héllo" the
    // first "l" lies at byte 3, which is character index 2, so InStr answers 3.
    return ScriptValue::Integer(s.CharIndexOfByte(match.At) + 1);
}

ScriptValue fnInStr2(ScriptRuntime&, Args a) {
    return inStr(1, a[0], a[1]);
}
// With three arguments the start comes first, and the texts move up by one place.
ScriptValue fnInStr3(ScriptRuntime&, Args a) {
    return inStr(a[0].AsInteger(), a[1], a[2]);
}

ScriptValue fnReplace(ScriptRuntime&, Args a) {
    return text(replace(a[0].AsString(), a[1].AsString(), a[2].AsString(), false));
}
ScriptValue fnReplaceAll(ScriptRuntime&, Args a) {
    return text(replace(a[0].AsString(), a[1].AsString(), a[2].AsString(), true));
}
ScriptValue fnUppercase(ScriptRuntime&, Args a) {
    return text(ScriptText::Uppercase(a[0].AsString()));
}
ScriptValue fnLowercase(ScriptRuntime&, Args a) {
    return text(ScriptText::Lowercase(a[0].AsString()));
}
ScriptValue fnTitlecase(ScriptRuntime&, Args a) {
    return text(ScriptText::Titlecase(a[0].AsString()));
}
// The trimmed text is a piece of the argument, so it goes through Slice together with the value it
// lies in, as in the two functions below.
ScriptValue fnTrim(ScriptRuntime&, Args a) {
    return ScriptValue::Slice(a[0], ScriptText::Trim(a[0].AsString(), ScriptText::TrimSides::Both));
}
ScriptValue fnLTrim(ScriptRuntime&, Args a) {
    return ScriptValue::Slice(a[0], ScriptText::Trim(a[0].AsString(), ScriptText::TrimSides::Left));
}
ScriptValue fnRTrim(ScriptRuntime&, Args a) {
    return ScriptValue::Slice(a[0],
                              ScriptText::Trim(a[0].AsString(), ScriptText::TrimSides::Right));
}

// Refuses codes outside Unicode and the surrogates from 0xD800 to 0xDFFF, which are no characters
// by themselves. The check comes before the append, so a refused code leaves out as it was.
void textChr(const ScriptValue& a, std::string& out) {
    const int64_t code = a.AsInteger();
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        ScriptFail(ScriptRuntimeErrors::kOutOfRange,
                   "Chr: " + std::to_string(code) + " is no character code.");
    ScriptText::AppendCodePoint(out, code);
}

ScriptValue fnAsc(ScriptRuntime&, Args a) {
    return ScriptValue::Integer(ScriptText::FirstCodePoint(a[0].AsString()));
}
// Serves both Str and CStr, which differ only in the parameter their rows in Table accept: a
// number or any scalar.
void textStr(const ScriptValue& a, std::string& out) {
    appendScalarText(out, a);
}
ScriptValue fnVal(ScriptRuntime&, Args a) {
    return ScriptValue::Double(ScriptFormat::LeadingNumber(a[0].AsString()));
}
ScriptValue fnFormat(ScriptRuntime&, Args a) {
    return text(ScriptFormat::FormatNumber(number(a[0]), a[1].AsString()));
}

// Walks the fields only up to the one wanted. NthField("a,b,c", ",", 2) passes over "a" with at 1,
// then keeps "b" with at 2 and stops.
ScriptValue fnNthField(ScriptRuntime&, Args a) {
    const int64_t n = a[2].AsInteger();
    std::string_view found;
    int64_t at = 0;
    eachField(a[0].AsString(), a[1].AsString(), [&](std::string_view field) {
        if (++at < n)
            return true;
        found = field;
        return false;
    });
    // With n below 1 the walk has stopped at the first field, which must not be returned; with at
    // below n the text has too few fields. Both give an empty text, not an error.
    if (n < 1 || at < n)
        return text(std::string_view());
    return ScriptValue::Slice(a[0], found);
}

ScriptValue fnCountFields(ScriptRuntime&, Args a) {
    return ScriptValue::Integer(fieldCount(a[0].AsString(), a[1].AsString()));
}

// The fields are counted first, so that the array is made once at its size and each element is
// a view of the text.
ScriptValue fnSplit(ScriptRuntime&, Args a) {
    const std::string_view separator = a.size() > 1 ? a[1].AsString() : " ";
    const std::string_view whole = a[0].AsString();
    // NewArray takes upper bounds, not sizes: three fields give the bound 2, and an empty text,
    // having no field, gives -1.
    ScriptValue array =
        ScriptValue::NewArray(ScriptBase::String, {fieldCount(whole, separator) - 1});
    // The iterator is not checked against the end: it stays inside the array because eachField
    // delivers exactly the number of fields that fieldCount answered for the same text and
    // separator.
    auto item = array.AsArray().Items.begin();
    eachField(whole, separator, [&](std::string_view field) {
        *item++ = ScriptValue::Slice(a[0], field);
        return true;
    });
    return array;
}

// Call and TakeJoinArguments rely on this function as the one behind Join. The default separator,
// a space, is repeated in TakeJoinArguments and has to stay the same there.
ScriptValue fnJoin(ScriptRuntime&, Args a) {
    return ScriptJoin::Join(a[0].AsArray(), a.size() > 1 ? a[1].AsString() : " ");
}

// Dimensions count from 1, and the first is meant when none is given. The answer is the highest
// index and not the number of elements: 2 for an array of three made by Split.
ScriptValue fnUbound(ScriptRuntime&, Args a) {
    const auto& upper = a[0].AsArray().Upper;
    const int64_t dimension = a.size() > 1 ? a[1].AsInteger() : 1;
    if (dimension < 1 || dimension > int64_t(upper.size()))
        ScriptFail(ScriptRuntimeErrors::kOutOfBounds,
                   "Ubound: the array has no dimension " + std::to_string(dimension) + ".");
    return ScriptValue::Integer(upper[size_t(dimension - 1)]);
}

ScriptValue fnEndOfLine(ScriptRuntime&, Args) {
    return text(std::string("\n"));
}

// Makes a built-in of a function from double to double, chosen at compile time. Arguments outside
// the function's domain raise no script error here: the square root of -1 is NaN.
template <double (*F)(double)> ScriptValue math(ScriptRuntime&, Args a) {
    return ScriptValue::Double(F(a[0].AsDouble()));
}

// The standard functions are overloaded; these wrappers give each a single signature that can be a
// template argument of math.
double absolute(double x) {
    return std::fabs(x);
}
double squareRoot(double x) {
    return std::sqrt(x);
}
double sine(double x) {
    return std::sin(x);
}
double cosine(double x) {
    return std::cos(x);
}
double tangent(double x) {
    return std::tan(x);
}
double arcTangent(double x) {
    return std::atan(x);
}
double exponential(double x) {
    return std::exp(x);
}
double logarithm(double x) {
    return std::log(x);
}
// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
double rounded(double x) {
    return std::round(x);
}
double floored(double x) {
    return std::floor(x);
}
double ceiled(double x) {
    return std::ceil(x);
}

ScriptValue fnPow(ScriptRuntime&, Args a) {
    return ScriptValue::Double(std::pow(a[0].AsDouble(), a[1].AsDouble()));
}

// Min and Max over one or more values; the first is the starting point, so there must be one.
// Max(2, 7, 5) goes from 2 to 7 and stays there.
template <bool Largest> ScriptValue extreme(ScriptRuntime&, Args a) {
    double best = a[0].AsDouble();
    for (const ScriptValue& v : a.subspan(1))
        best = Largest ? std::max(best, v.AsDouble()) : std::min(best, v.AsDouble());
    return ScriptValue::Double(best);
}

ScriptValue fnRnd(ScriptRuntime& runtime, Args) {
    return ScriptValue::Double(runtime.Random());
}

ScriptValue fnPrint(ScriptRuntime& runtime, Args a) {
    // The text is complete before Outside is entered, so that only the host's own work runs within
    // it.
    std::string message;
    appendScalarText(message, a[0]);
    runtime.Outside([&] { runtime.Host.Print(message); });
    return {};
}

ScriptValue fnInput(ScriptRuntime& runtime, Args a) {
    // A copy of the prompt, so that the host is given a string of its own and not a view into the
    // argument.
    const std::string prompt(a[0].AsString());
    return text(runtime.Outside([&] { return runtime.Host.Input(prompt); }));
}

// The general call node: evaluates the arguments in order and passes them to the function of the
// table row.
class BuiltinCall final : public ScriptExpr {
public:
    BuiltinCall(ScriptBuiltinFunction function, ScriptType result,
                std::vector<ScriptExprPtr> arguments)
        : ScriptExpr(result), function_(function), arguments_(std::move(arguments)) {}

    ScriptValue Eval(ScriptFrame& f) const override {
        // A fixed array spares an allocation for the list on every call. It sets the limit too: a
        // call must not be built with more than kMaxArguments arguments.
        std::array<ScriptValue, kMaxArguments> values;
        for (size_t i = 0; i < arguments_.size(); ++i)
            values[i] = arguments_[i]->Eval(f);
        // The span covers just the arguments written in the script; from its size the functions
        // tell whether an optional one was given.
        return function_(f.Runtime, std::span(values.data(), arguments_.size()));
    }
    // Moves the arguments out when this is a call of the function.
    bool TakeArgumentsOf(ScriptBuiltinFunction function, std::vector<ScriptExprPtr>& arguments) {
        if (function_ != function)
            return false;
        // Leaves null pointers behind, so this node must not be evaluated after it has answered
        // true.
        for (ScriptExprPtr& argument : arguments_)
            arguments.push_back(std::move(argument));
        return true;
    }

private:
    ScriptBuiltinFunction function_;
    std::vector<ScriptExprPtr> arguments_;
};

// A built-in that makes text writes it into the text being built, or into the value it makes.
class TextCall final : public ScriptExpr {
public:
    TextCall(ScriptBuiltinText write, ScriptExprPtr argument)
        : ScriptExpr(kString), write_(write), argument_(std::move(argument)) {}

    ScriptValue Eval(ScriptFrame& f) const override {
        // Used when a value is wanted and no text is being built: the piece is written into a
        // scratch text first and the value is made from it.
        ScriptScratch out(f.Runtime);
        AppendTo(f, out.Text);
        return ScriptValue::String(out.Text);
    }
    void AppendTo(ScriptFrame& f, std::string& out) const override {
        write_(argument_->Eval(f), out);
        // Measures the whole text built so far, not just the piece added by this call.
        ScriptMemory::CheckTextSize(out.size());
    }
    bool BuildsText() const override { return true; }

private:
    ScriptBuiltinText write_;
    ScriptExprPtr argument_;
};

// Len and Mid read their text in place, and Mid appends its piece directly or gives a view of
// it: the inner loops of text scripts are made of them.
class LenCall final : public ScriptExpr {
public:
    explicit LenCall(ScriptExprPtr text) : ScriptExpr(kInteger), text_(std::move(text)) {}
    ScriptValue Eval(ScriptFrame& f) const override { return ScriptValue::Integer(EvalInteger(f)); }
    // Does the work for Eval as well; a caller that wants a plain integer gets it without a
    // ScriptValue around it.
    int64_t EvalInteger(ScriptFrame& f) const override {
        return WithText(*text_, f, [](const ScriptValue& v) { return v.CharCount(); });
    }

private:
    ScriptExprPtr text_;
};

class MidCall final : public ScriptExpr {
public:
    explicit MidCall(std::vector<ScriptExprPtr> arguments)
        : ScriptExpr(kString), arguments_(std::move(arguments)) {}
    ScriptValue Eval(ScriptFrame& f) const override {
        // The start and length are evaluated before the text is opened, so that nothing but the
        // slicing happens while WithText holds the text.
        const auto [start, count] = range(f);
        return WithText(*arguments_[0], f, [&](const ScriptValue& v) {
            return ScriptValue::Slice(v, slice(v, start - 1, count));
        });
    }
    void AppendTo(ScriptFrame& f, std::string& out) const override {
        const auto [start, count] = range(f);
        WithText(*arguments_[0], f,
                 [&](const ScriptValue& v) { out.append(slice(v, start - 1, count)); });
    }
    // A long piece is kept as a view, so that what is built around it does not copy it.
    ScriptValue Build(ScriptFrame& f, std::string& out) const override {
        const auto [start, count] = range(f);
        return WithText(*arguments_[0], f, [&](const ScriptValue& v) {
            const std::string_view piece = slice(v, start - 1, count);
            // Exactly one of two things happens: a long piece is returned as a view and out stays
            // untouched, or a short one is appended to out and an empty value is returned. The
            // caller has to tell the two apart by the value.
            ScriptValue view = ScriptValue::Slice(v, piece);
            if (view.ShowsLongPiece())
                return view;
            out.append(piece);
            return ScriptValue();
        });
    }
    bool BuildsText() const override { return true; }

private:
    // The 1-based start and the length, checked.
    std::pair<int64_t, int64_t> range(ScriptFrame& f) const {
        // Both are evaluated before either is checked, so the second expression runs even when the
        // start is out of range.
        const int64_t start = arguments_[1]->EvalInteger(f);
        const int64_t count = arguments_.size() > 2 ? arguments_[2]->EvalInteger(f) : INT64_MAX;
        requireAtLeast(start, 1, "Mid start");
        requireAtLeast(count, 0, "Mid length");
        return {start, count};
    }

    std::vector<ScriptExprPtr> arguments_;
};

} // namespace

// Built on the first call and kept for the run, so references to its rows stay valid. A row gives
// the name, the parameters and how many of them are required: Mid needs 2 of its 3. InStr has two
// rows, for two and for three arguments. A row whose function is null has a text writer after it,
// which Call must use instead.
const std::vector<ScriptBuiltin>& Table() {
    static const std::vector<ScriptBuiltin> table = {
        {"Len", {P::String}, 1, false, kInteger, false, fnLen},
        {"Mid", {P::String, P::Integer, P::Integer}, 2, false, kString, false, fnMid},
        {"Left", {P::String, P::Integer}, 2, false, kString, false, fnLeft},
        {"Right", {P::String, P::Integer}, 2, false, kString, false, fnRight},
        {"InStr", {P::String, P::String}, 2, false, kInteger, false, fnInStr2},
        {"InStr", {P::Integer, P::String, P::String}, 3, false, kInteger, false, fnInStr3},
        {"Replace", {P::String, P::String, P::String}, 3, false, kString, false, fnReplace},
        {"ReplaceAll", {P::String, P::String, P::String}, 3, false, kString, false, fnReplaceAll},
        {"Uppercase", {P::String}, 1, false, kString, false, fnUppercase},
        {"Lowercase", {P::String}, 1, false, kString, false, fnLowercase},
        {"Titlecase", {P::String}, 1, false, kString, false, fnTitlecase},
        {"Trim", {P::String}, 1, false, kString, false, fnTrim},
        {"LTrim", {P::String}, 1, false, kString, false, fnLTrim},
        {"RTrim", {P::String}, 1, false, kString, false, fnRTrim},
        {"Chr", {P::Integer}, 1, false, kString, false, nullptr, textChr},
        {"Asc", {P::String}, 1, false, kInteger, false, fnAsc},
        {"Str", {P::Number}, 1, false, kString, false, nullptr, textStr},
        {"Val", {P::String}, 1, false, kDouble, false, fnVal},
        {"CStr", {P::Scalar}, 1, false, kString, false, nullptr, textStr},
        {"Format", {P::Number, P::String}, 2, false, kString, false, fnFormat},
        {"NthField", {P::String, P::String, P::Integer}, 3, false, kString, false, fnNthField},
        {"CountFields", {P::String, P::String}, 2, false, kInteger, false, fnCountFields},
        {"Split", {P::String, P::String}, 1, false, kStringArray, false, fnSplit},
        {"Join", {P::StringArray, P::String}, 1, false, kString, false, fnJoin},
        {"Ubound", {P::Array, P::Integer}, 1, false, kInteger, false, fnUbound},
        {"EndOfLine", {}, 0, false, kString, false, fnEndOfLine},
        {"Abs", {P::Double}, 1, false, kDouble, true, math<absolute>},
        {"Sqrt", {P::Double}, 1, false, kDouble, true, math<squareRoot>},
        {"Sin", {P::Double}, 1, false, kDouble, true, math<sine>},
        {"Cos", {P::Double}, 1, false, kDouble, true, math<cosine>},
        {"Tan", {P::Double}, 1, false, kDouble, true, math<tangent>},
        {"Atan", {P::Double}, 1, false, kDouble, true, math<arcTangent>},
        {"Exp", {P::Double}, 1, false, kDouble, true, math<exponential>},
        {"Log", {P::Double}, 1, false, kDouble, true, math<logarithm>},
        {"Round", {P::Double}, 1, false, kDouble, true, math<rounded>},
        {"Floor", {P::Double}, 1, false, kDouble, true, math<floored>},
        {"Ceil", {P::Double}, 1, false, kDouble, true, math<ceiled>},
        {"Pow", {P::Double, P::Double}, 2, false, kDouble, true, fnPow},
        {"Min", {P::Double, P::Double}, 2, true, kDouble, true, extreme<false>},
        {"Max", {P::Double, P::Double}, 2, true, kDouble, true, extreme<true>},
        {"Rnd", {}, 0, false, kDouble, true, fnRnd},
        {"Print", {P::Scalar}, 1, false, kNothing, false, fnPrint},
        {"Input", {P::String}, 1, false, kString, false, fnInput},
    };
    return table;
}

// Consumes the arguments, whose number and types must already fit the row, as nothing is checked
// here. Len and Mid have to be tested first, because their rows also hold ordinary functions and
// would otherwise end as a BuiltinCall.
ScriptExprPtr Call(const ScriptBuiltin& builtin, std::vector<ScriptExprPtr> arguments) {
    if (builtin.Function == fnLen)
        return std::make_unique<LenCall>(std::move(arguments[0]));
    if (builtin.Function == fnMid)
        return std::make_unique<MidCall>(std::move(arguments));
    if (builtin.Text) {
        // Of a constant, the text is made once, when it is compiled; one that fails fails
        // where it runs, as any call.
        if (const ScriptValue* constant = arguments[0]->ConstantValue()) {
            // A text of its own for the attempt, so that anything written before a failure is
            // dropped. Chr(65) becomes the constant "A" here, while Chr(-1) falls through to the
            // TextCall below.
            std::string made;
            try {
                builtin.Text(*constant, made);
                return ScriptExpressions::Constant(ScriptValue::String(made), kString);
            } catch (const RuntimeException&) {
            }
        }
        // The argument is moved only now; the attempt above merely looked at its constant value,
        // so it is still whole after a failure.
        return std::make_unique<TextCall>(builtin.Text, std::move(arguments[0]));
    }
    return std::make_unique<BuiltinCall>(builtin.Function, builtin.Result, std::move(arguments));
}

// Takes a Join call apart into its array and separator, so that the caller can handle the joining
// itself. It answers false and changes nothing for any other expression. The arguments must come
// in empty, since their number afterwards shows whether the separator was left out.
bool TakeJoinArguments(ScriptExprPtr& expression, std::vector<ScriptExprPtr>& arguments) {
    auto* call = dynamic_cast<BuiltinCall*>(expression.get());
    if (!call || !call->TakeArgumentsOf(fnJoin, arguments))
        return false;
    // Adds the default that fnJoin would have used, so that the caller finds two arguments in
    // either case.
    if (arguments.size() == 1)
        arguments.push_back(ScriptExpressions::Constant(ScriptValue::String(" "), kString));
    // The call has lost its arguments and cannot be evaluated any more, so it is destroyed and the
    // caller's pointer becomes null.
    expression.reset();
    return true;
}

} // namespace ScriptBuiltins
