/*
 * Compiles the text as one expression with no context object, evaluates it in a frame without
 * variables and returns the result as a double, with a host that does nothing.
 */
#include "platform/script/SorelExpression.h"

#include "platform/script/ScriptLexer.h"
#include "platform/script/ScriptParser.h"

namespace SorelExpression {
namespace {

// A lone expression neither prints, nor asks, nor loops.
class SilentHost final : public iScriptHost {
public:
    void Print(const std::string&) override {}
    std::string Input(const std::string&) override { return {}; }
    bool Yield() override { return true; }
};

} // namespace

double Evaluate(const std::string& expression) {
    const ScriptExprPtr compiled =
        ScriptParser(ScriptLexer::Tokenize(expression), nullptr, true).ParseLoneExpression();
    SilentHost host;
    ScriptRuntime runtime(host, nullptr, ScriptMemory::DefaultLimit());
    // No slots are needed, because a lone expression declares no variables.
    ScriptFrame frame{nullptr, runtime, {}};
    return compiled->EvalDouble(frame);
}

} // namespace SorelExpression
