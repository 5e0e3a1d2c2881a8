/*
 * Checks the history list against a fake server that holds the points and records the moves asked
 * of it. A test fills the server, registers the list and calls update, which makes the list
 * rebuild as it would on a real history change. Rows, selection, signals, recorded moves and the
 * scroll position are then compared. The tests that depend on the row order set the preference in
 * temporary user folders.
 */
#include "ui/lists/cHistoryListBox.h"

#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "ui/lists/ListBoxExt.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A history of named points with a current one; it records the moves asked of it.
class FakeServer : public iHistoryServer {
public:
    // names and uuids run in parallel, one entry for each point; lost holds the uuids of points
    // whose text is gone.
    std::vector<std::string> names, uuids, moves, lost;
    std::string current;
    std::vector<iHistoryUpdate*> listeners;

    // The list box shows names only; menu entries are the History menu's.
    void hmGetHistoryItems(std::vector<std::unique_ptr<cHistoryMenuItem>>&) override {}
    // The move is only recorded: current stays as it is and no listener is called, so choosing a
    // row causes no rebuild here.
    void hmSetHistoryPoint(const std::string& uuid) override { moves.push_back(uuid); }
    std::string hmGetHistoryPoint() override { return current; }
    void hmGetHistoryNames(std::vector<std::string>& out) override {
        // The points are appended to what out already holds, so the caller has to pass an empty
        // vector, as RefreshList does.
        out.insert(out.end(), names.begin(), names.end());
    }
    void hmGetHistoryUUIDs(std::vector<std::string>& out) override {
        out.insert(out.end(), uuids.begin(), uuids.end());
    }
    void hmGetLostPoints(std::vector<std::string>& out) override {
        out.insert(out.end(), lost.begin(), lost.end());
    }
    void hmRegisterHistoryUpdate(iHistoryUpdate* listener) override {
        listeners.push_back(listener);
    }
    void hmUnregisterHistoryUpdate(iHistoryUpdate* listener) override {
        std::erase(listeners, listener);
    }
    void update() {
        // The loop walks the live vector, so a listener must not register or unregister while it
        // is being updated.
        for (auto* listener : listeners)
            listener->HistoryUpdate();
    }
};

QStringList rows(const cHistoryListBox& list) {
    return ListBoxExt::GetItemsByColumn(list, 0);
}

} // namespace

TEST(cHistoryListBox, RebuildsInEitherOrderWithTheCurrentPointSelected) {
    struct Case {
        bool invert;
        QStringList rows;
        int selected;
    } cases[] = {
        {false, {"Original", "Cut Text", "Cut Text"}, 2},
        {true, {"Cut Text", "Cut Text", "Original"}, 0},
    };
    for (const auto& c : cases) {
        TemporaryUserFolders folders;
        InstalledVorlane app;
        app.LoadPreferences();
        // This has to come before the list is shown, because the list reads the preference on its
        // first show.
        PreferencesExt::SetPreference("InvertHistory", c.invert);
        // Declared before the list and so destroyed after it: the list's destructor still calls
        // the server to unregister.
        FakeServer server;
        server.names = {"Original", "Cut Text", "Cut Text"};
        server.uuids = {"u0", "u1", "u2"};
        server.current = "u2";
        cHistoryListBox list;
        list.show();
        list.RegisterHistoryServer(&server);
        EXPECT_EQ(list.rowCount(), 0) << "registering does not fill";
        QSignalSpy changes(&list, &cHistoryListBox::Change);
        server.update();
        EXPECT_EQ(rows(list), c.rows);
        EXPECT_EQ(ListBoxExt::ListIndex(list), c.selected);
        // The current point moves from one end to the other, so this rebuild selects a different
        // row and would raise Change if the guard failed.
        server.current = "u0";
        server.update();
        EXPECT_EQ(changes.count(), 0) << "a rebuild raises no Change";
        EXPECT_TRUE(server.moves.empty()) << "and asks for no move";
        // Choosing the other "Cut Text" moves to its own point.
        ListBoxExt::SetRowSelected(list, 1, true);
        EXPECT_EQ(changes.count(), 1);
        // Row 1 is the middle of three and holds u1 in both orders, so one expectation serves both
        // cases.
        EXPECT_EQ(server.moves, std::vector<std::string>{"u1"});
    }
}

// A point whose text is lost keeps its row, greyed, in either order, and a click on it chooses
// nothing.
TEST(cHistoryListBox, APointWhoseTextIsLostIsGreyedAndCannotBeChosen) {
    for (const bool invert : {false, true}) {
        SCOPED_TRACE(invert);
        TemporaryUserFolders folders;
        InstalledVorlane app;
        app.LoadPreferences();
        PreferencesExt::SetPreference("InvertHistory", invert);
        FakeServer server;
        server.names = {"Original", "Typing...", "Cut Text"};
        server.uuids = {"u0", "u1", "u2"};
        server.lost = {"u0"};
        server.current = "u2";
        cHistoryListBox list;
        list.show();
        list.RegisterHistoryServer(&server);
        server.update();
        // u0 is the first of three points, so reversing the order puts it in row 2.
        const int lostRow = invert ? 2 : 0;
        for (int row = 0; row < list.rowCount(); ++row)
            EXPECT_EQ(bool(list.item(row, 0)->flags() & Qt::ItemIsEnabled), row != lostRow) << row;
        // A mouse click goes through the view's own selection handling, which honours the item
        // flags.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(lostRow, 0)).center());
        EXPECT_TRUE(server.moves.empty());
    }
}

TEST(cHistoryListBox, EmptyHistoryUnknownPointAndClose) {
    FakeServer server;
    cHistoryListBox list;
    list.show();
    list.RegisterHistoryServer(&server);
    server.update();
    EXPECT_EQ(list.rowCount(), 0);
    server.names = {"Original"};
    server.uuids = {"u0"};
    server.current = "";
    server.update();
    EXPECT_EQ(ListBoxExt::ListIndex(list), -1) << "no current point: no selection";
    // An accepted close runs Event_Close, which takes the list out of the server's listeners.
    list.close();
    EXPECT_TRUE(server.listeners.empty());
}

TEST(cHistoryListBox, TheCurrentPointIsScrolledIntoView) {
    FakeServer server;
    // Sixty rows are far more than a list 120 pixels high can show, so the current row has to be
    // scrolled to.
    for (int i = 0; i < 60; ++i) {
        server.names.push_back("Point " + std::to_string(i));
        server.uuids.push_back("u" + std::to_string(i));
    }
    cHistoryListBox list;
    list.resize(150, 120);
    list.show();
    list.RegisterHistoryServer(&server);
    // Going to the last row, the first and then a middle one makes the list scroll down, all the
    // way back and partly down again, each time just after its rows were rebuilt.
    for (const int current : {59, 0, 30}) {
        SCOPED_TRACE(current);
        server.current = "u" + std::to_string(current);
        server.update();
        const QRect row = list.visualItemRect(list.item(current, 0));
        // The whole row has to be visible, not just a part of it.
        EXPECT_TRUE(list.viewport()->rect().contains(row)) << "row at " << row.y();
    }
}
