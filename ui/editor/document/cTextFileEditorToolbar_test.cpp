/*
 * Works the toolbar of a shown document window with simulated clicks, with direct calls to
 * ToolbarMouseUp() and through menus that are built but never displayed, and then compares the
 * text. Each test starts from the text "abc". Editing commands run as tasks, so a test calls
 * waitIdle() after each one before it reads the result.
 */
#include "ui/editor/document/DocumentTestSupport.h"

#include "common/ClipboardTestSupport.h"

#include "ui/controls/clsToolbarButton.h"
#include "ui/editor/document/EditorFinders.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QTest>

#include <fstream>
#include <set>

namespace {

class DocumentToolbar : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        window->show();
        open("abc");
    }
    // A click on the button with the modifiers held.
    void click(const char* name, Qt::KeyboardModifiers keys = {}) {
        clsToolbarButton* button = window->ToolbarButton(name);
        // A failure here ends only this helper; the calling test goes on.
        ASSERT_NE(button, nullptr) << name;
        QTest::mousePress(button, Qt::LeftButton, keys, QPoint(5, 5));
        QTest::mouseRelease(button, Qt::LeftButton, keys, QPoint(5, 5));
    }
    // A null menu and an empty one both give an empty list, so Cut and an Open button without
    // recent files look the same here.
    std::vector<std::string> captions(const char* name) {
        std::vector<std::string> shown;
        if (const auto menu = window->ToolbarContextMenu(*window->ToolbarButton(name)))
            for (QAction* action : menu->actions())
                shown.push_back(action->text().toStdString());
        return shown;
    }
};

TEST_F(DocumentToolbar, InsertDateAndTimeReplaceTheSelectionInTheLocalesForms) {
    struct Case {
        const char* button;
        Qt::KeyboardModifiers keys;
        // A function, not a string, because each case asks for the expected text twice.
        std::function<QString()> now;
        const char* point;
    };
    const QLocale locale;
    const std::vector<Case> cases = {
        {"ib_InsertDate",
         {},
         [&] { return locale.toString(QDate::currentDate(), QLocale::ShortFormat); },
         "Insert Date"},
        {"ib_InsertDate", Qt::AltModifier,
         [&] { return locale.toString(QDate::currentDate(), QLocale::LongFormat); }, "Insert Date"},
        {"ib_InsertTime",
         {},
         [&] { return locale.toString(QTime::currentTime(), QLocale::ShortFormat); },
         "Insert Time"},
        {"ib_InsertTime", Qt::AltModifier,
         [&] { return locale.toString(QTime::currentTime(), QLocale::LongFormat); }, "Insert Time"},
    };
    for (const Case& c : cases) {
        window->SetText("[x]");
        window->SetTextSelection(1, 2, false);
        // The expected text is taken before and after the click, and either is accepted, so the
        // test still holds when the minute or the day changes in between.
        const QString before = c.now();
        click(c.button, c.keys);
        ASSERT_TRUE(waitIdle());
        const QString after = c.now();
        // Only the x between the brackets was selected, so the inserted text is what remains
        // without the first and last byte.
        const std::string inserted = text().substr(1, text().size() - 2);
        EXPECT_TRUE(inserted == before.toStdString() || inserted == after.toStdString())
            << c.button << " " << inserted;
        // The caret ends up right after the insertion, just before the closing bracket: with 8
        // bytes inserted the text has 10 and the selection starts at 9.
        EXPECT_EQ(window->GetTextSelection().Start, int32_t(text().size()) - 1) << c.button;
        EXPECT_EQ(names().back(), c.point);
    }
}

TEST_F(DocumentToolbar, OnlyAReleaseOverTheButtonActsAndABusyWindowTakesOnlyNewAndOpen) {
    struct Case {
        const char* label;
        QPoint release;
        bool busy;
        bool inserts;
    };
    // The button is 32 pixels wide and high, so a release at 32 still counts and one at 33 does
    // not.
    const std::vector<Case> cases = {
        {"inside", {5, 5}, false, true},
        {"on the right and bottom edge", {32, 32}, false, true},
        {"past the right edge", {33, 5}, false, false},
        {"above the top", {5, -1}, false, false},
        {"busy", {5, 5}, true, false},
    };
    for (const Case& c : cases) {
        // Replaces the whole text, from 0 to its size in bytes, so each case starts from the same
        // state whatever the previous one inserted.
        window->InsertTextTask("[x]", "Reset", 0, window->GetTextByteSize(), false);
        ASSERT_TRUE(waitIdle());
        window->SetTextSelection(1, 2, false);
        if (c.busy)
            window->SetIsBusy(true);
        window->ToolbarMouseUp(*window->ToolbarButton("ib_InsertDate"), c.release.x(),
                               c.release.y());
        if (c.busy)
            window->SetIsBusy(false);
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(text() != "[x]", c.inserts) << c.label;
    }
    // The new editor is found by comparing the visible document windows before and after the
    // click.
    const auto documents = [] {
        std::set<cTextFileEditor*> shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* document = qobject_cast<cTextFileEditor*>(top); document && top->isVisible())
                shown.insert(document);
        return shown;
    };
    const auto before = documents();
    window->SetIsBusy(true);
    click("ib_NewDocument");
    window->SetIsBusy(false);
    std::vector<cTextFileEditor*> made;
    for (cTextFileEditor* document : documents())
        if (!before.contains(document))
            made.push_back(document);
    ASSERT_EQ(made.size(), 1u);
    // The fixture did not make this window, so the test closes it itself.
    made.front()->close();
}

TEST_F(DocumentToolbar, CutAndThePasteSwapOfAltClick) {
    FakeSystemClipboard clipboard;
    // Cutting "a" leaves "bc". The swap puts "a" in place of the selected "c", giving "ba", and
    // leaves "c" on the clipboard. The last paste puts that "c" over the whole text, which proves
    // the swap went both ways.
    window->SetTextSelection(0, 1, false);
    click("ib_Cut");
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "bc");
    window->SetTextSelection(1, 2, false);
    click("ib_Paste", Qt::AltModifier);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "ba");
    window->SetTextSelection(0, 2, false);
    click("ib_Paste");
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "c");
}

TEST_F(DocumentToolbar, RightClickOffersEveryCommandOfAButtonAndTheOpenButtonsRecentFiles) {
    EXPECT_TRUE(captions("ib_Cut").empty());
    EXPECT_EQ(
        captions("ib_Search"),
        (std::vector<std::string>{"Find and Replace...", "Replace and Find Next", "Find Next"}));
    EXPECT_EQ(captions("ib_InsertTime"),
              (std::vector<std::string>{"Insert Short Time", "Insert Long Time"}));
    // No file has been opened yet; the entries below come from RecentFiles_FileOpened().
    EXPECT_TRUE(captions("ib_OpenDocument").empty());
    for (const char* folder : {"Notes", "Work"}) {
        std::filesystem::create_directories(folders.Root() / folder);
        const auto file =
            folders.Root() / folder / (folder == std::string("Notes") ? "a.txt" : "b.txt");
        std::ofstream(file) << "x";
        app.RecentFiles_FileOpened(file);
    }
    // The file opened last comes first, and each entry is shown with its folder.
    EXPECT_EQ(captions("ib_OpenDocument"), (std::vector<std::string>{"Work/b.txt", "Notes/a.txt"}));
    // A chosen entry acts as the click it stands for, busy window included.
    const auto menu = window->ToolbarContextMenu(*window->ToolbarButton("ib_InsertDate"));
    ASSERT_TRUE(menu);
    window->SetText("");
    // The menu was built while the window was idle, so this shows that busy is tested at the
    // choice. Entry 1 is the long date.
    window->SetIsBusy(true);
    menu->actions().at(1)->trigger();
    window->SetIsBusy(false);
    EXPECT_EQ(text(), "");
    // The single space is selected and replaced, so the text is then exactly the inserted date.
    window->SetText(" ");
    window->SetTextSelection(0, 1, false);
    const auto longDate = [] {
        return QLocale().toString(QDate::currentDate(), QLocale::LongFormat).toStdString();
    };
    const std::string before = longDate();
    menu->actions().at(1)->trigger();
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(text() == before || text() == longDate()) << text();
}

} // namespace
