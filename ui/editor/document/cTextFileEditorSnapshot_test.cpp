/*
 * Checks the remembered look of a document window from two sides. The plain tests write a snapshot
 * as XML and read it back through the registry from factories(), down to missing and mistyped
 * children. The window tests put a snapshot into the preference, open a real editor with
 * newWindow() and compare its bounds, font, wrapping and splitters. Splitters are restored with a
 * delay, so those tests read them only after settle(), while bounds and font are read at once.
 */
#include "ui/editor/document/cTextFileEditorSnapshot.h"

#include "app/application/PreferencesExt.h"
#include "app/values/cFontStyle.h"
#include "filters/model/FactoryRegistry.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/model/XmlStreamer.h"
#include "ui/editor/control/cTextEditor.h"
#include "ui/editor/document/DocumentTestSupport.h"
#include "ui/editor/document/EditorOrder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTest>

namespace {

// Built on the first call and then shared by the tests. The font style is registered beside the
// snapshot because it is stored as a child object of it, with a type name of its own.
FactoryRegistry& factories() {
    static FactoryRegistry registry = [] {
        FactoryRegistry made;
        made.RegisterFactory(std::make_shared<cTextFileEditorSnapshot>());
        made.RegisterFactory(std::make_shared<cFontStyle>());
        return made;
    }();
    return registry;
}

// One stored integer element: integer("width", 5) gives <width type="integer"
// version="1">5</width>.
std::string integer(const char* name, int value) {
    return std::string("<") + name + " type=\"integer\" version=\"1\">" + std::to_string(value) +
           "</" + name + ">";
}

class DocumentSnapshot : public DocumentTest {
protected:
    // The windows are made clean and destroyed before the base fixture is torn down, so they never
    // outlive what DocumentTest provides.
    void TearDown() override {
        for (auto& made : windows)
            made->MakeClean();
        windows.clear();
        DocumentTest::TearDown();
    }
    // The window is noted as the front editor so that the next one has something to cascade from.
    // The returned pointer is borrowed: the fixture owns the window until TearDown.
    cTextFileEditor* newWindow() {
        windows.push_back(std::make_unique<cTextFileEditor>());
        Globals::NoteFrontEditor(windows.back().get());
        windows.back()->show();
        return windows.back().get();
    }
    // Waits for the splitter restore of a window opened just now.
    static void settle() { QTest::qWait(cTextFileEditorSnapshot::kSliderRestoreMilliseconds * 2); }
    // Held by pointer, so the editors handed out by newWindow() stay where they are when the
    // vector grows.
    std::vector<std::unique_ptr<cTextFileEditor>> windows;
};

TEST(cTextFileEditorSnapshot, KeepsItsStoredFormByteForByte) {
    ExpectStoredFormKept("text-file-editor-snapshot.xml", "text file editor snapshot", factories());
}

TEST(cTextFileEditorSnapshot, WritesItsNineChildrenInOrderAndReadsThemBack) {
    auto snapshot = std::make_shared<cTextFileEditorSnapshot>();
    // The six numbers all differ, so two fields swapped in writing or reading would show up below.
    snapshot->Left = 10;
    snapshot->Top = 20;
    snapshot->Width = 800;
    snapshot->Height = 600;
    snapshot->SliderRightH = 150;
    snapshot->SliderRightV = 470;
    snapshot->FontStyle = std::make_shared<cFontStyle>();
    snapshot->FontStyle->SetFontSize(17);
    snapshot->WrapText = true;
    snapshot->FilterCategory = "Misc";
    XmlStreamer writer({}, &factories());
    writer.AppendData(writer.GetRoot(), "value", Variant(snapshot));
    // The second streamer starts from the written text alone, so every value checked below has
    // really passed through XML.
    XmlStreamer reader(writer.ToString(), &factories());
    const XmlNode node = reader.FindNode(reader.GetRoot(), "value");
    EXPECT_EQ(node.attribute("type"), "text file editor snapshot");
    QStringList children;
    for (XmlNode child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        children << child.tagName();
    // Reading accepts the children in another order, but the written order is part of the stored
    // form: sliderrighth comes before sliderrightv, although the class declares them the other way
    // round.
    EXPECT_EQ(children, (QStringList{"left", "top", "width", "height", "sliderrighth",
                                     "sliderrightv", "fontstyle", "wraptext", "filtercategory"}));
    const auto back = reader.GetData(reader.GetRoot(), "value").ObjectAs<cTextFileEditorSnapshot>();
    ASSERT_TRUE(back);
    EXPECT_EQ((std::array{back->Left, back->Top, back->Width, back->Height, back->SliderRightH,
                          back->SliderRightV}),
              (std::array{10, 20, 800, 600, 150, 470}));
    ASSERT_TRUE(back->FontStyle);
    EXPECT_EQ(back->FontStyle->GetFontSize(), 17);
    EXPECT_TRUE(back->WrapText);
    EXPECT_EQ(back->FilterCategory, "Misc");
}

TEST(cTextFileEditorSnapshot, MissingOrMistypedChildrenKeepTheirFields) {
    struct Case {
        const char* label;
        std::string children;
        int32_t sliderH, sliderV;
        bool wrap, font;
    };
    // A child of the wrong kind is skipped, not converted: the float 3.5 leaves the splitter at 0
    // and does not become 3, and a wrap flag stored as a string leaves wrapping off. A nil font
    // leaves the pointer null.
    const std::vector<Case> cases = {
        {"no splitter elements", integer("width", 5), 0, 0, false, false},
        {"only the vertical splitter", integer("sliderrightv", 300), 0, 300, false, false},
        {"a float splitter and a string wrap",
         "<sliderrighth type=\"float\" version=\"1\">3.5</sliderrighth>"
         "<wraptext type=\"string\" version=\"1\">dHJ1ZQ==</wraptext>",
         0, 0, false, false},
        {"a nil font and a true wrap",
         "<fontstyle type=\"nil\" version=\"1\"/><wraptext type=\"boolean\" "
         "version=\"1\">true</wraptext>",
         0, 0, true, false},
    };
    for (const Case& c : cases) {
        XmlStreamer reader("<root><s type=\"text file editor snapshot\" version=\"1\">" +
                               c.children + "</s></root>",
                           &factories());
        // A fresh snapshot for each case, so a field that was not read shows its default: 0, false
        // or null.
        cTextFileEditorSnapshot snapshot;
        snapshot.FromXmlStream(reader, reader.FindNode(reader.GetRoot(), "s"));
        EXPECT_EQ(snapshot.SliderRightH, c.sliderH) << c.label;
        EXPECT_EQ(snapshot.SliderRightV, c.sliderV) << c.label;
        EXPECT_EQ(snapshot.WrapText, c.wrap) << c.label;
        EXPECT_EQ(snapshot.FontStyle != nullptr, c.font) << c.label;
    }
    // Any instance can serve as the factory. It answers nil for a type name that is not its own
    // and compares its own without regard to case, as the capitals below show.
    cTextFileEditorSnapshot factory;
    EXPECT_TRUE(factory.CreateInstance("window snapshot").IsNil());
    const auto made =
        factory.CreateInstance("Text File Editor Snapshot").ObjectAs<cTextFileEditorSnapshot>();
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->FontStyle);
    EXPECT_EQ(made->SliderRightV, 0);
}

TEST_F(DocumentSnapshot, ANewWindowOpensCascadedFromTheFrontOneWithTheRememberedLook) {
    cTextFileEditor* first = newWindow();
    first->setGeometry(10, 10, 640, 460);
    // The menubar comes with the first showing; the layout settles under it.
    settle();
    first->SetWrapText(true);
    // GetFontStyle() hands out a copy, so the new size reaches the window only through
    // SetFontStyle().
    auto style = first->GetFontStyle();
    style->SetFontSize(19);
    first->SetFontStyle(style);
    // Moved 40 away from where the layout put it; otherwise the second window could match simply
    // by having the same default layout.
    first->SetSliderRightVPosition(first->GetSliderRightVPosition() - 40);
    first->RememberEditor();
    settle();
    cTextFileEditor* second = newWindow();
    // The first window stands at 10, 10; the cascade adds 20 and 40, which gives 30, 50. The size
    // is taken unchanged.
    EXPECT_EQ(second->geometry(), QRect(30, 50, 640, 460));
    EXPECT_TRUE(second->GetWrapText());
    EXPECT_EQ(second->GetFontStyle()->GetFontSize(), 19);
    // Each window has a style of its own.
    EXPECT_NE(second->TextEditor()->GetFontStyle(), first->TextEditor()->GetFontStyle());
    // Only the splitters need this wait; the bounds, wrapping and font above were already in place
    // when the window had opened.
    settle();
    EXPECT_EQ(second->GetSliderRightVPosition(), first->GetSliderRightVPosition());
    EXPECT_EQ(second->GetSliderRightHPosition(), first->GetSliderRightHPosition());
}

TEST_F(DocumentSnapshot, OffTheScreenOnlyTheSizeIsTaken) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    auto snapshot = std::make_shared<cTextFileEditorSnapshot>();
    // With its left side 100 pixels short of the screen's right edge and a width of 650, the
    // window would reach about 550 pixels past the screen. The position is therefore dropped and
    // only the size is used.
    snapshot->Left = screen.right() - 100;
    snapshot->Top = screen.top() + 10;
    snapshot->Width = 650;
    snapshot->Height = 450;
    snapshot->SliderRightV = -1;
    snapshot->SliderRightH = -1;
    PreferencesExt::SetPreference(cTextFileEditorSnapshot::kPreference, snapshot, true);
    cTextFileEditor* made = newWindow();
    EXPECT_EQ(made->size(), QSize(650, 450));
    EXPECT_NE(made->geometry().left(), snapshot->Left);
    // Read before the delayed restore is due and compared after it: a stored -1 must leave the
    // splitter where the layout put it.
    const int split = made->GetSliderRightVPosition();
    settle();
    EXPECT_EQ(made->GetSliderRightVPosition(), split);
}

TEST_F(DocumentSnapshot, AnotherWindowsSnapshotGivesOnlyBoundsAndAClosedWindowIsLeftAlone) {
    QWidget plain;
    plain.setGeometry(30, 40, 640, 460);
    plain.show();
    cTextFileEditorSnapshot captured;
    captured.Capture(plain);
    EXPECT_EQ(captured.SliderRightV, -1);
    EXPECT_EQ(captured.SliderRightH, -1);
    EXPECT_FALSE(captured.FontStyle);
    // The captured snapshot has -1 for both splitters, which would move nothing in any case.
    // Position 100 gives the delayed restore something to apply, so the last check can tell
    // whether it ran on the closed window.
    auto remembered = std::make_shared<cTextFileEditorSnapshot>(captured);
    remembered->SliderRightV = 100;
    PreferencesExt::SetPreference(cTextFileEditorSnapshot::kPreference, remembered, true);
    cTextFileEditor* made = newWindow();
    const int split = made->GetSliderRightVPosition();
    // Closed before the 100 ms are over. The fixture still owns the object, so its splitter can be
    // read afterwards.
    made->close();
    settle();
    EXPECT_EQ(made->GetSliderRightVPosition(), split);
}

} // namespace
