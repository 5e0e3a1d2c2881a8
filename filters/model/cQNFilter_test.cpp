/*
 * Tests the shared filter behaviour through small filter types that expose its protected parts.
 * TestFilter clones itself and opens run scopes, while RangeProbe records the ranges that reach a
 * type's hooks. MockFilterServices puts itself in the global host slot for as long as it lives, so
 * tests that need a library, an editor or a beep create one first, and the others run without a
 * host. FakeEditor writes its calls to an EditorLog owned by the test, because UserEdit destroys
 * the editor before the test can look at it. Storage tests write and read XML through the factory,
 * where TestFilter is registered before the tests run.
 */
#include "filters/model/cQNFilter.h"

#include "core/text/TestYield.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/FilterTypes.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/model/cFilterFactory.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/model/cStringPair.h"
#include "filters/model/iFilterOwner.h"
#include "filters/model/iFilterServices.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::InSequence;
using ::testing::Return;

namespace {

// The smallest filter type: it clones itself and exposes the run convention to the tests.
class TestFilter : public cQNFilter {
public:
    std::string GetXmlType() const override { return "test filter"; }
    std::string GetProgressMessage() override { return "Testing: " + GetName(); }
    std::shared_ptr<cQNFilter> Clone() override {
        // The new object gets its own dates and an empty trigger from its constructor; CopyTo then
        // overwrites just the fields that are meant to be copied.
        auto clone = std::make_shared<TestFilter>();
        CopyTo(*clone);
        return clone;
    }
    void RunOver(iProgressReporter& reporter, int32_t start, int32_t finish,
                 const std::function<void()>& work) {
        // The scope ends when this method returns, so work sees the reporter in place and the
        // caller sees it cleared.
        RunScope run(*this, reporter, start, finish);
        work();
    }
    int32_t Adjust(osMemoryBlock& text, int32_t oldFinish, int32_t newFinish, int32_t offset) {
        return AdjustOffset(text, oldFinish, newFinish, offset);
    }
    bool Calls(const std::string& name) { return IsFilterCalled(name); }
    bool CallsMulti(const std::string& name) { return IsMultiFilterCalled(name); }
    bool HasReporter() const { return Reporter != nullptr; }
    // The modified date has no public setter; an old date makes a later save stamp easy to tell
    // apart.
    void Backdate(const QDateTime& modified) { DateModified = modified; }
};

// A filter stored under the XML name of a type of the table, which gives it that type's editor.
class StoredAsWordTable : public TestFilter {
public:
    std::string GetXmlType() const override { return "Word Table Filter"; }
};

// Records the range each operation of a type is handed.
class RangeProbe : public cQNFilter {
public:
    // Filled in call order across operations, so one comparison at the end covers them all.
    std::vector<std::pair<int32_t, int32_t>> Seen;

protected:
    void applyRange(osMemoryBlock&, int32_t& start, int32_t& finish, int32_t&,
                    iProgressReporter&) override {
        Seen.emplace_back(start, finish);
    }
    int32_t countRange(osMemoryBlock&, int32_t& start, int32_t& finish,
                       iProgressReporter&) override {
        Seen.emplace_back(start, finish);
        return 0;
    }
    bool findNextRange(osMemoryBlock&, int32_t start, int32_t finish, iProgressReporter&, int32_t&,
                       int32_t&) override {
        Seen.emplace_back(start, finish);
        return false;
    }
    bool findPreviousRange(osMemoryBlock&, int32_t start, int32_t finish, iProgressReporter&,
                           int32_t&, int32_t&) override {
        Seen.emplace_back(start, finish);
        return false;
    }
    bool findAllRange(osMemoryBlock&, int32_t start, int32_t finish, iProgressReporter&,
                      std::shared_ptr<osMemoryBlock>&, int32_t&) override {
        Seen.emplace_back(start, finish);
        return false;
    }
    void extractRange(osMemoryBlock&, int32_t& start, int32_t& finish,
                      iProgressReporter&) override {
        Seen.emplace_back(start, finish);
    }
};

// Reading XML makes objects by their stored type name, so "test filter" must be known to the
// factory. The constant exists only to run this registration during static initialisation.
const bool registered = [] {
    cFilterFactory::RegisterFilterType("test filter",
                                       [] { return std::make_shared<TestFilter>(); });
    return true;
}();

class MockController : public iFilterController {
public:
    MOCK_METHOD(bool, FilterContinue, (cQNFilter*, int32_t), (override));
};

// What an editor window was asked to do; it outlives the window.
struct EditorLog {
    // Whether ShowModal behaves as if the user had saved; set by the test before the editor is
    // made.
    bool saves = false;
    cQNFilter* filter = nullptr;
    iFilterOwner* owner = nullptr;
    std::vector<std::string> calls;
};

class FakeEditor : public iFilterEditor {
public:
    explicit FakeEditor(EditorLog& log) : log_(log) {}
    void SetResponse(bool value) override {
        log_.calls.push_back(value ? "SetResponse(true)" : "SetResponse(false)");
        response_ = value;
    }
    bool GetResponse() const override { return response_; }
    void ShowModal() override {
        log_.calls.push_back("ShowModal");
        // A save is played by renaming the filter and answering true. Otherwise the response stays
        // as UserEdit left it, as when a window is dismissed.
        if (log_.saves) {
            log_.filter->SetName("saved");
            response_ = true;
        }
    }
    void Close() override { log_.calls.push_back("Close"); }
    void SetFilter(cQNFilter& edited) override {
        log_.calls.push_back("SetFilter");
        log_.filter = &edited;
    }
    // Kept apart from the list of calls, so the expected call order says nothing about when the
    // owner is given.
    void SetFilterOwner(iFilterOwner* given) override { log_.owner = given; }

private:
    EditorLog& log_;
    // Starts as true on purpose: UserEdit can report an unsaved edit correctly only if it clears
    // the response before showing the window.
    bool response_ = true;
};

class Owner : public iFilterOwner {
public:
    // Accepts any name and category; the tests use just the address of the owner, to see that it
    // reaches the editor.
    bool VerifyName(const std::string&) override { return true; }
    bool VerifyCategory(const std::string&) override { return true; }
};

class MockFilterServices : public iFilterServices {
public:
    // The slot is global, so only one of these may live at a time. The destructor empties it, and
    // a later test without a host really has none.
    MockFilterServices() { FilterServices::Slot.Install(this); }
    ~MockFilterServices() override { FilterServices::Slot.Reset(); }
    MOCK_METHOD(std::vector<std::string>, GetNamesAll, (), (override));
    MOCK_METHOD(iFilterOwner*, GetFilterOwner, (), (override));
    MOCK_METHOD(std::unique_ptr<iFilterEditor>, NewFilterEditor, (int32_t), (override));
    MOCK_METHOD(std::unique_ptr<iTextPatternEditor>, NewTextPatternEditor, (), (override));
    MOCK_METHOD(std::unique_ptr<iCaseTableEditor>, NewCaseTableEditor, (), (override));
    MOCK_METHOD(void, Beep, (), (override));
    MOCK_METHOD(void, FilterApplyExternal, (const std::vector<std::shared_ptr<cQNFilter>>&),
                (override));
};

std::shared_ptr<TestFilter> filterWithEverything() {
    // Each value set here differs from the constructor's default, so a field lost in copying or
    // storing shows up as a failed comparison. The dates are left as constructed.
    auto filter = std::make_shared<TestFilter>();
    filter->SetName("Tidy");
    filter->SetCategory("Cleanup");
    filter->SetIsFavorite(true);
    filter->SetNotes("notes\nwith a line break");
    filter->SetVersion(7);
    filter->SetIsUserModified(true);
    filter->SetEditProtected(true);
    filter->GetHotTrigger()->SetHotKeys(std::vector<int32_t>{0, 55});
    filter->GetHotTrigger()->SetTopLeft(true);
    return filter;
}

} // namespace

TEST(cQNFilter, ConstructionSetsTheDefaults) {
    // Taken before construction, so that the filter's dates must fall between two readings of the
    // clock. QDateTime compares moments, so the filter's fixed-offset time and this local time can
    // be compared directly.
    const QDateTime before = QDateTime::currentDateTime();
    TestFilter filter;
    EXPECT_EQ(filter.GetCategory(), "Misc");
    EXPECT_EQ(filter.GetVersion(), 1);
    EXPECT_EQ(filter.GetName(), "");
    EXPECT_EQ(filter.GetNotes(), "");
    EXPECT_FALSE(filter.GetIsFavorite() || filter.GetIsUserModified() || filter.GetEditProtected());
    // A new filter has a trigger object, but one that nothing sets off; this differs from having
    // no trigger at all.
    ASSERT_TRUE(filter.GetHotTrigger());
    EXPECT_FALSE(filter.GetHotTrigger()->HasTrigger());
    EXPECT_GE(filter.GetDateCreated(), before);
    EXPECT_LE(filter.GetDateModified(), QDateTime::currentDateTime());
    EXPECT_EQ(filter.Linebreak, "\n");
    EXPECT_EQ(filter.GetController(), nullptr);
}

TEST(cQNFilter, TheRootAnswersNothing) {
    cQNFilter root;
    EXPECT_EQ(root.GetUserType(), "Base");
    EXPECT_EQ(root.GetXmlType(), "invalidtype");
    EXPECT_EQ(root.GetXmlVersion(), 1);
    EXPECT_EQ(root.Clone(), nullptr);
    EXPECT_FALSE(root.IsEditable() || root.IsPublicFilter() || root.CanFilter() ||
                 root.CanCount() || root.CanSearch() || root.CanExtract());
    EXPECT_FALSE(root.IsReferenced("x") || root.IsCircularReference());
    EXPECT_TRUE(root.ReferenceCheck());
    // With no host installed GetEditor gives none, and UserEdit answers false without showing a
    // window.
    EXPECT_FALSE(root.UserEdit());

    TestFilter filter;
    filter.SetName("Tidy Up");
    // Letter case is ignored, but the whole name must match.
    EXPECT_TRUE(filter.Calls("tIDY uP"));
    EXPECT_FALSE(filter.Calls("Tidy"));
    EXPECT_FALSE(filter.CallsMulti("Tidy Up"));
}

TEST(cQNFilter, BaseOperationsChangeNothing) {
    TestFilter filter;
    osMemoryBlock text(10, true);
    cProgressReporterStub reporter;
    // The results start at -1, a value no operation should leave by chance, so any write by the
    // base hooks would be seen. The range 2 to 8 lies within the ten bytes, so limiting it should
    // not move it either.
    int32_t start = 2, finish = 8, cursor = 5, foundStart = -1, foundFinish = -1, count = -1;
    std::shared_ptr<osMemoryBlock> list;
    filter.Apply(text, start, finish, cursor, reporter);
    filter.Extract(text, start, finish, reporter);
    EXPECT_EQ(filter.Count(text, start, finish, reporter), 0);
    EXPECT_FALSE(filter.FindNext(text, start, finish, reporter, foundStart, foundFinish));
    EXPECT_FALSE(filter.FindPrevious(text, start, finish, reporter, foundStart, foundFinish));
    EXPECT_FALSE(filter.FindAll(text, start, finish, reporter, list, count));
    EXPECT_EQ(std::tie(start, finish, cursor, foundStart, foundFinish, count),
              std::make_tuple(2, 8, 5, -1, -1, -1));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(text.GetSize(), 10);
}

// Feeds raw ranges to the six public operations and compares what the hooks receive. The literal
// is broken before "fgh" because f is a hex digit and would otherwise be read as part of the
// escape before it.
TEST(cQNFilter, EveryOperationGetsItsRangeInsideTheTextOnCharacterBoundaries) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // "abc", a two-byte character at 3, then "fgh": 8 bytes.
    const std::string body = "abc\xC3\xA9"
                             "fgh";
    // Offset 4 is the second byte of the character at 3, so the range 4 to 4 becomes 3 to 3.
    // Offset 8 is the end of the text and is allowed. The inverted range 6 to 2 is passed on as it
    // is, without swapping its ends.
    const struct {
        const char* name;
        int32_t start, finish, clampedStart, clampedFinish;
    } cases[] = {
        {"inside", 1, 6, 1, 6},
        {"past the end", 2, 100, 2, 8},
        {"wholly past the end", 50, 60, 8, 8},
        {"before the start", -5, 3, 0, 3},
        {"the extreme offsets", kMin, kMax, 0, 8},
        {"inside a character", 4, 4, 3, 3},
        {"inverted, inside", 6, 2, 6, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RangeProbe filter;
        auto text = textBlock(body);
        cProgressReporterStub reporter;
        int32_t cursor = 0, foundStart = 0, foundFinish = 0, count = 0;
        std::shared_ptr<osMemoryBlock> list;
        int32_t start = c.start, finish = c.finish;
        filter.Apply(*text, start, finish, cursor, reporter);
        EXPECT_EQ(std::tie(start, finish), std::tie(c.clampedStart, c.clampedFinish));
        // Apply wrote the limited range back into these variables, so the raw one is restored
        // before the next operation; otherwise Count and Extract would be given an already limited
        // range.
        start = c.start, finish = c.finish;
        filter.Count(*text, start, finish, reporter);
        EXPECT_EQ(std::tie(start, finish), std::tie(c.clampedStart, c.clampedFinish));
        start = c.start, finish = c.finish;
        filter.Extract(*text, start, finish, reporter);
        EXPECT_EQ(std::tie(start, finish), std::tie(c.clampedStart, c.clampedFinish));
        // The Find operations take the range by value, so the case's own numbers can be passed
        // straight in.
        filter.FindNext(*text, c.start, c.finish, reporter, foundStart, foundFinish);
        filter.FindPrevious(*text, c.start, c.finish, reporter, foundStart, foundFinish);
        filter.FindAll(*text, c.start, c.finish, reporter, list, count);
        const std::pair<int32_t, int32_t> clamped{c.clampedStart, c.clampedFinish};
        // Six entries, one for each operation called above; a hook that was skipped or called
        // twice would change the length.
        const std::vector<std::pair<int32_t, int32_t>> everyOperation(6, clamped);
        EXPECT_EQ(filter.Seen, everyOperation);
    }
}

TEST(cQNFilter, YieldTimeNeverOverflowsOnExtremePositions) {
    TestFilter filter;
    MockController controller;
    filter.SetController(&controller);
    cProgressReporterStub reporter;
    // The lowest position minus the start of 1000 lies below the int32 range, so the controller
    // gets the lower limit itself instead of a wrapped positive number.
    EXPECT_CALL(controller, FilterContinue(&filter, std::numeric_limits<int32_t>::min()))
        .WillOnce(Return(true));
    // The highest position minus 10 still fits and arrives exact. Here it is the percentage that
    // is extreme, about 21 billion for a range of ten bytes, and it has to be limited before it
    // becomes an integer.
    EXPECT_CALL(controller, FilterContinue(&filter, std::numeric_limits<int32_t>::max() - 10))
        .WillOnce(Return(true));
    filter.RunOver(reporter, 1000, 5000,
                   [&] { EXPECT_TRUE(filter.YieldTime(std::numeric_limits<int32_t>::min())); });
    filter.RunOver(reporter, 10, 20,
                   [&] { EXPECT_TRUE(filter.YieldTime(std::numeric_limits<int32_t>::max())); });
}

TEST(cQNFilter, CloneCopiesDeeplyButNotProtectionOrDates) {
    const auto source = filterWithEverything();
    const auto clone = std::dynamic_pointer_cast<TestFilter>(source->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetName(), "Tidy");
    EXPECT_EQ(clone->GetCategory(), "Cleanup");
    EXPECT_TRUE(clone->GetIsFavorite());
    EXPECT_EQ(clone->GetNotes(), source->GetNotes());
    EXPECT_EQ(clone->GetVersion(), 7);
    EXPECT_TRUE(clone->GetIsUserModified());
    EXPECT_FALSE(clone->GetEditProtected());
    // The clone is made after the source, so its own date cannot be earlier. Equality is allowed
    // because both may fall in the same millisecond.
    EXPECT_GE(clone->GetDateCreated(), source->GetDateCreated());

    ASSERT_NE(clone->GetHotTrigger(), source->GetHotTrigger());
    EXPECT_EQ(clone->GetHotTrigger()->GetHotKeys(), (std::vector<int32_t>{0, 55}));
    // Changing the source's keys after cloning shows that the two triggers share no list of keys,
    // which comparing their addresses alone would not prove.
    source->GetHotTrigger()->SetHotKeys(std::vector<int32_t>{1});
    EXPECT_EQ(clone->GetHotTrigger()->GetHotKeys(), (std::vector<int32_t>{0, 55}));

    // A source without a trigger copies none over, so the clone keeps the empty trigger from its
    // constructor rather than becoming null.
    source->SetHotTrigger(std::shared_ptr<cHotTrigger>());
    const auto withoutTrigger = source->Clone();
    ASSERT_TRUE(withoutTrigger->GetHotTrigger());
    EXPECT_FALSE(withoutTrigger->GetHotTrigger()->HasTrigger());
}

TEST(cQNFilter, MakeUniqueNameNumbersCopies) {
    // With all 999 numbers taken the search runs out, which gives the failing case: false, and the
    // name unchanged.
    std::vector<std::string> tidyTo999 = {"Tidy"};
    for (int n = 1; n <= 999; ++n)
        tidyTo999.push_back("Tidy Copy " + std::to_string(n));
    // "tidy" matches "TIDY" but keeps its own spelling. "tidy copy 7" loses its ending and takes
    // the free number 1. "Photocopy" has no space before its last letters and "Copy 2" has nothing
    // in front of the ending, so both are numbered as whole names.
    struct Case {
        std::vector<std::string> library;
        std::string name;
        bool result;
        std::string renamed;
    } cases[] = {
        {{"Other"}, "Tidy", true, "Tidy"},
        {{"Tidy"}, "Tidy", true, "Tidy Copy 1"},
        {{"TIDY"}, "tidy", true, "tidy Copy 1"},
        {{"Tidy Copy 1", "Tidy"}, "Tidy", true, "Tidy Copy 2"},
        {{"Tidy", "Tidy Copy 1"}, "Tidy Copy 1", true, "Tidy Copy 2"},
        {{"Tidy", "tidy copy 7"}, "tidy copy 7", true, "tidy Copy 1"},
        {{"Copy Machine"}, "Copy Machine", true, "Copy Machine Copy 1"},
        {{"Photocopy"}, "Photocopy", true, "Photocopy Copy 1"},
        {{"Copy 2"}, "Copy 2", true, "Copy 2 Copy 1"},
        {tidyTo999, "Tidy", false, "Tidy"},
    };
    for (const auto& c : cases) {
        // A new host for each case. WillOnce also checks that the library's names are asked for a
        // single time, however many numbers are tried.
        MockFilterServices host;
        EXPECT_CALL(host, GetNamesAll()).WillOnce(Return(c.library));
        TestFilter filter;
        filter.SetName(c.name);
        EXPECT_EQ(filter.MakeUniqueName(), c.result) << c.name;
        EXPECT_EQ(filter.GetName(), c.renamed);
    }
}

TEST(cQNFilter, RunScopeSetsUpAndClearsTheReporter) {
    TestFilter filter;
    filter.SetName("Tidy");
    MockReporter reporter;
    {
        // Expectations set while this object lives must be met in the order written: setup, one
        // step, then clear.
        InSequence order;
        EXPECT_CALL(reporter, ProgressSetup(100, 0, "Testing: Tidy"));
        EXPECT_CALL(reporter, ProgressStep(50));
        EXPECT_CALL(reporter, ProgressClear());
    }
    // Position 3000 is 2000 bytes into a range of 4000, hence the expected 50.
    filter.RunOver(reporter, 1000, 5000, [&] { EXPECT_TRUE(filter.YieldTime(3000)); });
    EXPECT_FALSE(filter.HasReporter());
    EXPECT_TRUE(filter.YieldTime(123)); // a stray call reports nothing
}

TEST(cQNFilter, YieldTimeReportsThePercentageAndAsksTheController) {
    // A position past the finish gives 150 and one before the start gives -10, as the percentage
    // is not held to 0 to 100. The range 40 to 40 has no length and reports 0, where dividing
    // would fail.
    struct Case {
        int32_t start, finish, position, percent;
    } cases[] = {
        {1000, 5000, 3000, 50}, {1000, 5000, 2000, 25}, {0, 100, 150, 150},
        {1000, 5000, 600, -10}, {40, 40, 90, 0},
    };
    for (const auto& c : cases) {
        TestFilter filter;
        MockReporter reporter;
        MockController controller;
        filter.SetController(&controller);
        EXPECT_CALL(reporter, ProgressSetup(_, _, _));
        EXPECT_CALL(reporter, ProgressClear());
        EXPECT_CALL(reporter, ProgressStep(c.percent));
        // The controller is told the distance in bytes, not the percentage: for the range 40 to 40
        // it gets 50 while the reporter gets 0. Its refusal must come back from YieldTime
        // unchanged.
        EXPECT_CALL(controller, FilterContinue(&filter, c.position - c.start))
            .WillOnce(Return(false));
        filter.RunOver(reporter, c.start, c.finish,
                       [&] { EXPECT_FALSE(filter.YieldTime(c.position)); });
        filter.ClearController();
        EXPECT_EQ(filter.GetController(), nullptr);
    }
}

TEST(cQNFilter, AdjustOffsetStaysInTheTextOnACharacterBoundary) {
    osMemoryBlock text;
    // A three-byte character fills offsets 100 to 102, and the text ends at 200.
    text.PutText(std::string(100, 'a') + "\xE2\x82\xAC" + std::string(97, 'b'), 0); // 200 bytes
    TestFilter filter;
    // Offset 50 moves with the finish from 100 to 130 and becomes 80. Offset 150 with a growth of
    // 100 would be 250 and stops at 200. Results of 101 and 102 fall inside the character and go
    // back to 100, while 103 is the first byte after it and stays.
    struct Case {
        int32_t oldFinish, newFinish, offset, adjusted;
    } cases[] = {
        {100, 130, 50, 80},   {100, 80, 20, 0},     {100, 80, 10, 0},     {100, 130, 150, 180},
        {100, 200, 150, 200}, {100, 101, 100, 100}, {100, 102, 100, 100}, {100, 103, 100, 103},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filter.Adjust(text, c.oldFinish, c.newFinish, c.offset), c.adjusted)
            << c.oldFinish << " " << c.newFinish << " " << c.offset;
}

TEST(cQNFilter, CommonElementsRoundTripInTheirOrder) {
    const auto filter = filterWithEverything();
    const std::string text = WriteValue(filter);
    std::vector<size_t> positions;
    // The opening bracket and the space after the name pin each search to a whole element name, so
    // a longer name or the same word inside the text cannot match.
    for (const char* name : {"category", "hottrigger", "isfavorite", "isusermodified", "name",
                             "notes", "version", "datecreated", "datemodified", "editprotected"})
        positions.push_back(text.find(std::string("<") + name + " "));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << text;
    // A missing element gives npos, the largest value, which would still count as sorted if it
    // came last; hence this second check.
    EXPECT_EQ(std::count(positions.begin(), positions.end(), std::string::npos), 0);
    EXPECT_NE(text.find(R"(<value type="test filter" version="1">)"), std::string::npos);

    const auto back = RoundTrip(filter).ObjectAs<TestFilter>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetName(), "Tidy");
    EXPECT_EQ(back->GetCategory(), "Cleanup");
    EXPECT_TRUE(back->GetIsFavorite());
    EXPECT_EQ(back->GetNotes(), filter->GetNotes());
    EXPECT_EQ(back->GetVersion(), 7);
    EXPECT_TRUE(back->GetIsUserModified());
    // Edit protection is stored and read back, although a clone does not receive it.
    EXPECT_TRUE(back->GetEditProtected());
    // Compared in whole seconds, as the stored form of a date has no fraction of a second.
    EXPECT_EQ(back->GetDateCreated().toSecsSinceEpoch(),
              filter->GetDateCreated().toSecsSinceEpoch());
    EXPECT_EQ(back->GetDateModified().toSecsSinceEpoch(),
              filter->GetDateModified().toSecsSinceEpoch());
    EXPECT_EQ(back->GetHotTrigger()->GetHotKeys(), (std::vector<int32_t>{0, 55}));
    EXPECT_TRUE(back->GetHotTrigger()->GetTopLeft());
}

TEST(cQNFilter, ReadingKeepsFieldsOfMissingOrMistypedElements) {
    // One second of margin before the reading, since the missing creation date must be left at the
    // time of construction.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // The type and the NAME element are found although their letter case differs. The version,
    // protection and favorite elements carry a type that does not fit their field and are passed
    // over, so the constructor's values stay.
    const auto back =
        ReadValue(R"(<root><value type="Test Filter" version="1">)"
                  R"(<NAME type="base64string">VGlkeQ==</NAME>)"
                  R"(<version type="base64string">Mg==</version>)"
                  R"(<editprotected type="integer">1</editprotected>)"
                  R"(<isfavorite type="float">1</isfavorite>)"
                  R"(<hottrigger type="nil" version="1"/>)"
                  R"(<datemodified type="datetime">2001-02-03 04:05:06</datemodified>)"
                  R"(</value></root>)")
            .ObjectAs<TestFilter>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetName(), "Tidy");
    EXPECT_EQ(back->GetCategory(), "Misc");
    EXPECT_EQ(back->GetVersion(), 1);
    EXPECT_FALSE(back->GetEditProtected());
    EXPECT_FALSE(back->GetIsFavorite());
    // A nil trigger in the XML still leaves the filter with a trigger object.
    ASSERT_TRUE(back->GetHotTrigger());
    EXPECT_GE(back->GetDateCreated(), before);
    // The stored text names no zone and is read as local time, which is what this constructor of
    // QDateTime makes too.
    EXPECT_EQ(back->GetDateModified(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
}

TEST(cQNFilter, NoTriggerIsWrittenAsNil) {
    auto filter = std::make_shared<TestFilter>();
    filter->SetHotTrigger(std::shared_ptr<cHotTrigger>());
    EXPECT_NE(WriteValue(filter).find(R"(<hottrigger type="nil" version="1"/>)"),
              std::string::npos);
    // Both queries must cope with a null trigger and answer false instead of using it.
    EXPECT_FALSE(filter->IsHotTask());
    EXPECT_FALSE(filter->HotTaskTest(1, {}));
}

TEST(cQNFilter, SetHotTriggerTakesOnlyATrigger) {
    TestFilter filter;
    const auto original = filter.GetHotTrigger();
    // A number, a text, an object of another class and an empty value: none of them may replace or
    // remove the trigger.
    for (const Variant& value : {Variant(int32_t(5)), Variant("text"),
                                 Variant(std::make_shared<cStringPair>()), Variant()})
        filter.SetHotTrigger(value);
    EXPECT_EQ(filter.GetHotTrigger(), original);
    const auto trigger = std::make_shared<cHotTrigger>();
    filter.SetHotTrigger(Variant(trigger));
    // The same pointer comes back, so the trigger is shared with the caller and not cloned.
    EXPECT_EQ(filter.GetHotTrigger(), trigger);
}

TEST(cQNFilter, UserEditRefusesAProtectedFilterAndLeavesTheNoticeToTheWindows) {
    ScriptedDialogs dialogs;
    MockFilterServices host;
    // Protection is tested before an editor is sought, so the host must not even be asked for one.
    EXPECT_CALL(host, NewFilterEditor(_)).Times(0);
    TestFilter filter;
    filter.SetEditProtected(true);
    const QDateTime modified = filter.GetDateModified();
    EXPECT_FALSE(filter.UserEdit());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(filter.GetDateModified(), modified);
}

TEST(cQNFilter, UserEditRunsTheEditorOfItsStoredTypeAndStampsASave) {
    // Runs the same edit twice, dismissed and saved; the call order must be the same, and only the
    // save may change the date.
    for (const bool saves : {false, true}) {
        MockFilterServices host;
        Owner owner;
        EditorLog log;
        log.saves = saves;
        EXPECT_CALL(host, NewFilterEditor(FilterTypeId::kWordTable))
            .WillOnce(Return(std::make_unique<FakeEditor>(log)));
        EXPECT_CALL(host, GetFilterOwner()).WillOnce(Return(&owner));
        StoredAsWordTable filter;
        // A minute in the past, so that a new stamp is later beyond doubt; a date taken just now
        // could equal the stamp.
        const QDateTime modified = QDateTime::currentDateTime().addSecs(-60);
        filter.Backdate(modified);
        EXPECT_EQ(filter.UserEdit(), saves);
        EXPECT_THAT(log.calls,
                    ElementsAre("SetFilter", "SetResponse(false)", "ShowModal", "Close"));
        EXPECT_EQ(log.filter, &filter);
        EXPECT_EQ(log.owner, &owner);
        EXPECT_EQ(filter.GetDateModified() > modified, saves);
    }
}

TEST(cQNFilter, AFilterOfATypeOutsideTheTableHasNoEditor) {
    MockFilterServices host;
    // A host is present here, so the refusal comes from the type lookup: "test filter" is not in
    // the table of types, and UserEdit ends before any window is requested.
    EXPECT_CALL(host, NewFilterEditor(_)).Times(0);
    TestFilter filter;
    EXPECT_FALSE(filter.UserEdit());
}

TEST(cQNFilter, HotTaskDoBeepsThenAppliesAClone) {
    MockFilterServices host;
    auto filter = filterWithEverything();
    std::vector<std::shared_ptr<cQNFilter>> applied;
    {
        InSequence order;
        EXPECT_CALL(host, Beep());
        // The list is kept so that the clone can be examined after HotTaskDo has returned.
        EXPECT_CALL(host, FilterApplyExternal(_)).WillOnce([&](const auto& filters) {
            applied = filters;
        });
    }
    filter->HotTaskDo();
    ASSERT_EQ(applied.size(), 1u);
    // The host must get a different object with the same settings, so that the library's own
    // filter is not the one being run.
    EXPECT_NE(applied[0], filter);
    EXPECT_EQ(applied[0]->GetName(), "Tidy");
    EXPECT_TRUE(filter->IsHotTask());
    // filterWithEverything set the top left corner as well as keys, and corner 1 is expected to
    // match without any key.
    EXPECT_TRUE(filter->HotTaskTest(1, {}));
    EXPECT_TRUE(filter->ReleaseKeys());
    EXPECT_FALSE(filter->BackgroundOnly());
}
