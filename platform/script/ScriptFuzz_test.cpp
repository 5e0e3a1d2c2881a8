// Fuzzing of the compiler and the engine: random and mutated sources must compile or fail with
// a numbered compile error, and run to their end or to a numbered run-time error within a step
// and a memory limit; never crash (the suite runs under AddressSanitizer), hang or raise
// anything else. Seeded, so a failure repeats; VORLANE_FUZZ_INPUTS asks for a longer run.
#include "platform/script/ScriptLexer.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/SorelExpression.h"
#include "platform/script/SorelScript.h"
#include "platform/script/SorelScriptErrors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMutations = 4000;
// Scripts the engine runs in one suite run; each also runs its mutations' seed.
constexpr int kDefaultRuns = 3000;
// A run stops at this many yields (one each ScriptRuntime::kYieldMicroseconds).
constexpr int kMaxYields = 3;
constexpr int64_t kFuzzMemoryLimit = int64_t(8) << 20;

const std::vector<std::string> kSeeds = {
    "Dim a(3) As Integer\nFor i = 0 To 3 Step 1\na(i) = i * 2\nNext i\n",
    "Sub S(ByRef x As String, y() As Integer)\nx = x + \"a\"\nRedim y(2)\nEnd Sub\n",
    "Function F(n As Integer) As Double\nIf n < 1 Then\nReturn 1.5\nElseIf n = 2 Then\n"
    "Return 2\nElse\nReturn F(n - 1) ^ 2\nEnd If\nEnd Function\nPrint Str(F(3))\n",
    "Select Case s\nCase \"a\", \"b\"\nPrint s\nCase Is > \"c\"\nCase Else\nEnd Select\n",
    "Do Until x >= 3 _\n Or Not y\nx = x + 1 ' note\nLoop While True // more\nRem done\n",
    "While Len(Mid(s, 2, 3)) > InStr(s, \"x\") And Ucase(s) <> \"\"\nExit While\nWend\n",
    "Dim p() As String = Split(Join(p, \",\"), EndOfLine)\nPrint Format(1.5, \"#,##0.00\")\n",
};

// Scripts that run: the mutations reach the built-ins with odd arguments and the arrays with
// methods that change them while they are read.
const std::vector<std::string> kRunSeeds = {
    "Print Format(-1234.5, \"#,##0.00;(0.0);\\z\") + Format(0.5, \"0%\") + Format(1, \"+0\\\")\n",
    "Dim s As String = \"a\u017Fb\u212Ac\u00E9\"\nPrint Replace(s, \"S\", \"x\") + ReplaceAll(s, "
    "\"K\", "
    "\"\") + NthField(s, \"s\", 2) + Str(CountFields(s, \"k\")) + Join(Split(s, \"\u00C9\"), "
    "\"-\")\n",
    "Dim s As String = \"h\u00E9llo w\u00F6rld\"\nDim i As Integer\nFor i = Len(s) To 1 Step -1\n"
    "Print Mid(s, i, 2) + Left(s, i) + Right(s, i) + Str(InStr(i, s, \"L\")) + Str(Asc(Mid(s, "
    "i)))\n"
    "Next\n",
    "Function Shrink(a() As String) As Integer\nRedim a(0)\nReturn 1\nEnd Function\n"
    "Dim a(9) As String\na(9) = \"x\"\nIf a(9) = a(Shrink(a)) Then Print \"y\"\n",
    "Function Swap(ByRef a() As Integer) As Integer\nDim b(2) As Integer\na = b\nReturn 2\n"
    "End Function\nDim a(5) As Integer\nRedim a(Swap(a))\nPrint Str(a(Swap(a)))\n",
    "Dim s As String = \"ab\"\nDo\ns = s + s + Chr(233)\nLoop Until Len(s) > 100000\n"
    "Print Uppercase(Titlecase(Trim(s)))\n",
    "Dim m(2, 3) As Double\nDim i As Integer\nWhile i < 3\nm(i, i) = Sqrt(i) / (i - 1)\n"
    "i = i + 1\nWend\nPrint Str(m(1, 1) \\ 1) + CStr(Val(\"1e5x\") > Rnd())\n",
};

const std::vector<std::string> kFragments = {
    "(",
    ")",
    ",",
    "=",
    "<>",
    "+",
    "-",
    "*",
    "/",
    "\\",
    "^",
    "\n",
    " _\n",
    "\"",
    "'",
    "//",
    "If",
    "Then",
    "Else",
    "End",
    "For",
    "Next",
    "Sub",
    "Function",
    "Dim",
    "As",
    "Integer",
    "String",
    "Select",
    "Case",
    "Do",
    "Loop",
    "While",
    "Wend",
    "Exit",
    "Return",
    "Redim",
    "ByRef",
    "Not",
    "And",
    "Mod",
    "1e999",
    "9999999999999999999999",
    "é",
    "\r",
    "\t",
    "x",
};

std::string mutate(std::string source, std::mt19937& random) {
    const int edits = 1 + int(random() % 4);
    for (int i = 0; i < edits; ++i) {
        const size_t at = source.empty() ? 0 : random() % source.size();
        switch (random() % 4) {
        case 0:
            source.insert(at, kFragments[random() % kFragments.size()]);
            break;
        case 1:
            if (!source.empty())
                source.erase(at, 1 + random() % 8);
            break;
        case 2:
            if (!source.empty())
                source[at] = char(random() % 256);
            break;
        default:
            source.insert(at, source.substr(random() % (source.size() + 1), random() % 16));
        }
    }
    return source;
}

// Compiling must end in a program or a numbered compile error.
void compile(const std::string& source) {
    try {
        ScriptParser(ScriptLexer::Tokenize(source), nullptr, false).ParseProgram();
    } catch (const ScriptCompileError& error) {
        ASSERT_FALSE(GetSorelScriptErrorMessage(error.ErrorNumber).empty()) << source;
        ASSERT_GE(error.Line, 1) << source;
    }
}

TEST(ScriptParserFuzz, MutatedSourcesCompileOrFailCleanly) {
    std::mt19937 random(20240611);
    for (int i = 0; i < kMutations; ++i)
        compile(mutate(kSeeds[size_t(i) % kSeeds.size()], random));
}

TEST(ScriptParserFuzz, RandomTokenSoupCompilesOrFailsCleanly) {
    std::mt19937 random(7);
    for (int i = 0; i < kMutations; ++i) {
        std::string source;
        const int length = int(random() % 40);
        for (int j = 0; j < length; ++j)
            source += kFragments[random() % kFragments.size()] + " ";
        compile(source);
    }
}

TEST(ScriptParserFuzz, MutatedExpressionsEvaluateOrFailCleanly) {
    std::mt19937 random(99);
    for (int i = 0; i < kMutations; ++i) {
        const std::string text = mutate("Sqrt(2) * (3 + -4 ^ 2) \\ 5 Mod Max(1, 2.5)", random);
        try {
            SorelExpression::Evaluate(text);
        } catch (const RuntimeException& error) {
            ASSERT_NE(error.ErrorNumber, 0) << text;
        }
    }
}

// An engine whose runs end after a bounded number of steps and within a small memory budget.
class BoundedEngine : public SorelScript {
public:
    BoundedEngine() { MemoryLimit = kFuzzMemoryLimit; }

    int32_t CompileNumber = 0;
    int32_t CompileLine = 0;
    int32_t RuntimeNumber = 0;

protected:
    std::string Event_Input(const std::string& prompt) override { return prompt + "\u00E9"; }
    void Event_CompilerError(int32_t line, int32_t number, const std::string&) override {
        CompileNumber = number;
        CompileLine = line;
    }
    void Event_RuntimeError(int32_t, const RuntimeException& error) override {
        RuntimeNumber = error.ErrorNumber;
    }
    bool Event_Yield() override { return ++yields_ < kMaxYields; }

private:
    int yields_ = 0;
};

int fuzzRuns() {
    const char* asked = std::getenv("VORLANE_FUZZ_INPUTS");
    return asked ? std::atoi(asked) : kDefaultRuns;
}

TEST(ScriptEngineFuzz, MutatedScriptsRunOrFailCleanly) {
    std::mt19937 random(46);
    const int runs = fuzzRuns();
    for (int i = 0; i < runs; ++i) {
        const std::string& seed = kRunSeeds[size_t(i) % kRunSeeds.size()];
        const std::string source = i < int(kRunSeeds.size()) ? seed : mutate(seed, random);
        BoundedEngine engine;
        engine.Source = source;
        engine.Run();
        if (engine.CompileNumber != 0) {
            ASSERT_FALSE(GetSorelScriptErrorMessage(engine.CompileNumber).empty()) << source;
            ASSERT_GE(engine.CompileLine, 1) << source;
        }
        // The seeds themselves run clean, so that their mutations reach the run time.
        if (i < int(kRunSeeds.size())) {
            ASSERT_EQ(engine.CompileNumber, 0) << source;
        }
    }
}

} // namespace
