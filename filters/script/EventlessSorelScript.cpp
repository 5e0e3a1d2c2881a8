/*
 * Clears the results of the last evaluation, refuses empty or multi-line text, and otherwise
 * passes the text to SorelExpression, sorting what it throws into parse errors and run-time
 * errors.
 */
#include "filters/script/EventlessSorelScript.h"

#include "platform/script/SorelExpression.h"
#include "platform/script/SorelScriptErrors.h"

EventlessSorelScript::Outcome EventlessSorelScript::Evaluate(const std::string& text) {
    // Reset first, even for text that is then refused, so a reused evaluator does not show an
    // earlier result or error.
    Line = 0;
    Error.reset();
    ErrorNumber = 0;
    ErrorMessage.clear();
    Result = 0;
    if (text.empty() || text.find_first_of("\r\n") != std::string::npos)
        return Outcome::NotEvaluated;
    try {
        Result = SorelExpression::Evaluate(text);
        return Outcome::Evaluated;
    } catch (const ScriptCompileError& error) {
        Line = error.Line;
        ErrorNumber = error.ErrorNumber;
        ErrorMessage = error.Message();
    } catch (const RuntimeException& error) {
        // ErrorNumber stays 0 here, which lets the caller tell a run-time error from a parse
        // error.
        Error = error;
    }
    return Outcome::Failed;
}
