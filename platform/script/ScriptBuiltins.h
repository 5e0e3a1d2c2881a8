// The language's built-in functions: their parameters for the compiler, and their call nodes.
// Text positions are 1-based character positions; searches ignore letter case.
#pragma once

#include "platform/script/ScriptNodes.h"

#include <span>
#include <string>
#include <vector>

// What a built-in takes at one place: a type to convert to, or a family of types taken as is.
enum class ScriptBuiltinParameter : uint8_t {
    Integer,
    Double,
    String,
    Number, // Integer or Double
    Scalar, // any value but an array
    Array,  // any array
    StringArray
};

using ScriptBuiltinFunction = ScriptValue (*)(ScriptRuntime&, std::span<ScriptValue>);
// A built-in that makes text from its one argument, written straight into the text being built.
using ScriptBuiltinText = void (*)(const ScriptValue&, std::string& out);

struct ScriptBuiltin {
    const char* Name;
    std::vector<ScriptBuiltinParameter> Parameters; // the last one repeats when Variadic
    size_t MinArguments;
    bool Variadic;
    ScriptType Result;
    bool Math;                      // offered to lone expressions as well as to scripts
    ScriptBuiltinFunction Function; // or, for a built-in that makes text, Text
    ScriptBuiltinText Text = nullptr;
};

namespace ScriptBuiltins {

// Calls of more arguments than this are refused when compiled.
constexpr size_t kMaxArguments = 8;

const std::vector<ScriptBuiltin>& Table();
// The call node; the arguments already have the types the parameters ask for.
ScriptExprPtr Call(const ScriptBuiltin& builtin, std::vector<ScriptExprPtr> arguments);
// When the expression is a call of Join, moves its array and its separator (a constant " " when
// it has none) into arguments and answers true; otherwise leaves it as it was.
bool TakeJoinArguments(ScriptExprPtr& expression, std::vector<ScriptExprPtr>& arguments);

} // namespace ScriptBuiltins
