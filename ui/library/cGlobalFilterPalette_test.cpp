#include "ui/library/cGlobalFilterPalette.h"

#include "app/application/AppTestSupport.h"
#include "app/application/PreferencesExt.h"
#include "common/ClipboardTestSupport.h"
#include "platform/desktop/layer/DesktopLayer.h"
#include "platform/desktop/layer/UnavailableDesktop.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/desktop/DesktopFrontApplication.h"
#include "ui/desktop/cWindowSnapshot.h"
#include "ui/library/GlobalFilterPalette.h"
#include "ui/library/LibraryWindowServicesTestSupport.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterListBox.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/menus/MenuRouting.h"
#include "ui/menus/iMenuWindow.h"

#include <QCloseEvent>
#include <QEventLoopLocker>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Names = std::vector<std::string>;

// An editor window that records the commands that reach it: "Apply a,c".
struct RecordingEditor : iEditorFilters {
    void FilterApply(const VariantList& filters, bool wholeText) override {
        record("Apply", filters, wholeText);
    }
    void FilterCount(const VariantList& filters, bool wholeText) override {
        record("Count", filters, wholeText);
    }
    void FilterExtract(const VariantList& filters, bool wholeText) override {
        record("Extract", filters, wholeText);
    }
    // Names a and c with wholeText false give "Apply a,c"; with true they give "Apply a,c whole".
    // An expected call without the suffix therefore also checks that wholeText was false.
    void record(const char* what, const VariantList& filters, bool wholeText) {
        std::string call = what;
        for (size_t at = 0; at < filters.size(); ++at)
            call += (at ? "," : " ") + filters[at].StringBytes();
        calls.push_back(call + (wholeText ? " whole" : ""));
    }
    Names calls;
};

// A desktop that counts the keystrokes posted to it; its window in front may be a terminal.
struct CountingDesktop : UnavailableDesktop {
    CountingDesktop(bool available, std::vector<std::string> frontClass)
        : available_(available), frontClass_(std::move(frontClass)) {
        // Installs itself in the one global slot, and the destructor empties it again, so two of
        // these must not be alive at once.
        DesktopLayer::Slot.Install(this);
    }
    ~CountingDesktop() override { DesktopLayer::Slot.Reset(); }
    bool Available() const override { return available_; }
    // Counts the keystroke and delivers it nowhere, so no application ever answers a copy with
    // text.
    void PostKeystroke(int32_t, bool) override { ++posted; }
    DesktopWindow ActiveWindow() override { return 7; }
    // Whether the program is in front is the application's say in these tests.
    bool ActiveWindowIsOwn() override { return true; }
    std::vector<std::string> WindowClass(DesktopWindow) override { return frontClass_; }
    int posted = 0;

private:
    bool available_;
    std::vector<std::string> frontClass_;
};

struct PaletteTest : ::testing::Test {
    PaletteTest() {
        // Filled with c before a, so that a result of "a,c" shows the order of the list and not
        // that of filling.
        shell.Fill({LibraryFilter("c", "Misc", true), LibraryFilter("a", "Misc", true),
                    LibraryFilter("b", "Other")});
        shell.UseServices({.Windows = &windows});
        windows.frontEditor = &editor;
    }
    // The palette closes while the services are still in place. The services are then dropped
    // before windows and editor, to which they hold pointers, are destroyed; shell is declared
    // first and so goes last.
    ~PaletteTest() override {
        GlobalFilterPalette::Close();
        shell.UseServices({});
    }
    // Has to run before list() or category(), which use the result of Get() without a null check.
    cGlobalFilterPalette& open() {
        GlobalFilterPalette::Create();
        return *GlobalFilterPalette::Get();
    }
    cFilterListBox& list() { return *GlobalFilterPalette::Get()->findChild<cFilterListBox*>(); }
    std::string category() {
        return GlobalFilterPalette::Get()
            ->findChild<cCategoryPopupMenu*>()
            ->GetCategory()
            .toStdString();
    }

    LibraryApplication shell;
    RecordingWindowServices windows;
    RecordingEditor editor;
};

} // namespace

TEST_F(PaletteTest, CommandsInTheProgramReachTheFrontEditorWithTheNamesTopToBottom) {
    ScriptedDialogs dialogs;
    shell.app.SetForeground(true);
    cGlobalFilterPalette& palette = open();
    EXPECT_EQ(category(), "Favorites");
    // Selected in the order c, a; the calls below must still name them from top to bottom.
    ListBoxExt::SetSelected(list(), QStringList{"c", "a"});
    for (const char* entry : {"Filter", "Count", "Extract"})
        palette.MenuAction(entry);
    EXPECT_EQ(editor.calls, (Names{"Apply a,c", "Count a,c", "Extract a,c"}));
    // No message may appear, since a selection exists for each of the three commands.
    EXPECT_TRUE(dialogs.shown.empty());
}

// A document window as menu commands reach it.
struct CommandWindow : QWidget, iMenuWindow {
    bool MenuAction(std::string_view item, int32_t) override {
        items.emplace_back(item);
        return true;
    }
    void MenuEnable() override {}
    Names items;
};

TEST_F(PaletteTest, EditSelectedTextInTheProgramMakesADocumentOfTheFrontSelection) {
    shell.app.SetForeground(true);
    CommandWindow front;
    front.show();
    front.activateWindow();
    // The command goes to the active window, so this one must be active before the palette is
    // made. The test then also shows that making the palette does not take that role away.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    open().MenuAction("Edit Selected Text...");
    EXPECT_EQ(front.items, Names{"mNewEditorSelection"});
}

// A freshly made palette has no row selected, so Count must stop at the message and leave the
// editor untouched.
TEST_F(PaletteTest, ACommandWithoutASelectedFilterOnlySaysSo) {
    ScriptedDialogs dialogs;
    shell.app.SetForeground(true);
    cGlobalFilterPalette& palette = open();
    palette.MenuAction("Count");
    EXPECT_EQ(editor.calls, Names{});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "You must select one or more filters in the filter list "
                                        "before you can perform this command.");
}

TEST_F(PaletteTest, OtherApplicationsGetNoKeystrokeWhereTheDesktopCannotTakeThem) {
    struct Case {
        const char* label;
        bool available;
        std::vector<std::string> frontClass;
        bool posts;
    };
    const Case cases[] = {
        {"no desktop layer", false, {"gedit", "Gedit"}, false},
        {"a terminal in front", true, {"xterm", "XTerm"}, false},
        {"an editor in front", true, {"gedit", "Gedit"}, true},
    };
    DesktopFrontApplication front;
    // The window layer gives the system clipboard, which a copy from the front application
    // reads.
    FakeSystemClipboard clipboard;
    // The services now point at a local object, so the last line of the test replaces them before
    // it goes out of scope.
    shell.UseServices({.Windows = &windows, .DesktopFront = &front});
    shell.app.SetForeground(false);
    cGlobalFilterPalette& palette = open();
    ListBoxExt::SetSelected(list(), QStringList{"a"});
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        // Made anew for each case, which starts the count at zero and frees the slot at the end of
        // the round.
        CountingDesktop desktop(c.available, c.frontClass);
        palette.ApplyFilter({"a"});
        EXPECT_EQ(desktop.posted > 0, c.posts) << c.label;
        // A message is expected even where keystrokes are posted: the counting desktop passes no
        // copy on, so no text arrives to be filtered.
        EXPECT_FALSE(dialogs.shown.empty()) << c.label; // why nothing was filtered
    }
    EXPECT_EQ(editor.calls, Names{});
    shell.UseServices({.Windows = &windows});
}

TEST_F(PaletteTest, TheStoredCategoryFallsBackToFavoritesOrAll) {
    // An empty value takes the default row, an unknown name falls back to All, and "other" finds
    // Other because letter case is ignored.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Favorites"}, {"Gone", "All"}, {"other", "Other"}};
    for (const auto& [stored, shown] : cases) {
        // Must come before open(), since the palette reads the preference in its constructor. It
        // also overwrites the category that closing the palette stored in the round before.
        PreferencesExt::SetPreference("GlobalFilterPaletteCategory", std::string(stored));
        open();
        EXPECT_EQ(category(), shown) << stored;
        GlobalFilterPalette::Close();
    }
}

TEST_F(PaletteTest, BoundsAreStoredWhenHiddenAndWhenClosedAtTheEnd) {
    // Gives an empty list when nothing is stored, so a missing snapshot fails the comparison
    // instead of being dereferenced.
    const auto stored = [] {
        auto snapshot = PreferencesExt::GetPreference("GlobalFilterPaletteSnapshot")
                            .ObjectAs<cWindowSnapshot>();
        return snapshot ? std::vector<int32_t>{snapshot->Width, snapshot->Height}
                        : std::vector<int32_t>{};
    };
    cGlobalFilterPalette& palette = open();
    // The palette has to be visible, or close() would cause no hide event and nothing would be
    // stored.
    GlobalFilterPalette::Open();
    // Both sizes used here are above the minimum of 100 by 100, so Qt does not enlarge them and
    // the stored numbers can be compared exactly.
    palette.resize(150, 200);
    palette.close();
    EXPECT_FALSE(palette.isVisible());
    EXPECT_EQ(stored(), (std::vector<int32_t>{150, 200}));
    GlobalFilterPalette::Open();
    palette.resize(160, 210);
    // This time the palette is still shown when it is closed for good, so the second size must be
    // stored without a hide by the user first.
    GlobalFilterPalette::Close();
    EXPECT_EQ(stored(), (std::vector<int32_t>{160, 210}));
}

// A window with a question of its own on closing, as a changed document has.
struct AskingWindow : QWidget {
    explicit AskingWindow(bool cancels) : cancels(cancels) {}
    void closeEvent(QCloseEvent* event) override {
        ++asked;
        // An ignored close event leaves the window visible, which is how a cancelled quit is
        // recognised below.
        event->setAccepted(!cancels);
    }
    bool cancels;
    int asked = 0;
};

TEST_F(PaletteTest, QuitEndsTheProgramWithThePaletteShownUnlessAWindowIsKeptOpen) {
    // Differs from 0, the status of a completed quit, so the result of exec() tells the two
    // outcomes apart.
    constexpr int kStillRunning = 7;
    struct Case {
        const char* label;
        bool fromPalette; // the palette menu's Quit, else the menubar's Exit
        bool cancels;
    };
    const Case cases[] = {{"Exit", false, false},
                          {"Exit cancelled", false, true},
                          {"palette Quit", true, false},
                          {"palette Quit cancelled", true, true}};
    cGlobalFilterPalette& palette = open();
    // As a hot task does, the program outlives its last window: only the quit may end it.
    const QEventLoopLocker keepRunning;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Shows the palette again for each round, as the quit of an earlier round may have left it
        // hidden.
        GlobalFilterPalette::Open();
        QWidget library;
        AskingWindow document(c.cancels);
        library.show();
        document.show();
        // Queued so that it runs inside exec(): a quit asked for before the loop starts would have
        // no loop to end.
        QTimer::singleShot(0, [&] {
            // The loop ends after this handler: as still running, unless the quit's own end of
            // the program comes later and overrides the status.
            QCoreApplication::exit(kStillRunning);
            if (c.fromPalette)
                palette.MenuAction("Quit");
            else
                MenuRouting::QuitProgram();
        });
        // With "Exit cancelled" the document refuses, the status stays 7 and the window remains.
        // With "Exit" the quit goes through and the status is 0.
        EXPECT_EQ(QCoreApplication::exec(), c.cancels ? kStillRunning : 0);
        // Exactly one question per quit: none would mean that the document was passed over, two
        // that the user was asked again.
        EXPECT_EQ(document.asked, 1);
        EXPECT_EQ(document.isVisible(), c.cancels);
        // A cancelled quit leaves the palette shown; a completed one closed every other window.
        if (c.cancels)
            EXPECT_TRUE(palette.isVisible());
        else
            EXPECT_FALSE(library.isVisible());
    }
}
