/*
 * Checks window order, font names, caret interval and pop-up menus on live Qt widgets. The window
 * test depends on its order of calls, since showing or activating a window is what brings it
 * forward. The menu test works from a timer, because the call that shows the menu waits for a
 * choice.
 */
#include "ui/desktop/UniversalsDesk.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

TEST(UniversalsDesk, TheFrontNonFloaterIsTheLastActivatedWindowThatIsNoToolWindow) {
    QWidget first, second, hidden;
    QWidget tool(nullptr, Qt::Tool);
    first.show();
    second.show();
    first.activateWindow();
    QApplication::setActiveWindow(&first);
    // Shown last, the tool window is the latest to come forward, so first is the answer only if
    // tool windows are passed over.
    tool.show();
    EXPECT_EQ(UniversalsDesk::GetFrontNonFloater(false), &first);
    QApplication::setActiveWindow(&second);
    EXPECT_EQ(UniversalsDesk::GetFrontNonFloater(false), &second);
    // Hiding does not reorder the windows: first is now the front visible one, while second still
    // leads when hidden windows count.
    second.hide();
    EXPECT_EQ(UniversalsDesk::GetFrontNonFloater(false), &first);
    EXPECT_EQ(UniversalsDesk::GetFrontNonFloater(true), &second);
    first.hide();
    tool.hide();
    EXPECT_EQ(UniversalsDesk::GetFrontNonFloater(false), nullptr);
}

TEST(UniversalsDesk, FontNamesHoldSystemOnceAndSortWithIt) {
    const auto names = UniversalsDesk::GetFontNames(true, true);
    EXPECT_EQ(std::ranges::count(names, "System"), 1);
    EXPECT_TRUE(std::ranges::is_sorted(names, [](const std::string& a, const std::string& b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) <
               0;
    }));
    // Sorting drops no name, so the one extra entry is the added "System".
    EXPECT_EQ(UniversalsDesk::GetFontNames(false, false).size() + 1, names.size());
}

TEST(UniversalsDesk, TheCaretBlinksAtHalfTheDesktopsCycle) {
    QApplication::setCursorFlashTime(1000);
    EXPECT_EQ(UniversalsDesk::GetCursorBlinkInterval(), 500);
}

TEST(UniversalsDesk, APopUpShowsItemsAsTextAHyphenAsASeparatorAndAnswersTheItemChosen) {
    QWidget control;
    control.show();
    EXPECT_EQ(UniversalsDesk::PopUpFromLocal(nullptr, nullptr, 0, 0), nullptr);
    std::vector<std::pair<std::string, bool>> shown; // caption, separator
    QTimer choose;
    // With interval 0 the timer fires as the menu's event loop runs; it stops itself once it finds
    // the menu, so the choice is made once.
    QObject::connect(&choose, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            choose.stop();
            for (const QAction* action : menu->actions())
                shown.emplace_back(action->text().toStdString(), action->isSeparator());
            menu->setActiveAction(menu->actions().constLast());
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    choose.start(0);
    // Trimming turns " -  " into "-", hence a separator; the & is doubled because Qt takes a
    // single one as the mark of a shortcut letter.
    const auto chosen = UniversalsDesk::ShowPopupFromLocal(&control, {" A&B ", " -  ", "c"}, 5, 5);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{
                         {"A&&B", false}, {"", true}, {"c", false}}));
    EXPECT_EQ(chosen, std::optional<std::string>("c"));
}
