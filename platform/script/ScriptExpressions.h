// Expression nodes: constants, variables, array elements, context properties, conversions and
// operators. The factories type-check their operands and raise the numbered compile error at the
// given line when the language does not allow the combination.
#pragma once

#include "platform/script/ScriptNodes.h"

#include <vector>

enum class ScriptBinaryOp {
    Add,
    Subtract,
    Multiply,
    Divide,
    IntegerDivide,
    Mod,
    Power,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
    And,
    Or,
    Xor
};

enum class ScriptUnaryOp { Negate, Not };

namespace ScriptExpressions {

ScriptExprPtr Constant(ScriptValue value, ScriptType type);
std::unique_ptr<ScriptTarget> Local(int32_t slot, ScriptType type);
// An element of an array variable; the indices are Integer expressions, one per dimension.
std::unique_ptr<ScriptTarget> Element(ScriptExprPtr array, std::vector<ScriptExprPtr> indices);
std::unique_ptr<ScriptTarget> ContextProperty(size_t index, ScriptType type);

// The expression converted for storing into the type: Integer and Double convert into each other
// (a Double is cut towards zero, and one that no Integer holds is a run-time error); an array
// takes only an array of the same element type and rank. mismatch is the error for anything else.
ScriptExprPtr ConvertTo(ScriptExprPtr expression, ScriptType type, int32_t mismatch, int32_t line);

ScriptExprPtr Binary(ScriptBinaryOp op, ScriptExprPtr left, ScriptExprPtr right, int32_t line);
ScriptExprPtr Unary(ScriptUnaryOp op, ScriptExprPtr operand, int32_t line);

// When value is "variable + a + b ..." on the String variable of the slot, moves a, b ... into
// pieces and answers true; otherwise leaves value as it was.
bool TakeAppendedPieces(ScriptExprPtr& value, int32_t slot, std::vector<ScriptExprPtr>& pieces);

// <0, 0 or >0: numbers by value, texts ignoring case, false before true.
int CompareValues(const ScriptValue& a, const ScriptValue& b);

// Reads a String expression without copying a variable's text.
template <class Use> auto WithText(const ScriptExpr& expression, ScriptFrame& frame, Use&& use) {
    if (const ScriptValue* stored = expression.Peek(frame))
        return use(*stored);
    ScriptValue value = expression.Eval(frame);
    return use(value);
}

} // namespace ScriptExpressions
