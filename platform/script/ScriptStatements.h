// Statement nodes. The compiler fills their fields; Exec runs them. Loops count their passes on
// the runtime so that the watchdog can yield and stop an endless script.
#pragma once

#include "platform/script/ScriptNodes.h"

#include <vector>

namespace ScriptStatements {

struct Evaluate final : ScriptStmt {
    using ScriptStmt::ScriptStmt;
    ScriptFlow Exec(ScriptFrame& frame) const override;
    ScriptExprPtr Expression;
};

struct Assign final : ScriptStmt {
    using ScriptStmt::ScriptStmt;
    ScriptFlow Exec(ScriptFrame& frame) const override;
    std::unique_ptr<ScriptTarget> Target;
    ScriptExprPtr Value;
};

// A String target given a text that its expression builds: written into the target's own text
// when nothing else shares it, instead of made a new value.
struct AssignText final : ScriptStmt {
    using ScriptStmt::ScriptStmt;
    ScriptFlow Exec(ScriptFrame& frame) const override;
    std::unique_ptr<ScriptTarget> Target;
    ScriptExprPtr Value;
};

// "text = text + a + b ...": appends to the variable's own text instead of copying it.
struct Append final : ScriptStmt {
    using ScriptStmt::ScriptStmt;
    ScriptFlow Exec(ScriptFrame& frame) const override;
    int32_t Slot = 0;
    std::vector<ScriptExprPtr> Pieces;
};

// Dim of one variable: its initial value, its array bounds, or its type's default.
struct Declare final : ScriptStmt {
    using ScriptStmt::ScriptStmt;
    ScriptFlow Exec(ScriptFrame& frame) const override;
    int32_t Slot = 0;
    ScriptType Type;
    ScriptExprPtr Initial;
    std::vector<ScriptExprPtr> Bounds;
};

// Redim: new upper bounds; elements whose indices remain keep their values.
struct Redimension final : ScriptStmt {
    using ScriptStmt::ScriptStmt;
    ScriptFlow Exec(ScriptFrame& frame) const override;
    ScriptExprPtr Array;
    std::vector<ScriptExprPtr> Bounds;
};

struct If final : ScriptStmt {
    using ScriptStmt::ScriptStmt;
    ScriptFlow Exec(ScriptFrame& frame) const override;
    std::vector<ScriptExprPtr> Conditions;
    std::vector<ScriptBlock> Branches; // one per condition, then the Else block when present
};

struct Select final : ScriptStmt {
    struct Test {
        enum class Kinds { Equal, Range, Relation } Kind = Kinds::Equal;
        ScriptExprPtr Low;
        ScriptExprPtr High; // Range
        int Relation = 0;   // Is: a ScriptBinaryOp
    };
    struct Case {
        std::vector<Test> Tests; // empty for Case Else
        ScriptBlock Body;
    };
    using ScriptStmt::ScriptStmt;
    ScriptFlow Exec(ScriptFrame& frame) const override;
    ScriptExprPtr Subject;
    std::vector<Case> Cases;
};

// For over an Integer or a Double variable; limit and step are evaluated once.
struct For final : ScriptStmt {
    using ScriptStmt::ScriptStmt;
    ScriptFlow Exec(ScriptFrame& frame) const override;
    int32_t Slot = 0;
    ScriptExprPtr Start, Limit, Step;
    ScriptBlock Body;
};

// While...Wend and Do...Loop: a condition before or after the body, or none.
struct Loop final : ScriptStmt {
    using ScriptStmt::ScriptStmt;
    ScriptFlow Exec(ScriptFrame& frame) const override;
    ScriptExprPtr Before, After;
    int32_t AfterLine = 0; // the line of the closing Loop, where After stands
    bool Until = false;    // the condition ends the loop when true
    ScriptFlow ExitKind = ScriptFlow::ExitDo;
    ScriptBlock Body;
};

struct Exit final : ScriptStmt {
    Exit(int32_t line, ScriptFlow kind) : ScriptStmt(line), Kind(kind) {}
    ScriptFlow Exec(ScriptFrame&) const override { return Kind; }
    ScriptFlow Kind;
};

struct Return final : ScriptStmt {
    using ScriptStmt::ScriptStmt;
    ScriptFlow Exec(ScriptFrame& frame) const override;
    ScriptExprPtr Value; // none in a Sub
};

} // namespace ScriptStatements
