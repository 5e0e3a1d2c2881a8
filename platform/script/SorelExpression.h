// A lone expression evaluated without a script: numbers, operators, parentheses and the math
// built-ins. The text is parsed as one expression and never becomes script source, so it cannot
// run statements or reach any object of the program.
#pragma once

#include <string>

namespace SorelExpression {

// The value of the expression. Raises ScriptCompileError (SorelScriptErrors.h) when the text is
// not such an expression, and RuntimeException when evaluating it fails.
double Evaluate(const std::string& expression);

} // namespace SorelExpression
