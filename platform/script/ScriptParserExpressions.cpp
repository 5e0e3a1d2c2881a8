// The expression half of ScriptParser. Precedence, loosest first: Or and Xor; And; the
// comparisons; + and -; *, /, \ and Mod; unary - and Not; ^; then names, literals and
// parentheses.
#include "platform/script/ScriptParser.h"

#include "platform/script/ScriptCalls.h"
#include "platform/script/ScriptExpressions.h"
#include "platform/script/SorelScriptErrors.h"
#include "platform/script/iScriptContext.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Errors = ScriptCompileErrors;

struct Operator {
    const char* Token;
    ScriptBinaryOp Op;
};

constexpr std::array<Operator, 6> kComparisons = {{{"=", ScriptBinaryOp::Equal},
                                                   {"<>", ScriptBinaryOp::NotEqual},
                                                   {"<", ScriptBinaryOp::Less},
                                                   {">", ScriptBinaryOp::Greater},
                                                   {"<=", ScriptBinaryOp::LessOrEqual},
                                                   {">=", ScriptBinaryOp::GreaterOrEqual}}};
constexpr std::array<Operator, 2> kAdditive = {
    {{"+", ScriptBinaryOp::Add}, {"-", ScriptBinaryOp::Subtract}}};
constexpr std::array<Operator, 4> kMultiplicative = {{{"*", ScriptBinaryOp::Multiply},
                                                      {"/", ScriptBinaryOp::Divide},
                                                      {"\\", ScriptBinaryOp::IntegerDivide},
                                                      {"mod", ScriptBinaryOp::Mod}}};

// Finds the row whose spelling the token has. The pointer leads into one of the constexpr tables
// and so stays valid; null means that no operator of this level follows, which ends the loop in
// the caller.
template <size_t N>
const Operator* match(const std::array<Operator, N>& table, const ScriptToken& t) {
    for (const Operator& op : table)
        if (t.Is(op.Token))
            return &op;
    return nullptr;
}

} // namespace

ScriptExprPtr ScriptParser::parseExpression() {
    // Parentheses, array indices and call arguments all come back through here, so each of them
    // takes one step of the nesting limit and gives it back on return.
    Nesting nesting(*this);
    return parseLogic(0);
}

// Level 0: Or, Xor; level 1: And.
ScriptExprPtr ScriptParser::parseLogic(int level) {
    // The operands come from the next tighter level. For "a Or b And c", level 0 reads a, sees
    // "or", and parseLogic(1) then takes "b And c" whole, giving Or(a, And(b, c)).
    ScriptExprPtr left = level == 0 ? parseLogic(1) : parseComparison();
    for (;;) {
        const ScriptToken& token = peek();
        ScriptBinaryOp op;
        if (level == 0 && token.Is("or"))
            op = ScriptBinaryOp::Or;
        else if (level == 0 && token.Is("xor"))
            op = ScriptBinaryOp::Xor;
        else if (level == 1 && token.Is("and"))
            op = ScriptBinaryOp::And;
        else
            return left;
        // The line is taken from the operator before the right operand is read, as that operand
        // may move the parser on.
        const int32_t line = next().Line;
        ScriptExprPtr right = level == 0 ? parseLogic(1) : parseComparison();
        // The result becomes the left operand of the next pass, so "a Or b Xor c" groups as (a Or
        // b) Xor c.
        left = ScriptExpressions::Binary(op, std::move(left), std::move(right), line);
    }
}

ScriptExprPtr ScriptParser::parseComparison() {
    ScriptExprPtr left = parseAdditive();
    while (const Operator* op = match(kComparisons, peek())) {
        const int32_t line = next().Line;
        // Parsing the right side never looks at left, so it doesn't matter which argument is
        // evaluated first. A chain such as "a < b = c" compares the outcome of a < b with c.
        left = ScriptExpressions::Binary(op->Op, std::move(left), parseAdditive(), line);
    }
    return left;
}

ScriptExprPtr ScriptParser::parseAdditive() {
    ScriptExprPtr left = parseMultiplicative();
    while (const Operator* op = match(kAdditive, peek())) {
        const int32_t line = next().Line;
        // Folding to the left matters for subtraction: 10 - 3 - 2 becomes (10 - 3) - 2 = 5, where
        // grouping to the right would give 9.
        left = ScriptExpressions::Binary(op->Op, std::move(left), parseMultiplicative(), line);
    }
    return left;
}

ScriptExprPtr ScriptParser::parseMultiplicative() {
    ScriptExprPtr left = parseUnary();
    while (const Operator* op = match(kMultiplicative, peek())) {
        const int32_t line = next().Line;
        // The four operators rank equally and run from left to right: 7 Mod 4 * 2 is (7 Mod 4) * 2
        // = 6. Operands are unary, so 2 * -3 needs no parentheses.
        left = ScriptExpressions::Binary(op->Op, std::move(left), parseUnary(), line);
    }
    return left;
}

ScriptExprPtr ScriptParser::parseUnary() {
    // A row of signs such as "- - x" recurses without passing parseExpression, so it has to be
    // counted here.
    Nesting nesting(*this);
    if (peek().Is("-") || peek().Is("not")) {
        const bool negate = peek().Is("-");
        const int32_t line = next().Line;
        // The operand may hold a power but no looser operator: -2 ^ 2 is -(2 ^ 2) = -4, and "Not a
        // = b" is (Not a) = b.
        return ScriptExpressions::Unary(negate ? ScriptUnaryOp::Negate : ScriptUnaryOp::Not,
                                        parseUnary(), line);
    }
    return parsePower();
}

ScriptExprPtr ScriptParser::parsePower() {
    ScriptExprPtr left = parsePrimary();
    while (peek().Is("^")) {
        const int32_t line = next().Line;
        // Guards the recursion through a negative exponent. The step is given back after each
        // pass, so a long chain of ^ does not use up the limit.
        Nesting nesting(*this);
        // A minus is let in after ^, so 2 ^ -1 parses. Powers group to the left: 2 ^ 3 ^ 2 is (2 ^
        // 3) ^ 2 = 64. After a minus, parseUnary takes the rest of the chain, so 2 ^ -1 ^ 2 is 2 ^
        // (-(1 ^ 2)).
        ScriptExprPtr right = peek().Is("-") ? parseUnary() : parsePrimary();
        left = ScriptExpressions::Binary(ScriptBinaryOp::Power, std::move(left), std::move(right),
                                         line);
    }
    return left;
}

ScriptExprPtr ScriptParser::parsePrimary() {
    const ScriptToken& token = peek();
    switch (token.Kind) {
    case ScriptTokenKind::Integer:
        return ScriptExpressions::Constant(ScriptValue::Integer(next().Integer),
                                           {ScriptBase::Integer, 0});
    case ScriptTokenKind::Double:
        return ScriptExpressions::Constant(ScriptValue::Double(next().Double),
                                           {ScriptBase::Double, 0});
    case ScriptTokenKind::String:
        return ScriptExpressions::Constant(ScriptValue::String(next().Text),
                                           {ScriptBase::String, 0});
    case ScriptTokenKind::Identifier:
        return parseName();
    default:
        break;
    }
    // Whatever is neither a literal nor a name must open a parenthesis here; an operand missing
    // after an operator ends in this error too.
    if (!accept("("))
        fail(Errors::Syntax);
    ScriptExprPtr inner = parseExpression();
    expect(")");
    // Parentheses leave no node behind, as the grouping is already in the shape of the tree.
    return inner;
}

ScriptExprPtr ScriptParser::parseName() {
    const ScriptToken& name = peek();
    if (name.Is("true") || name.Is("false"))
        return ScriptExpressions::Constant(ScriptValue::Boolean(next().Is("true")),
                                           {ScriptBase::Boolean, 0});
    if (name.Is("self"))
        fail(Errors::SelfOutsideClass);
    if (name.Is("me"))
        fail(Errors::MeOutsideClass);
    if (name.Is("super"))
        fail(Errors::SuperOutsideClass);
    const ScriptToken& token = expectName();
    // Locals come first and hide context members, methods and built-ins of the same name. The
    // pointer from findLocal is held while the indices are parsed, which works because expressions
    // declare nothing.
    if (const Local* local = findLocal(token.Key)) {
        std::unique_ptr<ScriptTarget> variable = ScriptExpressions::Local(local->Slot, local->Type);
        if (!peek().Is("("))
            return variable;
        // With a local x that is no array, "x(1)" is an error even if a method x exists; an array
        // without parentheses was returned whole above.
        if (!local->Type.IsArray())
            fail(Errors::NotAnArray);
        return ScriptExpressions::Element(std::move(variable), parseIndices(local->Type));
    }
    const auto property = contextProperties_.find(token.Key);
    // A name that is both a property and a method of the context is told apart by the parenthesis:
    // "Size" reads the property, "Size(2)" calls the method.
    if (property != contextProperties_.end() &&
        !(peek().Is("(") && contextMethods_.contains(token.Key))) {
        const ScriptType type{context_->ScriptProperties()[property->second].Type, 0};
        return ScriptExpressions::ContextProperty(property->second, type);
    }
    ScriptExprPtr call = parseCall(token, false);
    // A Sub has no value to give to an expression. The name's own line is passed, as the arguments
    // have been read by now.
    if (call->Type.Base == ScriptBase::Nothing)
        fail(Errors::NotAFunction, token.Line);
    return call;
}

std::vector<ScriptExprPtr> ScriptParser::parseIndices(const ScriptType& arrayType) {
    expect("(");
    std::vector<ScriptExprPtr> indices;
    do {
        const int32_t line = peek().Line;
        ScriptExprPtr index = parseExpression();
        // Indices are not converted: a Double is refused even if its value is whole.
        if (index->Type != ScriptType{ScriptBase::Integer, 0})
            fail(Errors::BoundsNotInteger, line);
        indices.push_back(std::move(index));
    } while (accept(","));
    // The count is checked once all indices are read. For an array of rank 2, "a(1)" has too few
    // and "a(1, 2, 3)" too many.
    if (indices.size() < arrayType.Rank)
        fail(Errors::NotEnoughSubscripts);
    if (indices.size() > arrayType.Rank)
        fail(Errors::TooManySubscripts);
    expect(")");
    return indices;
}

// A call statement may leave out the parentheses: "Print x" as well as "Print(x)".
std::vector<ScriptExprPtr> ScriptParser::parseArguments(bool statementForm) {
    std::vector<ScriptExprPtr> arguments;
    bool parenthesized = accept("(");
    // Inside an expression, a name without parentheses is a call with no arguments, and what
    // follows is left to the caller: in "f + 1" the plus belongs to the addition.
    if (!parenthesized && (!statementForm || atStatementEnd()))
        return arguments;
    if (parenthesized && accept(")"))
        return arguments;
    do
        arguments.push_back(parseExpression());
    while (accept(","));
    if (parenthesized)
        expect(")");
    return arguments;
}

ScriptExprPtr ScriptParser::parseCall(const ScriptToken& name, bool statementForm) {
    const int32_t line = name.Line;
    const auto method = methods_.find(name.Key);
    const auto contextMethod = contextMethods_.find(name.Key);
    const auto builtin = builtins_.find(name.Key);
    // An unknown name is reported before its arguments are parsed, so its error comes ahead of any
    // inside them.
    if (method == methods_.end() && contextMethod == contextMethods_.end() &&
        builtin == builtins_.end())
        fail(contextProperties_.contains(name.Key) ? Errors::NotAFunction
                                                   : Errors::UndefinedIdentifier,
             line);
    std::vector<ScriptExprPtr> arguments = parseArguments(statementForm);
    // The script's own methods hide those of the context, which hide the built-ins. The first kind
    // that has the name is final: arguments that don't fit it are an error, not a reason to try
    // the next.
    if (method != methods_.end())
        return callMethod(*method->second, std::move(arguments), line);
    if (contextMethod != contextMethods_.end())
        return callContext(contextMethod->second, std::move(arguments), line);
    return callBuiltin(builtin->second, std::move(arguments), line);
}

namespace {

// The one candidate taking count arguments; the error for a wrong count otherwise.
template <class Count>
size_t choose(size_t candidates, size_t count, Count&& accepts, int32_t line, size_t minimum,
              size_t maximum) {
    // The number of candidates, one past the last index, stands for "none found yet".
    size_t chosen = candidates;
    for (size_t i = 0; i < candidates; ++i) {
        if (accepts(i, count)) {
            if (chosen != candidates)
                throw ScriptCompileError(Errors::AmbiguousCall, line);
            chosen = i;
        }
    }
    if (chosen != candidates)
        return chosen;
    // minimum and maximum describe the first candidate only, so with several the error can't say
    // whether there were too many or too few.
    if (candidates > 1)
        throw ScriptCompileError(Errors::WrongParameterCount, line);
    throw ScriptCompileError(count > maximum   ? Errors::TooManyParameters
                             : count < minimum ? Errors::NotEnoughParameters
                                               : Errors::WrongParameterCount,
                             line);
}

} // namespace

ScriptExprPtr ScriptParser::passArgument(ScriptExprPtr argument, ScriptType type, bool byRef,
                                         int32_t line) {
    // By value, the argument is converted to the parameter's type. By reference, it must be
    // something assignable of exactly that type, since a converted copy would not be the caller's
    // variable.
    if (!byRef)
        return ScriptExpressions::ConvertTo(std::move(argument), type,
                                            int32_t(Errors::IncompatibleParameters), line);
    if (!dynamic_cast<ScriptTarget*>(argument.get()))
        fail(Errors::ExpressionByRef, line);
    if (argument->Type != type)
        fail(Errors::IncompatibleParameters, line);
    return argument;
}

ScriptExprPtr ScriptParser::callMethod(const ScriptMethodBody& method,
                                       std::vector<ScriptExprPtr> arguments, int32_t line) {
    const size_t count = method.Parameters.size();
    // A script method has one signature, so only the count check is wanted and the index is
    // dropped. It must come first: the loop below reads arguments up to count.
    choose(
        1, arguments.size(), [&](size_t, size_t n) { return n == count; }, line, count, count);
    for (size_t i = 0; i < count; ++i)
        arguments[i] =
            passArgument(std::move(arguments[i]), method.Parameters[i], method.ByRef[i], line);
    return ScriptCalls::CallMethod(method, std::move(arguments));
}

ScriptExprPtr ScriptParser::callContext(const std::vector<size_t>& candidates,
                                        std::vector<ScriptExprPtr> arguments, int32_t line) {
    const auto& methods = context_->ScriptMethods();
    const size_t count = methods[candidates[0]].Parameters.size();
    // Overloads are told apart by their number of parameters, not by type. The result is a
    // position in candidates: for candidates {4, 7} taking one and two parameters, two arguments
    // give 1, hence method 7.
    const size_t chosen = choose(
        candidates.size(), arguments.size(),
        [&](size_t i, size_t n) { return methods[candidates[i]].Parameters.size() == n; }, line,
        count, count);
    const ScriptMethod& method = methods[candidates[chosen]];
    std::vector<bool> byRef;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const ScriptParameter& parameter = method.Parameters[i];
        arguments[i] =
            passArgument(std::move(arguments[i]), {parameter.Type, 0}, parameter.ByRef, line);
        byRef.push_back(parameter.ByRef);
    }
    // Reading the other arguments after the array changes nothing the join reads.
    const bool plain = std::all_of(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end(),
                                   [](const auto& a) { return a->IsPlain(); });
    std::vector<ScriptExprPtr> joined;
    // TakesJoin needs a method with at least one parameter, as arguments[0] is read unchecked. If
    // TakeJoinArguments answers false, the first argument must still be whole, because the
    // ordinary call below uses it.
    if (method.TakesJoin && plain && ScriptBuiltins::TakeJoinArguments(arguments[0], joined)) {
        for (size_t i = 1; i < arguments.size(); ++i)
            joined.push_back(std::move(arguments[i]));
        // byRef matches the declared parameters and no longer fits the list, in which the first
        // argument has been replaced by the join's own. Everything here goes by value.
        std::vector<bool> none(joined.size(), false);
        return ScriptCalls::CallContext(candidates[chosen], {method.Result, 0}, std::move(joined),
                                        std::move(none), true);
    }
    return ScriptCalls::CallContext(candidates[chosen], {method.Result, 0}, std::move(arguments),
                                    std::move(byRef));
}

ScriptExprPtr ScriptParser::callBuiltin(const std::vector<const ScriptBuiltin*>& candidates,
                                        std::vector<ScriptExprPtr> arguments, int32_t line) {
    auto maximum = [](const ScriptBuiltin& b) {
        return b.Variadic ? ScriptBuiltins::kMaxArguments : b.Parameters.size();
    };
    // Ranges of candidates may not overlap at the count given: with 1 to 2 and 2 to 3, two
    // arguments are ambiguous, while three pick the second.
    const size_t chosen = choose(
        candidates.size(), arguments.size(),
        [&](size_t i, size_t n) {
            return n >= candidates[i]->MinArguments && n <= maximum(*candidates[i]);
        },
        line, candidates[0]->MinArguments, maximum(*candidates[0]));
    const ScriptBuiltin& builtin = *candidates[chosen];
    using P = ScriptBuiltinParameter;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // Arguments beyond the declared parameters take the kind of the last one: with two
        // declared, the fifth argument uses index min(4, 1) = 1. A variadic built-in therefore
        // needs at least one parameter.
        const P parameter = builtin.Parameters[std::min(i, builtin.Parameters.size() - 1)];
        const ScriptType type = arguments[i]->Type;
        bool fits = true;
        switch (parameter) {
        case P::Integer:
        case P::Double:
        case P::String: {
            const ScriptBase base = parameter == P::Integer  ? ScriptBase::Integer
                                    : parameter == P::Double ? ScriptBase::Double
                                                             : ScriptBase::String;
            arguments[i] = ScriptExpressions::ConvertTo(
                std::move(arguments[i]), {base, 0}, int32_t(Errors::IncompatibleParameters), line);
            break;
        }
        // Unlike Integer and Double above, this kind only tests, so the argument keeps its own
        // type.
        case P::Number:
            fits = type.IsNumber();
            break;
        case P::Scalar:
            fits = !type.IsArray() && type.Base != ScriptBase::Nothing;
            break;
        case P::Array:
            fits = type.IsArray();
            break;
        case P::StringArray:
            fits = type == ScriptType{ScriptBase::String, 1};
            break;
        }
        // The error follows from what was passed, not from what was wanted: an Integer array given
        // for a StringArray reports ArrayInExpression, a plain number given for an Array reports
        // IncompatibleParameters.
        if (!fits)
            fail(type.IsArray() ? Errors::ArrayInExpression : Errors::IncompatibleParameters, line);
    }
    return ScriptBuiltins::Call(builtin, std::move(arguments));
}
