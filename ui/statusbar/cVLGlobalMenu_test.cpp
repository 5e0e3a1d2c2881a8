/*
 * Checks which entries the program's menu shows and which calls each choice leads to, with a fake
 * status item and a commands object that records its calls. Fixture prepares preferences, one
 * favourite and two categories. Tests change flags or library data before Open or FiltersUpdate,
 * because the menu reads them only while it builds. Choose then plays a whole visit to the menu,
 * from showing and hiding to the trigger and the queued delivery.
 */
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "ui/statusbar/StatusBarTestSupport.h"
#include "ui/statusbar/cVLGlobalMenu.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The nine commands in their three groups, in the form Outline gives, where "-" is a separator.
constexpr char kCommands[] =
    "About This Menu... | New Editor... | New Batch... | Quit | - | "
    "Global Filter Palette... | Edit Filters... | - | "
    "Filter Selected Text... | Edit Selected Text... | Edit String Codes...";

struct Fixture {
    Fixture() {
        // The members, the menu among them, are constructed before this body runs. That is early
        // enough, since the menu's constructor reads only pictures and the preferences wait for
        // BuildMenu.
        app.LoadPreferences();
        commands.favorites = {"Fav"};
        // "Empty" has no names and so must not appear in any expected outline.
        commands.categories = {{"Empty", {}}, {"Text", {"Lower", "Upper"}}};
    }
    void Flags(bool favorites, bool all) {
        PreferencesExt::SetPreference("GlobalMenuFavorites", favorites);
        PreferencesExt::SetPreference("GlobalMenuAll", all);
    }
    // The entry with the caption, chosen with the program in front or not as the menu opened.
    void Choose(const QString& caption, bool front) {
        commands.front = front;
        // Showing makes the menu record commands.front, so front has to be set before this signal.
        // Hiding comes before the trigger, as when a user picks an entry.
        emit log.menu->aboutToShow();
        emit log.menu->aboutToHide();
        for (QAction* action : allActions(*log.menu))
            if (action->text() == caption)
                action->trigger();
        // The choice waits in a zero timer; without this the list of calls would still be empty.
        QCoreApplication::processEvents();
    }
    // Lists an entry before the contents of its submenu, so that Choose also finds filters inside
    // categories.
    static QList<QAction*> allActions(const QMenu& menu) {
        QList<QAction*> actions;
        for (QAction* action : menu.actions()) {
            actions << action;
            if (action->menu())
                actions << allActions(*action->menu());
        }
        return actions;
    }

    // The order of the members matters: the folders outlive the application object, and the log
    // and commands outlive the menu, which refers to them and closes its backend as it is
    // destroyed.
    TemporaryUserFolders folders;
    InstalledVorlane app;
    StatusItemLog log;
    RecordingCommands commands;
    cVLGlobalMenu menu{std::make_unique<FakeStatusItem>(log), commands};
};

} // namespace

TEST(cVLGlobalMenu, SectionsFollowTheCommandsAsThePreferencesAsk) {
    struct Case {
        const char* label;
        bool favorites;
        bool all;
        std::vector<std::string> favoriteNames;
        std::string tail;
    };
    const std::vector<Case> cases = {
        {"both", true, true, {"Fav"}, " | - | Fav | - | Text {Lower | Upper}"},
        {"neither", false, false, {"Fav"}, ""},
        {"favourites only", true, false, {"Fav"}, " | - | Fav"},
        {"no favourite: no separator", true, true, {}, " | - | Text {Lower | Upper}"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Flags(c.favorites, c.all);
        // Replaces the fixture's favourite before Open, which is when the menu asks for the names.
        f.commands.favorites = c.favoriteNames;
        ASSERT_TRUE(f.menu.Open()) << c.label;
        EXPECT_EQ(Outline(*f.log.menu), kCommands + c.tail) << c.label;
    }
}

TEST(cVLGlobalMenu, AtStartUpCommandsComeFirstAndTheSectionsOnceTheLibraryOpens) {
    Fixture f;
    // Both sections return before adding their separators, so the outline ends with the last
    // command.
    f.commands.library = false;
    f.menu.Open();
    EXPECT_EQ(Outline(*f.log.menu), kCommands);
    f.commands.library = true;
    // The menu is not showing, so the rebuild happens within this call and needs no event loop.
    f.menu.FiltersUpdate();
    EXPECT_EQ(Outline(*f.log.menu),
              std::string(kCommands) + " | - | Fav | - | Text {Lower | Upper}");
}

TEST(cVLGlobalMenu, EachEntryInFrontAndNot) {
    struct Case {
        QString caption;
        bool front;
        std::vector<std::string> calls;
    };
    // In front, "Filter Selected Text..." expects UserSelectFilter alone: the fixture sets no
    // selection, so no FilterApply follows.
    const std::vector<Case> cases = {
        {"About This Menu...", false, {"AppToFront", "ShowMessage"}},
        {"New Editor...", false, {"UserNewTextEditor", "AppToFront"}},
        {"New Batch...", true, {"UserNewBatchEditor", "AppToFront"}},
        {"Quit", false, {"Quit"}},
        {"Global Filter Palette...", false, {"OpenGlobalFilterPalette"}},
        {"Edit Filters...", true, {"OpenFilterLibrary", "AppToFront"}},
        {"Filter Selected Text...", true, {"UserSelectFilter"}},
        {"Filter Selected Text...", false, {"DoHotFilter"}},
        {"Edit Selected Text...", true, {"UserNewSelection"}},
        {"Edit Selected Text...", false, {"DoHotEdit"}},
        {"Edit String Codes...", true, {"EditFrontSelectionCodes"}},
        {"Edit String Codes...", false, {"DoHotEditCodes"}},
        // Filters whose names are command ids are applied as filters.
        {"7", true, {"FilterApply 7"}},
        {"100", false, {"FilterApplyExternal 100"}},
        {"1", false, {"FilterApplyExternal 1"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The names equal command identifiers, but no command has such a caption, so choosing "7"
        // finds the filter and not Quit.
        f.commands.categories = {{"Numbers", {"1", "100", "7"}}};
        f.menu.Open();
        f.Choose(c.caption, c.front);
        EXPECT_EQ(f.commands.calls, c.calls) << c.caption.toStdString() << " front " << c.front;
    }
}

TEST(cVLGlobalMenu, AFilterPickedInFrontIsAppliedAndCancelAppliesNone) {
    for (const bool picked : {true, false}) {
        Fixture f;
        // Left unset, the selection is empty, which is how a cancelled dialog looks to the menu.
        if (picked)
            f.commands.selection = {"Upper"};
        f.menu.Open();
        f.Choose("Filter Selected Text...", true);
        std::vector<std::string> expected = {"UserSelectFilter"};
        if (picked)
            expected.push_back("FilterApply Upper");
        EXPECT_EQ(f.commands.calls, expected);
    }
}

// Sends the signals by hand, since Choose sets front only once and this needs it to change between
// showing and choosing.
TEST(cVLGlobalMenu, InFrontIsReadAsTheMenuOpens) {
    Fixture f;
    f.menu.Open();
    f.commands.front = false;
    emit f.log.menu->aboutToShow();
    // Showing the menu brought the program forward; the choice still goes to the other one.
    f.commands.front = true;
    emit f.log.menu->aboutToHide();
    for (QAction* action : f.log.menu->actions())
        if (action->text() == "Edit Selected Text...")
            action->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.commands.calls, (std::vector<std::string>{"DoHotEdit"}));
}

TEST(cVLGlobalMenu, ALibraryChangeWhileTheMenuShowsLandsWhenItCloses) {
    Fixture f;
    f.menu.Open();
    QMenu* shown = f.log.menu;
    emit shown->aboutToShow();
    f.commands.favorites = {"Fav", "New"};
    // While the menu shows, Reset only notes that a rebuild is due, so entries under the user's
    // pointer are not deleted.
    f.menu.FiltersUpdate();
    EXPECT_EQ(f.log.creates, 1);
    EXPECT_EQ(f.log.menu, shown);
    emit shown->aboutToHide();
    // Hiding queues the rebuild with a zero timer; the new favourite appears only once the events
    // have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.log.creates, 1) << "the status item stays";
    // The root menu is emptied and refilled, not replaced, so the pointer held by the status item
    // stays good.
    EXPECT_EQ(f.log.menu, shown);
    EXPECT_NE(Outline(*f.log.menu).find("Fav | New"), std::string::npos);
}

TEST(cVLGlobalMenu, TheIconNeedsBothPicturesElseTheTitleShows) {
    struct Case {
        std::map<std::string, bool> pictures;
        QString toolTip;
    };
    // With both pictures the title is left empty and shows as one blank; with either missing it is
    // "Vorlane".
    const std::vector<Case> cases = {
        {{{"MenuIcon", true}, {"MenuIconMask", true}}, " "},
        {{{"MenuIcon", true}}, "Vorlane"},
        {{}, "Vorlane"},
    };
    for (const Case& c : cases) {
        TemporaryUserFolders folders;
        InstalledVorlane app;
        app.LoadPreferences();
        StatusItemLog log;
        RecordingCommands commands;
        // Set before the menu is made, because its constructor asks for the pictures. Fixture
        // could not be used here, as it constructs the menu before a test can change them.
        commands.pictures = c.pictures;
        cVLGlobalMenu menu(std::make_unique<FakeStatusItem>(log), commands);
        menu.Open();
        EXPECT_EQ(log.toolTip, c.toolTip);
    }
}
