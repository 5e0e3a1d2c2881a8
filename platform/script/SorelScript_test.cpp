// Conformance of the script language: small scripts with the output they print, or the compiler
// error (number and line) or run-time error they end with.
#include "platform/script/SorelScript.h"

#include "platform/script/SorelScriptErrors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A context with overloads, a ByRef method, a failing method, a method that takes joins and two
// properties.
class TestContext : public iScriptContext {
public:
    // The position of an entry is the index CallScriptMethod receives, so the two must change
    // together: the Adds are 0 and 1, Swap 2, Fail 3, GetText 4 and Put 5. An entry inserted in
    // the middle would shift the numbers of those after it.
    const std::vector<ScriptMethod>& ScriptMethods() const override {
        // Static because a reference is returned, so the list has to outlive the call. In a
        // parameter, true stands for ByRef, which is how Swap can change its caller's variables.
        // The trailing true of Put marks the method that takes joins.
        static const std::vector<ScriptMethod> methods = {
            {"Add", {{ScriptBase::Integer}, {ScriptBase::Integer}}, ScriptBase::Integer},
            {"Add",
             {{ScriptBase::Integer}, {ScriptBase::Integer}, {ScriptBase::Integer}},
             ScriptBase::Integer},
            {"Swap", {{ScriptBase::String, true}, {ScriptBase::String, true}}, ScriptBase::Nothing},
            {"Fail", {}, ScriptBase::Nothing},
            {"GetText", {}, ScriptBase::String},
            {"Put", {{ScriptBase::String}, {ScriptBase::Integer}}, ScriptBase::Nothing, true},
        };
        return methods;
    }
    const std::vector<ScriptProperty>& ScriptProperties() const override {
        static const std::vector<ScriptProperty> properties = {{"Result", ScriptBase::Double},
                                                               {"Name", ScriptBase::String}};
        return properties;
    }
    // The overload has already been picked and arrives as its index, with the arguments in the
    // order of their declaration. A ByRef argument is changed by writing to its place in the span:
    // with a = "1" and b = "2", Swap leaves "2" and "1" there, and the script then prints a + b as
    // "21".
    ScriptValue CallScriptMethod(size_t index, std::span<ScriptValue> a) override {
        switch (index) {
        case 0:
            return ScriptValue::Integer(a[0].AsInteger() + a[1].AsInteger());
        case 1:
            return ScriptValue::Integer(a[0].AsInteger() + a[1].AsInteger() + a[2].AsInteger());
        case 2:
            std::swap(a[0], a[1]);
            return {};
        case 3:
            // The number 77 is none of the engine's own, so the ContextError row can tell that a
            // context's error passes through unchanged, with the line of the calling statement.
            throw RuntimeException(77, "The context failed.");
        case 5:
            // The text goes first and the number after it, so Put("a-b-c", 4) stores "a-b-c4",
            // which GetText returns until the next Put.
            Text = std::string(a[0].AsString()) + std::to_string(a[1].AsInteger());
            return {};
        default:
            // Serves GetText, index 4, which has no case of its own.
            return ScriptValue::String(Text);
        }
    }
    ScriptValue GetScriptProperty(size_t index) override {
        return index == 0 ? ScriptValue::Double(Result) : ScriptValue::String(Name);
    }
    void SetScriptProperty(size_t index, const ScriptValue& value) override {
        if (index == 0)
            Result = value.AsDouble();
        else
            Name = value.AsString();
    }

    // Public so that a test can read what a script left behind or set a value before it runs. Name
    // starts as "ctx", which is where the "ctx!" of the ContextCallsAndProperties row comes from.
    double Result = 0;
    std::string Name = "ctx";
    std::string Text;
};

// Records what the engine reports instead of showing it: the printed text, the number, line and
// message of an error, and how often it was asked to yield. Nothing is cleared between runs, so a
// test that runs twice sees the printed text of both.
class TestEngine : public SorelScript {
public:
    std::string Output;
    // Zero means no error of that kind, since the numbers of both sorts start at 1. The two sorts
    // overlap, 1 being Syntax here and kOutOfBounds in the next field, so they are kept apart.
    int32_t CompileNumber = 0;
    int32_t RuntimeNumber = 0;
    int32_t ErrorLine = 0;
    std::string ErrorMessage;
    int Yields = 0;
    // Yields is counted up before the comparison and so begins at 1; -1 therefore stands for a run
    // that is not stopped from here.
    int StopAfterYields = -1;

protected:
    void Event_Print(const std::string& message) override {
        // The first message goes in without a bar. An empty message after it shows as two bars in
        // a row, as in "cba|éh||1zyx", while empty messages at the very start leave no trace.
        Output += Output.empty() ? message : "|" + message;
    }
    std::string Event_Input(const std::string& prompt) override { return "<" + prompt + ">"; }
    // Shares ErrorLine and ErrorMessage with the run-time handler. They do not collide within one
    // Run, which returns before executing anything when compile() fails.
    void Event_CompilerError(int32_t line, int32_t number, const std::string& message) override {
        CompileNumber = number;
        ErrorLine = line;
        ErrorMessage = message;
    }
    void Event_RuntimeError(int32_t line, const RuntimeException& error) override {
        RuntimeNumber = error.ErrorNumber;
        ErrorLine = line;
        ErrorMessage = error.Message();
    }
    // Answers false at the call whose count equals StopAfterYields: with 3 the answers are true,
    // true, false.
    bool Event_Yield() override { return ++Yields != StopAfterYields; }
};

// One row of a table. A row for a script that succeeds leaves out the last three fields, which
// stay 0. A run-time error needs an explicit 0 for CompileError before it, because the fields are
// filled by position.
struct Case {
    const char* Name;
    const char* Source;
    const char* Output; // what the script prints, joined by "|"
    int32_t CompileError = 0;
    int32_t RuntimeError = 0;
    int32_t Line = 0; // of the error
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failing row
// would be shown as the raw bytes of the struct instead of its name.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.Name;
}

class Conformance : public ::testing::TestWithParam<Case> {};

// Runs one row from source to result. The same body serves scripts that succeed and scripts that
// fail: both error numbers are compared each time, so an unexpected error shows up even in a row
// that expects plain output.
TEST_P(Conformance, PrintsOrFails) {
    const Case& c = GetParam();
    TestEngine engine;
    // A context per row keeps a write to Name or Result from reaching the next script.
    engine.Context = std::make_shared<TestContext>();
    engine.Source = c.Source;
    engine.Run();
    EXPECT_EQ(engine.CompileNumber, c.CompileError) << engine.ErrorMessage;
    EXPECT_EQ(engine.RuntimeNumber, c.RuntimeError) << engine.ErrorMessage;
    if (c.CompileError || c.RuntimeError) {
        EXPECT_EQ(engine.ErrorLine, c.Line);
    }
    // Compared after failures too. ChrInvalidFailsWhereItRuns expects "H1True" from the line
    // before the bad one, and NothingRunsBeforeACompileError expects nothing, although its first
    // line prints.
    EXPECT_EQ(engine.Output, c.Output);
}

// ForNoPass sets i to 1, finds it past 0 and prints the 1 it keeps. ForStep visits 10, 6 and 2, as
// -2 lies below 1. In ExitLoops the first pass of For raises j to 3, and Exit For leaves the inner
// Do as well: 1,3. SubByValByRef bumps x twice and leaves y at 0: 20.
// AppendKeepsOldTextWhenCallChangesIt reads a as "1" before Twice changes it and returns "22", so
// a becomes "122" and a + b prints 1222. DimInLoopStartsAgain prints 1|2|3 and not 1|3|6, because
// n begins at 0 in each pass.
const Case kStatements[] = {
    {"DimDefaults",
     "Dim i As Integer\nDim d As Double\nDim s As String\nDim b As Boolean\n"
     "Print Str(i) + Str(d) + \"[\" + s + \"]\" + CStr(b)",
     "00[]False"},
    {"DimSeveral", "Dim a, b As Integer, s As String = \"x\"\na = 1\nb = 2\nPrint Str(a + b) + s",
     "3x"},
    {"DimInitial", "Dim d As Double = 7 \\ 2\nPrint Str(d)", "3"},
    {"BlockScopeEnds", "If True Then\nDim x As Integer\nEnd If\nDim x As String = \"ok\"\nPrint x",
     "ok"},
    {"DimInLoopStartsAgain",
     "Dim i As Integer\nFor i = 1 To 3\nDim n As Integer\nn = n + i\nPrint Str(n)\nNext", "1|2|3"},
    {"IfElseIfElse",
     "Dim i As Integer\nFor i = 1 To 3\nIf i = 1 Then\nPrint \"one\"\nElseIf i = 2 Then\n"
     "Print \"two\"\nElse\nPrint \"many\"\nEnd If\nNext",
     "one|two|many"},
    {"IfOneLine", "If 1 > 2 Then Print \"a\" Else Print \"b\"\nIf True Then Print \"c\"", "b|c"},
    {"SelectCase",
     "Dim i As Integer\nFor i = 0 To 6\nSelect Case i\nCase 0\nPrint \"zero\"\nCase 1, 2\n"
     "Print \"small\"\nCase 3 To 4\nPrint \"middle\"\nCase Is >= 6\nPrint \"big\"\nCase Else\n"
     "Print \"else\"\nEnd Select\nNext",
     "zero|small|small|middle|middle|else|big"},
    {"SelectCaseText", "Select Case \"ABC\"\nCase \"abc\"\nPrint \"same\"\nEnd Select", "same"},
    {"ForStep", "Dim i As Integer\nFor i = 10 To 1 Step -4\nPrint Str(i)\nNext i", "10|6|2"},
    {"ForDouble", "Dim d As Double\nFor d = 0 To 1 Step 0.5\nPrint Str(d)\nNext", "0|0.5|1"},
    {"ForNoPass", "Dim i As Integer\nFor i = 1 To 0\nPrint \"x\"\nNext\nPrint Str(i)", "1"},
    {"WhileWend", "Dim i As Integer\nWhile i < 3\ni = i + 1\nWend\nPrint Str(i)", "3"},
    {"DoLoopUntil", "Dim i As Integer\nDo\ni = i + 2\nLoop Until i >= 5\nPrint Str(i)", "6"},
    {"DoWhileLoop", "Dim i As Integer\nDo While i < 4\ni = i + 1\nLoop\nPrint Str(i)", "4"},
    {"DoUntilFirst", "Dim i As Integer\nDo Until True\ni = 1\nLoop\nPrint Str(i)", "0"},
    {"ExitLoops",
     "Dim i, j As Integer\nFor i = 1 To 5\nDo\nj = j + 1\nIf j > 2 Then Exit For\nLoop\nNext\n"
     "Print Str(i) + \",\" + Str(j)",
     "1,3"},
    {"ExitInnermost",
     "Dim i As Integer\nWhile True\ni = i + 1\nIf i = 4 Then Exit\nWend\n"
     "Print Str(i)",
     "4"},
    {"SubByValByRef",
     "Sub Bump(ByRef a As Integer, b As Integer)\na = a + 1\nb = b + 1\nEnd Sub\n"
     "Dim x, y As Integer\nBump x, y\nBump(x, y)\nPrint Str(x) + Str(y)",
     "20"},
    {"FunctionReturn",
     "Print Str(Twice(21))\nFunction Twice(n As Integer) As Integer\n"
     "Return n * 2\nEnd Function",
     "42"},
    {"FunctionDefaultResult", "Function F() As String\nEnd Function\nPrint \"[\" + F() + \"]\"",
     "[]"},
    {"Recursion",
     "Function Fact(n As Integer) As Integer\nIf n <= 1 Then Return 1\n"
     "Return n * Fact(n - 1)\nEnd Function\nPrint Str(Fact(20))",
     "2432902008176640000"},
    {"ExitSub", "Sub S()\nPrint \"a\"\nExit Sub\nPrint \"b\"\nEnd Sub\nS", "a"},
    {"ReturnEndsScript", "Print \"a\"\nReturn\nPrint \"b\"", "a"},
    {"ArraysRedimUbound",
     "Dim a(2) As Integer\na(2) = 5\nRedim a(4)\na(4) = 1\nPrint Str(Ubound(a)) + Str(a(2)) + "
     "Str(a(4))\nRedim a(-1)\nPrint Str(Ubound(a))",
     "451|-1"},
    {"TwoDimensions",
     "Dim m(1, 2) As String\nm(1, 2) = \"z\"\nRedim m(2, 2)\nPrint m(1, 2) + Str(Ubound(m, 2))",
     "z2"},
    {"ArrayParameterShared",
     "Sub Fill(a() As String)\nRedim a(1)\na(1) = \"f\"\nEnd Sub\nDim s() As String\nFill s\n"
     "Print s(1)",
     "f"},
    {"ArrayFromFunction",
     "Function Parts() As String()\nReturn Split(\"a b\")\nEnd Function\nDim p() As String = "
     "Parts()\nPrint p(1)",
     "b"},
    {"Comments", "' one\n// two\nRem three\nPrint \"a\" ' four\nPrint \"b\" // five", "a|b"},
    {"LineContinuation", "Print \"a\" + _\n   \"b\"\nPrint \"c\"", "ab|c"},
    {"CaseInsensitiveNames", "DIM x AS INTEGER\nx = 3\nprint STR(X)", "3"},
    {"ContextCallsAndProperties",
     "Result = Add(1, 2) + Add(1, 2, 3)\nName = Name + \"!\"\nPrint Str(Result) + Name", "9ctx!"},
    {"ContextByRef", "Dim a, b As String\na = \"1\"\nb = \"2\"\nSwap a, b\nPrint a + b", "21"},
    {"ContextByRefElements",
     "Dim s(1) As String\ns(0) = \"x\"\nSwap s(0), s(1)\nPrint \"[\" + s(0) + s(1) + \"]\"", "[x]"},
    {"AppendKeepsOldTextWhenCallChangesIt",
     "Dim a, b As String\na = \"1\"\nb = \"2\"\na = a + Twice(a, b)\nPrint a + b\n"
     "Function Twice(ByRef x As String, ByRef y As String) As String\nx = \"changed\"\n"
     "Return y + y\nEnd Function",
     "1222"},
    {"InputEvent", "Print Input(\"name\")", "<name>"},
    // The values an expression has read stay alive while a method changes their array.
    {"CompareWithElementOfArrayTheCallShrinks",
     "Function Shrink(a() As String) As String\nRedim a(0)\nReturn \"long text\"\n"
     "End Function\nDim s(100) As String\ns(100) = \"Long Text\"\n"
     "If s(100) = Shrink(s) Then Print \"same\"",
     "same"},
    {"IndexFromCallThatReplacesTheArray",
     "Function Replaced(ByRef a() As Integer) As Integer\nDim b(1) As Integer\nb(1) = 9\n"
     "a = b\nReturn 1\nEnd Function\nDim s(100) As Integer\nPrint Str(s(Replaced(s)))",
     "9"},
    {"RedimBoundFromCallThatReplacesTheArray",
     "Function Replaced(ByRef a() As Integer) As Integer\nDim b(0) As Integer\nb(0) = 4\n"
     "a = b\nReturn 2\nEnd Function\nDim s(100) As Integer\nRedim s(Replaced(s))\n"
     "Print Str(Ubound(s)) + Str(s(0))",
     "24"},
    // A text built for a variable or element goes into its own text only when nothing shares it.
    {"BuiltTextLeavesCopiesAlone",
     "Dim a, b As String\na = \"x\" + \"y\"\nb = a\na = Str(1) + a\nDim c(1) As String\n"
     "c(0) = b\nc(0) = Chr(62) + c(0)\nPrint a + \",\" + b + \",\" + c(0)",
     "1xy,xy,>xy"},
    {"BuiltTextLeavesConstantsAlone",
     "Function Change(ByRef x As String) As String\nx = \"zz\"\nReturn \"c\"\nEnd Function\n"
     "Dim t As String = \"ab\"\nt = Mid(t, 1, 1) + Change(t)\nPrint t\nt = Str(2) + t\n"
     "Dim u As String\nChange u\nPrint t + \",\" + u",
     "ac|2ac,zz"},
    {"BuiltTextCountsItsOwnCharacters",
     "Dim s As String = \"h\" + Chr(233) + \"llo\"\nPrint Str(Len(s)) + Mid(s, 4, 1)\n"
     "s = Mid(s, 1, 1) + \"ab\"\nPrint Str(Len(s)) + Mid(s, 3, 1)\n"
     "s = Chr(233) + s + Chr(8364)\nPrint Str(Len(s)) + Mid(s, 5, 1) + Str(InStr(s, \"b\"))",
     "5l|3b|5\u20AC4"},
    {"BuiltTextForElementOfArrayTheCallShrinks",
     "Function Shrink(a() As String) As String\nRedim a(0)\nReturn \"x\"\nEnd Function\n"
     "Dim s(100) As String\ns(100) = \"a\"\ns(100) = s(100) + Shrink(s)",
     "", 0, ScriptRuntimeErrors::kOutOfBounds, 7},
};

const Case kOperators[] = {
    {"Precedence", "Print Str(1 + 2 * 3 - 8 / 4)", "5"},
    {"PowerBeforeNegation", "Print Str(-2 ^ 2) + \",\" + Str(2 ^ -1)", "-4,0.5"},
    {"IntegerDivisionAndMod", "Print Str(7 \\ 2) + Str(7 Mod 3) + Str(-7 \\ 2)", "31-3"},
    {"DoubleMod", "Print Str(7.5 Mod 2)", "1.5"},
    {"Parentheses", "Print Str((1 + 2) * 3)", "9"},
    {"Comparisons",
     "Print CStr(1 < 2) + CStr(2 <= 2) + CStr(3 > 4) + CStr(4 >= 5) + CStr(1 = 1.0) + CStr(1 <> 2)",
     "TrueTrueFalseFalseTrueTrue"},
    {"TextIgnoresCase", "Print CStr(\"abc\" = \"ABC\") + CStr(\"a\" < \"B\") + CStr(\"É\" = \"é\")",
     "TrueTrueTrue"},
    {"Logic",
     "Print CStr(True And False) + CStr(True Or False) + CStr(True Xor True) + CStr(Not False)",
     "FalseTrueFalseTrue"},
    {"NotBindsTighterThanComparison", "Print CStr(Not 1 = 2)", "", 13, 0, 1},
    {"AndBeforeOr", "Print CStr(True Or True And False)", "True"},
    {"ShortCircuit",
     "Dim a() As Integer\nIf Ubound(a) >= 0 And a(0) = 1 Then Print \"x\"\n"
     "Print \"safe\"",
     "safe"},
    {"Concatenation", "Print \"a\" + \"b\" + Str(1)", "ab1"},
    {"IntegerWraps", "Dim i As Integer = 9223372036854775807\ni = i + 1\nPrint Str(i)",
     "-9223372036854775808"},
    {"DivisionByZero", "Dim z As Integer\nPrint Str(1 \\ z)", "", 0,
     ScriptRuntimeErrors::kDivisionByZero, 2},
    {"DoubleDivisionByZero", "Print Str(1 / 0)", "INF"},
    {"DoubleToIntegerTruncates", "Dim i As Integer = 2.9\nPrint Str(i)", "2"},
    {"DoubleTooLargeForInteger", "Dim i As Integer\ni = 1e300", "", 0,
     ScriptRuntimeErrors::kOutOfRange, 2},
};

// The expected texts run several results together. InStr's 3530 is 3 for LL in Hello, 5 for the b
// found from position 4 on, 3 for the x in é-x and 0 for no match. Rounding's 3-3-22 is 3, -3, -2
// and 2: halves go away from zero. SearchesFoldInFullAtCharacterEdges gives 0 for s in aßb,
// because s is half of what ß folds to and a match has to cover whole characters. In
// FieldsOfOneByteCountedWordByWord n separators make n + 1 fields with a last index of n, hence 1
// and 0.
const Case kBuiltins[] = {
    {"Len", "Print Str(Len(\"héllo\"))", "5"},
    {"Mid", "Print Mid(\"héllo\", 2, 3) + \",\" + Mid(\"abc\", 2) + \",\" + Mid(\"abc\", 9)",
     "éll,bc,"},
    {"MidStartZero", "Print Mid(\"abc\", 0, 1)", "", 0, ScriptRuntimeErrors::kOutOfRange, 1},
    {"LeftRight", "Print Left(\"héllo\", 2) + Right(\"héllo\", 3) + Right(\"ab\", 5)", "hélloab"},
    {"InStr",
     "Print Str(InStr(\"Hello\", \"LL\")) + Str(InStr(4, \"abcabc\", \"b\")) + "
     "Str(InStr(\"é-x\", \"x\")) + Str(InStr(\"abc\", \"z\"))",
     "3530"},
    {"Replace",
     "Print Replace(\"aXbxc\", \"x\", \"-\") + \",\" + ReplaceAll(\"aXbxc\", \"x\", \"-\")",
     "a-bxc,a-b-c"},
    // A folded match may be longer or shorter in the text than the pattern: the long s and the
    // Kelvin sign fold to "s" and "k".
    {"FoldedMatchesStepByTheirLengthInTheText",
     "Print Replace(\"sab\", \"\u017F\", \"x\") + \",\" + ReplaceAll(\"\u017Fa\u017F\", \"S\", "
     "\"-\") + "
     "\",\" + NthField(\"a\u017Fb\u017Fc\", \"s\", 2) + Str(CountFields(\"a\u017Fb\u017Fc\", "
     "\"s\")) + \",\" + "
     "Join(Split(\"a\u212Ab\u212Ac\", \"k\"), \"+\") + \",\" + ReplaceAll(\"KkK\", \"\u212A\", "
     "\".\") + "
     "Str(InStr(\"\u017F\u017Fx\", \"x\"))",
     "xab,-a-,b3,a+b+c,...3"},
    {"CharacterPositionsInEveryDirection",
     "Dim s As String = \"a\u00E9\u20AC\U0001F600b\"\nDim r As String\nDim i As Integer\n"
     "For i = Len(s) To 1 Step -1\nr = r + Mid(s, i, 1)\nNext\nFor i = 1 To Len(s)\n"
     "r = r + Mid(s, i, 1)\nNext\nPrint r + Str(InStr(3, s, \"B\")) + Str(InStr(2, s, \"\u00C9\")) "
     "+ "
     "Mid(s, 2, 2) + Right(s, 2) + Left(s, 3)\ns = s + \"\u00FC\"\nPrint Mid(s, 6, 1) + "
     "Str(Len(s))",
     "b\U0001F600\u20AC\u00E9a"
     "a\u00E9\u20AC\U0001F600b"
     "52\u00E9\u20AC\U0001F600ba\u00E9\u20AC|\u00FC6"},
    {"AppendingKeepsCountsRight",
     "Dim s As String = \"ab\"\nPrint Str(Len(s)) + Mid(s, 2, 1)\ns = s + \"\u00E9\"\n"
     "Print Str(Len(s)) + Mid(s, 3, 1)\ns = s + \"c\"\nPrint Str(Len(s)) + Mid(s, 4, 1) + Right(s, "
     "2)",
     "2b|3\u00E9|4c\u00E9c"},
    // Fields and pieces are views of the text they come from: writing one leaves the text and
    // the other views as they were.
    {"ViewsAreCopiedWhenWritten",
     "Dim s As String = \"a\u00E9,b\u00FC,c\u00F6\"\nDim p() As String = Split(s, \",\")\n"
     "p(0) = p(0) + \"x\"\nDim t As String = p(1)\nt = t + \"y\"\nDim m As String = Mid(s, 4, 2)\n"
     "m = m + \"z\"\nPrint p(0) + p(1) + p(2) + t + m + s + NthField(s, \",\", 3) + Trim(\" q \")",
     "a\u00E9xb\u00FCc\u00F6b\u00FCyb\u00FCza\u00E9,b\u00FC,c\u00F6c\u00F6q"},
    // Positions in a long text that is not ASCII, while it grows and in a view of it, walked in
    // both directions and at distant places in turn.
    {"PositionsInLongTextsAndTheirViews",
     "Dim s As String\nDim i, bad As Integer\nFor i = 1 To 3000\ns = s + Chr(233 + i Mod 3)\n"
     "If Asc(Mid(s, i, 1)) <> 233 + i Mod 3 Then bad = bad + 1\nNext\n"
     "Dim v As String = Mid(s, 1001, 1500)\nFor i = 1 To 1500\n"
     "If Asc(Mid(s, 3001 - i, 1)) <> 233 + (3001 - i) Mod 3 Then bad = bad + 1\n"
     "If Asc(Mid(v, i, 1)) <> 233 + (i + 1000) Mod 3 Then bad = bad + 1\n"
     "If Asc(Mid(v, 1501 - i, 1)) <> 233 + (2501 - i) Mod 3 Then bad = bad + 1\nNext\n"
     "Print Str(bad) + Str(Len(v)) + Str(InStr(v, Chr(233) + Chr(234))) + "
     "Str(InStr(500, v, Chr(235))) + Str(Len(Right(v, 700))) + Str(InStr(Right(v, 700), "
     "Chr(235)))",
     "0150025027002"},
    {"Case", "Print Uppercase(\"héllo\") + Lowercase(\"ÀB\") + Titlecase(\"the WORLD is\")",
     "HÉLLOàbThe World Is"},
    // Case is mapped and folded in full: final sigma, ligatures and the sharp s, alike in the
    // case functions, the comparisons and the searches; positions stay those of the text.
    {"FullCaseMapping",
     "Print Lowercase(\"ΟΔΟΣ ΣΑΣ\") + \",\" + Uppercase(\"straße ﬁne\") + \",\" + "
     "Titlecase(\"ﬁne ΟΔΟΣ straße ǆemal o'neil 1st\")",
     "οδος σας,STRASSE FINE,Fine Οδος Straße ǅemal O'neil 1st"},
    {"ComparisonsFoldInFull",
     "Print CStr(\"straße\" = \"STRASSE\") + CStr(\"ﬁ\" = \"FI\") + CStr(\"ς\" = \"Σ\") + "
     "CStr(\"straße\" = \"STRASE\") + CStr(\"straße\" < \"STRASSF\") + "
     "CStr(\"ß\" > \"sr\")\nSelect Case \"STRASSE\"\nCase \"straße\"\nPrint \"sharp\"\n"
     "Case Else\nPrint \"none\"\nEnd Select",
     "TrueTrueTrueFalseTrueTrue|sharp"},
    {"SearchesFoldInFullAtCharacterEdges",
     "Print Str(InStr(\"aßb\", \"SSB\")) + Str(InStr(\"xﬁney\", \"fine\")) + "
     "Str(InStr(\"ßx\", \"X\")) + Str(InStr(\"aßb\", \"s\")) + Str(InStr(\"ﬁ fi\", \"fi\")) "
     "+ Str(InStr(2, \"ﬁ fi\", \"FI\")) + Str(InStr(\"ΟΔΟΣ\", \"ος\")) + "
     "Str(InStr(\"STRASSE\", \"ß\"))",
     "22201335"},
    {"ReplaceAndFieldsFoldInFull",
     "Print Replace(\"Straße!\", \"SS\", \"s\") + \",\" + ReplaceAll(\"ﬁ FI fi\", \"fi\", "
     "\"x\") + \",\" + ReplaceAll(\"STRASSE straße\", \"ß\", \"ss\") + \",\" + "
     "Join(Split(\"aßbSSc\", \"ss\"), \"+\") + \",\" + NthField(\"xﬁyFIz\", \"fi\", 3) + "
     "Str(CountFields(\"xﬁyFIz\", \"fi\"))",
     "Strase!,x x x,STRAssE strasse,a+b+c,z3"},
    {"Trim", "Print \"[\" + Trim(\" a \") + LTrim(\" b \") + RTrim(\" c \") + \"]\"", "[ab  c]"},
    {"ChrAsc", "Print Chr(233) + Str(Asc(\"é\")) + Str(Asc(\"\"))", "é2330"},
    {"ChrEveryLength",
     "Print Chr(127) + Chr(128) + Chr(2047) + Chr(2048) + Chr(65279) + Chr(65536) + Chr(1114111)",
     "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBB\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
    {"ChrInvalid", "Print Chr(-1)", "", 0, ScriptRuntimeErrors::kOutOfRange, 1},
    // Texts of constants are made when compiled, but one that fails fails where it runs.
    {"ChrInvalidFailsWhereItRuns", "Print Chr(72) + Str(1) + CStr(True)\nPrint Chr(-1)", "H1True",
     0, ScriptRuntimeErrors::kOutOfRange, 2},
    {"StrValCStr",
     "Print Str(2.5) + Str(Val(\" 12.5abc\")) + Str(Val(\"x\")) + CStr(\"t\") + "
     "CStr(True) + Str(1e20) + Str(0.1)",
     "2.512.50tTrue1e+200.1"},
    {"Format",
     "Print Format(1234.567, \"#,##0.00\") + \"|\" + Format(0.256, \"0.0%\") + \"|\" + "
     "Format(-5, \"0\") + \"|\" + Format(3, \"000\") + \"|\" + Format(2.5, \"#.##\")",
     "1,234.57|25.6%|-5|003|2.5"},
    {"FormatSections", "Print Format(-5, \"0;(0)\") + Format(0, \"0;(0);zero\")", "(5)zero"},
    {"FormatTrailingBackslash",
     "Print Format(1, \"\\\") + \",\" + Format(2, \"0\\\") + \",\" + Format(-3, \"0;\\\")",
     "\\1,2\\,\\3"},
    {"Fields",
     "Print NthField(\"a,b,c\", \",\", 2) + Str(CountFields(\"a,b,c\", \",\")) + "
     "\"[\" + NthField(\"a,b\", \",\", 5) + \"]\" + Str(CountFields(\"aXbxc\", \"x\"))",
     "b3[]3"},
    // One byte that is not a letter separates as itself, empty fields at both ends and between
    // included; a letter still matches either case.
    {"FieldsOfOneByte",
     "Dim t As String = \",\" + Chr(233) + \",,b,\"\nDim p() As String = Split(t, \",\")\n"
     "Print Str(Ubound(p)) + Join(p, \"|\") + Str(CountFields(t, \",\")) + NthField(t, \",\", 4) + "
     "\"[\" + NthField(t, \",\", 5) + NthField(t, \",\", 6) + NthField(t, \",\", 0) + \"]\" + "
     "Join(Split(\"a\" + Chr(9) + \"b\", Chr(9)), \"+\") + Str(CountFields(\"\", \",\")) + "
     "Str(Ubound(Split(\"\", \",\"))) + Join(Split(\"1x2X3\", \"X\"), \"\")",
     "4|\u00E9||b|5b[]a+b0-1123"},
    {"FieldsOfOneByteCountedWordByWord",
     "Dim t As String\nDim i, n As Integer\nFor i = 1 To 90\nIf i Mod 3 = 0 Or i Mod 7 = 0 Then\n"
     "t = t + \",\"\nn = n + 1\nElse\nt = t + Chr(120 + i * 3)\nEnd If\nNext\n"
     "Print Str(CountFields(t, \",\") - n) + Str(Ubound(Split(t, \",\")) - n)",
     "10"},
    {"SplitJoin",
     "Dim p() As String = Split(\"a,b,,c\", \",\")\nPrint Str(Ubound(p)) + "
     "Join(p, \"-\") + Join(Split(\"x y\"))",
     "3a-b--cx y"},
    {"JoinEmptyAndEmptyFields",
     "Dim e() As String\nPrint \"[\" + Join(e, \",\") + \"]\" + Join(Split(\"a,,b,\", \",\"), "
     "\";\")",
     "[]a;;b;"},
    {"SplitEmpty", "Print Str(Ubound(Split(\"\", \",\"))) + Join(Split(\"ab\", \"\"), \".\")",
     "-1a.b"},
    {"EndOfLine", "Print Str(Len(EndOfLine)) + Str(Asc(EndOfLine()))", "110"},
    {"Math",
     "Print Str(Abs(-2)) + Str(Sqrt(16)) + Str(Sin(0)) + Str(Cos(0)) + Str(Tan(0)) + "
     "Str(Atan(0)) + Str(Exp(0)) + Str(Log(1))",
     "24010010"},
    {"Rounding", "Print Str(Round(2.5)) + Str(Round(-2.5)) + Str(Floor(-1.5)) + Str(Ceil(1.2))",
     "3-3-22"},
    {"PowMinMax", "Print Str(Pow(2, 10)) + Str(Min(3, 1, 2)) + Str(Max(3, 7.5))", "102417.5"},
    {"Rnd", "Dim r As Double = Rnd()\nPrint CStr(r >= 0 And r < 1)", "True"},
    {"UboundMissingDimension", "Dim a(1) As Integer\nPrint Str(Ubound(a, 2))", "", 0,
     ScriptRuntimeErrors::kOutOfBounds, 2},
    {"IndexOutOfBounds", "Dim a(1) As Integer\na(2) = 1", "", 0, ScriptRuntimeErrors::kOutOfBounds,
     2},
    {"ContextError", "Print \"a\"\nFail", "a", 0, 77, 2},
    {"ErrorLineOfWhileCondition",
     "Dim a(1) As Integer\nDim i As Integer\nWhile a(i) = 0\ni = i + 1\n\nWend", "", 0,
     ScriptRuntimeErrors::kOutOfBounds, 3},
    {"ErrorLineOfLoopUntilCondition",
     "Dim a(1) As Integer\nDim i As Integer\nDo\ni = i + 1\n\nLoop Until a(i) = 1", "", 0,
     ScriptRuntimeErrors::kOutOfBounds, 6},
    {"ErrorLineOfDoWhileCondition",
     "Dim a(1) As Integer\nDim i As Integer\nDo While a(i) = 0\ni = i + 1\nLoop", "", 0,
     ScriptRuntimeErrors::kOutOfBounds, 3},
    {"ErrorLineInsideMethod", "Sub S()\nDim a() As Integer\na(0) = 1\nEnd Sub\n\nS", "", 0,
     ScriptRuntimeErrors::kOutOfBounds, 3},
};

using E = ScriptCompileErrors;
const Case kCompileErrors[] = {
    {"Syntax", "Dim x As Integer\nx = (1 +", "", int32_t(E::Syntax), 0, 2},
    {"UnknownStatement", "Print \"a\"\nGoto 10", "", int32_t(E::UndefinedIdentifier), 0, 2},
    {"SyntaxMissingEndIf", "If True Then\nPrint \"a\"\n", "", int32_t(E::Syntax), 0, 3},
    {"SyntaxBadCharacter", "Print \"a\"\nPrint 1 # 2", "", int32_t(E::Syntax), 0, 2},
    {"SyntaxUnclosedText", "\nPrint \"abc", "", int32_t(E::Syntax), 0, 2},
    {"NothingRunsBeforeACompileError", "Print \"a\"\nPrint b", "", int32_t(E::UndefinedIdentifier),
     0, 2},
    {"UndefinedIdentifier", "Dim x As Integer\nx = y + 1", "", int32_t(E::UndefinedIdentifier), 0,
     2},
    {"UndefinedType", "Dim x As Number", "", int32_t(E::UndefinedIdentifier), 0, 1},
    {"TypeMismatch", "Dim s As String\nPrint Str(s + 1)", "", int32_t(E::TypeMismatch), 0, 2},
    {"ConditionMustBeBoolean", "If 1 Then Print \"a\"", "", int32_t(E::TypeMismatch), 0, 1},
    {"IncompatibleAssignment", "Dim i As Integer\ni = \"a\"", "",
     int32_t(E::IncompatibleAssignment), 0, 2},
    {"TooManyParameters", "Print Len(\"a\", \"b\")", "", int32_t(E::TooManyParameters), 0, 1},
    {"NotEnoughParameters", "Print Mid(\"a\")", "", int32_t(E::NotEnoughParameters), 0, 1},
    {"WrongCountOfOverloads", "Print Str(Add(1))", "", int32_t(E::WrongParameterCount), 0, 1},
    {"WrongCountOfMethod", "Sub S(a As Integer)\nEnd Sub\nS 1, 2", "",
     int32_t(E::TooManyParameters), 0, 3},
    {"IncompatibleParameters", "Print Len(5)", "", int32_t(E::IncompatibleParameters), 0, 1},
    {"UndefinedOperator", "Print CStr(\"a\" - \"b\")", "", int32_t(E::UndefinedOperator), 0, 1},
    {"LogicNeedsBoolean", "Print CStr(1 And 2)", "", int32_t(E::LogicNeedsBoolean), 0, 1},
    {"BoundsMustBeIntegers", "Dim a(1.5) As Integer", "", int32_t(E::BoundsNotInteger), 0, 1},
    {"SubInExpression", "Sub S()\nEnd Sub\nPrint CStr(S())", "", int32_t(E::NotAFunction), 0, 3},
    {"NotAnArray", "Dim i As Integer\ni(0) = 1", "", int32_t(E::NotAnArray), 0, 2},
    {"NotEnoughSubscripts", "Dim m(1, 1) As Integer\nm(0) = 1", "", int32_t(E::NotEnoughSubscripts),
     0, 2},
    {"TooManySubscripts", "Dim a(1) As Integer\nPrint Str(a(0, 0))", "",
     int32_t(E::TooManySubscripts), 0, 2},
    {"AssignEntireArray", "Dim a() As Integer\na = 5", "", int32_t(E::ArrayAssignment), 0, 2},
    {"ArrayInExpression", "Dim a() As Integer\nPrint Str(a + 1)", "", int32_t(E::ArrayInExpression),
     0, 2},
    {"ExpressionByRef", "Swap \"a\", \"b\"", "", int32_t(E::ExpressionByRef), 0, 1},
    {"DuplicateVariable", "Dim a As Integer\nDim A As String", "", int32_t(E::DuplicateIdentifier),
     0, 2},
    {"DuplicateMethod", "Sub S()\nEnd Sub\nSub S()\nEnd Sub", "", int32_t(E::DuplicateIdentifier),
     0, 3},
    {"ReturnValueFromSub", "Sub S()\nReturn 1\nEnd Sub", "", int32_t(E::ReturnValueFromSub), 0, 2},
    {"SelectCaseArray", "Dim a() As Integer\nSelect Case a\nEnd Select", "",
     int32_t(E::SelectCaseType), 0, 2},
    {"Self", "Print Str(Self)", "", int32_t(E::SelfOutsideClass), 0, 1},
    {"SubInsideBlock", "If True Then\nSub S()\nEnd Sub\nEnd If", "", int32_t(E::Syntax), 0, 2},
};

// ValuesIn copies the rows; the strings they point to are literals and live as long as the
// program. The lambda names each test after its row, as in
// Statements/Conformance.PrintsOrFails/ForStep, so Name has to be unique within its table and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Statements, Conformance, ::testing::ValuesIn(kStatements),
                         [](const auto& info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(Operators, Conformance, ::testing::ValuesIn(kOperators),
                         [](const auto& info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(Builtins, Conformance, ::testing::ValuesIn(kBuiltins),
                         [](const auto& info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(CompileErrors, Conformance, ::testing::ValuesIn(kCompileErrors),
                         [](const auto& info) { return std::string(info.param.Name); });

// An endless loop ends because the host says so. The runtime asks Event_Yield once an interval of
// ScriptRuntime::kYieldMicroseconds has passed, and the third answer is false, which raises
// kStopped.
TEST(SorelScript, ControllerStopsAnEndlessLoop) {
    TestEngine engine;
    engine.StopAfterYields = 3;
    engine.Source = "Dim i As Integer\nDo\ni = i + 1\nLoop";
    engine.Run();
    EXPECT_EQ(engine.Yields, 3);
    EXPECT_EQ(engine.RuntimeNumber, ScriptRuntimeErrors::kStopped);
    EXPECT_EQ(engine.ErrorLine, 3);
}

TEST(SorelScript, ControllerStopsEndlessRecursionThroughCalls) {
    TestEngine engine;
    engine.StopAfterYields = 2;
    engine.Source = "Sub S()\nS\nEnd Sub\nWhile True\nS\nWend";
    engine.Run();
    // Which of the two comes first depends on the clock: yields are timed, so the recursion may
    // reach the stack limit before the second one is asked for.
    EXPECT_TRUE(engine.RuntimeNumber == ScriptRuntimeErrors::kStopped ||
                engine.RuntimeNumber == ScriptRuntimeErrors::kStackOverflow);
}

TEST(SorelScript, DeepRecursionIsARuntimeError) {
    TestEngine engine;
    // The + 1 after the call keeps each F waiting for the next one, so the calls pile up without
    // returning.
    engine.Source = "Function F(n As Integer) As Integer\nReturn F(n + 1) + 1\nEnd Function\n"
                    "Print Str(F(0))";
    engine.Run();
    EXPECT_EQ(engine.RuntimeNumber, ScriptRuntimeErrors::kStackOverflow);
    EXPECT_EQ(engine.ErrorLine, 2);
    // The engine is usable afterwards.
    engine.Run();
    // The second Run finds Source and Context unchanged and reuses the compiled program, with a
    // new ScriptRuntime and new slots.
    EXPECT_EQ(engine.RuntimeNumber, ScriptRuntimeErrors::kStackOverflow);
}

// Nesting is bounded while parsing. Parentheses, signs and Not are tried as three ways to nest an
// expression, and blocks separately, since each could exhaust the stack of a parser that calls
// itself.
TEST(SorelScript, DeepNestingIsACompileErrorNotACrash) {
    for (const char* open : {"(", "-", "Not "}) {
        TestEngine engine;
        std::string source = "Print Str(";
        // These are 10000 openers of one sort and no closers: the limit has to be met on the way
        // in, before the missing closing parts could be noticed and reported as Syntax.
        for (int i = 0; i < 10000; ++i)
            source += open;
        engine.Source = source + "1";
        engine.Run();
        EXPECT_EQ(engine.CompileNumber, int32_t(E::ParserOverflow)) << open;
    }
    TestEngine engine;
    std::string blocks;
    // Here 5000 blocks are opened without an End If. Without a limit the source would end in
    // Syntax, as in the SyntaxMissingEndIf row.
    for (int i = 0; i < 5000; ++i)
        blocks += "If True Then\n";
    engine.Source = blocks;
    engine.Run();
    EXPECT_EQ(engine.CompileNumber, int32_t(E::ParserOverflow));
}

// Precompile goes through the same compile() as Run but stops there, so a compile error is
// reported at once and valid source has no visible effect.
TEST(SorelScript, PrecompileReportsErrorsWithoutRunning) {
    TestEngine engine;
    engine.Source = "Print \"a\"";
    engine.Precompile(2);
    EXPECT_EQ(engine.Output, "");
    EXPECT_EQ(engine.CompileNumber, 0);
    engine.Source = "Print \"a\"\nPrint 1 +";
    engine.Precompile(2);
    EXPECT_EQ(engine.CompileNumber, int32_t(E::Syntax));
    EXPECT_EQ(engine.ErrorLine, 2);
    EXPECT_EQ(engine.ErrorMessage, "Syntax does not make sense.");
}

// The kept program must not outlive its source: compile() compares the strings, so the second Run
// prints "b" and not "a" again. Output gathers both runs.
TEST(SorelScript, RunAgainAfterTheSourceChanged) {
    TestEngine engine;
    engine.Source = "Print \"a\"";
    engine.Run();
    engine.Source = "Print \"b\"";
    engine.Run();
    EXPECT_EQ(engine.Output, "a|b");
}

TEST(SorelScript, ScriptsReachTheContextByName) {
    TestEngine engine;
    // The test keeps its own pointer of type TestContext, because engine.Context is an
    // iScriptContext and does not show Text or Result.
    auto context = std::make_shared<TestContext>();
    context->Text = "line";
    engine.Context = context;
    engine.Source = "Result = Len(GetText()) * 1.5";
    engine.Run();
    // Len("line") is 4 and 4 * 1.5 is 6, which a double holds exactly, so EXPECT_EQ is enough.
    EXPECT_EQ(context->Result, 6.0);
}

// Context is null here. Names are resolved while compiling, so the script fails before it runs,
// and the error is a compile error, not a failed call.
TEST(SorelScript, WithoutAContextItsNamesAreUndefined) {
    TestEngine engine;
    engine.Source = "Result = 1";
    engine.Run();
    EXPECT_EQ(engine.CompileNumber, int32_t(E::UndefinedIdentifier));
}

// Runs with the default limit. The text has 2 characters and doubles on each pass, so after 30
// passes it would take 2^31 bytes, 2 GiB; a limit of at most 1 GiB is passed before that.
TEST(SorelScript, TextThatWouldExceedTheLimitIsARuntimeError) {
    TestEngine engine;
    engine.Source = "Dim s As String = \"ab\"\nWhile True\ns = s + s\nWend";
    engine.Run();
    // A refusal by the budget and a std::bad_alloc caught in Run carry this same number, so the
    // test holds whichever comes first.
    EXPECT_EQ(engine.RuntimeNumber, ScriptRuntimeErrors::kOutOfMemory);
}

// Pins a range and not a value: the limit has to be positive and may reach exactly 2^30 =
// 1073741824 bytes.
TEST(SorelScript, TheDefaultMemoryBudgetIsAtMostOneGibibyte) {
    EXPECT_GT(ScriptMemory::DefaultLimit(), 0);
    EXPECT_LE(ScriptMemory::DefaultLimit(), int64_t(1) << 30);
}

// Texts share their bytes (views, copies, a text stored in a second place) and grow, shrink and
// are rewritten where they are when one value owns them: each case writes one of them while
// another holds it, across growths that move a text, and checks every holder.
const Case kSharing[] = {
    {"ViewKeptWhileItsTextGrows",
     "Dim s As String = \"ab\"\nDim v As String = Mid(s, 2, 1)\nDim i As Integer\n"
     "For i = 1 To 20\ns = s + s\nIf i = 10 Then v = Mid(s, 1023, 3)\nNext\n"
     "Print v + Str(Len(s)) + Right(s, 3)",
     "aba2097152bab"},
    {"ElementKeptAfterItsSourceIsWritten",
     "Dim s As String = \"k\" + \"1,k2,k3\"\nDim p() As String = Split(s, \",\")\n"
     "s = \"zz\" + s\ns = s + \"!\"\nDim q() As String = Split(s, \",\")\ns = Str(9)\n"
     "Print p(0) + p(1) + p(2) + \"|\" + q(0) + q(2) + \"|\" + s",
     "k1k2k3|zzk1k3!|9"},
    {"ElementPassedByRefAndWritten",
     "Sub Change(ByRef x As String)\nx = x + \"!\"\nx = Mid(x, 2) + Chr(233)\nEnd Sub\n"
     "Dim p() As String = Split(\"ab,cd\", \",\")\nDim kept As String = p(0)\nChange p(0)\n"
     "Change p(1)\nPrint p(0) + p(1) + kept + Str(Len(p(0)))",
     "b!\u00E9d!\u00E9ab3"},
    {"StoredTextGivesBackRoomAndStaysApart",
     "Dim a(2), b(2) As String\nDim line As String\nDim i, j As Integer\nFor i = 0 To 2\n"
     "line = Str(i)\nFor j = 1 To 140\nline = line + \"x\"\nNext\nDim kept As String = line\n"
     "a(i) = line\nb(i) = kept\nline = line + \"y\"\nNext\n"
     "Print Str(Len(a(0))) + Right(a(2), 2) + Str(Len(b(1))) + Left(b(1), 2) + Right(line, 2)",
     "141xx1411xxy"},
    {"TextRewrittenFromItself",
     "Dim s As String = \"abc\"\nDim i As Integer\nFor i = 1 To 12\ns = Mid(s, 2) + s\nNext\n"
     "Print Str(Len(s)) + Left(s, 5)\ns = Left(s, 2) + \"-\"\ns = s + s\nPrint s",
     "8193abcbc|ab-ab-"},
    // A long text that is not ASCII, indexed by a walk, then rewritten where it is: its old
    // positions are forgotten.
    {"RewrittenTextForgetsItsPositions",
     "Dim s As String\nDim i As Integer\nFor i = 1 To 3000\ns = s + Chr(233)\nNext\n"
     "Print Str(Len(s)) + Mid(s, 2999, 1)\ns = \"ab\" + Chr(8364) + \"cd\"\n"
     "Print Str(Len(s)) + Mid(s, 4, 1) + Str(InStr(s, \"d\"))",
     "3000\u00E9|5c5"},
    // Texts built for elements are cut from shared blocks, over several blocks here: each keeps
    // its own bytes and characters while the others are written, passed ByRef, cut away by Redim
    // or replaced by a text too long to be cut.
    {"ElementsCutFromSharedBlocks",
     "Sub Change(ByRef x As String)\nx = x + \"?\"\nEnd Sub\n"
     "Dim pad As String = \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"\nDim a(4999) As String\n"
     "Dim i, bad As Integer\nFor i = 0 To 4999\n"
     "a(i) = Str(i) + Chr(233 + i Mod 2) + \"-\" + Left(pad, i Mod 40)\nNext\nFor i = 0 To 4999\n"
     "If Len(a(i)) <> Len(Str(i)) + 2 + i Mod 40 Or Mid(a(i), Len(Str(i)) + 1, 1) <> "
     "Chr(233 + i Mod 2) Then bad = bad + 1\nNext\nDim kept As String = a(7)\n"
     "a(7) = a(7) + \"!\"\nChange a(8)\nRedim a(10)\na(10) = Chr(8364) + a(10)\n"
     "Dim big As String = \"y\"\nFor i = 1 To 11\nbig = big + big\nNext\n"
     "a(1) = Left(big, 1500) + a(1)\nPrint Str(bad) + kept + a(7) + a(8) + a(10) + "
     "Str(Len(a(10))) + Str(InStr(a(10), \"-\")) + Str(Len(a(1))) + Right(a(1), 3)",
     "07\u00EA-xxxxxxx7\u00EA-xxxxxxx!8\u00E9-xxxxxxxx?\u20AC10\u00E9-xxxxxxxxxx1551504\u00EA-x"},
    {"ElementGivenAVariablesText",
     "Dim a(2) As String\nDim s As String = \"ab\" + Chr(233)\na(0) = s\ns = \"x\" + Str(1)\n"
     "s = s + \"y\"\na(1) = a(0)\na(0) = a(0)\nSwap a(1), a(2)\n"
     "Print a(0) + a(1) + a(2) + s + Str(Len(a(2)))",
     "ab\u00E9ab\u00E9x1y3"},
    // Long texts move into blocks of their own, as a copy or as they grow in place, past views
    // and copies taken before.
    {"LongTextsKeepTheirViewsAndCopies",
     "Dim s As String = \"ab\"\nDim v, c As String\nDim i As Integer\n"
     "For i = 1 To 23\ns = s + s\nIf i = 10 Then v = Mid(s, 1023, 3)\nIf i = 20 Then c = s\nNext\n"
     "Dim w As String = Mid(s, 9000000, 4)\ns = Mid(s, 2) + \"!\"\n"
     "Print v + Str(Len(c)) + Right(c, 2) + w + Str(Len(s)) + Right(s, 3) + Left(s, 2)",
     "aba2097152abbaba16777216ab!ba"},
    // Enough element texts that they are cut from the arena's largest blocks; half of them are
    // then replaced.
    {"ElementsCutFromLargeBlocks",
     "Dim pad As String = \"x\"\nDim i, bad As Integer\nFor i = 1 To 10\npad = pad + pad\nNext\n"
     "Dim a(19999) As String\nFor i = 0 To 19999\na(i) = Str(i) + Left(pad, 900 + i Mod 7)\nNext\n"
     "For i = 0 To 19999 Step 2\na(i) = Str(i)\nNext\nFor i = 0 To 19999\n"
     "If i Mod 2 = 1 And Len(a(i)) <> Len(Str(i)) + 900 + i Mod 7 Then bad = bad + 1\n"
     "If i Mod 2 = 0 And a(i) <> Str(i) Then bad = bad + 1\nNext\n"
     "Print Str(bad) + Left(a(19999), 6) + Right(a(19999), 1) + a(19998)",
     "019999xx19998"},
    // Lines of a split given a head or a tail keep the split's bytes where they are: read as
    // text, measured, searched, compared, cut, built on further, stored into and out of arrays,
    // passed ByRef and joined, each shows its own bytes, and the ones kept from before a change
    // stay as they were.
    {"TextsAroundLongViews",
     "Dim pad As String = \"0123456789abcdefghijklmnopqrstuvwxyz\"\n"
     "Dim p() As String = Split(pad + Chr(233) + \",\" + pad + \",\" + pad, \",\")\n"
     "p(0) = Str(7) + \":\" + p(0)\np(1) = p(1) + \"!\" + Chr(8364)\np(2) = \"<\" + p(2) + \">\"\n"
     "Dim q As String = p(0)\nq = \"x\" + q\n"
     "Print Str(Len(p(0))) + Mid(p(0), 2, 3) + Mid(p(0), 39, 1) + Str(InStr(p(0), \"Z\")) + "
     "Str(InStr(3, q, \"7\"))\n"
     "Print Str(Len(p(1))) + Right(p(1), 3) + Str(InStr(p(1), Chr(8364))) + Left(p(2), 2) + "
     "Right(p(2), 2) + Str(Len(q)) + Left(q, 4)\n"
     "Print CStr(p(0) > p(1)) + CStr(p(2) = \"<\" + pad + \">\") + CStr(q = \"X7:\" + pad + "
     "Chr(233)) + Uppercase(Mid(p(1), 35))",
     "39:01\u00E93811|38z!\u20AC38<0z>40x7:0|TrueTrueTrueYZ!\u20AC"},
    {"TextsAroundViewsStoredPassedAndJoined",
     "Sub Wrap(ByRef x As String)\nx = \"[\" + x + \"]\"\nEnd Sub\n"
     "Dim pad As String = \"0123456789abcdefghijklmnopqrstuvwxyz\"\n"
     "Dim p() As String = Split(pad + \",\" + pad + Chr(233) + \",\" + pad, \",\")\n"
     "Dim i As Integer\nFor i = 0 To 2\np(i) = Str(i) + \"-\" + p(i)\nNext\n"
     "Dim kept As String = p(1)\nWrap p(1)\nWrap kept\nDim a(1) As String\na(0) = p(2)\n"
     "p(2) = \"short\"\na(1) = a(0) + \"+\"\nkept = kept + \"?\"\np(0) = Left(pad, 2) + p(0)\n"
     "Dim j As String = Join(p, \"|\")\n"
     "Print Str(Len(j)) + Left(j, 6) + Mid(j, 42, 4) + Right(j, 7) + Str(Len(p(1)))\n"
     "Print Right(kept, 4) + Left(kept, 4) + Right(a(0), 2) + Right(a(1), 3) + Left(a(1), 3) + "
     "Str(Len(Join(a, \"\")))",
     "88010-01[1-0]|short41|z\u00E9]?[1-0yzyz+2-077"},
    // A head or tail longer than a record keeps is copied with the view into one text.
    {"LongHeadsAroundViewsAreCopied",
     "Dim pad As String = \"0123456789abcdefghijklmnopqrstuvwxyz\"\nDim big As String = pad\n"
     "Dim i As Integer\nFor i = 1 To 5\nbig = big + big\nNext\n"
     "Dim p() As String = Split(pad + \",\" + pad, \",\")\np(0) = big + p(0)\n"
     "p(1) = \"a\" + p(1) + big\np(1) = \"b\" + p(1)\n"
     "Print Str(Len(p(0))) + Right(p(0), 3) + Str(Len(p(1))) + Left(p(1), 3) + Right(p(1), 2)",
     "1188xyz1190ba0yz"},
    // Positions in short views of a text that is not ASCII are found within the views.
    {"PositionsInShortViewsOfATextThatIsNotAscii",
     "Dim p() As String = Split(\"a\u00E9\u20ACb,xyz,\u20AC\u20AC\u00E9\", \",\")\n"
     "Print Mid(p(0), 2, 2) + Str(InStr(p(0), \"b\")) + Right(p(2), 2) + Str(InStr(p(2), "
     "\"\u00E9\")) + Left(p(0), 3) + Mid(p(1), 2) + \"[\" + Mid(p(0), 9) + \"]\" + "
     "Str(InStr(5, p(0), \"b\")) + Str(Len(p(2)))",
     "\u00E9\u20AC4\u20AC\u00E93a\u00E9\u20ACyz[]03"},
    // A join handed to a method that takes joins is the text Join makes, whether or not the
    // method's other arguments let it go as its array and separator.
    {"JoinHandedToAContextMethod",
     "Dim p() As String = Split(\"a b c\")\nDim n As Integer = 4\nPut(Join(p, \"-\"), n)\n"
     "Print GetText()\nPut(Join(p), 5)\nPrint GetText()\nPut(Join(p, \"\"), Add(n, 1))\n"
     "Print GetText()",
     "a-b-c4|a b c5|abc5"},
    {"JoinOfViewsAndBuiltTexts",
     "Dim p() As String = Split(\"a\u00E9 b c\")\np(1) = p(1) + Chr(8364)\n"
     "Dim j As String = Join(p, \"--\")\np(0) = \"z\"\nPrint j + Str(Len(j)) + Join(p, \"\")",
     "a\u00E9--b\u20AC--c9zb\u20ACc"},
};

// In ViewKeptWhileItsTextGrows s has 2048 characters after 10 doublings, a at odd positions and b
// at even ones, so the view from 1023 is aba; it still reads aba when the length has reached
// 2097152. TextRewrittenFromItself joins the text without its first character to the whole text,
// taking a length L to 2L - 1: from 3, twelve passes give 8193. In LongHeadsAroundViewsAreCopied
// big has 36 * 32 = 1152 characters, so p(0) has 1152 + 36 = 1188 and p(1) has 1 + 1 + 36 + 1152 =
// 1190.
INSTANTIATE_TEST_SUITE_P(Sharing, Conformance, ::testing::ValuesIn(kSharing),
                         [](const auto& info) { return std::string(info.param.Name); });

// Scripts that grow past a budget of 64 MiB stop with a run-time error at the line that asked
// for too much; memory given back by freed values can be used again.
const Case kMemory[] = {
    {"Arrays",
     "Dim a(900000) As Integer\nDim b(900000) As Integer\nDim c(900000) As Integer\n"
     "Dim d(900000) As Integer\nPrint \"all\"",
     "", 0, ScriptRuntimeErrors::kOutOfMemory, 4},
    {"RedimGrowth",
     "Dim a() As String\nDim i As Integer\nFor i = 1 To 100\nRedim a(i * 100000)\nNext", "", 0,
     ScriptRuntimeErrors::kOutOfMemory, 4},
    {"ArrayOfTexts",
     "Dim a(100) As String\nDim s As String = Left(Str(Rnd()), 1)\nDim i As Integer\n"
     "For i = 1 To 22\ns = s + s\nNext\nFor i = 0 To 100\na(i) = s + Str(i)\nNext",
     "", 0, ScriptRuntimeErrors::kOutOfMemory, 8},
    {"TextDoubling", "Dim s As String = \"ab\"\nWhile True\ns = s + s\nWend", "", 0,
     ScriptRuntimeErrors::kOutOfMemory, 3},
    {"SplitIntoCharacters",
     "Dim s As String = \"ab\"\nDim i As Integer\nFor i = 1 To 22\ns = s + s\nNext\n"
     "Dim p() As String = Split(s, \"\")",
     "", 0, ScriptRuntimeErrors::kOutOfMemory, 6},
    {"JoinPastTheBudget",
     "Dim s As String = \"ab\"\nDim i As Integer\nFor i = 1 To 22\ns = s + s\nNext\n"
     "Dim a(9) As String\nFor i = 0 To 9\na(i) = s\nNext\nDim j As String = Join(a, \"\")",
     "", 0, ScriptRuntimeErrors::kOutOfMemory, 10},
    {"JoinHandedToAContextMethodPastTheBudget",
     "Dim s As String = \"ab\"\nDim i As Integer\nFor i = 1 To 22\ns = s + s\nNext\n"
     "Dim a(9) As String\nFor i = 0 To 9\na(i) = s\nNext\nPut(Join(a, \"\"), i)",
     "", 0, ScriptRuntimeErrors::kOutOfMemory, 10},
    {"FreedMemoryIsUsedAgain",
     "Dim i, j As Integer\nFor i = 1 To 20\nDim a(1000000) As Integer\nDim s As String = \"x\"\n"
     "For j = 1 To 22\ns = s + s\nNext\nNext\nPrint \"done\"",
     "done"},
};

class MemoryBudget : public ::testing::TestWithParam<Case> {};

// The budget stops a script with a run-time error at the statement that asked for too much. The
// last row is the opposite check: its script asks for more than the budget in total but gives
// memory back in time, so it must finish.
TEST_P(MemoryBudget, StopsTheScript) {
    const Case& c = GetParam();
    TestEngine engine;
    engine.Context = std::make_shared<TestContext>();
    // This is 67108864 bytes. It is set before Run, which hands MemoryLimit to the runtime it
    // creates.
    engine.MemoryLimit = int64_t(64) << 20;
    engine.Source = c.Source;
    engine.Run();
    // Sizes are judged when the statement runs, so even a script that cannot fit has to compile.
    EXPECT_EQ(engine.CompileNumber, 0) << engine.ErrorMessage;
    EXPECT_EQ(engine.RuntimeNumber, c.RuntimeError) << engine.ErrorMessage;
    if (c.RuntimeError) {
        EXPECT_EQ(engine.ErrorLine, c.Line);
        // The budget's own message names its size. The plain "Out of memory." that Run reports for
        // std::bad_alloc does not, so this check also shows that the budget stopped the script and
        // not the allocator.
        EXPECT_NE(engine.ErrorMessage.find("64 MiB"), std::string::npos) << engine.ErrorMessage;
    }
    EXPECT_EQ(engine.Output, c.Output);
}

INSTANTIATE_TEST_SUITE_P(Scripts, MemoryBudget, ::testing::ValuesIn(kMemory),
                         [](const auto& info) { return std::string(info.param.Name); });

// Bounds are inclusive, so this asks for 1000001 * 1000001 elements, about 10^12. The expected
// number is kOutOfBounds and not kOutOfMemory: the size itself is refused, whatever the budget.
TEST(SorelScript, HugeArrayIsARuntimeErrorNotAnAllocation) {
    TestEngine engine;
    engine.Source = "Dim a(1000000, 1000000) As Integer";
    engine.Run();
    EXPECT_EQ(engine.RuntimeNumber, ScriptRuntimeErrors::kOutOfBounds);
}

TEST(SorelScript, FixtureScriptReversesLines) {
    // The macro has to be a string literal, since it is joined to the path when compiling. If the
    // file cannot be opened, Source is empty and the output check fails.
    std::ifstream file(VORLANE_TESTDATA "/testdata/reverse_lines.bas");
    std::stringstream source;
    source << file.rdbuf();
    TestEngine engine;
    auto context = std::make_shared<TestContext>();
    // Four lines, with a two-byte character, an empty line and a last line without a line break,
    // so that reversing by bytes or dropping an empty line would show.
    context->Text = "abc\nhé\n\nxyz1";
    engine.Context = context;
    engine.Source = source.str();
    engine.Run();
    EXPECT_EQ(engine.CompileNumber, 0) << engine.ErrorLine;
    EXPECT_EQ(engine.Output, "cba|éh||1zyx");
    // The 9 equals 3 + 2 + 0 + 4, the characters of the four lines with é counted once.
    EXPECT_EQ(context->Result, 9.0);
}

} // namespace
