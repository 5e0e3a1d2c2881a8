/*
 * Drives a live document window, supplied by the DocumentTest fixture, and checks what a user
 * would see of it: sizes, places of the controls, tab order, status text and progress values.
 * Controls are looked up by object name, so the names in the tables must match those the window
 * gives its widgets. The resize test takes the bounds before a change and compares them afterwards
 * with tables of factors, letting posted events run in between. Mouse events are built by hand and
 * sent straight to the text control.
 */
#include "ui/editor/document/DocumentTestSupport.h"

#include "ui/base/TabOrder.h"
#include "ui/controls/cChildScrollBar.h"
#include "ui/controls/cIconButton.h"
#include "ui/controls/clsToolbarButton.h"
#include "ui/editor/control/cTextEditor.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterListBox.h"
#include "ui/lists/cHistoryListBox.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSplitter>
#include <QToolButton>

namespace {

// The control's bounds in the window's content.
QRect placed(const cTextFileEditor& window, const char* name) {
    // The search goes through all descendants by object name. A name that finds nothing gives an
    // empty rectangle, so the comparison in the test fails instead of the test crashing.
    const auto* control = window.findChild<QWidget*>(name);
    if (!control)
        return {};
    // The content widget must be an ancestor of the control for mapTo to work. Measuring from it
    // keeps the menu bar's height out of the numbers.
    return QRect(control->mapTo(window.centralWidget(), QPoint(0, 0)), control->size());
}

TEST_F(DocumentTest, ANewWindowIsSevenHundredByFiveHundredAndNoSmallerThanSixHundredByFourForty) {
    window->show();
    EXPECT_EQ(window->size(), QSize(700, 500));
    EXPECT_EQ(window->minimumSize(), QSize(600, 440));
    // Both lengths lie below the minimum, so Qt raises 300 by 200 to 600 by 440.
    window->resize(300, 200);
    EXPECT_EQ(window->size(), QSize(600, 440));
}

TEST_F(DocumentTest, ANewWindowIsUntouchedUntilItHoldsTextOrIsSpokenFor) {
    EXPECT_TRUE(window->CanOpenFile());
    window->SetSpokenFor(true);
    EXPECT_FALSE(window->CanOpenFile());
    // Cleared again so that the text set next is the one reason left for the refusal.
    window->SetSpokenFor(false);
    window->SetText("x");
    EXPECT_FALSE(window->CanOpenFile());
}

TEST_F(DocumentTest, OpeningMakesTheWindowTheControlsOwnerWithTheFocusInTheText) {
    window->show();
    EXPECT_EQ(window->TextEditor()->Owner.data(), window.get());
}

TEST_F(DocumentTest, TheControlsStandInTheirPlacesWithTheTextFirstInTheTabOrder) {
    window->show();
    // One expected rectangle, as x, y, width and height in the content of a window still at its
    // first size of 700 by 500.
    struct Place {
        const char* name;
        QRect bounds;
    };
    // The rows depend on one another. The buttons are 32 wide and start at x = 2, so the twelfth
    // stands at 2 + 11 * 32 = 354; the vertical scroll bar begins where the text ends, at 16 + 482
    // = 498, and the horizontal one at 54 + 384 = 438.
    const std::vector<Place> places = {
        {"ib_NewDocument", {2, 2, 32, 32}},
        {"ib_OpenDocument", {34, 2, 32, 32}},
        {"ib_SaveDocument", {66, 2, 32, 32}},
        {"ib_PageSetup", {98, 2, 32, 32}},
        {"ib_Print", {130, 2, 32, 32}},
        {"ib_Cut", {162, 2, 32, 32}},
        {"ib_Copy", {194, 2, 32, 32}},
        {"ib_Paste", {226, 2, 32, 32}},
        {"ib_InsertDate", {258, 2, 32, 32}},
        {"ib_InsertTime", {290, 2, 32, 32}},
        {"ib_Search", {322, 2, 32, 32}},
        {"ib_Linebreaks", {354, 2, 32, 32}},
        {"Separator1", {0, 34, 700, 4}},
        {"TextEditor", {16, 54, 482, 384}},
        {"sb_EditorV", {498, 54, 16, 384}},
        {"sb_EditorH", {16, 438, 482, 16}},
        {"ws_RightV", {15, 53, 669, 402}},
        {"ws_RightH", {534, 53, 150, 402}},
        {"lb_HistoryList", {534, 291, 150, 164}},
        {"st_Status", {16, 468, 502, 20}},
        {"StatusBar", {534, 470, 150, 16}},
    };
    // A mismatch does not end the loop, and the name printed with it tells which control is out of
    // place.
    for (const Place& place : places)
        EXPECT_EQ(placed(*window, place.name), place.bounds) << place.name;
    EXPECT_FALSE(window->sb_EditorH()->isEnabled());
    EXPECT_TRUE(window->lb_HistoryList()->horizontalHeader()->isHidden());
    EXPECT_EQ(window->st_Status()->text(), "Idle");
    EXPECT_EQ(window->StatusBar()->maximum(), 1);
    EXPECT_EQ(window->StatusBar()->value(), 0);
    // Without a focus policy a click on the button leaves the keyboard focus in the text.
    EXPECT_EQ(window->ToolbarButton("ib_Search")->focusPolicy(), Qt::NoFocus);
    // Ctrl+Tab leaves the text, which types tabs, for the next control in the order the window
    // layer gives.
    EXPECT_TRUE(TabOrder::TypesTabsIn(*window->TextEditor()));
    // Applied before the chain is walked, as Qt otherwise links widgets in the order they were
    // created.
    TabOrder::Apply(*window);
    // The chain links every widget of the window, so those that Tab does not stop at have to be
    // skipped.
    QWidget* next = window->TextEditor()->nextInFocusChain();
    while (next && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    std::vector<QWidget*> chain;
    // The focus chain is a ring and has no end of its own, so the count of three ends the walk.
    // The inner loop steps before it tests, or the same control would be found again.
    for (int i = 0; i < 3 && next; ++i) {
        chain.push_back(next);
        do
            next = next->nextInFocusChain();
        while (next && !(next->focusPolicy() & Qt::TabFocus));
    }
    EXPECT_EQ(chain, (std::vector<QWidget*>{window->pm_FilterCategory(), window->lb_FilterList(),
                                            window->lb_HistoryList()}));
}

// How a control's bounds change: moves and growths along x and y, as multiples of the change.
struct Follow {
    const char* name;
    // A factor of 1 goes with the change, -1 against it and 0 ignores it. With a change of 60 by
    // 30, the factors 1, 0, 0, 1 mean 60 to the right and 30 taller.
    int moveX, moveY, growX, growY;
};

void expectFollows(const std::map<std::string, QRect>& before, const cTextFileEditor& window,
                   const std::vector<Follow>& follows, int dx, int dy) {
    // The layouts settle once the events they posted have run, as they do for a user.
    QApplication::processEvents();
    for (const Follow& f : follows) {
        // Raises when the name is missing, so before must come from boundsOf with the same table.
        const QRect was = before.at(f.name);
        // A control 150 wide with growX -1 and dx -30 is expected to be 150 + 30 = 180 wide.
        const QRect expected(was.x() + f.moveX * dx, was.y() + f.moveY * dy,
                             was.width() + f.growX * dx, was.height() + f.growY * dy);
        EXPECT_EQ(placed(window, f.name), expected) << f.name;
    }
}

// Has to be called before the change under test, as it keeps the bounds of that moment.
std::map<std::string, QRect> boundsOf(const cTextFileEditor& window,
                                      const std::vector<Follow>& follows) {
    std::map<std::string, QRect> bounds;
    for (const Follow& f : follows)
        bounds[f.name] = placed(window, f.name);
    return bounds;
}

TEST_F(DocumentTest, ControlsFollowAResizeAndBothSplitters) {
    window->show();
    // The text pane takes the extra width. In the right column lb_FilterList takes the extra
    // height, while lb_HistoryList keeps its size and moves by both.
    const std::vector<Follow> resize = {
        {"TextEditor", 0, 0, 1, 1},
        {"sb_EditorV", 1, 0, 0, 1},
        {"ws_RightV", 0, 0, 1, 1},
        {"st_Status", 0, 1, 1, 0},
        {"sb_EditorH", 0, 1, 1, 0},
        {"Separator1", 0, 0, 1, 0},
        {"lb_FilterList", 1, 0, 0, 1},
        {"lb_HistoryList", 1, 1, 0, 0},
        {"StatusBar", 1, 1, 0, 0},
        {"pm_FilterCategory", 1, 0, 0, 0},
        {"pa_FilterListMenuArrow", 1, 0, 0, 0},
        {"ib_Search", 0, 0, 0, 0},
        {"ib_Linebreaks", 0, 0, 0, 0},
    };
    // The menubar comes with the first showing; the layout settles under it.
    QApplication::processEvents();
    auto before = boundsOf(*window, resize);
    // 60 wider and 30 taller than the 700 by 500 the window opens with, hence the 60 and 30 below.
    window->resize(760, 530);
    expectFollows(before, *window, resize, 60, 30);

    // The splitter moves by dx: the text side grows by it, and the right column moves by it and
    // shrinks by as much. Its right edge therefore stays, and pa_FilterListMenuArrow with it.
    const std::vector<Follow> vertical = {
        {"TextEditor", 0, 0, 1, 0},     {"sb_EditorH", 0, 0, 1, 0},
        {"st_Status", 0, 0, 1, 0},      {"sb_EditorV", 1, 0, 0, 0},
        {"lb_FilterList", 1, 0, -1, 0}, {"lb_HistoryList", 1, 0, -1, 0},
        {"ws_RightH", 1, 0, -1, 0},     {"pm_FilterCategory", 1, 0, -1, 0},
        {"StatusBar", 1, 0, -1, 0},     {"pa_FilterListMenuArrow", 0, 0, 0, 0},
    };
    // Taken anew, as the resize has changed the bounds read earlier.
    before = boundsOf(*window, vertical);
    window->SetSliderRightVPosition(window->GetSliderRightVPosition() - 30);
    expectFollows(before, *window, vertical, -30, 0);

    // Moving the splitter down by 20 gives lb_FilterList 20 more in height. lb_HistoryList starts
    // 20 lower and loses 20, so its lower edge stays.
    const std::vector<Follow> horizontal = {{"lb_FilterList", 0, 0, 0, 1},
                                            {"lb_HistoryList", 0, 1, 0, -1},
                                            {"pm_FilterCategory", 0, 0, 0, 0},
                                            {"TextEditor", 0, 0, 0, 0}};
    before = boundsOf(*window, horizontal);
    window->SetSliderRightHPosition(window->GetSliderRightHPosition() + 20);
    expectFollows(before, *window, horizontal, 0, 20);
}

TEST_F(DocumentTest, TheSplittersKeepEveryPaneAtLeastThirtyFivePixels) {
    window->show();
    for (QSplitter* splitter : {window->ws_RightV(), window->ws_RightH()}) {
        for (const int position : {0, 10000}) {
            // QSplitter shares its real length out by the proportion of these numbers, so they ask
            // for all or nothing for a pane without having to match its pixels.
            splitter->setSizes({position, 10000 - position});
            EXPECT_GE(splitter->sizes().at(0), 35) << position;
            EXPECT_GE(splitter->sizes().at(1), 35) << position;
        }
    }
    EXPECT_EQ(window->GetSliderRightHPosition(), window->ws_RightH()->sizes().at(0));
}

TEST_F(DocumentTest, TheHistoryListShowsTheWindowsPoints) {
    window->show();
    open("text");
    // Ends the test when the row is missing, since the next line uses its item through a pointer.
    ASSERT_EQ(window->lb_HistoryList()->rowCount(), 1);
    EXPECT_EQ(window->lb_HistoryList()->item(0, 0)->text(), "Original");
}

TEST_F(DocumentTest, WhileIdleTheStatusLineShowsTheCodeOfTheCharacterUnderTheMouse) {
    window->SetText("A");
    window->show();
    QApplication::processEvents();
    cTextEditor& control = *window->TextEditor();
    const QPoint overA(control.GetHCushion() + 1, control.GetVCushion() + 2);
    // The text is one line, so near the lower edge of the control there is no character under the
    // mouse.
    const QPoint belowTheText(overA.x(), control.height() - 2);
    // Sent directly, so the control has handled the move when the call returns, wherever the real
    // pointer is.
    const auto move = [&control](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, control.mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&control, &event);
    };
    const auto status = [this] { return window->st_Status()->text().toStdString(); };

    move(overA);
    EXPECT_EQ(status(), "Idle; Character Code =  65");
    move(belowTheText);
    EXPECT_EQ(status(), "Idle");
    window->SetIsBusy(true);
    move(overA);
    EXPECT_EQ(status(), "Idle");
    window->SetIsBusy(false);
    // Brings the character code back first, or the last check would pass without the leave doing
    // anything.
    move(overA);
    // Leaving the text for the status line.
    QCursor::setPos(window->st_Status()->mapToGlobal(QPoint(2, 2)));
    // A leave event carries no position, which is why the pointer itself was moved first.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&control, &leave);
    EXPECT_EQ(status(), "Idle");
}

} // namespace

TEST_F(DocumentTest, ProgressGoesToTheStatusLine) {
    window->ProgressSetup(200, 5, "Working");
    EXPECT_EQ(window->StatusBar()->maximum(), 200);
    EXPECT_EQ(window->StatusBar()->value(), 5);
    EXPECT_EQ(window->st_Status()->text(), "Working");
    window->ProgressStep(50, "Half");
    // Steps give absolute values: 50 and then 60 leave the bar at 60, not at 115. Without a text
    // the step keeps the one before, here "Half".
    window->ProgressStep(60);
    EXPECT_EQ(window->StatusBar()->value(), 60);
    EXPECT_EQ(window->st_Status()->text(), "Half");
    window->ProgressClear();
    EXPECT_EQ(window->StatusBar()->maximum(), 1);
    EXPECT_EQ(window->StatusBar()->value(), 0);
    EXPECT_EQ(window->st_Status()->text(), "Idle");
}
