// One run of a list of filters over a text. Every road that filters a text (documents, files,
// strings without a document, a script's FilterApply, a MultiFilter's members) comes through
// here, so that the filters that may run (CanFilter), the range carried from filter to filter,
// the line break the filters write, the controller, stops and errors are decided in one place.
// The filters given are the run's own (clones of library filters): the run sets their line break
// and controller.
#pragma once

#include "common/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cQNFilter;
class iFilterController;
class iProgressReporter;
class osMemoryBlock;

class FilterRun {
public:
    // How a run that did not fail ended; a failing filter's error is the run's failure.
    enum class Outcome { Changed, Unchanged, Stopped };
    // The byte range the filters work on, and the cursor offset, as the last filter left them.
    struct Range {
        int32_t Start = 0;
        int32_t Finish = 0;
        int32_t Cursor = 0;
    };

    // A run without a controller is run only by a filter whose own run has none (a test's).
    FilterRun(std::vector<std::shared_ptr<cQNFilter>> filters, std::string lineBreak,
              iFilterController* controller, iProgressReporter& reporter);

    // Shows the run's progress as one step per filter on steps, under the message, in addition
    // to what each filter reports to the run's reporter.
    void ReportSteps(iProgressReporter& steps, std::string message);

    // The line break the filters of a text without a document write: the first one the text
    // holds (CR LF, CR or LF), LF when it holds none.
    static std::string LineBreakOf(osMemoryBlock& text);
    // The whole text as a range, the cursor at its start.
    static Range Whole(osMemoryBlock& text);

    // Runs the filters over the range; a failing filter's error reaches the caller as the
    // failure, and a stop as the outcome. A run that did not end Changed or Unchanged may have
    // left the text part-way changed: the caller keeps or restores what it was asked to change.
    Result<Outcome> Apply(osMemoryBlock& text, Range& range);
    // The same, but a failing filter's error passes through as raised, so that a run inside a
    // filter's own run (a member, a script's FilterApply) fails that run with it.
    // Answers false when the controller stopped the run.
    bool ApplyOrRaise(osMemoryBlock& text, Range& range);
    // The sum of the counts of the filters that can count over the range (a filter that answers
    // -1, its failure, adds nothing); -1 when the controller stopped the run. A filter's error
    // passes through as raised.
    int32_t Count(osMemoryBlock& text, Range range);

private:
    // Whether the controller lets the run go on at position.
    bool goesOn(cQNFilter& filter, int32_t position) const;

    std::vector<std::shared_ptr<cQNFilter>> filters_;
    std::string lineBreak_;
    iFilterController* controller_;
    iProgressReporter& reporter_;
    iProgressReporter* steps_ = nullptr;
    std::string stepMessage_;
};
