/*
 * Checks that captions get distinct access letters, first on small lists of captions, then on the
 * real menubars, and that Alt with such a letter opens a menu. Letters are read back from the "&"
 * in the captions by a reader of the tests' own, so the checks do not lean on the parser they
 * test. The menubar checks descend into submenus and allow one shared letter in one menu only.
 */
#include "ui/menus/MenuMnemonics.h"

#include "ui/menus/BatchEditorMenu.h"
#include "ui/menus/MenusTestSupport.h"
#include "ui/menus/SimpleEditMenu.h"
#include "ui/menus/TextEditorMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace {

// Runs the assignment on real actions, which it changes in place. The actions have no parent, so
// they are deleted here once their texts are copied.
QStringList assigned(const QStringList& captions) {
    QList<QAction*> actions;
    for (const QString& caption : captions)
        actions.append(new QAction(caption));
    MenuMnemonics::Assign(actions);
    QStringList texts;
    for (QAction* action : actions) {
        texts << action->text();
        delete action;
    }
    return texts;
}

// The access letter of a caption, lower case; a null character when it has none.
QChar letterOf(const QString& caption) {
    // A doubled "&" is skipped as a pair. In "A&&&B" the pair at 1 and 2 is passed over and the
    // "&" at 3 gives b. A trailing "&" has no letter.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toLower();
        if (caption[i] == QLatin1Char('&'))
            ++i;
    }
    return {};
}

// Every item has a letter, and all are different but for shared: the document File menu's 22
// captions hold 22 letters, yet no matching gives more than 21 of its items one of their own.
void expectUniqueLetters(const QList<QAction*>& actions, const QString& where, int shared = 0) {
    // A set drops duplicates, so its size falls one short of the item count for each item that
    // repeats a letter.
    std::set<QChar> letters;
    int items = 0;
    for (const QAction* action : actions) {
        if (action->isSeparator())
            continue;
        ++items;
        const QChar letter = letterOf(action->text());
        EXPECT_FALSE(letter.isNull())
            << where.toStdString() << ": " << action->text().toStdString();
        letters.insert(letter);
    }
    EXPECT_EQ(int(letters.size()), items - shared) << where.toStdString();
}

void expectEveryMenuLettered(const QMenu& menu) {
    // Both the name and the address are compared, so a menu of the same name in another menubar
    // gets no allowance.
    const bool documentFile = menu.menuAction()->objectName() == "FileMenu" &&
                              &menu == TextEditorMenu::Shared().Submenu("FileMenu");
    expectUniqueLetters(menu.actions(), menu.title(), documentFile ? 1 : 0);
    for (const QAction* action : menu.actions())
        if (action->menu())
            expectEveryMenuLettered(*action->menu());
}

} // namespace

// In the first case "Select All" finds s and a held and takes e, its next free letter. In the
// moving case "ab" takes a first; "a" has no other letter, so "ab" gives it up and moves to b.
// With two captions "x" nothing can move, and the second repeats the letter.
TEST(MenuMnemonics, CaptionsTakeUniqueLettersInitialsFirst) {
    const struct {
        const char* name;
        QStringList captions, expected;
    } cases[] = {
        {"initials of words first",
         {"Save", "Save As...", "Select All"},
         {"&Save", "Save &As...", "S&elect All"}},
        {"a caption's own letter is kept and taken",
         {"Cu&t", "Copy", "Clear"},
         {"Cu&t", "&Copy", "C&lear"}},
        {"an earlier caption moves to free a letter for a later one", {"ab", "a"}, {"a&b", "&a"}},
        {"a doubled & is text, not a letter", {"A&&B", "A"}, {"A&&&B", "&A"}},
        {"no letter left: the last shares its first", {"x", "x"}, {"&x", "&x"}},
        {"digits count", {"1st", "1"}, {"1&st", "&1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(assigned(c.captions), c.expected);
    }
}

// Every menu of every menubar, and every item of each, has its own letter; a self-filling menu's
// entries get theirs when it is shown.
TEST(MenuMnemonics, EveryMenubarHasUniqueLettersEverywhere) {
    for (cMenuBar* bar : {static_cast<cMenuBar*>(&TextEditorMenu::Shared()),
                          static_cast<cMenuBar*>(&BatchEditorMenu::Shared()),
                          static_cast<cMenuBar*>(&SimpleEditMenu::Shared())}) {
        RoutedWindow window(*bar);
        // The menubar's own titles are a group of their own; a letter may occur both here and
        // inside a menu.
        expectUniqueLetters(window.menuBar()->actions(), "menubar");
        for (QMenu* menu : bar->Menus()) {
            // Stands in for opening the menu. Slots run in the order they were connected, so a
            // menu that fills itself does so before the letters are assigned, and both are done
            // when the emit returns.
            emit menu->aboutToShow();
            expectEveryMenuLettered(*menu);
        }
    }
}

TEST(MenuMnemonics, AltAndALetterOpensTheMenu) {
    RoutedWindow window(TextEditorMenu::Shared());
    ASSERT_TRUE(activate(window));
    QMenu* search = TextEditorMenu::Shared().Submenu("SearchMenu");
    // Read from the title rather than fixed, so the test holds whichever letter the menu was
    // given.
    const QChar letter = letterOf(search->title());
    ASSERT_FALSE(letter.isNull());
    // Qt's key codes for letters are those of the upper case characters, hence toUpper().
    QTest::keyClick(&window, Qt::Key(letter.toUpper().unicode()), Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return search->isVisible(); }));
    // The menu belongs to the shared menubar and outlives this window, so it is not left open for
    // later tests.
    search->hide();
}
