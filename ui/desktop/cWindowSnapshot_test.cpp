/*
 * Tests the snapshot on three levels: its XML form, the round trip of a window through the
 * preferences, and its factory's registration with the application. The XML tests use a registry
 * of their own, while the window tests run on temporary user folders. Bounds are compared as
 * arrays of left, top, width and height, so one check covers all four values.
 */
#include "ui/desktop/cWindowSnapshot.h"

#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "filters/model/FactoryRegistry.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/model/XmlStreamer.h"
#include "ui/desktop/WindowSnapshotGlobals.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using Bounds = std::array<int32_t, 4>;

Bounds boundsOf(const cWindowSnapshot& snapshot) {
    return {snapshot.Left, snapshot.Top, snapshot.Width, snapshot.Height};
}

Bounds boundsOf(const QWidget& window) {
    const QRect r = window.geometry();
    return {r.left(), r.top(), r.width(), r.height()};
}

// Built once on first use and kept until the program ends, since the streamers are handed its
// address.
FactoryRegistry& snapshotFactories() {
    static FactoryRegistry registry = [] {
        FactoryRegistry made;
        made.RegisterFactory(std::make_shared<cWindowSnapshot>());
        return made;
    }();
    return registry;
}

// A snapshot element with the given children, read into a new snapshot.
Bounds readNew(const std::string& children) {
    XmlStreamer reader("<root><s type=\"window snapshot\" version=\"1\">" + children +
                           "</s></root>",
                       &snapshotFactories());
    // Its fields start at 0, so a 0 in the result shows a child that was absent or refused.
    cWindowSnapshot snapshot;
    snapshot.FromXmlStream(reader, reader.FindNode(reader.GetRoot(), "s"));
    return boundsOf(snapshot);
}

std::string integer(const char* name, const char* value) {
    return std::string("<") + name + " type=\"integer\" version=\"1\">" + value + "</" + name + ">";
}

// A top-level window at bounds that lie well inside the main screen.
struct PlacedWindow {
    // Bounds are set before the window is shown, so it does not first appear at a default place.
    PlacedWindow() {
        window.setGeometry(40, 50, 200, 120);
        window.show();
    }
    QWidget window;
};

// The order of the members matters: the temporary folders exist before the application is made
// and, as members are destroyed in reverse, outlast it. SetUp runs after both are built.
class WindowSnapshots : public testing::Test {
protected:
    void SetUp() override { app.LoadPreferences(); }
    TemporaryUserFolders folders;
    InstalledVorlane app;
};

} // namespace

TEST(cWindowSnapshot, FactoryMakesEmptySnapshotsOnlyForItsType) {
    cWindowSnapshot factory;
    const auto made = factory.CreateInstance("window snapshot").ObjectAs<cWindowSnapshot>();
    ASSERT_TRUE(made);
    EXPECT_EQ(boundsOf(*made), (Bounds{0, 0, 0, 0}));
    for (const char* other : {"font style", "", "text editor snapshot"})
        EXPECT_TRUE(factory.CreateInstance(other).IsNil()) << other;
}

TEST(cWindowSnapshot, KeepsItsStoredFormByteForByte) {
    ExpectStoredFormKept("window-snapshot.xml", "window snapshot", snapshotFactories());
}

TEST(cWindowSnapshot, WritesTheFourBoundsAndReadsThemBackNegativesIncluded) {
    auto snapshot = std::make_shared<cWindowSnapshot>();
    // A window on a screen to the left of or above the main one has negative coordinates, so the
    // sign must survive storage.
    snapshot->Left = -1200;
    snapshot->Top = -5;
    snapshot->Width = 640;
    snapshot->Height = 480;
    XmlStreamer writer({}, &snapshotFactories());
    // Writing through a Variant takes the path of any stored object: the type name in the element
    // later tells the reader's registry what to create.
    writer.AppendData(writer.GetRoot(), "value", Variant(snapshot));
    const std::string text = writer.ToString();
    XmlStreamer reader(text, &snapshotFactories());
    const XmlNode node = reader.FindNode(reader.GetRoot(), "value");
    EXPECT_EQ(node.attribute("type"), "window snapshot");
    EXPECT_EQ(node.attribute("version"), "1");
    QStringList children;
    // Collects tag and type in document order, so the comparison also fails if the children change
    // places.
    for (XmlNode child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        children << child.tagName() + " " + child.attribute("type");
    EXPECT_EQ(children,
              (QStringList{"left integer", "top integer", "width integer", "height integer"}));
    const auto back = reader.GetData(reader.GetRoot(), "value").ObjectAs<cWindowSnapshot>();
    ASSERT_TRUE(back);
    EXPECT_EQ(boundsOf(*back), (Bounds{-1200, -5, 640, 480}));
}

TEST(cWindowSnapshot, ReadsOnlyIntegerChildren) {
    struct Case {
        const char* label;
        std::string children;
        Bounds bounds;
    };
    // Leaves out the height on purpose: the first case uses it as it is, the last one completes
    // it.
    const std::string all = integer("left", "1") + integer("top", "2") + integer("width", "3");
    // A child of the wrong type is passed over without stopping the read: after the float left,
    // which stays 0, top still becomes 2.
    const std::vector<Case> cases = {
        {"no height", all, {1, 2, 3, 0}},
        {"a float left",
         "<left type=\"float\" version=\"1\">7.5</left>" + integer("top", "2"),
         {0, 2, 0, 0}},
        {"a string width", "<width type=\"string\" version=\"1\">dGV4dA==</width>", {0, 0, 0, 0}},
        {"every child", all + integer("height", "-4"), {1, 2, 3, -4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readNew(c.children), c.bounds) << c.label;
}

TEST_F(WindowSnapshots, AWindowReopensWhereItWasClosed) {
    PlacedWindow placed;
    // Read back from the window and not written as constants, so the test holds even if the bounds
    // differ from those asked for.
    const Bounds before = boundsOf(placed.window);
    WindowSnapshotGlobals::CaptureSnapshot(placed.window, "NeverHeldBefore");
    // Moves and resizes the window so that the restore has something to undo; without this the
    // check would pass even if nothing were restored.
    placed.window.setGeometry(60, 70, 100, 90);
    WindowSnapshotGlobals::RestoreSnapshot(placed.window, "NeverHeldBefore");
    EXPECT_EQ(boundsOf(placed.window), before);
}

TEST_F(WindowSnapshots, NothingIsRestoredWithoutASnapshotOnScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* label;
        Variant stored;
    };
    const auto offScreen = std::make_shared<cWindowSnapshot>();
    // The left edge starts beyond the main screen's last column, so no part of the window would
    // lie on it.
    offScreen->Left = screen.right() + 100; // a second screen since removed
    offScreen->Top = 10;
    offScreen->Width = 200;
    offScreen->Height = 100;
    const auto wider = std::make_shared<cWindowSnapshot>();
    wider->Left = screen.left();
    wider->Top = screen.top();
    // Starting at the screen's left edge, one extra pixel of width passes the right edge. This
    // shows that the whole rectangle must fit, not just a part of it.
    wider->Width = screen.width() + 1;
    wider->Height = screen.height();
    const std::vector<Case> cases = {
        {"never captured", Nil{}},
        {"another kind of value", Variant("text")},
        {"off every screen", Variant(offScreen)},
        {"one pixel wider than the screen", Variant(wider)},
    };
    for (const Case& c : cases) {
        // A new window for each case, so that one wrongly moved cannot affect the next.
        PlacedWindow placed;
        const Bounds before = boundsOf(placed.window);
        // The first two cases store something that is no snapshot and the last two a snapshot that
        // does not fit; in all four the window must keep its bounds.
        PreferencesExt::SetPreference("Snapshot", c.stored, true);
        WindowSnapshotGlobals::RestoreSnapshot(placed.window, "Snapshot");
        EXPECT_EQ(boundsOf(placed.window), before) << c.label;
    }
}

TEST_F(WindowSnapshots, TheApplicationRegistersTheWindowLayersFactoryAtStartUp) {
    // The factory is handed over first; after RegisterFactories the application-wide registry, not
    // the test's own, must be able to make a snapshot.
    app.UseServices({.WindowFactories = {std::make_shared<cWindowSnapshot>()}});
    app.RegisterFactories();
    EXPECT_TRUE(FactoryRegistry::Application()
                    .CreateInstance("window snapshot")
                    .ObjectAs<cWindowSnapshot>());
}
