// The expression evaluator behind the document's Evaluate commands: one line of text evaluated
// as a single expression (numbers, operators, parentheses and the math built-ins). The text is
// parsed as that expression alone and is never made part of a script, so it can run no
// statement and reach no object of the program. Errors are recorded, never shown or raised; the
// caller decides what to tell the user.
#pragma once

#include "platform/runtime/RuntimeException.h"

#include <cstdint>
#include <optional>
#include <string>

class EventlessSorelScript {
public:
    enum class Outcome {
        NotEvaluated, // empty, or more than one line
        Failed,       // ErrorNumber (a parse error) or Error (a run-time error) says why
        Evaluated,    // Result holds the value
    };

    // Evaluates the text; the properties below keep what this evaluation found.
    Outcome Evaluate(const std::string& text);

    int32_t Line = 0;
    std::optional<RuntimeException> Error;
    int32_t ErrorNumber = 0;
    std::string ErrorMessage;
    double Result = 0;
};
