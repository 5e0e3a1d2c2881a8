// The editors whose Symbol Mask and Pattern buttons open sub-editors on working copies.
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "filters/model/ModelTestSupport.h"
#include "filters/pattern/cQNFWordTable.h"
#include "filters/text/cQNFCharacterTable.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs the same tests on each filter type. The fixture keeps its own pointers to the mask and
// pattern it gives the filter, so that a test can tell the filter's original objects from copies
// with equal rows.
template <class Filter> class SubEditorsTest : public EditorTest {
protected:
    // The filter gets a name because the editor refuses to save one without, as the second test
    // below shows.
    SubEditorsTest() : EditorTest(FilterEditors::Makers()) {
        filter.SetName("Upper");
        filter.SetCategory("Tests");
        reset();
    }

    // The filter's own mask and pattern, one row each.
    void reset() {
        // New objects each time: after a saved case the filter holds the window's copies, with the
        // rows the fakes added.
        mask = std::make_shared<cSymbolMask>();
        auto pair = std::make_shared<cStringPair>();
        pair->Setup("a", "A");
        mask->SetLookupTable(cSymbolMask::Pairs{pair});
        pattern = std::make_shared<cTextPattern>();
        pattern->SetPattern(cTextPattern::Parts{MakePart("a", 1, 0, true)});
        filter.SetSymbolMask(mask);
        filter.SetTextPattern(pattern);
        // The fakes number their added rows by the runs recorded here, so clearing the records
        // makes the next case start at "n1" again.
        subEditors.masksSeen.clear();
        subEditors.patternsSeen.clear();
    }

    // Presses each button once per queued answer, then saves or cancels.
    bool EditBoth(std::deque<bool> maskAnswers, std::deque<bool> patternAnswers, bool save) {
        // The fakes pop answers from their own queues while the window runs; the loops below count
        // by the parameters, which keep their size.
        subEditors.maskAnswers = maskAnswers;
        subEditors.patternAnswers = patternAnswers;
        return Edit(filter, [&](QWidget* window) {
            for (size_t i = 0; i < maskAnswers.size(); ++i)
                ControlOf<QPushButton>(window, "pb_EditCaseMask")->click();
            for (size_t i = 0; i < patternAnswers.size(); ++i)
                ControlOf<QPushButton>(window, "pb_EditPattern")->click();
            clickButton(window, save ? QStringLiteral("Save") : QStringLiteral("Cancel"));
        });
    }

    Filter filter;
    std::shared_ptr<cSymbolMask> mask;
    std::shared_ptr<cTextPattern> pattern;
};

using Filters = ::testing::Types<cQNFCharacterTable, cQNFWordTable>;
// Every TYPED_TEST of the suite is run once for each type in the list.
TYPED_TEST_SUITE(SubEditorsTest, Filters);

} // namespace

TYPED_TEST(SubEditorsTest, SubEditsReachTheFilterOnlyThroughBothSaves) {
    // The answers say how often each button is pressed and how each sub-editor ends; the rows are
    // what the filter must hold afterwards.
    struct Case {
        const char* label;
        std::deque<bool> maskAnswers;
        std::deque<bool> patternAnswers;
        bool save;
        Rows maskRows;
        Rows patternRows;
    };
    // The fake changes its object before it answers, so a cancelled run with unchanged rows shows
    // that the edited object was dropped. With two saved runs, the first turns "a>A" into "a>Z"
    // and adds "n1>N"; the second opens on that result and adds "n2>N".
    const Case cases[] = {
        {"nothing edited, cancelled", {}, {}, false, {"a>A"}, {"a"}},
        {"both saved, window cancelled", {true}, {true}, false, {"a>A"}, {"a"}},
        {"nothing edited, saved", {}, {}, true, {"a>A"}, {"a"}},
        {"both saved, window saved", {true}, {true}, true, {"a>Z", "n1>N"}, {"Z", "n1"}},
        {"edited in place and cancelled, saved", {false}, {false}, true, {"a>A"}, {"a"}},
        {"two saved edits accumulate",
         {true, true},
         {true, true},
         true,
         {"a>Z", "n1>N", "n2>N"},
         {"Z", "n1", "n2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Members need this-> here, as the fixture is a base class that depends on the type
        // parameter.
        this->reset();
        // Kept to check below that the mask still holds this very pair, and not an equal one.
        const auto firstPair = this->mask->GetLookupTable().front();
        const QDateTime modified = this->filter.GetDateModified();

        // Edit passes on UserEdit's answer, which is true for a saved window and false for a
        // cancelled one.
        EXPECT_EQ(this->EditBoth(c.maskAnswers, c.patternAnswers, c.save), c.save);
        EXPECT_EQ(RowsOf(*this->filter.GetSymbolMask()), c.maskRows);
        EXPECT_EQ(RowsOf(*this->filter.GetTextPattern()), c.patternRows);
        // The filter's own objects are never edited; Save hands over the window's copies.
        EXPECT_EQ(this->filter.GetSymbolMask() == this->mask, !c.save);
        EXPECT_EQ(this->filter.GetTextPattern() == this->pattern, !c.save);
        // The rows are read through the fixture's own pointers, so they are checked even after a
        // save has given the filter other objects.
        EXPECT_EQ(RowsOf(*this->mask), Rows{"a>A"});
        EXPECT_EQ(this->mask->GetLookupTable().front(), firstPair);
        EXPECT_EQ(RowsOf(*this->pattern), Rows{"a"});
        if (!c.save) {
            EXPECT_EQ(this->filter.GetDateModified(), modified);
        }
    }
}

TYPED_TEST(SubEditorsTest, ASaveRefusedForTheNameWritesNothingAndTheCorrectedOneAll) {
    // Queued directly instead of through EditBoth, because this window needs two presses of Save
    // with checks between them.
    this->subEditors.maskAnswers = {true};
    this->subEditors.patternAnswers = {true};
    EXPECT_TRUE(this->Edit(this->filter, [&](QWidget* window) {
        ControlOf<QPushButton>(window, "pb_EditCaseMask")->click();
        ControlOf<QPushButton>(window, "pb_EditPattern")->click();
        ControlOf<QLineEdit>(window, "ef_Name")->clear();
        clickButton(window, QStringLiteral("Save"));
        // Pointers are compared here: the filter must still hold its original objects, though both
        // sub-edits were already saved into the window's copies.
        EXPECT_EQ(this->filter.GetSymbolMask(), this->mask);
        EXPECT_EQ(this->filter.GetTextPattern(), this->pattern);
        EXPECT_EQ(this->filter.GetName(), "Upper");
        ControlOf<QLineEdit>(window, "ef_Name")->setText("Louder");
        // The window stayed open after the refusal, so this press ends the run and delivers the
        // earlier sub-edits without their being made again.
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_EQ(this->filter.GetName(), "Louder");
    EXPECT_EQ(RowsOf(*this->filter.GetSymbolMask()), (Rows{"a>Z", "n1>N"}));
    EXPECT_EQ(RowsOf(*this->filter.GetTextPattern()), (Rows{"Z", "n1"}));
}
