/*
 * Runs the symbol mask's own UserEdit and drives the window it opens, then checks both the cells
 * on screen and the pairs left in the mask. Each test fills the mask with give, and open hands the
 * window to a callback that must end it with Save, Cancel or Escape. The tests address the table
 * by column: 1 and 2 are the original as code and character, 3 and 4 the replacement. Code cells
 * end in a space, so expected texts such as "98 " carry one too.
 */
#include "ui/filtereditors/pattern/cCaseTableEditor.h"

#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/registry/FilterEditors.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/cObjectListBox.h"

#include <QHeaderView>
#include <QPushButton>

namespace {

class CaseTableEditorTest : public EditorTest {
protected:
    // The tests call UserEdit on the mask itself, so the library is given the real editor makers
    // as well as the base fixture.
    CaseTableEditorTest() : EditorTest(FilterEditors::Makers()) {
        library.UseServices({.Editors = FilterEditors::Makers()});
    }

    // The mask's pairs, one per code of its original.
    void give(std::initializer_list<char32_t> originals) {
        cSymbolMask::Pairs pairs;
        for (const char32_t code : originals) {
            auto pair = std::make_shared<cStringPair>();
            // The explicit length 1 matters for code 0, which would otherwise be read as the end
            // of the text and give an empty original.
            pair->Setup(QString::fromUcs4(&code, 1).toStdString(), "x");
            pairs.push_back(pair);
        }
        mask.SetLookupTable(pairs);
    }

    // Runs the mask's editor; act must end it.
    bool open(const std::function<void(QWidget*)>& act) {
        // The answer has to be in place before UserEdit, which does not return until the window
        // has ended.
        ModalAnswer answer(act);
        const bool saved = mask.UserEdit();
        EXPECT_TRUE(answer.answered());
        return saved;
    }

    static cObjectListBox* table(QWidget* window) {
        return ControlOf<cObjectListBox>(window, "lb_SymbolTable");
    }
    static QString lastCode(QWidget* window) {
        return ListBoxExt::Cell(*table(window), table(window)->rowCount() - 1, 1);
    }

    cSymbolMask mask;
};

} // namespace

// The next code skips what cannot be a character: after 0xD7FF (55295) come the surrogates, so
// 57344 is expected. Past 0x10FFFF there is no next code, and the lowest free one is taken: with 0
// and 2 in use that is 1.
TEST_F(CaseTableEditorTest, AddTakesTheCodeAfterTheHighestOriginal) {
    struct Case {
        std::initializer_list<char32_t> originals;
        const char* added;
    };
    const Case cases[] = {
        {{}, "0 "}, {{65, 97}, "98 "}, {{0xD7FF}, "57344 "}, {{0x10FFFF, 0, 2}, "1 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        give(c.originals);
        EXPECT_TRUE(open([&](QWidget* window) {
            ControlOf<QPushButton>(window, "pb_Add")->click();
            EXPECT_EQ(lastCode(window), c.added);
            EXPECT_EQ(ListBoxExt::Cell(*table(window), table(window)->rowCount() - 1, 3), "0 ");
            clickButton(window, QStringLiteral("Save"));
        }));
    }
    // Two additions in one window must give 0 and then 1, so the search has to count rows that are
    // not yet in the mask.
    give({});
    open([&](QWidget* window) {
        ControlOf<QPushButton>(window, "pb_Add")->click();
        ControlOf<QPushButton>(window, "pb_Add")->click();
        EXPECT_EQ(lastCode(window), "1 ");
        clickButton(window, QStringLiteral("Cancel"));
    });
    EXPECT_TRUE(Messages().empty());
}

// Text that is no number and negative numbers become 0. A surrogate (55296) and the first value
// past 0x10FFFF (1114112) become 65533, the Unicode replacement character.
TEST_F(CaseTableEditorTest, TypedCodesAlwaysGiveACharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "0 "}, {"-5", "0 "}, {"1114112", "65533 "}, {"55296", "65533 "}, {"66", "66 "}};
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        give({65});
        EXPECT_TRUE(open([&](QWidget* window) {
            table(window)->item(0, 1)->setText(QString::fromUtf8(typed));
            table(window)->item(0, 3)->setText(QString::fromUtf8(typed));
            EXPECT_EQ(ListBoxExt::Cell(*table(window), 0, 1), shown);
            EXPECT_EQ(ListBoxExt::Cell(*table(window), 0, 3), shown);
            clickButton(window, QStringLiteral("Save"));
        }));
        const cStringPair& pair = *mask.GetLookupTable().front();
        EXPECT_EQ(pair.GetFind(), pair.GetReplace());
        EXPECT_EQ(pair.GetFindAsUTFCodeString(), shown);
    }
}

TEST_F(CaseTableEditorTest, AnEditOntoAnotherRowsOriginalIsRefused) {
    give({65, 97});
    EXPECT_TRUE(open([&](QWidget* window) {
        table(window)->item(1, 2)->setText(QStringLiteral("A"));
        EXPECT_EQ(ListBoxExt::Cell(*table(window), 1, 2), "a");
        table(window)->item(1, 1)->setText(QStringLiteral("65"));
        EXPECT_EQ(ListBoxExt::Cell(*table(window), 1, 1), "97 ");
        // Replacements may repeat.
        table(window)->item(1, 4)->setText(QStringLiteral("x"));
        clickButton(window, QStringLiteral("Save"));
    }));
    // One message for each refused edit, by character and by code; both name the code 65 of the
    // row that already holds "A".
    const std::string message = std::string(cCaseTableEditor::kDuplicateMessage).append("65");
    EXPECT_EQ(Messages(), (std::vector<std::string>{message, message}));
    EXPECT_EQ(RowsOf(mask), (Rows{"A>x", "a>x"}));
}

TEST_F(CaseTableEditorTest, TheOrderShownIsTheOrderSaved) {
    give({98, 9, 65});
    EXPECT_TRUE(open([&](QWidget* window) {
        // Codes sort by number, not as text.
        table(window)->horizontalHeader()->sectionClicked(1);
        // Sorted as text, "65 " would come before "9 ", so the first row tells the two orders
        // apart.
        EXPECT_EQ(ListBoxExt::Cell(*table(window), 0, 1), "9 ");
        EXPECT_EQ(ListBoxExt::Cell(*table(window), 2, 1), "98 ");
        table(window)->horizontalHeader()->sectionClicked(2);
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_EQ(RowsOf(mask), (Rows{"\t>x", "A>x", "b>x"}));
}

TEST_F(CaseTableEditorTest, CancelLeavesTheMaskWhateverTheWindowDid) {
    give({65, 97});
    const auto pairs = mask.GetLookupTable();
    for (const char* button : {"pb_Lowercase", "pb_Uppercase", "pb_DeleteAll", "pb_Add"}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(open([&](QWidget* window) {
            table(window)->item(0, 4)->setText(QStringLiteral("y"));
            ControlOf<QPushButton>(window, button)->click();
            clickButton(window, QStringLiteral("Cancel"));
        }));
        EXPECT_EQ(mask.GetLookupTable(), pairs);
        // Equal pointers alone would not show an edit made inside a shared pair, so the texts are
        // compared as well.
        EXPECT_EQ(RowsOf(mask), (Rows{"A>x", "a>x"}));
    }
    // Escape has to count as Cancel, not as a save.
    EXPECT_FALSE(open([](QWidget* window) { pressKey(window, Qt::Key_Escape); }));
    EXPECT_TRUE(open([&](QWidget* window) {
        ControlOf<QPushButton>(window, "pb_Lowercase")->click();
        EXPECT_EQ(ListBoxExt::Cell(*table(window), 0, 2), "A");
        EXPECT_EQ(ListBoxExt::Cell(*table(window), 0, 4), "a");
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_GT(mask.GetLookupTable().size(), 2u);
}
