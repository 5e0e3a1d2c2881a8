// Finds the next (or previous) match of one filter in the task's range and selects it. When the
// range held none and was not the whole rest of the text, the user is asked whether to search
// the whole text from the other end. Reads the document's own block; no history point.
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

#include <memory>
#include <string>

class cQNFilter;

class cFileEditor_SearchTask : public cFileEditor_Task {
public:
    void DoTask() override;
    bool CanUndo() override { return false; }
    void Dispose() override;
    bool ModifiesText() override { return false; }

    std::shared_ptr<cQNFilter> GetFilter() const { return Filter; }
    void SetFilter(std::shared_ptr<cQNFilter> filter) { Filter = std::move(filter); }

    bool FindPrevious = false;

protected:
    std::shared_ptr<cQNFilter> Filter;

private:
    bool find(int32_t start, int32_t finish, int32_t& foundStart, int32_t& foundFinish);
    // The wrap-around question, which the document's owner asks; true for Yes.
    bool askToWrap(int32_t start, int32_t finish, int32_t size);
};
