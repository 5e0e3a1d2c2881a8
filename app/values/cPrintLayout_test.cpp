/*
 * Checks that a print layout keeps its values through construction, cloning, XML writing and
 * reading, factory creation and user editing. Whole layouts are compared as strings: describe()
 * flattens one into a line of text and kNew is the text of an untouched one, so a field changed by
 * accident shows up even where a test is about another. The editor slot belongs to the class and
 * not to one layout, so the last test empties it after each use.
 */
#include "app/values/cPrintLayout.h"

#include "app/values/ValuesTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Name, size and three flags as digits in the order bold, italic, underline: a bold System at 12
// reads System/12/100.
std::string styleText(const cFontStyle& s) {
    return s.GetFontName() + "/" + std::to_string(s.GetFontSize()) + "/" +
           std::to_string(s.GetBold()) + std::to_string(s.GetItalic()) +
           std::to_string(s.GetUnderline());
}

// Every field of a layout as one text, styles by value.
std::string describe(const cPrintLayout& l) {
    // Default stream formatting prints bools as 1 or 0 and floating values with six significant
    // digits, so margins that differ only beyond that compare equal. The styles are dereferenced,
    // so none of the three may be null.
    std::ostringstream out;
    out << l.MarginTop << ' ' << l.MarginBottom << ' ' << l.MarginLeft << ' ' << l.MarginRight
        << " | " << l.HeaderLeft << ' ' << l.HeaderCenter << ' ' << l.HeaderRight << ' '
        << l.FooterLeft << ' ' << l.FooterCenter << ' ' << l.FooterRight << " | " << l.StartPage
        << ' ' << l.PrintBackwards << " | " << styleText(*l.BodyFont) << ' '
        << styleText(*l.HeaderFont) << ' ' << styleText(*l.FooterFont);
    return out.str();
}

// Margins, header and footer codes, start page and backwards flag, then the body, header and
// footer styles. A changed initial value or a new field in describe() has to be followed here and
// in the texts written out in the reading test.
const std::string kNew = "1 1 1 1 | 0 0 0 0 0 0 | 1 0 | System/12/000 System/12/000 System/12/000";

} // namespace

TEST(cPrintLayout, NewLayoutHasItsInitialValuesAndSeparateStyles) {
    cPrintLayout layout;
    EXPECT_EQ(describe(layout), kNew);
    EXPECT_FALSE(layout.HasHeader());
    EXPECT_FALSE(layout.HasFooter());
    // Compares the pointers, since the styles' texts are equal: with a shared style, an edit to
    // one area would show in another.
    EXPECT_NE(layout.BodyFont, layout.HeaderFont);
    EXPECT_NE(layout.HeaderFont, layout.FooterFont);
}

TEST(cPrintLayout, HeaderAndFooterCountEveryCodeButZero) {
    // Codes are not held to a known range: 99 and -1 count too. One filled slot on each side is
    // enough.
    for (int32_t code : {1, 2, 4, 7, 10, 12, 99, -1}) {
        cPrintLayout layout;
        layout.HeaderRight = code;
        layout.FooterLeft = code;
        EXPECT_TRUE(layout.HasHeader()) << code;
        EXPECT_TRUE(layout.HasFooter()) << code;
    }
}

TEST(cPrintLayout, CloneCopiesEveryFieldAndNeverSharesStyles) {
    cPrintLayout layout;
    layout.MarginTop = 0.25;
    layout.MarginRight = -2;
    layout.HeaderCenter = 3;
    layout.FooterRight = 2;
    layout.StartPage = 5;
    layout.PrintBackwards = true;
    layout.HeaderFont->SetBold(true);
    const auto copy = layout.Clone();
    EXPECT_EQ(describe(*copy), describe(layout));
    // The copy's body style and the original's header style are changed, then each is checked on
    // the other side: 30 must not reach the original, which stays at 12, nor the new name the
    // copy.
    copy->BodyFont->SetFontSize(30);
    layout.HeaderFont->SetFontName("Changed");
    EXPECT_EQ(layout.BodyFont->GetFontSize(), 12);
    EXPECT_EQ(copy->HeaderFont->GetFontName(), "System");
}

TEST(cPrintLayout, RoundTripKeepsEveryField) {
    auto layout = std::make_shared<cPrintLayout>();
    // Margins and codes all differ from their initial values and from one another, so one that is
    // left out or swapped on the way changes the text.
    layout->MarginTop = 0.1;
    layout->MarginBottom = 2.75;
    layout->MarginLeft = 0;
    layout->MarginRight = 1e-3;
    layout->HeaderLeft = 2;
    layout->HeaderCenter = 3;
    layout->HeaderRight = 5;
    layout->FooterLeft = 6;
    layout->FooterCenter = 11;
    layout->FooterRight = 77;
    layout->StartPage = -4;
    layout->PrintBackwards = true;
    layout->FooterFont->SetItalic(true);
    layout->BodyFont->SetFontName("Monospace");
    const auto back = ValueRoundTrip(Variant(layout)).ObjectAs<cPrintLayout>();
    // Ends the test on a null result, which the next line would dereference.
    ASSERT_TRUE(back);
    EXPECT_EQ(describe(*back), describe(*layout));
}

TEST(cPrintLayout, WritesFifteenChildrenInOrder) {
    cPrintLayout layout;
    XmlStreamer writer({}, &ValueFactories());
    XmlNode node;
    layout.ToXmlStream(writer, writer.GetRoot(), "DefaultPrintLayout", node);
    EXPECT_EQ(node.attribute("type"), "vorlane print layout");
    EXPECT_EQ(node.attribute("version"), "1");
    // The written order is not that of describe(): styles come first, then codes, margins, the
    // backwards flag and the start page.
    const std::vector<std::pair<QString, QString>> expected = {
        {"bodyfont", "font style"}, {"headerfont", "font style"},  {"footerfont", "font style"},
        {"headerleft", "integer"},  {"headercenter", "integer"},   {"headerright", "integer"},
        {"footerleft", "integer"},  {"footercenter", "integer"},   {"footerright", "integer"},
        {"margintop", "float"},     {"marginbottom", "float"},     {"marginleft", "float"},
        {"marginright", "float"},   {"printbackwards", "boolean"}, {"startpage", "integer"}};
    XmlNode child = node.firstChildElement();
    for (const auto& [name, type] : expected) {
        ASSERT_FALSE(child.isNull()) << name.toStdString();
        EXPECT_EQ(child.tagName(), name);
        EXPECT_EQ(child.attribute("type"), type);
        child = child.nextSiblingElement();
    }
    // The loop has stepped past the fifteenth child, so an extra one fails here.
    EXPECT_TRUE(child.isNull());
}

TEST(cPrintLayout, ReadingPassesOverMissingAndMistypedChildren) {
    // A child counts only if its type fits: margintop as integer 3 leaves the margin at 1. Of two
    // children with the same name the first wins, so 7 and not 8. Nothing of the initial style
    // survives when a font style is read: with only bold given, the name is empty and the size 0,
    // hence /0/100 and not System/12/100.
    struct Case {
        const char* what;
        std::string children;
        std::string expected;
    } cases[] = {
        {"nothing", "", kNew},
        {"margin as integer", R"(<margintop type="integer" version="1">3</margintop>)", kNew},
        {"code as float", R"(<headerleft type="float" version="1">2</headerleft>)", kNew},
        {"nil start page", R"(<startpage type="nil" version="1"/>)", kNew},
        {"first of two",
         R"(<startpage type="integer" version="1">7</startpage>)"
         R"(<startpage type="integer" version="1">8</startpage>)",
         "1 1 1 1 | 0 0 0 0 0 0 | 7 0 | System/12/000 System/12/000 System/12/000"},
        {"style without size",
         R"(<bodyfont type="font style" version="1"><bold type="boolean" version="1">true)"
         R"(</bold></bodyfont>)",
         "1 1 1 1 | 0 0 0 0 0 0 | 1 0 | /0/100 System/12/000 System/12/000"},
        {"style of another type",
         R"(<bodyfont type="hot trigger" version="1"><bold type="boolean" version="1">true)"
         R"(</bold></bodyfont>)",
         kNew},
    };
    for (const auto& c : cases) {
        // A new layout for each case, so that no value read earlier shows through.
        cPrintLayout layout;
        ReadElement(layout, "<root><s type=\"vorlane print layout\" version=\"1\">" + c.children +
                                "</s></root>");
        EXPECT_EQ(describe(layout), c.expected) << c.what;
    }
}

TEST(cPrintLayout, FactoryAnswersOnlyItsOwnType) {
    cPrintLayout factory;
    const auto made = factory.CreateInstance("vorlane print layout").ObjectAs<cPrintLayout>();
    ASSERT_TRUE(made);
    EXPECT_EQ(describe(*made), kNew);
    // The name has to match in full: leaving out its first word already gives nil.
    for (const char* other : {"font style", "print layout", ""})
        EXPECT_TRUE(factory.CreateInstance(other).IsNil()) << other;
}

namespace {

// Stands in for the dialog: records the layout it was given and answers as told.
class AnsweringEditor : public iPrintLayoutEditor {
public:
    explicit AnsweringEditor(bool answer) : answer(answer) {}
    bool EditPrintLayout(cPrintLayout& layout) override {
        // The address lets the test tell the caller's layout from a copy of it.
        edited = &layout;
        layout.StartPage = 7;
        return answer;
    }
    bool answer;
    cPrintLayout* edited = nullptr;
};

} // namespace

TEST(cPrintLayout, UserEditRunsTheInstalledEditorOnTheLayoutItself) {
    for (const bool answer : {true, false}) {
        AnsweringEditor editor(answer);
        // The slot is given the address of a local editor, so Reset has to run before the loop
        // body ends and destroys it. The checks in between are EXPECT because a failed ASSERT
        // would return before the Reset.
        cPrintLayout::EditorSlot.Install(&editor);
        cPrintLayout layout;
        EXPECT_EQ(layout.UserEdit(), answer);
        EXPECT_EQ(editor.edited, &layout);
        cPrintLayout::EditorSlot.Reset();
    }
    cPrintLayout layout;
    // The slot is empty after the loop: the edit answers false and the layout keeps its start page
    // of 1.
    EXPECT_FALSE(layout.UserEdit()) << "no editor installed";
    EXPECT_EQ(describe(layout), kNew);
}
