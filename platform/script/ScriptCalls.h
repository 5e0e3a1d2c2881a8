// Calls of the script's own methods and of the context's methods. Arguments are evaluated left
// to right into the callee's parameters; ByRef arguments (variables, elements or properties) are
// written back when the call returns.
#pragma once

#include "platform/script/ScriptNodes.h"

#include <vector>

namespace ScriptCalls {

ScriptExprPtr CallMethod(const ScriptMethodBody& method, std::vector<ScriptExprPtr> arguments);
// joined: a call of iScriptContext::CallJoinedScriptMethod.
ScriptExprPtr CallContext(size_t index, ScriptType result, std::vector<ScriptExprPtr> arguments,
                          std::vector<bool> byRef, bool joined = false);

} // namespace ScriptCalls
