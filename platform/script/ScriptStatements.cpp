/*
 * Runs the statements of a script method against its frame. Each Exec evaluates its expressions,
 * leaves its effect in the frame's slots or result, and returns a flow: Next means go on with the
 * following statement, while another value travels outwards unchanged through If and Select until
 * a loop that owns it turns it into Next. Loops tick the runtime between passes.
 */
#include "platform/script/ScriptStatements.h"

#include "platform/script/ScriptExpressions.h"
#include "platform/script/ScriptFail.h"
#include "platform/script/SorelScriptErrors.h"

#include <utility>

namespace ScriptStatements {
namespace {

// Bounds are inclusive upper bounds counted from 0, so 2 and 3 give 3 * 4 = 12 elements. A bound
// of -1 makes a dimension empty and the product 0, yet the bounds after it are still evaluated and
// checked.
std::vector<int64_t> evaluateBounds(const std::vector<ScriptExprPtr>& bounds, ScriptFrame& f) {
    std::vector<int64_t> upper;
    int64_t elements = 1;
    for (const auto& bound : bounds) {
        const int64_t value = bound->EvalInteger(f);
        if (value < -1 || value >= ScriptRuntime::kMaxArrayElements)
            ScriptFail(ScriptRuntimeErrors::kOutOfBounds,
                       "Array bound out of range: " + std::to_string(value) + ".");
        elements *= value + 1;
        if (elements > ScriptRuntime::kMaxArrayElements)
            ScriptFail(ScriptRuntimeErrors::kOutOfBounds, "The array would be too large.");
        upper.push_back(value);
    }
    return upper;
}

// Whether a loop ends on this flow; a flow that the loop does not own goes on outwards.
bool ends(ScriptFlow flow, ScriptFlow own, ScriptFlow& result) {
    if (flow == ScriptFlow::Next)
        return false;
    // An ExitFor raised in a Do loop inside a For ends the Do loop with ExitFor as its result; the
    // For then finds its own flow and hands on Next.
    result = flow == own ? ScriptFlow::Next : flow;
    return true;
}

} // namespace

ScriptFlow Evaluate::Exec(ScriptFrame& f) const {
    Expression->Eval(f);
    return ScriptFlow::Next;
}

ScriptFlow Assign::Exec(ScriptFrame& f) const {
    // A variable's text stored in a second place is shared from now on, so that its next change
    // copies it: the room it kept for growing in place is given back first.
    if (const int32_t slot = Value->LocalSlot(); slot >= 0)
        f.Slots[slot].Settle();
    Target->Assign(f, Value->Eval(f));
    return ScriptFlow::Next;
}

ScriptFlow AssignText::Exec(ScriptFrame& f) const {
    ScriptScratch text(f.Runtime);
    ScriptValue shown = Value->Build(f, text.Text);
    // Nothing means that the whole result lies in the scratch text; otherwise a new value is made
    // from that text and the returned one.
    if (shown.Kind() == ScriptValue::Kinds::Nothing)
        Target->AssignText(f, text.Text);
    else
        Target->Assign(f, ScriptValue::Around(text.Text, shown, {}, f.Runtime.Arena));
    return ScriptFlow::Next;
}

ScriptFlow Append::Exec(ScriptFrame& f) const {
    // The pieces may call a method that changes the variable; the old text is the one to extend.
    ScriptValue before = f.Slots[Slot];
    // The pieces are gathered apart because they may read the variable itself: with "ab" in it,
    // text + text + "c" collects "abc" and ends as "ababc".
    ScriptScratch tail(f.Runtime);
    for (const auto& piece : Pieces)
        piece->AppendTo(f, tail.Text);
    ScriptValue& target = f.Slots[Slot];
    // Checked before either branch changes anything, so a text that is too long leaves the
    // variable as the pieces left it.
    ScriptMemory::CheckTextSize(before.Size() + tail.Text.size());
    if (target.SameText(before)) {
        // Drops the second hold on the text; while it lasted, the append would have to copy
        // instead of growing in place.
        before = ScriptValue();
        target.AppendText(tail.Text);
    } else {
        // A piece has replaced the variable, and that change is overwritten: old text "ab" and
        // tail "c" give "abc" whatever the piece stored.
        before.AppendText(tail.Text);
        target = std::move(before);
    }
    return ScriptFlow::Next;
}

ScriptFlow Declare::Exec(ScriptFrame& f) const {
    if (Initial)
        f.Slots[Slot] = Initial->Eval(f);
    else if (!Bounds.empty())
        f.Slots[Slot] = ScriptValue::NewArray(Type.Base, evaluateBounds(Bounds, f));
    else
        f.Slots[Slot] = ScriptValue::DefaultOf(Type);
    return ScriptFlow::Next;
}

ScriptFlow Redimension::Exec(ScriptFrame& f) const {
    // The bounds first: one of them may call a method that replaces the array.
    const std::vector<int64_t> upper = evaluateBounds(Bounds, f);
    Array->Peek(f)->AsArray().Reshape(upper);
    return ScriptFlow::Next;
}

ScriptFlow If::Exec(ScriptFrame& f) const {
    for (size_t i = 0; i < Conditions.size(); ++i)
        if (Conditions[i]->EvalBoolean(f))
            return Branches[i].Exec(f);
    // One branch more than conditions is the Else block.
    if (Branches.size() > Conditions.size())
        return Branches.back().Exec(f);
    return ScriptFlow::Next;
}

ScriptFlow Select::Exec(ScriptFrame& f) const {
    ScriptValue subject = Subject->Eval(f);
    for (const Case& c : Cases) {
        bool match = c.Tests.empty();
        for (size_t t = 0; t < c.Tests.size() && !match; ++t) {
            const Test& test = c.Tests[t];
            // The sign of subject against Low serves all three kinds of test. Tests run in order
            // and stop at the first match, so later ones are not evaluated.
            const int low = ScriptExpressions::CompareValues(subject, test.Low->Eval(f));
            switch (test.Kind) {
            case Test::Kinds::Equal:
                match = low == 0;
                break;
            case Test::Kinds::Range:
                // High is evaluated only when the subject reaches Low: for 3 To 7, a subject of 2
                // stops at Low.
                match =
                    low >= 0 && ScriptExpressions::CompareValues(subject, test.High->Eval(f)) <= 0;
                break;
            case Test::Kinds::Relation:
                switch (ScriptBinaryOp(test.Relation)) {
                case ScriptBinaryOp::Equal:
                    match = low == 0;
                    break;
                case ScriptBinaryOp::NotEqual:
                    match = low != 0;
                    break;
                case ScriptBinaryOp::Less:
                    match = low < 0;
                    break;
                case ScriptBinaryOp::Greater:
                    match = low > 0;
                    break;
                case ScriptBinaryOp::LessOrEqual:
                    match = low <= 0;
                    break;
                default:
                    // Stands for greater-or-equal, and takes any operator not listed above.
                    match = low >= 0;
                }
            }
        }
        if (match)
            return c.Body.Exec(f);
    }
    return ScriptFlow::Next;
}

ScriptFlow For::Exec(ScriptFrame& f) const {
    ScriptValue& counter = f.Slots[Slot];
    ScriptFlow result = ScriptFlow::Next;
    if (Start->Type.Base == ScriptBase::Integer) {
        // Stored before the limit and step are evaluated, so a limit that reads the counter sees
        // the start value. The counter is the variable itself: changes made by the body steer the
        // loop.
        counter = ScriptValue::Integer(Start->EvalInteger(f));
        const int64_t limit = Limit->EvalInteger(f);
        const int64_t step = Step ? Step->EvalInteger(f) : 1;
        // From 1 to 5 by 2 the passes see 1, 3 and 5, and the variable is left at 7. A step of 0
        // counts as upward.
        while (step >= 0 ? counter.AsInteger() <= limit : counter.AsInteger() >= limit) {
            if (ends(Body.Exec(f), ScriptFlow::ExitFor, result))
                return result;
            f.Runtime.Tick();
            int64_t next;
            // A counter that would pass the end of the Integer range has passed the limit.
            if (__builtin_add_overflow(counter.AsInteger(), step, &next))
                break;
            counter = ScriptValue::Integer(next);
        }
        return ScriptFlow::Next;
    }
    counter = ScriptValue::Double(Start->EvalDouble(f));
    const double limit = Limit->EvalDouble(f);
    const double step = Step ? Step->EvalDouble(f) : 1.0;
    while (step >= 0 ? counter.AsDouble() <= limit : counter.AsDouble() >= limit) {
        if (ends(Body.Exec(f), ScriptFlow::ExitFor, result))
            return result;
        f.Runtime.Tick();
        // Rounding adds up: from 0 to 0.3 by 0.1 the third sum lies just above 0.3, so there are
        // three passes.
        counter = ScriptValue::Double(counter.AsDouble() + step);
    }
    return ScriptFlow::Next;
}

ScriptFlow Loop::Exec(ScriptFrame& f) const {
    ScriptFlow result = ScriptFlow::Next;
    for (;;) {
        // An error in a condition belongs to the condition's line, not to the body's last one.
        if (Before) {
            f.Runtime.Line = Line;
            // One comparison serves both forms: a While condition leaves on false, an Until
            // condition on true.
            if (Before->EvalBoolean(f) == Until)
                return ScriptFlow::Next;
        }
        if (ends(Body.Exec(f), ExitKind, result))
            return result;
        if (After) {
            f.Runtime.Line = AfterLine;
            if (After->EvalBoolean(f) == Until)
                return ScriptFlow::Next;
        }
        f.Runtime.Tick();
    }
}

ScriptFlow Return::Exec(ScriptFrame& f) const {
    // Without a value the frame's result stays as it was.
    if (Value)
        f.Result = Value->Eval(f);
    return ScriptFlow::ExitMethod;
}

} // namespace ScriptStatements
