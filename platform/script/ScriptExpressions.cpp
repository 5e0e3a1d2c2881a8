/*
 * Builds the expression nodes of a compiled script and evaluates them. The factory functions at
 * the end check operand types, raise compile errors and insert number conversions, so the nodes
 * can trust their children's types and run without checking them again. Each node has typed paths
 * (EvalInteger, EvalDouble, EvalBoolean, AppendTo) that pass raw values between nodes, and Eval
 * wraps the same result in a ScriptValue. Nodes keep no state between runs: variables live in the
 * frame's slots, and the context and arena are reached through the frame's runtime.
 */
#include "platform/script/ScriptExpressions.h"

#include "platform/script/ScriptFail.h"
#include "platform/script/ScriptText.h"
#include "platform/script/SorelScriptErrors.h"
#include "platform/script/iScriptContext.h"

#include <array>
#include <cmath>
#include <utility>

namespace ScriptExpressions {
namespace {

constexpr ScriptType kInteger{ScriptBase::Integer, 0};
constexpr ScriptType kDouble{ScriptBase::Double, 0};
constexpr ScriptType kBoolean{ScriptBase::Boolean, 0};
constexpr ScriptType kString{ScriptBase::String, 0};

// Being noreturn, it may stand as the last statement of a function that returns a value, as it
// does in Binary.
[[noreturn]] void compileError(ScriptCompileErrors number, int32_t line) {
    throw ScriptCompileError(number, line);
}

// Peek and ConstantValue hand out a pointer to the node's own value, which stays good for as long
// as the node does.
class ConstantNode final : public ScriptExpr {
public:
    ConstantNode(ScriptValue value, ScriptType type) : ScriptExpr(type), value_(std::move(value)) {}
    ScriptValue Eval(ScriptFrame&) const override { return value_; }
    int64_t EvalInteger(ScriptFrame&) const override { return value_.AsInteger(); }
    double EvalDouble(ScriptFrame&) const override { return value_.AsDouble(); }
    bool EvalBoolean(ScriptFrame&) const override { return value_.AsBoolean(); }
    void AppendTo(ScriptFrame&, std::string& out) const override { value_.AppendTo(out); }
    const ScriptValue* Peek(ScriptFrame&) const override { return &value_; }
    bool IsPlain() const override { return true; }
    const ScriptValue* ConstantValue() const override { return &value_; }

private:
    ScriptValue value_;
};

// Holds only a slot number, so one node serves each running call of a method: the frame passed in
// decides which variable is meant. Peek points at the live slot, and a later assignment to the
// variable shows through that pointer.
class LocalNode final : public ScriptTarget {
public:
    LocalNode(int32_t slot, ScriptType type) : ScriptTarget(type), slot_(slot) {}
    ScriptValue Eval(ScriptFrame& f) const override { return f.Slots[slot_]; }
    int64_t EvalInteger(ScriptFrame& f) const override { return f.Slots[slot_].AsInteger(); }
    double EvalDouble(ScriptFrame& f) const override { return f.Slots[slot_].AsDouble(); }
    bool EvalBoolean(ScriptFrame& f) const override { return f.Slots[slot_].AsBoolean(); }
    void AppendTo(ScriptFrame& f, std::string& out) const override { f.Slots[slot_].AppendTo(out); }
    const ScriptValue* Peek(ScriptFrame& f) const override { return &f.Slots[slot_]; }
    int32_t LocalSlot() const override { return slot_; }
    bool IsPlain() const override { return true; }
    void Assign(ScriptFrame& f, ScriptValue value) const override {
        f.Slots[slot_] = std::move(value);
    }
    void AssignText(ScriptFrame& f, std::string_view text) const override {
        f.Slots[slot_].SetText(text);
    }

private:
    int32_t slot_;
};

// One element of an array, with the array's base type and rank 0. The number of indices has to
// match the array's rank, since locate takes the number of dimensions from the indices alone.
// Every read and write goes through locate, which evaluates the indices afresh.
class ElementNode final : public ScriptTarget {
public:
    ElementNode(ScriptExprPtr array, std::vector<ScriptExprPtr> indices)
        : ScriptTarget(ScriptType{array->Type.Base, 0}), array_(std::move(array)),
          indices_(std::move(indices)) {}

    ScriptValue Eval(ScriptFrame& f) const override { return *locate(f); }
    int64_t EvalInteger(ScriptFrame& f) const override { return locate(f)->AsInteger(); }
    double EvalDouble(ScriptFrame& f) const override { return locate(f)->AsDouble(); }
    bool EvalBoolean(ScriptFrame& f) const override { return locate(f)->AsBoolean(); }
    void AppendTo(ScriptFrame& f, std::string& out) const override { locate(f)->AppendTo(out); }
    const ScriptValue* Peek(ScriptFrame& f) const override { return locate(f); }
    // A short text of its own, a variable's, is cut from the arena instead of kept as it is,
    // so that an array of texts built in a variable takes no block for each of them.
    void Assign(ScriptFrame& f, ScriptValue value) const override {
        // The value was computed before this call, so on an assignment the index expressions run
        // after the right-hand side.
        ScriptValue* element = locate(f);
        if (value.IsShortText())
            element->SetText(value.AsString(), &f.Runtime.Arena);
        else
            *element = std::move(value);
    }
    void AssignText(ScriptFrame& f, std::string_view text) const override {
        locate(f)->SetText(text, &f.Runtime.Arena);
    }

private:
    [[noreturn]] static void outOfBounds(int64_t index) {
        ScriptFail(ScriptRuntimeErrors::kOutOfBounds,
                   "Array index out of bounds: " + std::to_string(index) + ".");
    }
    // The element's storage. The indices are evaluated before the array is looked at: one of
    // them may call a method that resizes or replaces the array. Arrays of one dimension, the
    // usual ones, are reached without the loops over dimensions.
    ScriptValue* locate(ScriptFrame& f) const {
        if (indices_.size() == 1) {
            const int64_t at = indices_[0]->EvalInteger(f);
            // Upper is the highest valid index, not the count: with Upper[0] = 4 the indices 0 to
            // 4 are accepted and 5 fails.
            ScriptArray& array = array_->Peek(f)->AsArray();
            if (at < 0 || at > array.Upper[0])
                outOfBounds(at);
            // The pointer leads into the array's own storage, so it must be used before anything
            // can resize or replace the array.
            return &array.Items[size_t(at)];
        }
        // Only the first indices_.size() entries are filled and read, and there may be at most
        // kMaxRank of them.
        std::array<int64_t, ScriptType::kMaxRank> index;
        for (size_t d = 0; d < indices_.size(); ++d)
            index[d] = indices_[d]->EvalInteger(f);
        ScriptArray& array = array_->Peek(f)->AsArray();
        size_t flat = 0;
        for (size_t d = 0; d < indices_.size(); ++d) {
            if (index[d] < 0 || index[d] > array.Upper[d])
                outOfBounds(index[d]);
            // The last index varies fastest. With Upper = {2, 3} and indices (1, 2), the first
            // pass gives 0 * 3 + 1 = 1 and the second 1 * 4 + 2 = 6. Each index is checked on its
            // own first, because a bad one could still give a flat position inside the array.
            flat = flat * size_t(array.Upper[d] + 1) + size_t(index[d]);
        }
        return &array.Items[flat];
    }

    ScriptExprPtr array_;
    std::vector<ScriptExprPtr> indices_;
};

// A property the context owns. Nothing is cached here: each Eval asks the context again and fits
// the answer to the declared type, while Assign passes the value on as it comes.
class ContextPropertyNode final : public ScriptTarget {
public:
    ContextPropertyNode(size_t index, ScriptType type) : ScriptTarget(type), index_(index) {}
    ScriptValue Eval(ScriptFrame& f) const override {
        ScriptRuntime& runtime = f.Runtime;
        return FitToType(
            runtime.Outside([&] { return runtime.Context->GetScriptProperty(index_); }), Type.Base);
    }
    void Assign(ScriptFrame& f, ScriptValue value) const override {
        ScriptRuntime& runtime = f.Runtime;
        runtime.Outside([&] { runtime.Context->SetScriptProperty(index_, value); });
    }

private:
    size_t index_;
};

// An Integer beyond 2^53 in size may have no exact Double and is then rounded to a neighbour.
class IntegerToDouble final : public ScriptExpr {
public:
    explicit IntegerToDouble(ScriptExprPtr e) : ScriptExpr(kDouble), e_(std::move(e)) {}
    ScriptValue Eval(ScriptFrame& f) const override { return ScriptValue::Double(EvalDouble(f)); }
    double EvalDouble(ScriptFrame& f) const override { return double(e_->EvalInteger(f)); }

private:
    ScriptExprPtr e_;
};

class DoubleToInteger final : public ScriptExpr {
public:
    explicit DoubleToInteger(ScriptExprPtr e) : ScriptExpr(kInteger), e_(std::move(e)) {}
    ScriptValue Eval(ScriptFrame& f) const override { return ScriptValue::Integer(EvalInteger(f)); }
    int64_t EvalInteger(ScriptFrame& f) const override {
        // The fraction is dropped toward zero, so 2.9 gives 2 and -2.9 gives -2. The range test
        // below is written as "not inside" because NaN fails both comparisons and so is refused
        // too. It has to come before the cast, which is undefined for values out of range.
        const double value = std::trunc(e_->EvalDouble(f));
        // 2^63 is the first Double above every Integer.
        if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
            ScriptFail(ScriptRuntimeErrors::kOutOfRange, "The number is too large for an Integer.");
        return int64_t(value);
    }

private:
    ScriptExprPtr e_;
};

// Integer arithmetic wraps around instead of failing: the largest Integer plus 1 gives the
// smallest. The sum is made in unsigned numbers because signed overflow is undefined in C++; the
// next two functions do the same.
int64_t wrapAdd(int64_t a, int64_t b) {
    return int64_t(uint64_t(a) + uint64_t(b));
}
int64_t wrapSubtract(int64_t a, int64_t b) {
    return int64_t(uint64_t(a) - uint64_t(b));
}
int64_t wrapMultiply(int64_t a, int64_t b) {
    return int64_t(uint64_t(a) * uint64_t(b));
}

// Rounds toward zero, so -7 by 2 gives -3. Division by -1 is done as a wrapping negation, because
// the smallest Integer has no positive counterpart and a / b would overflow on it.
int64_t integerDivide(int64_t a, int64_t b) {
    if (b == 0)
        ScriptFail(ScriptRuntimeErrors::kDivisionByZero, "Division by zero.");
    return b == -1 ? wrapSubtract(0, a) : a / b;
}

// The remainder takes the sign of the left side: -7 and 2 give -1. For -1 the answer is always 0,
// and it is given directly because a % b is undefined for the smallest Integer.
int64_t integerMod(int64_t a, int64_t b) {
    if (b == 0)
        ScriptFail(ScriptRuntimeErrors::kDivisionByZero, "Division by zero.");
    return b == -1 ? 0 : a % b;
}

// Op is a template argument, so each operator becomes a class of its own and no operator has to be
// chosen while the script runs.
template <int64_t (*Op)(int64_t, int64_t)> class IntegerBinary final : public ScriptExpr {
public:
    IntegerBinary(ScriptExprPtr l, ScriptExprPtr r)
        : ScriptExpr(kInteger), l_(std::move(l)), r_(std::move(r)) {}
    ScriptValue Eval(ScriptFrame& f) const override { return ScriptValue::Integer(EvalInteger(f)); }
    int64_t EvalInteger(ScriptFrame& f) const override {
        // Evaluated in a statement of its own to fix the order. As two arguments of Op, the sides
        // could run in either order, which would show when both call methods.
        const int64_t a = l_->EvalInteger(f);
        return Op(a, r_->EvalInteger(f));
    }

private:
    ScriptExprPtr l_, r_;
};

double doubleAdd(double a, double b) {
    return a + b;
}
double doubleSubtract(double a, double b) {
    return a - b;
}
double doubleMultiply(double a, double b) {
    return a * b;
}
double doubleDivide(double a, double b) {
    return a / b;
}
// The result has the sign of the left side, and a right side of zero gives NaN.
double doubleMod(double a, double b) {
    return std::fmod(a, b);
}
double doublePower(double a, double b) {
    return std::pow(a, b);
}

// The Double counterpart of IntegerBinary, with the same fixed order of left before right.
template <double (*Op)(double, double)> class DoubleBinary final : public ScriptExpr {
public:
    DoubleBinary(ScriptExprPtr l, ScriptExprPtr r)
        : ScriptExpr(kDouble), l_(std::move(l)), r_(std::move(r)) {}
    ScriptValue Eval(ScriptFrame& f) const override { return ScriptValue::Double(EvalDouble(f)); }
    double EvalDouble(ScriptFrame& f) const override {
        const double a = l_->EvalDouble(f);
        return Op(a, r_->EvalDouble(f));
    }

private:
    ScriptExprPtr l_, r_;
};

// Joins two texts. Short pieces are written one after another into a shared buffer; a long text
// can instead come back from Build as a value, with the buffer holding only what goes before it.
// This spares copying the long text while a chain is built.
class Concat final : public ScriptExpr {
public:
    // TakeAppendedPieces takes chains of these nodes apart and needs their operands.
    friend bool ScriptExpressions::TakeAppendedPieces(ScriptExprPtr&, int32_t,
                                                      std::vector<ScriptExprPtr>&);

    Concat(ScriptExprPtr l, ScriptExprPtr r)
        : ScriptExpr(kString), l_(std::move(l)), r_(std::move(r)) {}
    ScriptValue Eval(ScriptFrame& f) const override {
        ScriptScratch text(f.Runtime);
        // Nothing means the whole text is in the buffer. Any other value is the long part, and the
        // buffer holds its head; there is no tail left at this point.
        ScriptValue shown = Build(f, text.Text);
        if (shown.Kind() == ScriptValue::Kinds::Nothing)
            return ScriptValue::String(text.Text);
        return ScriptValue::Around(text.Text, shown, {}, f.Runtime.Arena);
    }
    void AppendTo(ScriptFrame& f, std::string& out) const override {
        l_->AppendTo(f, out);
        r_->AppendTo(f, out);
        ScriptMemory::CheckTextSize(out.size());
    }
    // A long view on the left keeps what follows it as its tail; one on the right takes what
    // comes before it as its head.
    ScriptValue Build(ScriptFrame& f, std::string& out) const override {
        // The buffer may already hold text of an enclosing Concat. Everything before mark belongs
        // to that caller and must be left alone.
        const size_t mark = out.size();
        ScriptValue left = l_->Build(f, out);
        if (left.Kind() == ScriptValue::Kinds::Nothing) {
            // The left side is wholly in the buffer, so the right side's answer serves for both:
            // if it is a view, the left text already stands before it as its head.
            ScriptValue right = r_->Build(f, out);
            ScriptMemory::CheckTextSize(out.size() + right.Size());
            return right;
        }
        // Splits what this node wrote: from mark to middle is the head of the left view, from
        // middle on is its tail. For "a" + V + "b" with V a long view, the outer node gets V back
        // with "a" in the buffer, appends "b", and makes one value from "a", V and "b".
        const size_t middle = out.size();
        r_->AppendTo(f, out);
        // Taken only after the right side has been appended, since appending may move the buffer
        // and would leave an earlier view dangling.
        const std::string_view built = out;
        ScriptValue made = ScriptValue::Around(built.substr(mark, middle - mark), left,
                                               built.substr(middle), f.Runtime.Arena);
        // The head and tail are now part of the made value, so they are removed; left in place,
        // the caller would take them for text that comes before it.
        out.resize(mark);
        return made;
    }
    bool BuildsText() const override { return true; }

private:
    ScriptExprPtr l_, r_;
};

// Turns a three-way order (negative, zero or positive) into the operator's answer. Whatever is not
// listed counts as GreaterOrEqual, so only comparison operators may be passed.
bool test(ScriptBinaryOp op, int order) {
    switch (op) {
    case ScriptBinaryOp::Equal:
        return order == 0;
    case ScriptBinaryOp::NotEqual:
        return order != 0;
    case ScriptBinaryOp::Less:
        return order < 0;
    case ScriptBinaryOp::Greater:
        return order > 0;
    case ScriptBinaryOp::LessOrEqual:
        return order <= 0;
    default:
        return order >= 0;
    }
}

// NaN would come out as 0, that is as equal, which is why Compare deals with it before calling
// this.
template <class T> int order(T a, T b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

// Comparisons; a Double comparison with NaN is false except for "<>".
class Compare final : public ScriptExpr {
public:
    Compare(ScriptBinaryOp op, ScriptExprPtr l, ScriptExprPtr r)
        : ScriptExpr(kBoolean), op_(op), l_(std::move(l)), r_(std::move(r)) {}
    ScriptValue Eval(ScriptFrame& f) const override { return ScriptValue::Boolean(EvalBoolean(f)); }
    bool EvalBoolean(ScriptFrame& f) const override {
        // The left type alone picks the branch; Binary has already brought both sides to the same
        // type. False sorts before true, and the default branch is for texts.
        switch (l_->Type.Base) {
        case ScriptBase::Integer: {
            const int64_t a = l_->EvalInteger(f);
            return test(op_, order(a, r_->EvalInteger(f)));
        }
        case ScriptBase::Double: {
            const double a = l_->EvalDouble(f);
            const double b = r_->EvalDouble(f);
            if (std::isnan(a) || std::isnan(b))
                return op_ == ScriptBinaryOp::NotEqual;
            return test(op_, order(a, b));
        }
        case ScriptBase::Boolean: {
            const bool a = l_->EvalBoolean(f);
            return test(op_, order(a, r_->EvalBoolean(f)));
        }
        default: {
            // A copy shares the left text and keeps it alive while the right side runs, which
            // may call a method that changes or frees the variable or element it came from.
            ScriptValue a = l_->Eval(f);
            return WithText(*r_, f, [&](const ScriptValue& b) {
                return test(op_, ScriptText::CompareIgnoringCase(a.AsString(), b.AsString()));
            });
        }
        }
    }

private:
    ScriptBinaryOp op_;
    ScriptExprPtr l_, r_;
};

// And and Or skip the right side when the left one settles the answer, so a method called there
// may not run. The remaining operator is true when the sides differ and needs both.
class Logic final : public ScriptExpr {
public:
    Logic(ScriptBinaryOp op, ScriptExprPtr l, ScriptExprPtr r)
        : ScriptExpr(kBoolean), op_(op), l_(std::move(l)), r_(std::move(r)) {}
    ScriptValue Eval(ScriptFrame& f) const override { return ScriptValue::Boolean(EvalBoolean(f)); }
    bool EvalBoolean(ScriptFrame& f) const override {
        const bool a = l_->EvalBoolean(f);
        if (op_ == ScriptBinaryOp::And)
            return a && r_->EvalBoolean(f);
        if (op_ == ScriptBinaryOp::Or)
            return a || r_->EvalBoolean(f);
        return a != r_->EvalBoolean(f);
    }

private:
    ScriptBinaryOp op_;
    ScriptExprPtr l_, r_;
};

// Keeps its operand's type. Negating an Integer wraps, so the smallest Integer stays as it is.
class Negate final : public ScriptExpr {
public:
    explicit Negate(ScriptExprPtr e) : ScriptExpr(e->Type), e_(std::move(e)) {}
    ScriptValue Eval(ScriptFrame& f) const override {
        return Type.Base == ScriptBase::Integer ? ScriptValue::Integer(EvalInteger(f))
                                                : ScriptValue::Double(EvalDouble(f));
    }
    int64_t EvalInteger(ScriptFrame& f) const override {
        return wrapSubtract(0, e_->EvalInteger(f));
    }
    double EvalDouble(ScriptFrame& f) const override { return -e_->EvalDouble(f); }

private:
    ScriptExprPtr e_;
};

class NotNode final : public ScriptExpr {
public:
    explicit NotNode(ScriptExprPtr e) : ScriptExpr(kBoolean), e_(std::move(e)) {}
    ScriptValue Eval(ScriptFrame& f) const override { return ScriptValue::Boolean(EvalBoolean(f)); }
    bool EvalBoolean(ScriptFrame& f) const override { return !e_->EvalBoolean(f); }

private:
    ScriptExprPtr e_;
};

// Depends on the order of the enumerators: the comparisons must stand together, from Equal to
// GreaterOrEqual.
bool isComparison(ScriptBinaryOp op) {
    return op >= ScriptBinaryOp::Equal && op <= ScriptBinaryOp::GreaterOrEqual;
}

// And and everything declared after it count as logic, so an operator of another sort has to be
// declared before And.
bool isLogic(ScriptBinaryOp op) {
    return op >= ScriptBinaryOp::And;
}

// For numbers only: anything that is not a Double is wrapped as though it were an Integer. The
// same holds, the other way round, for toInteger.
ScriptExprPtr toDouble(ScriptExprPtr e) {
    if (e->Type.Base == ScriptBase::Double)
        return e;
    return std::make_unique<IntegerToDouble>(std::move(e));
}

ScriptExprPtr toInteger(ScriptExprPtr e) {
    if (e->Type.Base == ScriptBase::Integer)
        return e;
    return std::make_unique<DoubleToInteger>(std::move(e));
}

// Picks the node for two operands already known to be numbers. Otherwise two Integers stay
// Integers, and a Double on either side makes both Doubles.
ScriptExprPtr arithmetic(ScriptBinaryOp op, ScriptExprPtr l, ScriptExprPtr r) {
    const bool integers =
        l->Type.Base == ScriptBase::Integer && r->Type.Base == ScriptBase::Integer;
    // These three have a fixed kind of result whatever the operands are. Integer division cuts
    // both sides first, so 7.9 by 2.9 becomes 7 by 2 and gives 3; Divide works in Doubles, so 7 by
    // 2 gives 3.5.
    switch (op) {
    case ScriptBinaryOp::IntegerDivide:
        return std::make_unique<IntegerBinary<integerDivide>>(toInteger(std::move(l)),
                                                              toInteger(std::move(r)));
    case ScriptBinaryOp::Divide:
        return std::make_unique<DoubleBinary<doubleDivide>>(toDouble(std::move(l)),
                                                            toDouble(std::move(r)));
    case ScriptBinaryOp::Power:
        return std::make_unique<DoubleBinary<doublePower>>(toDouble(std::move(l)),
                                                           toDouble(std::move(r)));
    default:
        break;
    }
    if (integers) {
        switch (op) {
        case ScriptBinaryOp::Add:
            return std::make_unique<IntegerBinary<wrapAdd>>(std::move(l), std::move(r));
        case ScriptBinaryOp::Subtract:
            return std::make_unique<IntegerBinary<wrapSubtract>>(std::move(l), std::move(r));
        case ScriptBinaryOp::Multiply:
            return std::make_unique<IntegerBinary<wrapMultiply>>(std::move(l), std::move(r));
        default:
            return std::make_unique<IntegerBinary<integerMod>>(std::move(l), std::move(r));
        }
    }
    l = toDouble(std::move(l));
    r = toDouble(std::move(r));
    switch (op) {
    case ScriptBinaryOp::Add:
        return std::make_unique<DoubleBinary<doubleAdd>>(std::move(l), std::move(r));
    case ScriptBinaryOp::Subtract:
        return std::make_unique<DoubleBinary<doubleSubtract>>(std::move(l), std::move(r));
    case ScriptBinaryOp::Multiply:
        return std::make_unique<DoubleBinary<doubleMultiply>>(std::move(l), std::move(r));
    default:
        return std::make_unique<DoubleBinary<doubleMod>>(std::move(l), std::move(r));
    }
}

} // namespace

ScriptExprPtr Constant(ScriptValue value, ScriptType type) {
    return std::make_unique<ConstantNode>(std::move(value), type);
}

std::unique_ptr<ScriptTarget> Local(int32_t slot, ScriptType type) {
    return std::make_unique<LocalNode>(slot, type);
}

std::unique_ptr<ScriptTarget> Element(ScriptExprPtr array, std::vector<ScriptExprPtr> indices) {
    return std::make_unique<ElementNode>(std::move(array), std::move(indices));
}

std::unique_ptr<ScriptTarget> ContextProperty(size_t index, ScriptType type) {
    return std::make_unique<ContextPropertyNode>(index, type);
}

// Makes an expression fit the type its place asks for, wrapping it in a conversion only between
// Integer and Double. Arrays are never converted: base type and rank must both match. The caller's
// mismatch number is used only for the last case, plain types that do not fit; trouble with arrays
// has its own errors.
ScriptExprPtr ConvertTo(ScriptExprPtr e, ScriptType type, int32_t mismatch, int32_t line) {
    if (type.IsArray()) {
        if (e->Type != type)
            compileError(ScriptCompileErrors::ArrayAssignment, line);
        return e;
    }
    if (e->Type.IsArray())
        compileError(ScriptCompileErrors::ArrayInExpression, line);
    if (e->Type == type)
        return e;
    if (type.IsNumber() && e->Type.IsNumber())
        return type.Base == ScriptBase::Double ? toDouble(std::move(e)) : toInteger(std::move(e));
    throw ScriptCompileError(ScriptCompileErrors(mismatch), line);
}

// The checks go from general to particular, and their order decides which error a script gets.
// Text plus an Integer is a TypeMismatch, while two Booleans added, or one text subtracted from
// another, pass that test and end as UndefinedOperator.
ScriptExprPtr Binary(ScriptBinaryOp op, ScriptExprPtr l, ScriptExprPtr r, int32_t line) {
    if (l->Type.IsArray() || r->Type.IsArray())
        compileError(ScriptCompileErrors::ArrayInExpression, line);
    if (l->Type.Base == ScriptBase::Nothing || r->Type.Base == ScriptBase::Nothing)
        compileError(ScriptCompileErrors::NotAFunction, line);
    if (isLogic(op)) {
        if (l->Type.Base != ScriptBase::Boolean || r->Type.Base != ScriptBase::Boolean)
            compileError(ScriptCompileErrors::LogicNeedsBoolean, line);
        return std::make_unique<Logic>(op, std::move(l), std::move(r));
    }
    const bool numbers = l->Type.IsNumber() && r->Type.IsNumber();
    if (!numbers && l->Type != r->Type)
        compileError(ScriptCompileErrors::TypeMismatch, line);
    if (isComparison(op)) {
        // Only a mixed pair goes to Double. Two Integers are compared as they are, so large ones
        // that would round to the same Double still differ.
        if (numbers && l->Type != r->Type) {
            l = toDouble(std::move(l));
            r = toDouble(std::move(r));
        }
        return std::make_unique<Compare>(op, std::move(l), std::move(r));
    }
    if (numbers)
        return arithmetic(op, std::move(l), std::move(r));
    if (l->Type.Base == ScriptBase::String && op == ScriptBinaryOp::Add)
        return std::make_unique<Concat>(std::move(l), std::move(r));
    compileError(ScriptCompileErrors::UndefinedOperator, line);
}

ScriptExprPtr Unary(ScriptUnaryOp op, ScriptExprPtr e, int32_t line) {
    if (e->Type.IsArray())
        compileError(ScriptCompileErrors::ArrayInExpression, line);
    if (op == ScriptUnaryOp::Not) {
        if (e->Type.Base != ScriptBase::Boolean)
            compileError(ScriptCompileErrors::LogicNeedsBoolean, line);
        return std::make_unique<NotNode>(std::move(e));
    }
    if (!e->Type.IsNumber())
        compileError(ScriptCompileErrors::UndefinedOperator, line);
    return std::make_unique<Negate>(std::move(e));
}

// Recognises an assignment that only appends to its own variable, so that the caller can add the
// pieces to the text already there. On false, neither value nor pieces has been touched.
bool TakeAppendedPieces(ScriptExprPtr& value, int32_t slot, std::vector<ScriptExprPtr>& pieces) {
    std::vector<Concat*> spine;
    ScriptExpr* e = value.get();
    // Addition groups to the left, so s + a + b is (s + a) + b. The walk down the left sides
    // collects the outer node, then the inner one, whose left side is s.
    while (auto* concat = dynamic_cast<Concat*>(e)) {
        spine.push_back(concat);
        e = concat->l_.get();
    }
    if (spine.empty() || spine.back()->l_->LocalSlot() != slot)
        return false;
    // Going from the innermost node outward gives the pieces in reading order, a and then b. A
    // right side in brackets stays one piece, and a piece may itself read the variable, as in s +
    // a + s.
    for (auto concat = spine.rbegin(); concat != spine.rend(); ++concat)
        pieces.push_back(std::move((*concat)->r_));
    value.reset();
    return true;
}

// Three-way comparison of values whose types are known only at run time. The left kind picks the
// branch, so a text must meet a text and a Boolean a Boolean. Two Integers are compared exactly; a
// mixed pair of numbers is compared as Doubles.
int CompareValues(const ScriptValue& a, const ScriptValue& b) {
    using K = ScriptValue::Kinds;
    if (a.Kind() == K::Integer && b.Kind() == K::Integer)
        return order(a.AsInteger(), b.AsInteger());
    if (a.Kind() == K::String)
        return ScriptText::CompareIgnoringCase(a.AsString(), b.AsString());
    if (a.Kind() == K::Boolean)
        return order(a.AsBoolean(), b.AsBoolean());
    const double x = a.Kind() == K::Integer ? double(a.AsInteger()) : a.AsDouble();
    const double y = b.Kind() == K::Integer ? double(b.AsInteger()) : b.AsDouble();
    return order(x, y);
}

} // namespace ScriptExpressions
