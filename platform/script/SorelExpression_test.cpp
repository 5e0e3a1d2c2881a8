/*
 * Checks a lone expression from three sides: the values it gives, the compile errors that refuse
 * other text, and the run-time errors that must stay apart from those compile errors.
 */
#include "platform/script/SorelExpression.h"

#include "platform/script/SorelScriptErrors.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SorelExpression, Evaluates) {
    // The sign applies after the power, so -2 ^ 2 is -(2 ^ 2) = -4, and the half in Round(2.5)
    // goes up to 3.
    const std::pair<const char*, double> cases[] = {
        {"1+2", 3},
        {"2 * (3 + 4)", 14},
        {"7 / 2", 3.5},
        {"-2 ^ 2", -4},
        {"7 \\ 2", 3},
        {"7 Mod 4", 3},
        {"Sqrt(16) + Abs(-1)", 5},
        {"Max(1, 5, 3)", 5},
        {"Round(2.5)", 3},
        {"Pow(2, 0.5) * Pow(2, 0.5)", 2.0000000000000004},
        {"1e3", 1000},
        {"  42  ", 42},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(SorelExpression::Evaluate(text), value) << text;
}

TEST(SorelExpression, RefusesAnythingButOneExpression) {
    // Len and Print exist in scripts but are undefined names here.
    const std::pair<const char*, ScriptCompileErrors> cases[] = {
        {"2*", ScriptCompileErrors::Syntax},
        {"", ScriptCompileErrors::Syntax},
        {"1 2", ScriptCompileErrors::Syntax},
        {"1\nPrint 2", ScriptCompileErrors::Syntax},
        {"Result = 1", ScriptCompileErrors::UndefinedIdentifier},
        {"x + 1", ScriptCompileErrors::UndefinedIdentifier},
        {"Len(\"abc\")", ScriptCompileErrors::UndefinedIdentifier},
        {"Print(1)", ScriptCompileErrors::UndefinedIdentifier},
        {"Input(\"a\")", ScriptCompileErrors::UndefinedIdentifier},
        {"\"a\"", ScriptCompileErrors::TypeMismatch},
        {"1 < 2", ScriptCompileErrors::TypeMismatch},
    };
    for (const auto& [text, number] : cases) {
        try {
            SorelExpression::Evaluate(text);
            ADD_FAILURE() << text;
        } catch (const ScriptCompileError& error) {
            EXPECT_EQ(error.ErrorNumber, int32_t(number)) << text;
        }
    }
}

TEST(SorelExpression, RunTimeErrorsAreNotCompileErrors) {
    try {
        SorelExpression::Evaluate("1 \\ 0");
        ADD_FAILURE();
    } catch (const ScriptCompileError&) {
        // This handler has to stand first: ScriptCompileError derives from RuntimeException, so
        // the next one would take it too.
        ADD_FAILURE();
    } catch (const RuntimeException& error) {
        EXPECT_EQ(error.ErrorNumber, ScriptRuntimeErrors::kDivisionByZero);
    }
    // The slash divides as doubles and gives infinity, while the integer division above raises an
    // error.
    EXPECT_TRUE(std::isinf(SorelExpression::Evaluate("1 / 0")));
}
