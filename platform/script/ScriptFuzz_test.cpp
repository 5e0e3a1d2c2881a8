// Fuzzing of the compiler: random and mutated sources must compile or fail with a numbered
// compile error, never crash, hang or raise anything else. Seeded, so a failure repeats.
#include "ScriptLexer.h"
#include "ScriptParser.h"
#include "SorelExpression.h"
#include "SorelScriptErrors.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMutations = 4000;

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

} // namespace
