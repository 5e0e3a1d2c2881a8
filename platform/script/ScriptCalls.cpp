/*
 * Runs calls from compiled scripts, either to another script method or out to the context. Both
 * nodes follow the same path: evaluate the arguments in order, run the callee on those values,
 * then assign the ByRef ones back through the caller's targets. A script method gets a fresh frame
 * of its own, while a context method gets a plain vector and has its results fitted to the
 * declared types.
 */
#include "platform/script/ScriptCalls.h"

#include "platform/script/iScriptContext.h"

#include <memory>
#include <utility>

namespace ScriptCalls {
namespace {

// Holds the method by reference and reads its slot count, ByRef flags and body only when called,
// so the body has to outlive this node.
class MethodCall final : public ScriptExpr {
public:
    MethodCall(const ScriptMethodBody& method, std::vector<ScriptExprPtr> arguments)
        : ScriptExpr(method.Result), method_(method), arguments_(std::move(arguments)) {}

    ScriptValue Eval(ScriptFrame& f) const override {
        ScriptRuntime& runtime = f.Runtime;
        runtime.EnterCall();
        // The block covers all the callee's slots, with the arguments in the first ones. They are
        // evaluated in the caller's frame f, before the callee's frame exists.
        auto slots = std::make_unique<ScriptValue[]>(size_t(method_.SlotCount));
        for (size_t i = 0; i < arguments_.size(); ++i)
            slots[i] = arguments_[i]->Eval(f);
        ScriptFrame callee{slots.get(), runtime, ScriptValue::DefaultOf(method_.Result)};
        // Taken after the arguments have run and put back after the body, so the write-back below
        // works under the caller's line.
        const int32_t line = runtime.Line;
        method_.Body.Exec(callee);
        runtime.LeaveCall();
        runtime.Line = line;
        // Assign finds each target only now, so an element's bounds are checked against the array
        // as the body left it. If one variable is passed twice ByRef, the later argument wins. The
        // cast relies on each ByRef argument being a ScriptTarget.
        for (size_t i = 0; i < arguments_.size(); ++i)
            if (method_.ByRef[i])
                static_cast<const ScriptTarget&>(*arguments_[i]).Assign(f, std::move(slots[i]));
        return std::move(callee.Result);
    }

private:
    const ScriptMethodBody& method_;
    std::vector<ScriptExprPtr> arguments_;
};

class ContextCall final : public ScriptExpr {
public:
    ContextCall(size_t index, ScriptType result, std::vector<ScriptExprPtr> arguments,
                std::vector<bool> byRef, bool joined)
        : ScriptExpr(result), index_(index), arguments_(std::move(arguments)),
          byRef_(std::move(byRef)), joined_(joined) {}

    ScriptValue Eval(ScriptFrame& f) const override {
        std::vector<ScriptValue> values;
        values.reserve(arguments_.size());
        for (const auto& argument : arguments_)
            values.push_back(argument->Eval(f));
        ScriptRuntime& runtime = f.Runtime;
        ScriptValue result = runtime.Outside([&] {
            return joined_ ? runtime.Context->CallJoinedScriptMethod(index_, values)
                           : runtime.Context->CallScriptMethod(index_, values);
        });
        // The context may have left a value of another type in a ByRef place, so each is fitted to
        // its target's base type before it is stored.
        for (size_t i = 0; i < arguments_.size(); ++i) {
            if (byRef_[i]) {
                const auto& target = static_cast<const ScriptTarget&>(*arguments_[i]);
                target.Assign(f, FitToType(std::move(values[i]), target.Type.Base));
            }
        }
        return FitToType(std::move(result), Type.Base);
    }

private:
    size_t index_;
    std::vector<ScriptExprPtr> arguments_;
    std::vector<bool> byRef_;
    bool joined_;
};

} // namespace

ScriptExprPtr CallMethod(const ScriptMethodBody& method, std::vector<ScriptExprPtr> arguments) {
    return std::make_unique<MethodCall>(method, std::move(arguments));
}

ScriptExprPtr CallContext(size_t index, ScriptType result, std::vector<ScriptExprPtr> arguments,
                          std::vector<bool> byRef, bool joined) {
    return std::make_unique<ContextCall>(index, result, std::move(arguments), std::move(byRef),
                                         joined);
}

} // namespace ScriptCalls
