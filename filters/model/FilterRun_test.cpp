/*
 * Drives FilterRun with two small filters, one that writes a recognisable stamp and one that does
 * nothing, so that the resulting text and range show which filters ran and in what order. The
 * controller's number decides whether a run goes on: the tests use 100 for runs that are to finish
 * and 0 for runs refused at the first question. Between them the tests cover the range handed on,
 * the four ways a run can end, the controller's lifetime, line breaks, counting and progress
 * steps.
 */
#include "filters/model/FilterRun.h"

#include "core/text/TestYield.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/model/cProgressReporterStub.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Replaces its range by what it was given, followed by the line break the run gave it, and
// leaves the range around what it wrote; or, with an error, raises it after writing.
class StampFilter : public cQNFilter {
public:
    StampFilter(std::string stamp, std::string error = {}, bool filters = true)
        : stamp_(std::move(stamp)), error_(std::move(error)), filters_(filters) {}
    bool CanFilter() override { return filters_; }
    bool CanCount() override { return true; }
    iFilterController* ControllerDuringRun = nullptr;

protected:
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursor,
                    iProgressReporter&) override {
        // Noted while the filter runs, because the run detaches the controller again before a test
        // could look.
        ControllerDuringRun = GetController();
        const std::string written = stamp_ + Linebreak;
        text.InsertText(written, start, finish);
        // The range has to follow the new length, or the next filter would work on the wrong
        // bytes: "A" with the break "|" written at 4 gives 4 to 6.
        finish = start + int32_t(written.size());
        cursor = finish;
        // Raised only after the text and range have changed, so a failing run here is one that
        // leaves its text part-way changed.
        if (!error_.empty())
            throw RuntimeException(7, error_);
    }
    int32_t countRange(osMemoryBlock&, int32_t& start, int32_t& finish,
                       iProgressReporter&) override {
        // The count is simply the length of the range, which lets a test work out the expected sum
        // from the offsets.
        return finish - start;
    }

private:
    std::string stamp_;
    std::string error_;
    bool filters_;
};

// Leaves the bytes as they were.
class IdleFilter : public cQNFilter {
public:
    bool CanFilter() override { return true; }
};

// The parameter type turns pointers to different filter classes into base pointers, which a bare
// braced list of them could not do by deduction.
std::vector<std::shared_ptr<cQNFilter>>
filters(std::initializer_list<std::shared_ptr<cQNFilter>> list) {
    return list;
}

} // namespace

TEST(FilterRun, TheRangeGoesFromFilterToFilterAndOnlyFiltersThatCanFilterRun) {
    auto text = textBlock("one two three");
    cProgressReporterStub reporter;
    StoppingController controller(100);
    FilterRun run(filters({std::make_shared<StampFilter>("A"),
                           std::make_shared<StampFilter>("skipped", "", false),
                           std::make_shared<StampFilter>("B")}),
                  "|", &controller, reporter);
    // Bytes 4 to 7 are "two". A turns them into "A|" and leaves 4 to 6, the second filter is
    // skipped, and B replaces those two bytes with "B|", so the range and cursor end at 6.
    FilterRun::Range range{4, 7, 4};
    const Result<FilterRun::Outcome> result = run.Apply(*text, range);
    EXPECT_EQ(result.Value, FilterRun::Outcome::Changed);
    // B replaced what A wrote, since A's range was handed on.
    EXPECT_EQ(textOf(*text), "one B| three");
    EXPECT_EQ(range.Start, 4);
    EXPECT_EQ(range.Finish, 6);
    EXPECT_EQ(range.Cursor, 6);
}

TEST(FilterRun, AnswersChangedUnchangedStoppedOrFailedWithTheMessage) {
    struct Case {
        const char* label;
        std::vector<std::shared_ptr<cQNFilter>> filters;
        // Handed to the StoppingController of the case.
        int answers;
        // None for a run that failed.
        std::optional<FilterRun::Outcome> outcome;
        std::string message;
    };
    // The last two cases both end in a stop, by different ways. In the first, the controller
    // refuses after x has written, so ApplyOrRaise returns false and y never runs. In the other,
    // the filter raises before that question is put, and it is Apply's handler that asks the
    // controller and turns the error into a stop without a message.
    const std::vector<Case> cases = {
        {"a filter that leaves the text",
         {std::make_shared<IdleFilter>()},
         100,
         FilterRun::Outcome::Unchanged,
         ""},
        {"no filter", {}, 100, FilterRun::Outcome::Unchanged, ""},
        {"a filter that writes",
         {std::make_shared<StampFilter>("x")},
         100,
         FilterRun::Outcome::Changed,
         ""},
        {"a failing filter",
         {std::make_shared<StampFilter>("x"), std::make_shared<StampFilter>("y", "it broke")},
         100,
         std::nullopt,
         "it broke"},
        {"a stop after the first filter",
         {std::make_shared<StampFilter>("x"), std::make_shared<StampFilter>("y")},
         0,
         FilterRun::Outcome::Stopped,
         ""},
        {"an error raised because of a stop",
         {std::make_shared<StampFilter>("x", "The script was stopped.")},
         0,
         FilterRun::Outcome::Stopped,
         ""},
    };
    for (const Case& c : cases) {
        auto text = textBlock("abc");
        cProgressReporterStub reporter;
        StoppingController controller(c.answers);
        FilterRun run(c.filters, "\n", &controller, reporter);
        FilterRun::Range range = FilterRun::Whole(*text);
        const Result<FilterRun::Outcome> result = run.Apply(*text, range);
        // Going through an optional lets one comparison cover both kinds of case, a failed run
        // matching the empty outcome.
        EXPECT_EQ(result ? std::optional(result.Value) : std::nullopt, c.outcome) << c.label;
        EXPECT_EQ(result.Message(), c.message) << c.label;
    }
}

TEST(FilterRun, EachFilterRunsUnderTheControllerAndKeepsNoneAfterwards) {
    auto text = textBlock("abc");
    cProgressReporterStub reporter;
    StoppingController controller(100);
    // The filter fails on purpose, so the controller has to be detached while the exception is
    // passing through, not at a normal end.
    const auto filter = std::make_shared<StampFilter>("x", "fails");
    FilterRun run(filters({filter}), "\n", &controller, reporter);
    FilterRun::Range range = FilterRun::Whole(*text);
    EXPECT_THROW(run.ApplyOrRaise(*text, range), RuntimeException);
    EXPECT_EQ(filter->ControllerDuringRun, &controller);
    EXPECT_EQ(filter->GetController(), nullptr);
}

TEST(FilterRun, TheLineBreakOfATextIsItsFirstOneOrLf) {
    // In the first case CR LF must be taken as one break, not as a CR alone, and the later LF must
    // not count. A text without a break, even an empty one, gives LF.
    const std::vector<std::pair<std::string, std::string>> cases = {{"a\r\nb\nc\n", "\r\n"},
                                                                    {"a\rb\n", "\r"},
                                                                    {"a\nb\r\n", "\n"},
                                                                    {"no break", "\n"},
                                                                    {"", "\n"}};
    for (const auto& [text, lineBreak] : cases) {
        auto block = textBlock(text);
        EXPECT_EQ(FilterRun::LineBreakOf(*block), lineBreak) << text;
    }
}

TEST(FilterRun, CountsAddUpAndAStopAnswersMinusOne) {
    auto text = textBlock("abcdef");
    cProgressReporterStub reporter;
    StoppingController goOn(100);
    FilterRun run(filters({std::make_shared<StampFilter>("x"), std::make_shared<IdleFilter>(),
                           std::make_shared<StampFilter>("y")}),
                  "\n", &goOn, reporter);
    // The range 1 to 4 is 3 bytes long, so each stamp filter answers 3 and the idle one adds
    // nothing: 3 + 3 = 6.
    EXPECT_EQ(run.Count(*text, {1, 4, 0}), 6);
    StoppingController stop(0);
    FilterRun stopped(filters({std::make_shared<StampFilter>("x")}), "\n", &stop, reporter);
    // The filter has counted 3 by the time the controller refuses, and that partial sum is given
    // up for -1.
    EXPECT_EQ(stopped.Count(*text, {1, 4, 0}), -1);
    EXPECT_EQ(textOf(*text), "abcdef");
}

TEST(FilterRun, StepsAreReportedOncePerFilterAndCleared) {
    auto text = textBlock("abc");
    cProgressReporterStub silent;
    MockReporter steps;
    {
        ::testing::InSequence order;
        // The expectations must be in place before the run starts. The final clear comes from the
        // step scope's destructor as ApplyOrRaise returns, hence after the second step.
        EXPECT_CALL(steps, ProgressSetup(2, 0, "Running"));
        EXPECT_CALL(steps, ProgressStep(1));
        EXPECT_CALL(steps, ProgressStep(2));
        EXPECT_CALL(steps, ProgressClear());
    }
    FilterRun run(filters({std::make_shared<IdleFilter>(), std::make_shared<IdleFilter>()}), "\n",
                  nullptr, silent);
    run.ReportSteps(steps, "Running");
    FilterRun::Range range = FilterRun::Whole(*text);
    EXPECT_TRUE(run.ApplyOrRaise(*text, range));
}
