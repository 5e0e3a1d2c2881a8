// The numbered compiler messages of the script language, the compile error that carries one,
// and the numbers of the engine's own run-time errors.
#pragma once

#include "platform/runtime/RuntimeException.h"

#include <cstdint>
#include <string>

// The numbers of the compiler messages the engine raises.
enum class ScriptCompileErrors : int32_t {
    Syntax = 1,
    TypeMismatch = 2,
    SelectCaseType = 3,
    ParserOverflow = 5,
    TooManyParameters = 6,
    NotEnoughParameters = 7,
    WrongParameterCount = 8,
    IncompatibleParameters = 9,
    IncompatibleAssignment = 10,
    UndefinedIdentifier = 11,
    UndefinedOperator = 12,
    LogicNeedsBoolean = 13,
    BoundsNotInteger = 14,
    NotAFunction = 15,
    NotAnArray = 16,
    NotEnoughSubscripts = 17,
    TooManySubscripts = 18,
    ArrayAssignment = 19,
    ArrayInExpression = 20,
    ExpressionByRef = 21,
    DuplicateIdentifier = 22,
    AmbiguousCall = 24,
    SelfOutsideClass = 32,
    MeOutsideClass = 33,
    ReturnValueFromSub = 34,
    SuperOutsideClass = 41,
};

// The program's text for a compiler error number; empty for a number without one.
std::string GetSorelScriptErrorMessage(int32_t number);

// A script that does not compile: the message number and the 1-based line of the source.
class ScriptCompileError : public RuntimeException {
public:
    ScriptCompileError(ScriptCompileErrors number, int32_t line)
        : RuntimeException(int32_t(number), GetSorelScriptErrorMessage(int32_t(number))),
          Line(line) {}

    int32_t Line;
};

// Run-time errors the engine raises itself; errors of the context pass with their own numbers.
namespace ScriptRuntimeErrors {
constexpr int32_t kOutOfBounds = 1;
constexpr int32_t kDivisionByZero = 2;
constexpr int32_t kStackOverflow = 3;
constexpr int32_t kStopped = 4;
constexpr int32_t kOutOfRange = 5;
constexpr int32_t kOutOfMemory = 6;
} // namespace ScriptRuntimeErrors
