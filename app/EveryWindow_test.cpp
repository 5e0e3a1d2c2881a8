// Every window of the program as a keyboard user and assistive technology meet it, with the window
// layer installed as at start-up: Escape ends each dialog with the answer of Cancel, every control
// that takes the focus has a name, Tab goes through the controls in reading order and comes back,
// access letters are never shared and every label of a field has one that reaches the field, and
// every window lies within the screen's available area (the tests run at the scale factors 1, 1.5
// and 2). The dialogs are reached through the program's own
// roads: every menu item that opens one, every filter type's editor through the editor registry,
// the services the application calls. Which window classes there are is walked from the sources,
// so a window no road reaches fails here.
#include "app/WindowLayer.h"
#include "app/application/AppTestSupport.h"
#include "app/application/FilterLibraryTestSupport.h"
#include "app/application/iLibraryWindowServices.h"
#include "app/application/iScriptDialogs.h"
#include "app/application/iShellServices.h"
#include "common/Universals.h"
#include "filters/model/FilterTypes.h"
#include "filters/model/cFilterFactory.h"
#include "filters/model/cQNFilter.h"
#include "filters/model/cSymbolMask.h"
#include "filters/model/cTextPattern.h"
#include "filters/search/cSearchSet.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/threads/Threads.h"
#include "ui/base/TabOrder.h"
#include "ui/controls/iStringCodeEditing.h"
#include "ui/dialogs/cWrapSearch.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/menus/MenuRouting.h"
#include "ui/menus/TextEditorMenu.h"
#include "ui/shell/cIntroduction.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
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

std::string describe(QWidget& control) {
    return classOf(control) + " " + control.objectName().toStdString() + " \"" +
           accessibleName(control).toStdString() + "\"";
}

// A modal notice that a control shows when it first takes the focus (a hot-key field on a
// desktop without X11) is answered with Escape, so that the keys go on to the window.
class NoticeAnswer {
public:
    explicit NoticeAnswer(QWidget& window) {
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [&window] {
            QWidget* notice = QApplication::activeModalWidget();
            if (notice && notice != &window && notice->isVisible())
                QTest::keyClick(notice->windowHandle(), Qt::Key_Escape);
        });
        poll_.start();
    }

private:
    QTimer poll_;
};

// The Tab stop the control is: itself, or for a radio button of an exclusive group the group,
// named by its first button, since Tab stops once in the group and the arrows move within it.
QWidget* stopOf(QWidget* control) {
    const auto* radio = qobject_cast<const QRadioButton*>(control);
    if (!radio || !radio->autoExclusive())
        return control;
    for (QRadioButton* first :
         control->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (first->autoExclusive() && first->isVisible() && first->isEnabled())
            return first;
    return control;
}

// The Tab stops of the window now.
std::vector<QWidget*> tabbable(QWidget& window) {
    std::vector<QWidget*> stops;
    for (QWidget* control : window.findChildren<QWidget*>())
        if (control->window() == &window && (control->focusPolicy() & Qt::TabFocus) &&
            !control->focusProxy() && control->isVisibleTo(&window) && control->isEnabled() &&
            std::find(stops.begin(), stops.end(), stopOf(control)) == stops.end())
            stops.push_back(stopOf(control));
    return stops;
}

QRect areaOf(const QWidget& control) {
    return {control.mapTo(control.window(), QPoint(0, 0)), control.size()};
}

// Whether b comes after a as a page is read: below it, on its right in the same row, or in a
// column on its right.
bool readsAfter(const QRect& a, const QRect& b) {
    constexpr int kSlack = 3; // frames of neighbours may overlap by a few pixels
    if (b.top() >= a.bottom() - kSlack || b.left() >= a.right() - kSlack)
        return true;
    return b.top() <= a.bottom() && a.top() <= b.bottom() && b.left() > a.left();
}

// Presses Tab in the window, as the window system delivers it, until the focus comes back to
// the control that had it, and says what went wrong: a control visited twice or never, or a move
// against reading order other than the one from the last control back to the first.
std::vector<std::string> tabProblems(QWidget& window) {
    const std::vector<QWidget*> controls = tabbable(window);
    std::vector<std::string> problems;
    if (controls.empty())
        return problems;
    if (!window.focusWidget())
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    QWidget* const start = window.focusWidget();
    if (!start)
        return {"Tab gives no control the focus"};
    std::vector<QWidget*> round{start};
    for (size_t press = 0; press <= 2 * controls.size(); ++press) {
        // A field that types tabs (a script) is left with Ctrl+Tab.
        const bool typesTabs = TabOrder::TypesTabsIn(*window.focusWidget());
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab,
                        typesTabs ? Qt::ControlModifier : Qt::NoModifier);
        if (window.focusWidget() == start)
            break;
        round.push_back(window.focusWidget());
    }
    if (round.size() > 2 * controls.size())
        problems.push_back("Tab does not come back to " + describe(*start));
    for (QWidget* control : controls) {
        const auto times = std::count_if(round.begin(), round.end(), [&](QWidget* visited) {
            return stopOf(visited) == control;
        });
        if (times != 1)
            problems.push_back(describe(*control) + " visited " + std::to_string(times) + " times");
    }
    std::vector<std::string> backward;
    for (size_t i = 0; i < round.size() && round.size() <= controls.size(); ++i) {
        QWidget* from = round[i];
        QWidget* to = round[(i + 1) % round.size()];
        if (!readsAfter(areaOf(*from), areaOf(*to)))
            backward.push_back(describe(*from) + " back to " + describe(*to));
    }
    // Windows that keep their own order (Qt's dialogs) are held to the round only.
    if (backward.size() > 1 && !TabOrder::KeepsOwn(window))
        problems.insert(problems.end(), backward.begin(), backward.end());
    if (!problems.empty()) {
        std::string went = "Tab went";
        for (QWidget* control : round) {
            const QRect area = areaOf(*control);
            went += " | " + describe(*control) + " at " + std::to_string(area.x()) + "," +
                    std::to_string(area.y()) + " " + std::to_string(area.width()) + "x" +
                    std::to_string(area.height());
        }
        problems.push_back(went);
    }
    return problems;
}

// Says which access letters two captions shown in the window share, which label of a field has
// none, and which label's letter, pressed with Alt as the window system delivers it, does not
// bring the focus to its field.
std::vector<std::string> letterProblems(QWidget& window) {
    std::map<int, std::vector<std::string>> holders;
    std::vector<QLabel*> labels;
    std::vector<std::string> problems;
    const auto hold = [&](const QString& caption, const std::string& owner) {
        if (const QKeySequence letter = QKeySequence::mnemonic(caption); !letter.isEmpty())
            holders[letter[0].toCombined()].push_back(owner + " \"" + caption.toStdString() + "\"");
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window || !widget->isVisibleTo(&window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            hold(button->text(), classOf(*button));
            if (qobject_cast<QPushButton*>(button) && !button->text().isEmpty() &&
                QKeySequence::mnemonic(button->text()).isEmpty())
                problems.push_back("no letter on the button \"" + button->text().toStdString() +
                                   "\"");
        } else if (auto* group = qobject_cast<QGroupBox*>(widget))
            hold(group->title(), "QGroupBox");
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int tab = 0; tab < tabs->count(); ++tab)
                hold(tabs->tabText(tab), "tab");
        else if (auto* bar = qobject_cast<QMenuBar*>(widget))
            for (const QAction* menu : bar->actions())
                hold(menu->text(), "menu");
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
            labels.push_back(label);
            hold(label->text(), "QLabel");
        }
    }
    for (const auto& [letter, owners] : holders)
        if (owners.size() > 1)
            for (const std::string& owner : owners)
                problems.push_back(QKeySequence(letter).toString().toStdString() + " on " + owner);
    // Each letter is pressed from a push button, which takes no keys as text or as a hot key.
    const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
    const auto neutral = std::find_if(buttons.begin(), buttons.end(), [&](QPushButton* button) {
        return button->isVisibleTo(&window) && button->isEnabled();
    });
    for (QLabel* label : labels) {
        QWidget* field = label->buddy();
        const QKeySequence letter = QKeySequence::mnemonic(label->text());
        if (letter.isEmpty()) {
            problems.push_back("no letter on the label \"" + label->text().toStdString() +
                               "\" of " + describe(*field));
            continue;
        }
        if (!field->isVisibleTo(&window) || !field->isEnabled())
            continue;
        while (field->focusProxy())
            field = field->focusProxy();
        if (neutral != buttons.end())
            (*neutral)->setFocus();
        QTest::keyClick(window.windowHandle(), letter[0].key(), Qt::AltModifier);
        if (QApplication::focusWidget() != field)
            problems.push_back(letter.toString().toStdString() + " does not reach " +
                               describe(*field));
    }
    return problems;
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
    std::vector<std::string> TabProblems;
    std::vector<std::string> LetterProblems;
};

// Checks the window as shown, with the focus in it, and records it.
Look lookAt(const std::string& road, QWidget& window) {
    Look look{road, classOf(window), unnamedControls(window), fitsScreen(window), false, {}, {}};
    // A window that takes no focus (the palette) takes no keys either.
    if (window.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return look;
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << road;
    const NoticeAnswer notices(window);
    QWidget* const focus = window.focusWidget();
    look.TabProblems = tabProblems(window);
    // A notice answered on the way leaves no window active.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << road;
    look.LetterProblems = letterProblems(window);
    // The focus goes back where the window put it: a key field would take the Escape.
    if (focus)
        focus->setFocus();
    return look;
}

// Fails the test for each check the window did not pass.
void expectKept(const Look& look) {
    const std::string window = look.Road + " (" + look.Class + ")";
    EXPECT_TRUE(look.Fits) << window;
    EXPECT_EQ(look.Unnamed, std::vector<std::string>{}) << window;
    EXPECT_EQ(look.TabProblems, std::vector<std::string>{}) << window;
    EXPECT_EQ(look.LetterProblems, std::vector<std::string>{}) << window;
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

    // Runs the road; the first modal dialog it shows is turned to the page to see (when asked),
    // looked at (each of its tab pages) and then gets an Escape as the window system delivers it,
    // to the control with the focus.
    void escapeFrom(const std::string& road, const std::function<void()>& open,
                    const std::function<void(QWidget*)>& turnTo = {}) {
        Look look;
        look.Road = road;
        ModalAnswer answer([&](QWidget* dialog) {
            if (turnTo)
                turnTo(dialog);
            // Each page of a window with tabs is looked at, the first one last.
            if (auto* tabs = dialog->findChild<QTabWidget*>()) {
                for (int page = tabs->count() - 1; page > 0; --page) {
                    tabs->setCurrentIndex(page);
                    Look other =
                        lookAt(road + " page " + tabs->tabText(page).toStdString(), *dialog);
                    other.EndedByEscape = true;
                    looks.push_back(other);
                }
                tabs->setCurrentIndex(0);
            }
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
            Universals::Yield();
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

TEST_F(EveryWindow, EscapeCancelsEveryDialogAndItsKeysServeTheUser) {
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
    iLibraryWindowServices& libraryWindows = *library.app.GetLibraryWindows();
    iScriptDialogs& scripts = *library.app.GetScriptDialogs();
    iShellServices& shell = *library.app.Services().ShellWindows;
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
    // Its later pages: the agreement, and the tips, where Next has become Finished.
    for (const int page : {1, 2}) {
        const std::string road = "introduction page " + std::to_string(page);
        escapeFrom(
            road, [&] { shell.RunIntroduction(); },
            [&](QWidget* dialog) {
                clickButton(dialog, "Next");
                if (page == 2) {
                    static_cast<cIntroduction*>(dialog)->rb_Agree->click();
                    clickButton(dialog, "Next");
                }
            });
    }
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
        expectKept(look);
    }
    // The window that asks to let go of the keys answers nothing: it ends by itself.
    std::set<std::string> dialogs = windowClasses("QDialog");
    dialogs.erase("cReleaseKeys");
    for (const std::string& dialog : dialogs)
        EXPECT_TRUE(seen.count(dialog)) << dialog << " is reached by no road of this test";
}

TEST_F(EveryWindow, TheMainWindowsServeTheKeysAndFitTheScreen) {
    library.app.GetLibraryWindows()->OpenFilterLibrary();
    library.app.GetBatchWindows()->UserNewBatchEditor();
    library.app.GetWindows()->CreateGlobalFilterPalette();
    library.app.GetWindows()->OpenGlobalFilterPalette();
    std::set<std::string> seen;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        window->activateWindow();
        const Look look = lookAt("open", *window);
        seen.insert(look.Class);
        expectKept(look);
    }
    for (const std::string& window : windowClasses("QMainWindow"))
        EXPECT_TRUE(seen.count(window)) << window << " was not opened";
    EXPECT_TRUE(seen.count("cGlobalFilterPalette"));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != document.get() && window->isVisible())
            window->close();
}

} // namespace
