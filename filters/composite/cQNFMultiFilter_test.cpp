/*
 * Runs MultiFilters through Apply, Count, Extract and FindAll and checks the text, the range and
 * the calls to the reporter and controller that result. Members given as names are resolved in the
 * FakeFilterLibrary that a test builds first; it is never handed to a filter, so it has to be
 * alive while the filter runs. Members given as filters are local ones. The later tests build
 * chains, loops and doubling trees of MultiFilters to show that a run is refused before it changes
 * text, and that a stop from the controller ends even an exponentially long run.
 */
#include "core/text/osMemoryBlock.h"
#include "filters/composite/CompositeTestSupport.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What Apply leaves behind: the text and the three positions it takes by reference and may move.
struct Run {
    std::string text;
    int32_t start;
    int32_t finish;
    int32_t cursor;
};

// The positions come by value, so Apply moves the local copies and the caller reads the moved ones
// from the result.
Run applied(cQNFilter& filter, const std::string& text, int32_t start, int32_t finish,
            int32_t cursor) {
    auto block = textBlock(text);
    cProgressReporterStub reporter;
    filter.Apply(*block, start, finish, cursor, reporter);
    return {textOf(*block), start, finish, cursor};
}

} // namespace

TEST(cQNFMultiFilter, AnEmptyOneDoesNothingAndReportsNothing) {
    FakeFilterLibrary library;
    cQNFMultiFilter multi;
    auto text = textBlock("abc");
    int32_t start = 0, finish = 3, cursor = 1;
    // One reporter serves all four operations, so the single untouched() check below covers each
    // of them.
    RecordingReporter reporter;
    multi.Apply(*text, start, finish, cursor, reporter);
    EXPECT_EQ(multi.Count(*text, start, finish, reporter), 0);
    multi.Extract(*text, start, finish, reporter);
    std::shared_ptr<osMemoryBlock> list;
    // A value no search would give: it shows that FindAll without members answers true yet leaves
    // count as the caller set it.
    int32_t count = -7;
    EXPECT_TRUE(multi.FindAll(*text, start, finish, reporter, list, count));
    EXPECT_EQ(count, -7);
    EXPECT_TRUE(reporter.untouched());
    EXPECT_EQ(textOf(*text), "abc");
    EXPECT_TRUE(multi.ReferenceCheck());
    EXPECT_FALSE(multi.IsReferenced("x") || multi.IsCircularReference());
    EXPECT_EQ(multi.GetUserType(), "MultiFilter");
    EXPECT_FALSE(multi.CanSearch());
    EXPECT_TRUE(multi.CanFilter() && multi.CanCount() && multi.CanExtract());
}

TEST(cQNFMultiFilter, LibraryAndLocalMembersGiveTheTextOfApplyingThemOneByOne) {
    FakeFilterLibrary library;
    library.Filters = {replaceText("Cats", "cat", "tiger"), replaceText("Dogs", "dog", "wolf")};
    const auto local = replaceText("Local", "tiger", "lion");
    // The local member only finds "tiger", which exists only after "Cats" has run, so "lion" in
    // the result proves both the order and that each member sees the text the one before left.
    // "Gone" names nothing in the library.
    const auto multi = multiFilter("Zoo", {"Cats", local, "Dogs", "Gone"});
    const std::string text = "a cat, a dog and a cat";

    auto block = textBlock(text);
    // The range begins behind the first "a " and ends with the text, so finish has to follow every
    // change of length: 22 bytes grow to 26 with "tiger", shrink to 24 with "lion" and end at 25
    // with "wolf".
    int32_t start = 2, finish = int32_t(text.size()), cursor = finish;
    cProgressReporterStub silent;
    // The expected outcome comes from applying the same filters by hand, each call taking over the
    // positions the last one moved.
    for (const auto& member :
         {library.Filters[0], std::shared_ptr<cQNFilter>(local), library.Filters[1]})
        member->Apply(*block, start, finish, cursor, silent);

    RecordingReporter reporter;
    auto together = textBlock(text);
    int32_t s = 2, f = int32_t(text.size()), c = f;
    multi->Apply(*together, s, f, c, reporter);
    EXPECT_EQ(textOf(*together), textOf(*block));
    EXPECT_EQ(textOf(*together), "a lion, a wolf and a lion");
    EXPECT_EQ(std::tie(s, f, c), std::tie(start, finish, cursor));
    // The missing member is skipped and not counted.
    EXPECT_EQ(reporter.Setups, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}}));
    // One step for each member that ran, counted from 1; a step for "Gone" would make it four.
    EXPECT_EQ(reporter.Steps, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(reporter.Clears, 1);
    // The run passes over "Gone" without an error; only this check tells that a name is missing.
    EXPECT_FALSE(multi->ReferenceCheck());
}

TEST(cQNFMultiFilter, RunsNeverWriteIntoTheLibrarysFilters) {
    FakeFilterLibrary library;
    library.Filters = {replaceText("Cats", "cat", "dog")};
    // The library's filter and the MultiFilter get different line breaks, since with equal ones a
    // run that wrote its own into the library's filter would go unnoticed. The controller is
    // checked for the same reason.
    library.Filters[0]->Linebreak = "\n";
    auto multi = multiFilter("M", {"Cats"});
    multi->Linebreak = "\r\n";
    StoppingController controller(1000);
    multi->SetController(&controller);
    EXPECT_EQ(applied(*multi, "cat", 0, 3, 0).text, "dog");
    EXPECT_EQ(library.Filters[0]->Linebreak, "\n");
    EXPECT_EQ(library.Filters[0]->GetController(), nullptr);
}

TEST(cQNFMultiFilter, CountAddsOnlyPositiveCounts) {
    FakeFilterLibrary library;
    const auto multi = multiFilter(
        "M", {replaceText("A", "a", ""), replaceText("B", "b", ""), replaceText("X", "x", "")});
    auto text = textBlock("abab a");
    int32_t start = 0, finish = 6;
    cProgressReporterStub reporter;
    // Three matches of "a" and two of "b" make 5; the member looking for "x" finds nothing and
    // must not change the sum.
    EXPECT_EQ(multi->Count(*text, start, finish, reporter), 5);
}

TEST(cQNFMultiFilter, ExtractKeepsTheUnionOfTheMatchesInsideTheRange) {
    FakeFilterLibrary library;
    // The matches overlap: "cde" covers [2, 5) and "efgh" covers [4, 8). Their union is [2, 8), so
    // the shared "e" is kept once and six bytes remain.
    const auto multi =
        multiFilter("M", {replaceText("C", "cde", ""), replaceText("E", "efgh", "")});
    auto text = textBlock("abcdefghij");
    int32_t start = 0, finish = 10;
    cProgressReporterStub reporter;
    multi->Extract(*text, start, finish, reporter);
    EXPECT_EQ(textOf(*text), "cdefgh");
    EXPECT_EQ(finish, 6);

    std::shared_ptr<osMemoryBlock> list;
    int32_t count = 0;
    auto again = textBlock("abcdefghij");
    ASSERT_TRUE(multi->FindAll(*again, 0, 10, reporter, list, count));
    ASSERT_EQ(count, 2);
    // Two little-endian 32-bit numbers, 2 and 8, the start and end of the merged stretch. The
    // length is given because the literal holds zero bytes, at which a plain C string would end.
    EXPECT_EQ(list->GetText(0, 8), std::string("\x02\0\0\0\x08\0\0\0", 8));

    // Nothing found: nothing changes.
    auto none = textBlock("xyz");
    // The first Extract moved finish to 6, which would lie beyond this three-byte text.
    start = 0;
    finish = 3;
    multi->Extract(*none, start, finish, reporter);
    EXPECT_EQ(textOf(*none), "xyz");
    EXPECT_EQ(finish, 3);
}

TEST(cQNFMultiFilter, AStoppedExtractLeavesTheTextAsItWas) {
    FakeFilterLibrary library;
    const auto multi = multiFilter("M", {replaceText("C", "c", "")});
    // With a limit of 0 the stop comes before anything is kept. An extraction that ran to its end
    // would leave "cc" and move finish to 2.
    StoppingController controller(0);
    multi->SetController(&controller);
    auto text = textBlock("abcabc");
    int32_t start = 0, finish = 6;
    cProgressReporterStub reporter;
    multi->Extract(*text, start, finish, reporter);
    EXPECT_EQ(textOf(*text), "abcabc");
    EXPECT_EQ(finish, 6);
}

TEST(cQNFMultiFilter, AChainLeadingBackToItselfIsRefusedBeforeAnythingChanges) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<cQNFilter>> library;
        std::shared_ptr<cQNFilter> run;
    };
    // Stands ahead of the looping member in each case, so a loop noticed only on reaching it would
    // already have turned "aaa" into "bbb".
    const auto first = replaceText("First", "a", "b");
    const auto inner = multiFilter("Self", {"Self"});
    // The first library entry of each case is the one that is run. "self" and "a" differ in case
    // from the filters they lead to, so the loop must be found without regard to case.
    const Case cases[] = {
        {"itself", {multiFilter("Self", {first, "self"})}, nullptr},
        {"through another", {multiFilter("A", {first, "B"}), multiFilter("B", {"a"})}, nullptr},
        {"through a local member",
         {multiFilter("A", {first, multiFilter("Local", {"A"})})},
         nullptr},
        {"a local member of its own name", {multiFilter("Self", {first, inner})}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFilterLibrary library;
        library.Filters = c.library;
        // The clone is a different object from the library's filter of the same name, so the loop
        // can only be recognised by name, not by comparing pointers.
        const auto run = library.Filters[0]->Clone();
        EXPECT_TRUE(run->IsCircularReference());
        auto text = textBlock("aaa");
        int32_t start = 0, finish = 3, cursor = 0;
        cProgressReporterStub reporter;
        // The three operations share text and positions, so the checks after them show that none
        // of the refused runs moved anything.
        EXPECT_THROW(run->Apply(*text, start, finish, cursor, reporter), RuntimeException);
        EXPECT_THROW(run->Count(*text, start, finish, reporter), RuntimeException);
        EXPECT_THROW(run->Extract(*text, start, finish, reporter), RuntimeException);
        EXPECT_EQ(textOf(*text), "aaa");
        EXPECT_EQ(finish, 3);
    }
}

TEST(cQNFMultiFilter, NestingIsRefusedBeyondThirtyTwoLevels) {
    for (const int levels : {cQNFMultiFilter::kMaxNesting, cQNFMultiFilter::kMaxNesting + 1}) {
        SCOPED_TRACE(levels);
        FakeFilterLibrary library;
        library.Filters.push_back(replaceText("L0", "a", "b"));
        // L0 is no MultiFilter and does not count as a level: L1 nests one, L32 exactly the 32
        // allowed, and L33 is the first to be refused.
        for (int i = 1; i <= levels; ++i)
            library.Filters.push_back(
                multiFilter(std::string("L").append(std::to_string(i)),
                            {std::string("L").append(std::to_string(i - 1))}));
        const auto top = library.Filters.back()->Clone();
        // Too deep is not circular: this check passes for 33 levels as well, and only the run
        // fails.
        EXPECT_FALSE(top->IsCircularReference());
        if (levels <= cQNFMultiFilter::kMaxNesting) {
            EXPECT_EQ(applied(*top, "aa", 0, 2, 0).text, "bb");
        } else {
            auto text = textBlock("aa");
            int32_t start = 0, finish = 2, cursor = 0;
            cProgressReporterStub reporter;
            EXPECT_THROW(top->Apply(*text, start, finish, cursor, reporter), RuntimeException);
            EXPECT_EQ(textOf(*text), "aa");
        }
    }
}

namespace {

// Counts how often the checks look a filter up.
class CountingLibrary : public FakeFilterLibrary {
public:
    std::shared_ptr<cQNFilter> GetFilterByName(const std::string& name, bool clone) override {
        // The checks ask for the library's own filter and a run asks for clones, so counting only
        // the former keeps the members' runs out of the number.
        if (!clone)
            ++Lookups;
        return FakeFilterLibrary::GetFilterByName(name, clone);
    }
    int Lookups = 0;
};

// D0 is a Replace Text; each Di above names D(i-1) twice, so a run of the top one runs D0
// 2^depth times.
std::shared_ptr<cQNFilter> diamond(FakeFilterLibrary& library, int depth) {
    library.Filters.push_back(replaceText("D0", "a", "b"));
    for (int i = 1; i <= depth; ++i) {
        const std::string below = "D" + std::to_string(i - 1);
        library.Filters.push_back(multiFilter("D" + std::to_string(i), {below, below}));
    }
    return library.Filters.back()->Clone();
}

} // namespace

TEST(cQNFMultiFilter, TheChecksOfARunLookIntoEachFilterOnceAndAStopEndsTheRun) {
    CountingLibrary library;
    // Unstopped, this would run D0 2^24 times, about 16.8 million. A check that followed every
    // path would grow the same way, while one that remembers the filters it has walked needs two
    // lookups for each of 24 MultiFilters, 48 in all.
    const int depth = 24;
    const auto top = diamond(library, depth);
    auto text = textBlock("aa");
    int32_t start = 0, finish = 2, cursor = 0;
    cProgressReporterStub reporter;
    StoppingController controller(1000);
    top->SetController(&controller);
    top->Apply(*text, start, finish, cursor, reporter);
    // The outermost check looks up each member of each filter once; the members run inside it
    // look up nothing more for the check.
    EXPECT_LE(library.Lookups, 2 * depth);
    EXPECT_TRUE(controller.stopped());
    // Once the stop is given, each level still open may ask once more on its way out, hence the
    // allowance of depth calls.
    EXPECT_LE(controller.Calls, 1001 + depth);
}

// Every operation asks between members, so a stop ends a run that would take 2^depth member
// runs, and a stopped extraction or search keeps nothing.
TEST(cQNFMultiFilter, EveryOperationOfADiamondEndsSoonAfterAStop) {
    const int depth = 20;
    const struct {
        const char* name;
        std::function<void(cQNFilter&, osMemoryBlock&)> run;
    } operations[] = {
        {"Apply",
         [](cQNFilter& top, osMemoryBlock& text) {
             int32_t start = 0, finish = text.GetSize(), cursor = 0;
             cProgressReporterStub reporter;
             top.Apply(text, start, finish, cursor, reporter);
         }},
        {"Count",
         [](cQNFilter& top, osMemoryBlock& text) {
             int32_t start = 0, finish = text.GetSize();
             cProgressReporterStub reporter;
             top.Count(text, start, finish, reporter);
         }},
        {"Extract",
         [](cQNFilter& top, osMemoryBlock& text) {
             int32_t start = 0, finish = text.GetSize();
             cProgressReporterStub reporter;
             top.Extract(text, start, finish, reporter);
             // A completed extraction would keep only "a"; the stopped one must not keep the part
             // collected so far.
             EXPECT_EQ(textOf(text), "xax");
         }},
        {"FindAll",
         [](cQNFilter& top, osMemoryBlock& text) {
             std::shared_ptr<osMemoryBlock> found;
             int32_t count = 0;
             cProgressReporterStub reporter;
             // A stopped search answers false, so the caller cannot take a partial list for the
             // whole union.
             EXPECT_FALSE(top.FindAll(text, 0, text.GetSize(), reporter, found, count));
         }},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.name);
        FakeFilterLibrary library;
        const auto top = diamond(library, depth);
        auto text = textBlock("xax");
        StoppingController controller(1000);
        top->SetController(&controller);
        operation.run(*top, *text);
        EXPECT_TRUE(controller.stopped());
        // Looser than the bound for Apply alone: two further calls for each of the 20 levels, so
        // at most 1041 against the million member runs of a full pass.
        EXPECT_LE(controller.Calls, 1001 + 2 * depth);
    }
}

TEST(cQNFMultiFilter, ADiamondRunsEveryPathWhenNotStopped) {
    FakeFilterLibrary library;
    const auto top = diamond(library, 8);
    // D7 is named twice by D8, but side by side and not one inside the other, so no name repeats
    // along a single chain.
    EXPECT_FALSE(top->IsCircularReference());
    // D0 runs 2^8 = 256 times here; the first run replaces the "a" and the others find nothing
    // left.
    EXPECT_EQ(applied(*top, "xax", 0, 3, 0).text, "xbx");
}

TEST(cQNFMultiFilter, ACycleAmongOtherFiltersIsNotItsOwnButEndsTheChecks) {
    FakeFilterLibrary library;
    library.Filters = {multiFilter("A", {"B"}), multiFilter("B", {"C"}), multiFilter("C", {"B"})};
    // A runs into the loop of B and C, which makes its runs fail too.
    EXPECT_TRUE(library.Filters[0]->IsCircularReference());
    EXPECT_TRUE(library.Filters[1]->IsCircularReference());
    // Every name resolves, which is all this check asks of library members, so it passes for a
    // filter that cannot be run.
    EXPECT_TRUE(library.Filters[0]->ReferenceCheck());
}

TEST(cQNFMultiFilter, ReferencesLookAtStoredEntriesWithoutRegardToCase) {
    FakeFilterLibrary library;
    const auto multi = multiFilter("M", {"report", multiFilter("Inner", {"Summary"})});
    EXPECT_TRUE(multi->IsReferenced("Report"));
    EXPECT_TRUE(multi->IsReferenced("summary"));
    // "Summary" counts because a local member refers to it, but the local member's own name is no
    // reference to the library.
    EXPECT_FALSE(multi->IsReferenced("Inner"));
}

TEST(cQNFMultiFilter, LocalMembersAreFoundByNameAndOwnedByTheFilter) {
    const auto member = replaceText("Step", "a", "b");
    // The number is neither a name nor a filter, so it is dropped and two entries remain.
    const auto multi = multiFilter("M", {"X", Variant(int32_t(5)), member});
    const VariantList entries = multi->GetFilters();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], Variant("X"));
    // GetFilters hands out clones, so changing an entry does not reach the filter's own member.
    EXPECT_NE(entries[1].ObjectAs<cQNFilter>(), member);

    const auto own = multi->GetFilterByName("step", false);
    ASSERT_TRUE(own);
    EXPECT_EQ(own, multi->GetFilterByName("Step", false));
    EXPECT_NE(multi->GetFilterByName("Step", true), own);
    // "X" is stored only as a library name, and this lookup sees local members alone.
    EXPECT_EQ(multi->GetFilterByName("X", false), nullptr);

    const auto clone = std::dynamic_pointer_cast<cQNFMultiFilter>(multi->Clone());
    ASSERT_TRUE(clone);
    // Cloning the MultiFilter clones its local members too, so the two never share one.
    EXPECT_NE(clone->GetFilterByName("Step", false), own);
}

TEST(cQNFMultiFilter, XmlKeepsTheMembersInOrderAndDropsUnknownTypes) {
    useCompositeFilterTypes();
    const auto multi = multiFilter(
        "Outer", {"Lib", replaceText("Local", "a", "b"), multiFilter("Inner", {"Deep"})});
    const auto back = xmlRoundTrip(multi);
    const VariantList entries = back->GetFilters();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], Variant("Lib"));
    EXPECT_EQ(entries[1].ObjectAs<cQNFilter>()->GetName(), "Local");
    const auto inner = entries[2].ObjectAs<cQNFMultiFilter>();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetFilters(), VariantList{"Deep"});

    std::string text = WriteValue(multi);
    // Only the member "Local" has this type, so the first hit is the right one. Were the type not
    // found, replace would throw and fail the test.
    const auto typeAt = text.find("replace text filter");
    text.replace(typeAt, std::string("replace text filter").size(), "unknown filter");
    const auto unknown = ReadValue(text).ObjectAs<cQNFMultiFilter>();
    ASSERT_TRUE(unknown);
    // The library name and "Inner" survive; an unknown type costs that one member, not the whole
    // filter.
    EXPECT_EQ(unknown->GetFilters().size(), 2u);
}
