// Shared by the tests and benchmarks of document tasks: small filters and a task that applies one
// filter to its document's text as an undoable command does, taking the text out of the document
// for its run and giving it back on every path; and the undo files a history folder holds.
#pragma once

#include "common/ScopeGuard.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/cQNFilter.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/model/TextDocument.h"
#include "ui/editor/tasks/cFileEditor_Task.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The undo files a document's history folder holds, in no particular order.
// Waits for the undo files of the points that are still being written behind the keys.
inline void settleUndoFiles(const std::vector<std::shared_ptr<cFileEditor_Task>>& points) {
    for (const auto& point : points)
        point->FinishUndoFile();
}

inline std::vector<std::filesystem::path> undoFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().starts_with("Undo File "))
            files.push_back(entry.path());
    return files;
}

// Upper-cases ASCII letters, yielding after every step bytes and stopping when told to.
class UpperCaseFilter : public cQNFilter {
public:
    explicit UpperCaseFilter(int32_t step = 1 << 20) : Step(step) {}
    bool CanFilter() override { return true; }
    int32_t Steps = 0;

protected:
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t&,
                    iProgressReporter&) override {
        for (int32_t at = start; at < finish; at += Step) {
            const int32_t end = std::min(finish, at + Step);
            char* bytes = text.LockAddress(at);
            std::transform(bytes, bytes + (end - at), bytes, [](char c) {
                return char(std::toupper(static_cast<unsigned char>(c)));
            });
            text.Unlock();
            ++Steps;
            if (!YieldTime(end))
                return;
        }
    }

private:
    int32_t Step;
};

// Changes the first byte of its range to "#", then raises.
class RaisingFilter : public cQNFilter {
public:
    bool CanFilter() override { return true; }

protected:
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t&,
                    iProgressReporter&) override {
        if (start < finish)
            text.PutText("#", start);
        throw RuntimeException(42, "The filter failed.");
    }
};

class FilterTestTask : public cFileEditor_Task {
public:
    bool CanUndo() override { return true; }
    bool ModifiesText() override { return true; }

    void DoTask() override {
        Block = Editor->ExchangeTextBlock(nullptr);
        Filter->SetController(this);
        ScopeGuard release([this] { giveBack(); });
        Filter->Apply(*Block, SelStart, SelFinish, CursorOffset, *this);
    }

    // Fills the task as a command does and posts it.
    static std::shared_ptr<FilterTestTask> Post(TextDocument& document,
                                                std::shared_ptr<cQNFilter> filter, int32_t start,
                                                int32_t finish,
                                                const std::string& name = "Filter") {
        auto task = std::make_shared<FilterTestTask>();
        task->Filter = std::move(filter);
        document.FillTask(*task);
        task->Name = name;
        task->SelStart = start;
        task->SelFinish = finish;
        task->CursorOffset = start;
        return document.PostTask(task) ? task : nullptr;
    }

    std::shared_ptr<cQNFilter> Filter;

private:
    void giveBack() {
        Filter->ClearController();
        Editor->SetTextBlock(Block, SelStart, SelFinish);
        Editor->MakeDirty();
    }
};
