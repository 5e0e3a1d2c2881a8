// The object a script runs against. Its methods and properties are reached from the script by
// name (without regard to letter case); the engine binds each call and assignment to an index
// of the tables below when it compiles, so nothing is looked up by name while the script runs.
// Methods of one name are told apart by their number of parameters. Arguments arrive converted
// to the declared parameter types; a ByRef argument left changed in the span is written back to
// the script's variable after the call. An exception (RuntimeException) raised by a method ends
// the script with a run-time error.
#pragma once

#include "platform/script/ScriptValue.h"

#include <span>
#include <string>
#include <vector>

struct ScriptParameter {
    ScriptBase Type = ScriptBase::Nothing;
    bool ByRef = false;
};

struct ScriptMethod {
    std::string Name;
    std::vector<ScriptParameter> Parameters;
    ScriptBase Result = ScriptBase::Nothing; // Nothing: a method without a result
    // A call whose first argument is Join(array, separator) and whose other arguments are
    // variables or constants goes to CallJoinedScriptMethod, so that the context may write the
    // join where it goes instead of having the text made first.
    bool TakesJoin = false;
};

struct ScriptProperty {
    std::string Name;
    ScriptBase Type = ScriptBase::Nothing;
};

class iScriptContext {
public:
    virtual ~iScriptContext() = default;

    virtual const std::vector<ScriptMethod>& ScriptMethods() const = 0;
    virtual const std::vector<ScriptProperty>& ScriptProperties() const = 0;

    // The result must be of the method's Result type (or Nothing for a method without one).
    virtual ScriptValue CallScriptMethod(size_t index, std::span<ScriptValue> arguments) = 0;
    // A call of a method that TakesJoin, with the array and the separator in place of the text
    // Join would make of them, then the method's other arguments. Those were variables or
    // constants, so reading them after the array changed nothing. This one makes the text and
    // calls the method.
    virtual ScriptValue CallJoinedScriptMethod(size_t index, std::span<ScriptValue> arguments);
    virtual ScriptValue GetScriptProperty(size_t index) = 0;
    virtual void SetScriptProperty(size_t index, const ScriptValue& value) = 0;
};
