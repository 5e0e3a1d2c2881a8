// Shared by the tests of the document window's commands: a document window over the shipped
// filter set, a system clipboard of the test's own, the dialogs answered by scripted answers and
// small filters that do known things to their range.
#pragma once

#include "common/ClipboardTestSupport.h"
#include "platform/testing/ModalAnswer.h"
#include "ui/editor/control/cTextEditor.h"
#include "ui/editor/document/DocumentTestSupport.h"

#include <QLineEdit>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// A selection as start and finish.
using Sel = std::pair<int32_t, int32_t>;

// Doubles every byte of its range.
class DoublingFilter : public cQNFilter {
public:
    bool CanFilter() override { return true; }
    std::shared_ptr<cQNFilter> Clone() override { return std::make_shared<DoublingFilter>(); }

protected:
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t&,
                    iProgressReporter&) override {
        std::string doubled;
        for (const char c : text.GetText(start, finish - start))
            doubled += std::string(2, c);
        text.InsertText(doubled, start, finish);
        finish = start + int32_t(doubled.size());
    }
};

// RaisingFilter as the commands take it: as a clone.
class ClonedRaisingFilter : public RaisingFilter {
public:
    std::shared_ptr<cQNFilter> Clone() override { return std::make_shared<ClonedRaisingFilter>(); }
};

class CommandTest : public DocumentTest {
protected:
    void SetUp() override {
        const auto libraries = folders.Root() / "Libraries";
        std::filesystem::create_directories(libraries);
        std::filesystem::copy_file(std::string(VORLANE_TESTDATA) +
                                       "/../../resources/Libraries/Original Filters.xml",
                                   libraries / "Original Filters.xml");
        DocumentTest::SetUp();
        app.OpenFilterServices();
        ClipboardFunctions::SetClipboardText("", false);
    }

    void select(int32_t start, int32_t finish) { window->SetTextSelection(start, finish, false); }
    Sel selection() {
        const cPoint point = window->GetTextSelection();
        return {point.Start, point.Finish};
    }
    // Runs a command and then the window's threads until it is idle again.
    void run(const std::function<void()>& command) {
        command();
        ASSERT_TRUE(waitIdle());
    }

    FakeSystemClipboard clipboard;
};

// Answers the next modal dialog by filling its line fields in order and clicking a button.
inline std::unique_ptr<ModalAnswer> answerFields(std::vector<QString> values, QString button) {
    return std::make_unique<ModalAnswer>([values, button](QWidget* dialog) {
        const auto fields = dialog->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
        for (size_t i = 0; i < values.size() && i < size_t(fields.size()); ++i)
            fields[qsizetype(i)]->setText(values[i]);
        clickButton(dialog, button);
    });
}
