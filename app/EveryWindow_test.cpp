// Every window of the program as a keyboard user and assistive technology meet it, with the window
// layer installed as at start-up: Escape ends each dialog with the answer of Cancel, every control
// that takes the focus has a name, and every window lies within the screen's available area (the
// tests run at the scale factors 1, 1.5 and 2). The dialogs are reached through the program's own
// roads: every menu item that opens one, every filter type's editor through the editor registry,
// the services the application calls. Which window classes there are is walked from the sources,
// so a window no road reaches fails here.
#include "app/WindowLayer.h"
#include "app/application/AppTestSupport.h"
#include "app/application/FilterLibraryTestSupport.h"
#include "app/application/iLibraryWindows.h"
#include "app/application/iScriptDialogs.h"
#include "app/application/iShellWindows.h"
#include "filters/model/FilterTypes.h"
#include "filters/model/cFilterFactory.h"
#include "filters/model/cQNFilter.h"
#include "filters/model/cSymbolMask.h"
#include "filters/model/cTextPattern.h"
#include "filters/search/cSearchSet.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/threads/Threads.h"
#include "ui/controls/iStringCodeEditing.h"
#include "ui/dialogs/cWrapSearch.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/menus/MenuRouting.h"
#include "ui/menus/TextEditorMenu.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::string classOf(const QObject& object) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(object).name();
}

// The window classes of ui/ whose bases lead to root and from which no other window class
// derives, read from the class heads of the headers (test support left out).
std::set<std::string> windowClasses(const std::string& root) {
    static const QRegularExpression head(
        QStringLiteral(R"(^class\s+(\w+)\s*(?:final\s*)?:\s*public\s+([\w:]+))"),
        QRegularExpression::MultilineOption);
    std::map<std::string, std::string> baseOf;
    const auto folder = std::filesystem::path(VORLANE_SOURCE_DIR) / "ui";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".h" || name.find("TestSupport") != std::string::npos)
            continue;
        QFile file(QString::fromStdString(entry.path().string()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = head.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            baseOf[found.captured(1).toStdString()] = found.captured(2).toStdString();
        }
    }
    const auto leadsTo = [&](std::string name) {
        while (baseOf.count(name))
            if ((name = baseOf.at(name)) == root)
                return true;
        return false;
    };
    std::set<std::string> classes;
    for (const auto& [name, base] : baseOf)
        if (leadsTo(name))
            classes.insert(name);
    for (const auto& [name, base] : baseOf)
        classes.erase(base);
    return classes;
}

QString accessibleName(QWidget& widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The window itself when untitled, and each control of it that takes the focus but has no name.
std::vector<std::string> unnamedControls(QWidget& window) {
    std::vector<std::string> unnamed;
    if (accessibleName(window).isEmpty())
        unnamed.push_back("the window");
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isWindow() || !(control->focusPolicy() & Qt::TabFocus) ||
            control->focusProxy())
            continue;
        if (accessibleName(*control).isEmpty())
            unnamed.push_back(classOf(*control) + " " + control->objectName().toStdString());
    }
    return unnamed;
}

bool fitsScreen(const QWidget& window) {
    return window.screen()->availableGeometry().contains(window.frameGeometry());
}

// What a test saw of one window.
struct Look {
    std::string Road;
    std::string Class;
    std::vector<std::string> Unnamed;
    bool Fits = false;
    bool EndedByEscape = false;
};

// Checks the window as shown and records it.
Look lookAt(const std::string& road, QWidget& window) {
    return {road, classOf(window), unnamedControls(window), fitsScreen(window), false};
}

// The application with its library and the window layer installed, and a document window with
// text in front, as a user starts.
class EveryWindow : public ::testing::Test {
protected:
    EveryWindow() {
        std::filesystem::create_directories(library.folders.Root() / "Libraries" / "Images");
        library.app.LoadPreferences();
        installed = WindowLayer::Get().Install(library.app);
        document = std::make_unique<cTextFileEditor>();
        document->show();
        document->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(document.get()));
        document->SetText("one two\nthree four\n");
        document->MakeClean();
    }
    ~EveryWindow() override {
        document->MakeClean();
        document->close();
        Threads::StopAll();
    }

    // Runs the road; the first modal dialog it shows is looked at and then gets an Escape as the
    // window system delivers it, to the control with the focus.
    void escapeFrom(const std::string& road, const std::function<void()>& open) {
        Look look;
        look.Road = road;
        ModalAnswer answer([&](QWidget* dialog) {
            look = lookAt(road, *dialog);
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
            look.EndedByEscape = !dialog->isVisible();
            // A dialog that stays is ended all the same, so that the walk goes on.
            if (!look.EndedByEscape)
                dialog->hide();
        });
        open();
        EXPECT_TRUE(answer.answered()) << road << " showed no dialog";
        looks.push_back(look);
    }
    // Chooses the item with the document in front, as its menubar does.
    void command(const std::string& item) {
        document->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(document.get()));
        MenuRouting::Dispatch(item, -1);
        for (int pass = 0; pass < 100000 && document->GetIsBusy(); ++pass)
            Threads::Yield();
    }
    std::string text() { return document->GetText(0, document->GetTextByteSize()); }

    Library library;
    std::shared_ptr<void> installed;
    std::unique_ptr<cTextFileEditor> document;
    std::vector<Look> looks;
};

// Every item of the document menubar whose caption ends in "..." opens a dialog, but two: Edit
// Filters opens the Filter Library, a window of its own that the next test looks at, and Extract
// Matches extracts the find set's matches at once.
std::vector<std::string> dialogItems() {
    const std::set<QString> noDialog{QStringLiteral("mEditFilters"),
                                     QStringLiteral("mExtractMatches")};
    std::vector<std::string> items;
    for (const QAction* action : TextEditorMenu::Shared().Items())
        if (!action->menu() && QString(action->text()).remove('&').endsWith(QLatin1String("...")) &&
            !noDialog.count(action->objectName()))
            items.push_back(action->objectName().toStdString());
    return items;
}

TEST_F(EveryWindow, EscapeCancelsEveryDialogAndEveryControlHasAName) {
    // A selection and a search, so that the commands on them have something to ask about.
    command("EditSelectAll");
    SearchSetGlobals::SearchSet().SetFind("two");
    for (const std::string& item : dialogItems()) {
        escapeFrom("menu " + item, [&] { command(item); });
        EXPECT_EQ(text(), "one two\nthree four\n") << item;
        EXPECT_FALSE(document->GetIsDirty()) << item;
        ASSERT_TRUE(document->isVisible()) << item;
    }
    for (const FilterType& type : FilterTypes::All()) {
        const auto filter = cFilterFactory::NewFilterByType(type.TypeId);
        ASSERT_NE(filter, nullptr) << type.UserType;
        bool saved = true;
        escapeFrom(std::string("editor ") + type.UserType, [&] { saved = filter->UserEdit(); });
        EXPECT_FALSE(saved) << type.UserType;
    }
    iLibraryWindows& libraryWindows = *library.app.GetLibraryWindows();
    iScriptDialogs& scripts = *library.app.GetScriptDialogs();
    iShellWindows& shell = *library.app.Services().ShellWindows;
    const auto answersCancel = [&](const std::string& road, const std::function<bool()>& open) {
        bool cancelled = false;
        escapeFrom(road, [&] { cancelled = open(); });
        EXPECT_TRUE(cancelled) << road;
    };
    answersCancel("text pattern", [] { return !cTextPattern().UserEdit(); });
    answersCancel("symbol mask", [] { return !cSymbolMask().UserEdit(); });
    answersCancel("filter type", [&] { return libraryWindows.SelectFilterType() == -1; });
    answersCancel("filter selector", [&] {
        std::string category = "All";
        return libraryWindows.SelectFilters(category, "Cat To Dog", 0).empty();
    });
    answersCancel("filter list question", [&] {
        return !libraryWindows.ConfirmFilterList("Delete these?", {"Cat To Dog"});
    });
    answersCancel("filter category", [&] {
        std::string category = "Tests";
        return !libraryWindows.AskFilterCategory(category) && category == "Tests";
    });
    answersCancel("import filters", [&] {
        int32_t response = -1;
        const auto filters = std::vector{cFilterFactory::NewFilterByType(1)};
        return libraryWindows.ChooseImportFilters(filters, response).empty() && response == 0;
    });
    answersCancel("script input", [&] { return scripts.AskInput("Your name?", "Ask").empty(); });
    answersCancel("script URL question",
                  [&] { return !scripts.AskOpenUrl("Open it?", "https://example.com/"); });
    answersCancel("script message", [&] { return scripts.ShowMessage("Done.", "Print"), true; });
    answersCancel("introduction", [&] { return !shell.RunIntroduction(); });
    answersCancel("string codes", [] {
        QString text = QStringLiteral("abc");
        return !StringCodeEditing::ShowModal(text) && text == "abc";
    });
    // The range prompt of the string-code editor's Insert Range, over that editor.
    {
        QString text = QStringLiteral("abc");
        ModalAnswer codes([&](QWidget* editor) {
            escapeFrom("insert range", [&] { clickButton(editor, "Insert Range"); });
            clickButton(editor, "Cancel");
        });
        EXPECT_FALSE(StringCodeEditing::ShowModal(text));
        EXPECT_EQ(text, "abc");
    }
    answersCancel("wrap question", [] { return cWrapSearch().ShowModal("Wrap?") == 0; });

    std::set<std::string> seen;
    for (const Look& look : looks) {
        seen.insert(look.Class);
        EXPECT_TRUE(look.EndedByEscape) << look.Road << " (" << look.Class << ")";
        EXPECT_TRUE(look.Fits) << look.Road << " (" << look.Class << ")";
        EXPECT_EQ(look.Unnamed, std::vector<std::string>{})
            << look.Road << " (" << look.Class << ")";
    }
    // The window that asks to let go of the keys answers nothing: it ends by itself.
    std::set<std::string> dialogs = windowClasses("QDialog");
    dialogs.erase("cReleaseKeys");
    for (const std::string& dialog : dialogs)
        EXPECT_TRUE(seen.count(dialog)) << dialog << " is reached by no road of this test";
}

TEST_F(EveryWindow, TheMainWindowsNameTheirControlsAndFitTheScreen) {
    library.app.GetLibraryWindows()->OpenFilterLibrary();
    library.app.GetBatchWindows()->UserNewBatchEditor();
    library.app.GetWindows()->CreateGlobalFilterPalette();
    library.app.GetWindows()->OpenGlobalFilterPalette();
    std::set<std::string> seen;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const Look look = lookAt("open", *window);
        seen.insert(look.Class);
        EXPECT_TRUE(look.Fits) << look.Class;
        EXPECT_EQ(look.Unnamed, std::vector<std::string>{}) << look.Class;
    }
    for (const std::string& window : windowClasses("QMainWindow"))
        EXPECT_TRUE(seen.count(window)) << window << " was not opened";
    EXPECT_TRUE(seen.count("cGlobalFilterPalette"));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != document.get() && window->isVisible())
            window->close();
}

} // namespace
