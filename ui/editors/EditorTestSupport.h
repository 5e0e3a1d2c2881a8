// Shared by the filter editor tests: the application with its filter library open (two filters,
// "Cat To Dog" and "Swap Pairs"), scripted message boxes, a system clipboard and a string-code
// editor of the test's own, and a run of a filter's UserEdit whose window the test drives.
#pragma once

#include "ClipboardTestSupport.h"
#include "FilterLibraryTestSupport.h"
#include "ModalAnswer.h"
#include "ScriptedDialogs.h"
#include "cFilterManager.h"
#include "cQNFilter.h"
#include "iStringCodeEditing.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A string-code editor that records the texts it opens on and appends "!" to each.
class AppendingCodeEditor : public iStringCodeEditing {
public:
    AppendingCodeEditor() { StringCodeEditing::SetEditor(this); }
    ~AppendingCodeEditor() override { StringCodeEditing::SetEditor(nullptr); }
    AppendingCodeEditor(const AppendingCodeEditor&) = delete;
    AppendingCodeEditor& operator=(const AppendingCodeEditor&) = delete;
    bool ShowModal(QString& text) override {
        opened.push_back(text.toStdString());
        text += QLatin1Char('!');
        return true;
    }
    std::vector<std::string> opened;
};

class EditorTest : public ::testing::Test {
protected:
    // The editors the application offers while the test runs.
    explicit EditorTest(EditorMakers makers) { library.app.SetEditorMakers(std::move(makers)); }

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
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& box : dialogs.shown)
            texts.push_back(box.message);
        return texts;
    }

    Library library;
    ScriptedDialogs dialogs;
    FakeSystemClipboard clipboard;
    AppendingCodeEditor codeEditor;
};

// The window's control of that name and class; fails the test when there is none.
template <class Control> Control* ControlOf(QWidget* window, const char* name) {
    auto* control = window->findChild<Control*>(QLatin1String(name));
    EXPECT_TRUE(control) << name;
    return control;
}
