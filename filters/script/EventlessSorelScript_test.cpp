// The expression evaluator: a value, a parse error, a run-time error, and texts it leaves alone.
#include "filters/script/EventlessSorelScript.h"

#include "platform/script/SorelScriptErrors.h"

#include <gtest/gtest.h>

namespace {

using Outcome = EventlessSorelScript::Outcome;

TEST(Evaluator, Values) {
    // The last two values depend on the language's rules: "^" binds tighter than "-", so 4 - 4
    // gives 0, and "/" keeps the fraction, so 7 / 2 is 3.5.
    const std::pair<const char*, double> cases[] = {
        {"1+2", 3}, {"(2 + 3) * 4", 20}, {"Sqrt(16) - 2 ^ 2", 0}, {"7 / 2", 3.5}};
    for (const auto& [text, value] : cases) {
        EventlessSorelScript evaluator;
        EXPECT_EQ(evaluator.Evaluate(text), Outcome::Evaluated) << text;
        EXPECT_DOUBLE_EQ(evaluator.Result, value) << text;
        EXPECT_EQ(evaluator.ErrorNumber, 0);
        EXPECT_FALSE(evaluator.Error);
    }
}

TEST(Evaluator, TextThatIsNoExpressionIsAParseError) {
    // The second text would turn into three valid statements if it were merely put between
    // parentheses in a script, so its failure shows that the text is parsed as one expression. The
    // others are an unfinished expression, an assignment, an unknown name and a statement.
    for (const char* text : {"2*", "1) : Print(1) : (1", "Result = 5", "x", "Print 1"}) {
        EventlessSorelScript evaluator;
        EXPECT_EQ(evaluator.Evaluate(text), Outcome::Failed) << text;
        EXPECT_NE(evaluator.ErrorNumber, 0) << text;
        EXPECT_EQ(evaluator.ErrorMessage, GetSorelScriptErrorMessage(evaluator.ErrorNumber));
        EXPECT_FALSE(evaluator.ErrorMessage.empty()) << text;
        EXPECT_FALSE(evaluator.Error);
    }
}

TEST(Evaluator, ARunTimeErrorIsRecorded) {
    EventlessSorelScript evaluator;
    EXPECT_EQ(evaluator.Evaluate("1 \\ 0"), Outcome::Failed);
    EXPECT_EQ(evaluator.ErrorNumber, 0);
    ASSERT_TRUE(evaluator.Error);
    EXPECT_EQ(evaluator.Error->ErrorNumber, ScriptRuntimeErrors::kDivisionByZero);
}

TEST(Evaluator, EmptyTextAndSeveralLinesAreNotEvaluated) {
    // A lone LF or CR is enough to refuse the text, even though "1" and "+2" would each make sense
    // on one line.
    for (const char* text : {"", "1\n+2", "1\r+2"}) {
        EventlessSorelScript evaluator;
        EXPECT_EQ(evaluator.Evaluate(text), Outcome::NotEvaluated);
        EXPECT_EQ(evaluator.ErrorNumber, 0);
    }
}

} // namespace
