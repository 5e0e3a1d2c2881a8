// The window layer's answers to the search set: the front editor window, reached through its
// filter operations and, for a document window, its selection; and the find and replace dialog,
// opened over that window. The composition root installs it with the window layer's services.
#pragma once

#include "filters/search/iSearchEditor.h"
#include "filters/search/iSearchServices.h"
#include "ui/editor/window/cVorlaneEditor.h"

#include <QPointer>

// One editor window as the search set reaches it; every answer is empty once the window is gone.
class FrontSearchEditor : public iSearchEditor {
public:
    void SetWindow(cVorlaneEditor* window) { window_ = window; }

    void FilterFindNext(std::shared_ptr<cQNFilter> filter) override;
    void FilterFindPrevious(std::shared_ptr<cQNFilter> filter) override;
    void FilterApply(std::vector<std::shared_ptr<cQNFilter>> filters, bool wholeText) override;
    void FilterCount(std::vector<std::shared_ptr<cQNFilter>> filters, bool wholeText) override;
    void FilterExtract(std::vector<std::shared_ptr<cQNFilter>> filters, bool wholeText) override;
    bool HasSelectedText() override;
    bool GetIsBusy() override;
    bool IsDocumentWindow() override;
    int32_t GetTextByteSize() override;
    void GetTextSelection(int32_t& start, int32_t& finish) override;
    void SetTextSelection(int32_t start, int32_t finish, bool scroll) override;

private:
    QPointer<cVorlaneEditor> window_;
};

class SearchWindowServices : public iSearchServices {
public:
    SearchWindowServices() = default;
    SearchWindowServices(const SearchWindowServices&) = delete;
    SearchWindowServices& operator=(const SearchWindowServices&) = delete;

    iSearchEditor* GetFrontEditor() override;
    void ShowSearchWindow(cSearchSet& searchSet) override;

private:
    FrontSearchEditor front_;
};
