// The compiled form of a script: a tree of typed nodes whose variables are frame slots and whose
// calls are bound to their methods. Every expression knows its static type, so nodes read their
// operands through the typed Eval functions without boxing; AppendTo lets text be built in place.
#pragma once

#include "platform/script/ScriptRuntime.h"
#include "platform/script/ScriptValue.h"

#include <memory>
#include <string>
#include <vector>

class ScriptExpr {
public:
    explicit ScriptExpr(ScriptType type) : Type(type) {}
    virtual ~ScriptExpr() = default;

    virtual ScriptValue Eval(ScriptFrame& frame) const = 0;
    virtual int64_t EvalInteger(ScriptFrame& frame) const { return Eval(frame).AsInteger(); }
    virtual double EvalDouble(ScriptFrame& frame) const { return Eval(frame).AsDouble(); }
    virtual bool EvalBoolean(ScriptFrame& frame) const { return Eval(frame).AsBoolean(); }
    // Appends the text of a String expression.
    virtual void AppendTo(ScriptFrame& frame, std::string& out) const { Eval(frame).AppendTo(out); }
    // Makes the text of a String expression as the bytes it appends to out followed by the value
    // it answers: no value (Nothing) when they are all in out, or a value that shows a long piece
    // of a text it shares (ScriptValue::ShowsLongPiece), so that a text stored as
    // ScriptValue::Around(out, value) copies no bytes of that piece.
    virtual ScriptValue Build(ScriptFrame& frame, std::string& out) const {
        if (const ScriptValue* stored = Peek(frame)) {
            if (stored->ShowsLongPiece())
                return *stored;
            stored->AppendTo(out);
            return {};
        }
        AppendTo(frame, out);
        return {};
    }
    // Whether AppendTo writes the text without making a value of it first, so that a statement
    // storing the text builds it where it goes instead of evaluating it.
    virtual bool BuildsText() const { return false; }
    // The stored value of a variable, read without a copy; nullptr for any other expression.
    virtual const ScriptValue* Peek(ScriptFrame&) const { return nullptr; }
    // The slot of a plain local variable, or -1.
    virtual int32_t LocalSlot() const { return -1; }
    // Whether it reads a local variable or a constant, which can neither fail nor change
    // anything.
    virtual bool IsPlain() const { return false; }
    // The value of a constant; nullptr for any other expression.
    virtual const ScriptValue* ConstantValue() const { return nullptr; }

    const ScriptType Type;
};

using ScriptExprPtr = std::unique_ptr<ScriptExpr>;

// An expression that can be assigned to: a variable, an array element or a context property.
class ScriptTarget : public ScriptExpr {
public:
    using ScriptExpr::ScriptExpr;
    virtual void Assign(ScriptFrame& frame, ScriptValue value) const = 0;
    // Stores a String target's new text.
    virtual void AssignText(ScriptFrame& frame, std::string_view text) const {
        Assign(frame, ScriptValue::String(text));
    }
};

// How a statement ends: normally, by an Exit of a kind of loop, or by leaving its method.
enum class ScriptFlow : uint8_t { Next, ExitFor, ExitWhile, ExitDo, ExitMethod };

class ScriptStmt {
public:
    explicit ScriptStmt(int32_t line) : Line(line) {}
    virtual ~ScriptStmt() = default;
    virtual ScriptFlow Exec(ScriptFrame& frame) const = 0;

    const int32_t Line;
};

using ScriptStmtPtr = std::unique_ptr<ScriptStmt>;

// A sequence of statements; the runtime's line follows the statement being run.
class ScriptBlock {
public:
    ScriptFlow Exec(ScriptFrame& frame) const {
        for (const auto& statement : Statements) {
            frame.Runtime.Line = statement->Line;
            const ScriptFlow flow = statement->Exec(frame);
            if (flow != ScriptFlow::Next)
                return flow;
        }
        return ScriptFlow::Next;
    }

    std::vector<ScriptStmtPtr> Statements;
};

// A Sub or Function of the script, or the script's main code (a Sub without parameters).
struct ScriptMethodBody {
    std::string Name;
    std::vector<ScriptType> Parameters;
    std::vector<bool> ByRef;
    ScriptType Result; // Base Nothing for a Sub
    int32_t SlotCount = 0;
    ScriptBlock Body;
    int32_t Line = 0;
};
