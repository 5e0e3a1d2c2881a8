// What the search set asks of the front editor window (a document or a batch window): its filter
// operations, which run the filters as tasks of the window, and the selection of a document.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class cQNFilter;

class iSearchEditor {
public:
    virtual ~iSearchEditor() = default;
    // Each takes filters that belong to the window's task from then on; with wholeText false a
    // window works on its selection, or on the whole text when nothing is selected.
    virtual void FilterFindNext(std::shared_ptr<cQNFilter> filter) = 0;
    virtual void FilterFindPrevious(std::shared_ptr<cQNFilter> filter) = 0;
    virtual void FilterApply(std::vector<std::shared_ptr<cQNFilter>> filters, bool wholeText) = 0;
    virtual void FilterCount(std::vector<std::shared_ptr<cQNFilter>> filters, bool wholeText) = 0;
    virtual void FilterExtract(std::vector<std::shared_ptr<cQNFilter>> filters, bool wholeText) = 0;
    virtual bool HasSelectedText() = 0;
    // True while one of the window's tasks runs.
    virtual bool GetIsBusy() = 0;
    // A document window has one text with a selection; a batch window has neither.
    virtual bool IsDocumentWindow() = 0;
    virtual int32_t GetTextByteSize() = 0;
    virtual void GetTextSelection(int32_t& start, int32_t& finish) = 0;
    virtual void SetTextSelection(int32_t start, int32_t finish, bool scroll) = 0;
};
