/*
 * Checks ConItem from three sides: the style bits, the calls Setup makes on a recording platform,
 * and the pixels DrawInto leaves in an image. The Setup tests create menu 1000 first and compare
 * the calls recorded for a menu as text. The drawing tests install an image server that knows one
 * red icon, paint a single white row and search it for exact colours or for the first inked
 * column.
 */
#include "platform/runtime/RuntimeException.h"
#include "ui/images/iImageServer.h"
#include "ui/popup/ConItem.h"
#include "ui/popup/HCMenu.h"
#include "ui/popup/PopupMenuTestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

// Bits add up: bold 1 and underline 4 make 5, outline and shadow together 24. Separators and case
// do not matter, and "boldface" counts because the words are found as substrings.
TEST(ConItem, StyleWordsGiveTheStyleSet) {
    const std::pair<const char*, int32_t> cases[] = {
        {"Bold Underline", 5}, {"uNDERLINE,bold", 5},  {"boldface", 1},
        {"italic", 2},         {"outline shadow", 24}, {"", 0},
        {"plain", 0}};
    for (const auto& [style, set] : cases) {
        ConItem item("A", QVariant());
        item.Style = style;
        EXPECT_EQ(item.StyleSet(), set) << style;
    }
}

// Each case starts from a plain item "A" and lists the complete calls expected for its menu, so an
// extra or missing call fails as well.
TEST(ConItem, SetupGivesThePlatformItemTheItemsLook) {
    struct Case {
        const char* name;
        std::function<void(ConItem&)> change;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"plain", [](ConItem&) {}, {"append A", "item 2 icon on"}},
        {"empty text", [](ConItem& i) { i.Text.clear(); }, {"append  ", "item 2 icon on"}},
        {"checked, bold and underlined",
         [](ConItem& i) {
             i.Checked = true;
             i.Style = "Bold+Underline";
         },
         {"append A", "item 2 check", "item 2 style 5", "item 2 icon on"}},
        {"icon number 0",
         [](ConItem& i) { i.IconID = 256; },
         {"append A", "item 2 icon 0", "item 2 icon on"}},
        {"disabled icon 257",
         [](ConItem& i) {
             i.IconID = 257;
             i.IconEnabled = false;
         },
         {"append A", "item 2 icon 1", "item 2 icon off"}},
        {"unknown icon type",
         [](ConItem& i) {
             // Type 2 sends no icon number, but a nonzero IconID still counts as an icon, so
             // IconEnabled decides the on or off call.
             i.IconID = 300;
             i.IconType = 2;
             i.IconEnabled = false;
         },
         {"append A", "item 2 icon off"}},
        {"disabled icon without icon",
         [](ConItem& i) { i.IconEnabled = false; },
         {"append A", "item 2 icon on"}},
        {"disabled",
         [](ConItem& i) { i.Enabled = false; },
         {"append A", "item 2 disable", "item 2 icon on"}},
        {"system font", [](ConItem& i) { i.Font = "SYSTEM"; }, {"append A", "item 2 icon on"}},
        {"own font",
         [](ConItem& i) { i.Font = "Serif"; },
         {"append A", "item 2 icon on", "item 2 font Serif"}},
        {"existing platform item",
         [](ConItem& i) { i.InhibitNewItem = true; },
         {"item 2 text A", "item 2 icon on"}},
        {"submenu flag without submenu",
         [](ConItem& i) { i.Hierarchical = true; },
         {"append A", "item 2 icon on"}},
        {"hidden", [](ConItem& i) { i.Visible = false; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlatform platform;
        const intptr_t menu = platform.NewMenu(1000);
        platform.calls.clear();
        ConItem item("A", QVariant());
        c.change(item);
        // No case builds a submenu, so the counter has to come back as 1000.
        int32_t counter = 1000;
        std::vector<HCMenu*> menus;
        item.Setup(menu, 2, counter, menus);
        EXPECT_EQ(platform.CallsOf(1000), c.calls);
        EXPECT_EQ(counter, 1000);
        EXPECT_FALSE(item.InhibitNewItem);
    }
}

// An item whose submenu "M" holds a submenu "B".
struct TwoLevels {
    TwoLevels() {
        Attach(*middle, 0, bottom);
        item.Hierarchical = true;
        item.HierMenu = middle;
    }
    std::shared_ptr<HCMenu> middle = MenuOf({"M"});
    std::shared_ptr<HCMenu> bottom = MenuOf({"B"});
    ConItem item{"A", QVariant()};
};

TEST(ConItem, SetupMovesTheMenusBuiltBelowItIntoTheCallersList) {
    RecordingPlatform platform;
    const intptr_t top = platform.NewMenu(1000);
    TwoLevels tree;
    ConItem& item = tree.item;
    const auto& middle = tree.middle;
    const auto& bottom = tree.bottom;
    int32_t counter = 1000;
    std::vector<HCMenu*> menus;
    // The counter starts at 1000, the id of top. The middle menu is built as 1001 and the bottom
    // one as 1002, and the counter ends at 1003, beyond both.
    item.Setup(top, 1, counter, menus);
    EXPECT_EQ(menus, (std::vector<HCMenu*>{middle.get(), bottom.get()}));
    EXPECT_TRUE(middle->HArray.empty());
    EXPECT_EQ(bottom->LastMenu, 1002);
    EXPECT_EQ(counter, 1003);
    EXPECT_EQ(platform.CallsOf(1000).back(), "item 1 submenu 1001");
    EXPECT_EQ(platform.CallsOf(1001).back(), "item 1 submenu 1002");
}

TEST(ConItem, SetEnabledFollowsTheWholeSubmenuTree) {
    TwoLevels tree;
    ConItem& item = tree.item;
    const auto& middle = tree.middle;
    const auto& bottom = tree.bottom;
    item.SetEnabled(false);
    EXPECT_FALSE(item.Enabled);
    EXPECT_FALSE(middle->Items[0]->Enabled);
    EXPECT_FALSE(bottom->Items[0]->Enabled);

    // Hierarchical is set but there is no submenu: the call throws, though the item's own flag has
    // changed already.
    ConItem orphan("O", QVariant());
    orphan.Hierarchical = true;
    EXPECT_THROW(orphan.SetEnabled(false), RuntimeException);
    EXPECT_FALSE(orphan.Enabled);
}

namespace {

// Knows the name "257" alone; another name gives null, which DrawInto turns into an exception.
class Pictures : public iImageServer {
public:
    std::shared_ptr<Picture> GetImage(const QString& name) override {
        return name == "257" ? icon : nullptr;
    }
    std::shared_ptr<Picture> GetImageClone(const QString& name, bool, int32_t) override {
        return GetImage(name);
    }
    std::shared_ptr<Picture> icon = [] {
        auto red = std::make_shared<Picture>(8, 8, 32);
        red->Image.fill(Qt::red);
        return red;
    }();
};

// How a row is drawn: enabled and without the mark column, unless said.
struct Drawing {
    bool SpaceForMark = false;
    bool Enabled = true;
};

class DrawInto : public ::testing::Test {
protected:
    // The slot is handed a pointer to pictures_, which dies with the fixture, so TearDown resets
    // it.
    void SetUp() override { ImageServer::Slot.Install(&pictures_); }
    void TearDown() override { ImageServer::Slot.Reset(); }

    // The item drawn at (10, 0) of a white row 300 by 40 pixels.
    static QImage draw(const ConItem& item, Drawing drawing = {}) {
        QImage row(300, 40, QImage::Format_RGB32);
        row.fill(Qt::white);
        QPainter g(&row);
        // DrawInto takes the row height from the image, here 40; 24 is the text size in points.
        item.DrawInto(g, 10, 0, 24, drawing.SpaceForMark, drawing.Enabled);
        return row;
    }
    // Matches exactly: blended pixels at the edge of a glyph do not count, only fully covered
    // ones.
    static bool holds(const QImage& image, QColor colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    }
    // The first column that is not white.
    static int firstInk(const QImage& image) {
        // Goes column by column, so the first hit is the leftmost; a blank image gives its width.
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    return x;
        return image.width();
    }

private:
    Pictures pictures_;
};

} // namespace

TEST_F(DrawInto, DrawsTheTextInItsColourOrLightenedWhenDisabled) {
    struct Case {
        QColor colour;
        bool enabled;
        QColor drawn;
    };
    // Each channel of a disabled item gains 120 and stops at 255: 200 would be 320 and becomes
    // 255, while 10 becomes 130.
    const Case cases[] = {{QColor(0, 0, 160), true, QColor(0, 0, 160)},
                          {QColor(0, 0, 0), false, QColor(120, 120, 120)},
                          {QColor(200, 10, 10), false, QColor(255, 130, 130)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn.name().toStdString());
        ConItem item("MW", QVariant());
        item.Style = "bold";
        item.FontColor = c.colour;
        const QImage row = draw(item, {.Enabled = c.enabled});
        EXPECT_TRUE(holds(row, c.drawn));
        // For an enabled item both colours are the same, so the absence of the original can be
        // checked only when they differ.
        if (c.colour != c.drawn) {
            EXPECT_FALSE(holds(row, c.colour));
        }
    }
}

TEST_F(DrawInto, KeepsTheMarkColumnAndDrawsTheMarkOfACheckedItemInIt) {
    ConItem item("MW", QVariant());
    const int bare = firstInk(draw(item));
    const int afterColumn = firstInk(draw(item, {.SpaceForMark = true}));
    EXPECT_GE(bare, 10);
    // The column is as wide as the mark plus 5 pixels, so the text moves right by more than 5.
    EXPECT_GT(afterColumn, bare + 5);
    item.Checked = true;
    const int marked = firstInk(draw(item, {.SpaceForMark = true}));
    EXPECT_LT(marked, afterColumn);
    EXPECT_GE(marked, 10);
}

TEST_F(DrawInto, DrawsTheColourIconCentredInTheRowBeforeTheText) {
    ConItem item("MW", QVariant());
    item.FontColor = Qt::black;
    item.IconID = 257;
    const QImage row = draw(item);
    // Rows 16 to 23 of columns 10 to 17; the text starts five pixels after the icon.
    EXPECT_EQ(row.pixelColor(10, 16), QColor(Qt::red));
    EXPECT_EQ(row.pixelColor(17, 23), QColor(Qt::red));
    EXPECT_NE(row.pixelColor(10, 15), QColor(Qt::red));
    EXPECT_NE(row.pixelColor(10, 24), QColor(Qt::red));
    // The icon's last column is 10 + 8 - 1 = 17, so columns 18 to 22 are the gap and the text may
    // ink from 23 on.
    EXPECT_FALSE(holds(row.copy(18, 0, 5, 40), Qt::black));
    EXPECT_TRUE(holds(row.copy(23, 0, 277, 40), Qt::black));

    // 256 is not above the base, so no icon is looked up; 258 is, and the server's null makes the
    // drawing throw.
    item.IconID = 256;
    EXPECT_FALSE(holds(draw(item), Qt::red));
    item.IconID = 258;
    EXPECT_THROW(draw(item), RuntimeException);
}
