// Shared by the filter editor tests: the application with its filter library open (two filters,
// "Cat To Dog" and "Swap Pairs"), scripted message boxes, a system clipboard, a string-code
// editor and sub-editors of the test's own, and a run of a filter's UserEdit whose window the
// test drives.
#pragma once

#include "app/application/FilterLibraryTestSupport.h"
#include "common/ClipboardTestSupport.h"
#include "filters/model/cQNFilter.h"
#include "filters/model/cSymbolMask.h"
#include "filters/model/cTextPattern.h"
#include "library/cFilterManager.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/controls/iStringCodeEditing.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A string-code editor that records the texts it opens on and appends "!" to each.
class AppendingCodeEditor : public iStringCodeEditing {
public:
    bool ShowModal(QString& text) override {
        opened.push_back(text.toStdString());
        text += QLatin1Char('!');
        return true;
    }
    std::vector<std::string> opened;

private:
    const ServiceSlot<iStringCodeEditing>::Scoped installed_{StringCodeEditing::Slot, this};
};

using Rows = std::vector<std::string>;

// A symbol mask's rows as "find>replace", a text pattern's parts as their tables.
inline Rows RowsOf(const cSymbolMask& mask) {
    Rows rows;
    for (const auto& pair : mask.GetLookupTable())
        rows.push_back(pair->GetFind() + ">" + pair->GetReplace());
    return rows;
}
inline Rows RowsOf(const cTextPattern& pattern) {
    Rows rows;
    for (const auto& part : pattern.GetPattern())
        rows.push_back(part->GetTable());
    return rows;
}

// The Symbol Mask Editor and the Pattern Editor for tests. Each run records the rows it opens
// on, changes the object it was given in place (the first row to "Z", and one row more, "n" and
// the number of the run), then saves or cancels as queued (cancels when nothing is queued).
class FakeSubEditors {
public:
    std::deque<bool> maskAnswers;
    std::deque<bool> patternAnswers;
    std::vector<Rows> masksSeen;
    std::vector<Rows> patternsSeen;

    void Install(EditorMakers& makers) {
        makers.CaseTable = [this] { return std::make_unique<MaskEditor>(*this); };
        makers.TextPattern = [this] { return std::make_unique<PatternEditor>(*this); };
    }

private:
    // "n" and the number of the run; appended, as "n" + std::to_string draws a false
    // -Wrestrict from GCC 12 at -O3.
    static std::string runName(size_t run) {
        std::string name = "n";
        name += std::to_string(run);
        return name;
    }

    template <class Base> class Fake : public Base {
    public:
        void SetResponse(bool response) override { response_ = response; }
        bool GetResponse() const override { return response_; }
        void Close() override {}

    protected:
        void answer(std::deque<bool>& answers) {
            response_ = !answers.empty() && answers.front();
            if (!answers.empty())
                answers.pop_front();
        }
        bool response_ = false;
    };

    class MaskEditor : public Fake<iCaseTableEditor> {
    public:
        explicit MaskEditor(FakeSubEditors& owner) : owner_(owner) {}
        void SetSymbolMask(cSymbolMask& mask) override { mask_ = &mask; }
        void ShowModal() override {
            owner_.masksSeen.push_back(RowsOf(*mask_));
            auto pairs = mask_->GetLookupTable();
            if (!pairs.empty())
                pairs.front()->SetReplace("Z");
            auto added = std::make_shared<cStringPair>();
            added->Setup(runName(owner_.masksSeen.size()), "N");
            pairs.push_back(added);
            mask_->SetLookupTable(pairs);
            answer(owner_.maskAnswers);
        }

    private:
        FakeSubEditors& owner_;
        cSymbolMask* mask_ = nullptr;
    };

    class PatternEditor : public Fake<iTextPatternEditor> {
    public:
        explicit PatternEditor(FakeSubEditors& owner) : owner_(owner) {}
        void SetTextPattern(cTextPattern& pattern) override { pattern_ = &pattern; }
        void ShowModal() override {
            owner_.patternsSeen.push_back(RowsOf(*pattern_));
            auto parts = pattern_->GetPattern();
            if (!parts.empty())
                parts.front()->SetTable("Z");
            auto added = std::make_shared<cPatternPart>();
            added->Build(runName(owner_.patternsSeen.size()), 1, 0, true);
            parts.push_back(added);
            pattern_->SetPattern(parts);
            answer(owner_.patternAnswers);
        }

    private:
        FakeSubEditors& owner_;
        cTextPattern* pattern_ = nullptr;
    };
};

class EditorTest : public ::testing::Test {
protected:
    // The editors the application offers while the test runs, with the fake sub-editors, over
    // the library file given.
    explicit EditorTest(EditorMakers makers, const std::string& libraryText = kLibrary)
        : library(libraryText) {
        subEditors.Install(makers);
        library.UseServices({.Editors = std::move(makers)});
    }

    cFilterManager& Manager() { return library.app.GetFilterManager(); }
    // The library's own filter object of that name.
    cQNFilter& LibraryFilter(const std::string& name) {
        return *Manager().GetFilterByName(name, false);
    }

    // Runs the filter's UserEdit; act drives the window while it runs modally and must end the
    // run (Save or Cancel). Answers UserEdit's answer.
    bool Edit(cQNFilter& filter, const std::function<void(QWidget*)>& act) {
        // Activated, as a user's window is, so that its fields get focus events.
        ModalAnswer answer([&](QWidget* window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            act(window);
        });
        const bool saved = filter.UserEdit();
        EXPECT_TRUE(answer.answered());
        return saved;
    }

    // The texts of the message boxes shown so far.
    std::vector<std::string> Messages() const { return dialogs.Messages(); }

    Library library;
    ScriptedDialogs dialogs;
    FakeSystemClipboard clipboard;
    AppendingCodeEditor codeEditor;
    FakeSubEditors subEditors;
};

// The window's control of that name and class; fails the test when there is none.
template <class Control> Control* ControlOf(QWidget* window, const char* name) {
    auto* control = window->findChild<Control*>(QLatin1String(name));
    EXPECT_TRUE(control) << name;
    return control;
}
