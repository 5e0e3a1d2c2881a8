/*
 * Runs a list of member filters as one filter, where an entry is either the name of a library
 * filter or a filter held locally. A run starts in runMembers, which refuses circular or too deep
 * nesting and turns the entries into filters ready to run. Applying and counting then hand them to
 * a FilterRun, while finding and extracting go through collectMatches, which merges the matches of
 * the members. During a run callers_ holds the names of the MultiFilters above, set and put back
 * by MemberChains. The reference checks walk the same entries without running anything.
 */
#include "filters/composite/cQNFMultiFilter.h"

#include "common/CaseFold.h"
#include "common/Universals.h"
#include "core/text/binding/RunemillSelections.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/CopyTarget.h"
#include "filters/model/ExtractMatches.h"
#include "filters/model/FilterRun.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/model/iFilterLibrary.h"

#include <algorithm>

namespace {

// An entry is kept when it is a name or a filter; the filter is cloned when asked.
void appendEntry(VariantList& entries, const Variant& entry, bool cloneMembers) {
    if (entry.Is<std::string>()) {
        entries.push_back(entry);
    } else if (auto member = entry.ObjectAs<cQNFilter>()) {
        if (cloneMembers)
            member = member->Clone();
        // Entries of other kinds and clones that came back null are dropped here, so the other
        // methods meet only names and non-null filters.
        if (member)
            entries.emplace_back(std::move(member));
    }
}

[[noreturn]] void refuseRun(const std::string& why) {
    Universals::ThrowError("MultiFilter Error: " + why);
}

} // namespace

std::string cQNFMultiFilter::GetProgressMessage() {
    return "Processing MultiFilter: " + GetName();
}

std::shared_ptr<cQNFilter> cQNFMultiFilter::Clone() {
    auto clone = std::make_shared<cQNFMultiFilter>();
    CopyTo(*clone);
    return clone;
}

// The target gets clones of the local members, so editing a member of one copy leaves the other
// alone; names are copied as names.
void cQNFMultiFilter::CopyTo(cQNFilter& target) {
    cQNFilter::CopyTo(target);
    copyTarget<cQNFMultiFilter>(target).Filters = CloneFilters();
}

VariantList cQNFMultiFilter::CloneFilters() const {
    VariantList entries;
    for (const Variant& entry : Filters)
        appendEntry(entries, entry, true);
    return entries;
}

// The new list is complete before Filters is replaced, so passing in this filter's own list works
// as well.
void cQNFMultiFilter::SetFilters(const VariantList& filters) {
    VariantList entries;
    for (const Variant& entry : filters)
        appendEntry(entries, entry, true);
    Filters = std::move(entries);
}

// Only local members are searched, without regard to case, and the first match wins. With the
// entries "Lib" and a local filter "Local", "local" gives 1 but "Lib" gives -1, as it is only a
// reference.
int32_t cQNFMultiFilter::FindFilterByName(const std::string& name) const {
    for (size_t i = 0; i < Filters.size(); ++i)
        if (const auto member = Filters[i].ObjectAs<cQNFilter>();
            member && CaseFold::Equal(member->GetName(), name))
            return int32_t(i);
    return -1;
}

std::shared_ptr<cQNFilter> cQNFMultiFilter::GetFilterByName(const std::string& name, bool clone) {
    const int32_t index = FindFilterByName(name);
    if (index < 0)
        return nullptr;
    auto member = Filters[size_t(index)].ObjectAs<cQNFilter>();
    // Without clone the caller holds the member itself, and changes to it change this MultiFilter.
    return clone ? member->Clone() : member;
}

void cQNFMultiFilter::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    cQNFilter::PropertiesToStream(streamer, node);
    streamer.AppendData(node, "filters", Filters);
}

void cQNFMultiFilter::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    VariantList stored;
    streamer.GetData(node, "filters", stored);
    VariantList entries;
    for (const Variant& entry : stored) {
        // appendEntry would silently drop an object that is not a filter, so it is refused first.
        // Filters is assigned after the loop, which leaves the old members in place when a read is
        // refused.
        if (entry.Is<ObjectRef>() && !entry.ObjectAs<cQNFilter>())
            refuseRun("a stored member is not a filter.");
        // The members were just made by the reader and belong to nobody else.
        appendEntry(entries, entry, false);
    }
    Filters = std::move(entries);
}

// Reference checks. They look at the library's own filters and change none of them; every walk
// looks into each MultiFilter once, so loops of references end.

std::vector<std::shared_ptr<cQNFilter>> cQNFMultiFilter::checkedMembers() const {
    iFilterLibrary* library = FilterLibrary::Slot.Get();
    std::vector<std::shared_ptr<cQNFilter>> members;
    for (const Variant& entry : Filters) {
        if (entry.Is<std::string>()) {
            // Passing false asks for the library's own object rather than a clone. The walks
            // depend on that, since they recognise a filter met before by its address. Names that
            // are not found are left out.
            if (auto found =
                    library ? library->GetFilterByName(entry.Get<std::string>(), false) : nullptr)
                members.push_back(std::move(found));
        } else if (auto member = entry.ObjectAs<cQNFilter>()) {
            members.push_back(std::move(member));
        }
        Universals::Yield();
    }
    return members;
}

// Looks at names stored here and in local members, but does not follow a name into the library. If
// A names B and B names C, A.IsReferenced("C") is false, while IsFilterCalled("C") is true when
// the library has both.
bool cQNFMultiFilter::IsReferenced(const std::string& name) {
    for (const Variant& entry : Filters) {
        if (entry.Is<std::string>() && CaseFold::Equal(entry.Get<std::string>(), name))
            return true;
        if (const auto member = entry.ObjectAs<cQNFilter>(); member && member->IsReferenced(name))
            return true;
        Universals::Yield();
    }
    return false;
}

// True when the library has each name stored here and in local MultiFilters at any depth. Without
// a library a single name is enough to fail; an empty list passes. MultiFilters reached by name
// are not looked into.
bool cQNFMultiFilter::ReferenceCheck() {
    iFilterLibrary* library = FilterLibrary::Slot.Get();
    for (const Variant& entry : Filters) {
        if (entry.Is<std::string>() &&
            !(library && library->GetFilterByName(entry.Get<std::string>(), false)))
            return false;
        if (const auto member = entry.ObjectAs<cQNFMultiFilter>();
            member && !member->ReferenceCheck())
            return false;
        Universals::Yield();
    }
    return true;
}

template <class Test>
bool cQNFMultiFilter::reaches(Test test, std::set<const cQNFilter*>& visited) {
    // The filter itself is tested before its members, so asking a filter for its own name gives
    // true. For A naming B and B naming A, the second visit to A is tested again, then ends at the
    // visited set.
    if (test(*this))
        return true;
    if (!visited.insert(this).second)
        return false;
    for (const auto& member : checkedMembers()) {
        if (auto* multi = dynamic_cast<cQNFMultiFilter*>(member.get())) {
            if (multi->reaches(test, visited))
                return true;
        } else if (test(*member)) {
            return true;
        }
    }
    return false;
}

bool cQNFMultiFilter::IsMultiFilterCalled(const std::string& name) {
    std::set<const cQNFilter*> visited;
    return reaches(
        [&](cQNFilter& filter) {
            // A plain filter with the same name does not count, since it cannot lead back to a
            // MultiFilter.
            return dynamic_cast<cQNFMultiFilter*>(&filter) &&
                   CaseFold::Equal(filter.GetName(), name);
        },
        visited);
}

bool cQNFMultiFilter::IsFilterCalled(const std::string& name) {
    std::set<const cQNFilter*> visited;
    return reaches([&](cQNFilter& filter) { return CaseFold::Equal(filter.GetName(), name); },
                   visited);
}

bool cQNFMultiFilter::IsCircularReference() {
    std::set<const cQNFilter*> explored;
    return isCircular(explored);
}

// Finds loops below this filter as well as those through it. If A names B, B names C and C names
// B, then B does not reach A, but looking into B shows that C reaches B. explored is shared by the
// whole walk, so a member used in several places is looked into once.
bool cQNFMultiFilter::isCircular(std::set<const cQNFilter*>& explored) {
    for (const auto& member : checkedMembers()) {
        auto* multi = dynamic_cast<cQNFMultiFilter*>(member.get());
        if (!multi)
            continue;
        // The comparison is by name because this filter may be a clone, a different object from
        // the one the library returns for that name.
        if (multi->IsMultiFilterCalled(Name))
            return true;
        // A member that reaches back to this filter was caught above, so a member is never
        // looked into while its own answer is still open.
        if (explored.insert(multi).second && multi->isCircular(explored))
            return true;
    }
    return false;
}

// Runs.

void cQNFMultiFilter::refuseCaller(const std::vector<std::string>& chain) const {
    // A match at any level of the chain is a loop, not only one with the direct caller.
    if (std::any_of(chain.begin(), chain.end(),
                    [&](const std::string& caller) { return CaseFold::Equal(caller, Name); }))
        refuseRun("\"" + Name + "\" runs itself through its members (circular reference).");
}

void cQNFMultiFilter::refuseDepth() const {
    refuseRun("\"" + Name + "\" nests MultiFilters more than " + std::to_string(kMaxNesting) +
              " levels deep (circular reference).");
}

// Returns how many MultiFilter levels start at this filter, itself included: with A over B over C,
// C gives 1, B 2 and A 3. chain holds the names above it, and heights the results of filters
// already walked. kWalkStopped is passed up unchanged when the controller stops the walk.
int32_t cQNFMultiFilter::refuseCircularChain(std::vector<std::string>& chain,
                                             std::map<const cQNFilter*, int32_t>& heights) const {
    // This has to come before the own name is pushed, or each filter would find itself on the
    // chain.
    refuseCaller(chain);
    if (Controller && !Controller->FilterContinue(nullptr, 0))
        return kWalkStopped;
    // A filter walked before reaches nothing on the chain: had it reached one, that one would
    // reach it back, and its own walk would have found it on the chain.
    chain.push_back(Name);
    int32_t height = 1;
    for (const auto& member : checkedMembers()) {
        const auto* multi = dynamic_cast<const cQNFMultiFilter*>(member.get());
        if (!multi)
            continue;
        // Known heights keep shared members cheap: ten levels that each name the next one twice
        // take 10 walks instead of 1,023.
        const auto known = heights.find(multi);
        const int32_t below =
            known != heights.end() ? known->second : multi->refuseCircularChain(chain, heights);
        if (below == kWalkStopped)
            return kWalkStopped;
        height = std::max(height, below + 1);
        // chain already includes this filter, hence the - 1. With two callers above and height 3
        // the nesting is 3 - 1 + 3 = 5. Testing here also covers members whose height was already
        // known and that are reached this time from a deeper place.
        if (chain.size() - 1 + size_t(height) > size_t(kMaxNesting))
            refuseDepth();
    }
    // Once popped, the name is no longer an ancestor, so two siblings may use the same MultiFilter
    // without being taken for a loop.
    chain.pop_back();
    heights[this] = height;
    return height;
}

std::vector<std::shared_ptr<cQNFilter>> cQNFMultiFilter::runMembers(bool extractingOnly) {
    // The whole chain is checked before the first member runs, so a refused run changes nothing.
    // The outermost MultiFilter of a run walks everything below it once; a member run inside it
    // only makes sure that the library did not change under the run.
    std::vector<std::string> chain = callers_;
    if (callers_.empty()) {
        std::map<const cQNFilter*, int32_t> heights;
        // A stop during the walk leaves nothing to run; the caller sees the stop.
        if (refuseCircularChain(chain, heights) == kWalkStopped)
            return {};
    } else {
        refuseCaller(callers_);
        // This filter would be one level more than its callers, so a chain already at the limit is
        // refused.
        if (callers_.size() >= size_t(kMaxNesting))
            refuseDepth();
    }
    iFilterLibrary* library = FilterLibrary::Slot.Get();
    std::vector<std::shared_ptr<cQNFilter>> members;
    for (const Variant& entry : Filters) {
        std::shared_ptr<cQNFilter> member;
        if (!entry.Is<std::string>()) {
            member = entry.ObjectAs<cQNFilter>();
        } else if (library) {
            // A member the library cannot build fails the run, naming it.
            FilterLibrary::CheckBuilt(*library, entry.Get<std::string>());
            // A clone is taken because the settings below are written into the member, and the
            // library's own filter must not receive them. Local members are used directly and do
            // keep them.
            member = library->GetFilterByName(entry.Get<std::string>(), true);
        }
        Universals::Yield();
        // Names the library does not know are skipped, as are members that cannot extract when
        // matches are wanted; the list order is kept. An empty result tells the callers to do
        // nothing.
        if (!member || (extractingOnly && !member->CanExtract()))
            continue;
        member->Linebreak = Linebreak;
        member->SetController(Controller);
        members.push_back(std::move(member));
    }
    return members;
}

bool cQNFMultiFilter::stopRequested(int32_t position) {
    return Controller && !Controller->FilterContinue(this, position);
}

// While it lives, the MultiFilters among the members carry the owner's callers plus the owner's
// name: A at the top gives B {"A"}, and B gives C {"A", "B"}. A filled chain is how runMembers
// knows that it is inside another run. Putting the old chains back in the destructor also covers
// an operation that throws.
class cQNFMultiFilter::MemberChains {
public:
    MemberChains(const cQNFMultiFilter& owner, const std::vector<cQNFilter*>& members) {
        for (cQNFilter* member : members)
            if (auto* multi = dynamic_cast<cQNFMultiFilter*>(member)) {
                saved_.emplace_back(multi, multi->callers_);
                multi->callers_ = owner.callers_;
                multi->callers_.push_back(owner.Name);
            }
    }
    // A local member may be run again later on its own, so it does not keep the chain.
    ~MemberChains() {
        for (auto& [multi, callers] : saved_)
            multi->callers_ = std::move(callers);
    }
    // A copy would put the chains back a second time, possibly while members are still running.
    MemberChains(const MemberChains&) = delete;
    MemberChains& operator=(const MemberChains&) = delete;

private:
    // The pointers do not own the filters, so the members must outlive this object.
    std::vector<std::pair<cQNFMultiFilter*, std::vector<std::string>>> saved_;
};

namespace {

std::vector<cQNFilter*> filtersOf(const std::vector<std::shared_ptr<cQNFilter>>& members) {
    std::vector<cQNFilter*> filters;
    for (const auto& member : members)
        filters.push_back(member.get());
    return filters;
}

} // namespace

// Used where members run one at a time; the chain is in place just for the operation.
void cQNFMultiFilter::runMember(cQNFilter& member, const std::function<void()>& operation) {
    const MemberChains chains(*this, {&member});
    operation();
}

void cQNFMultiFilter::applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                 int32_t& cursorOffset, iProgressReporter& reporter) {
    const auto members = runMembers(false);
    if (members.empty())
        return;
    // Declared after members, so the chains are put back before the filters can be destroyed.
    const MemberChains chains(*this, filtersOf(members));
    cProgressReporterStub silent;
    FilterRun run(members, Linebreak, Controller, silent);
    run.ReportSteps(reporter, GetProgressMessage());
    // The run works on its own range, and the caller's three positions are written only after it
    // returns; when it raises, they keep their values.
    FilterRun::Range range{start, finish, cursorOffset};
    // A stop leaves the range where the last member left it; the run's caller keeps the text.
    run.ApplyOrRaise(text, range);
    start = range.Start;
    finish = range.Finish;
    cursorOffset = range.Cursor;
}

int32_t cQNFMultiFilter::countRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                    iProgressReporter& reporter) {
    const auto members = runMembers(false);
    if (members.empty())
        return 0;
    const MemberChains chains(*this, filtersOf(members));
    cProgressReporterStub silent;
    FilterRun run(members, Linebreak, Controller, silent);
    run.ReportSteps(reporter, GetProgressMessage());
    // Counting has no cursor to move, so 0 is passed, and the caller's start and finish stay as
    // they are.
    return run.Count(text, {start, finish, 0});
}

// The members all search the same unchanged text, and their matches are marked in one bit map,
// which joins overlaps. On "abcdefghij", [2, 5) and [4, 8) come out as the one pair 2, 8, with
// count 2. False means that the result must not be used.
bool cQNFMultiFilter::collectMatches(const std::vector<std::shared_ptr<cQNFilter>>& members,
                                     osMemoryBlock& text, int32_t start, int32_t finish,
                                     iProgressReporter& reporter,
                                     std::shared_ptr<osMemoryBlock>& selections, int32_t& count) {
    reporter.ProgressSetup(int32_t(members.size()), 0, GetProgressMessage());
    const int32_t size = text.GetSize();
    // One bit stands for a text position, with room to spare: size 10 gives 10 / 8 + 2 = 3 bytes,
    // or 24 bits.
    osMemoryBlock bitMap(size / 8 + 2, true);
    int32_t done = 0;
    for (const auto& member : members) {
        // A stopped collection is no collection: the MultiFilters above it must not go on to
        // their next members as if it had completed.
        if (stopRequested(start))
            return false;
        std::shared_ptr<osMemoryBlock> found;
        int32_t foundCount = 0;
        bool completed = false;
        runMember(*member, [&] {
            completed = member->FindAll(text, start, finish, reporter, found, foundCount);
        });
        // What the members before found is still used.
        if (!completed)
            break;
        if (foundCount > 0 && !Runemill::MapIndexes(bitMap, size, found.get()))
            break;
        reporter.ProgressStep(++done);
        Universals::Yield();
    }
    // A member cut short by a stop leaves the loop by break. Asking again keeps the matches found
    // so far from being passed off as a complete result.
    if (stopRequested(start))
        return false;
    count = 0;
    return Runemill::MapToIndexList(bitMap, size, selections, count);
}

bool cQNFMultiFilter::findAllRange(osMemoryBlock& text, int32_t start, int32_t finish,
                                   iProgressReporter& reporter,
                                   std::shared_ptr<osMemoryBlock>& selections, int32_t& count) {
    const auto members = runMembers(true);
    // Nothing to search with is a completed search without matches; false would make a MultiFilter
    // above break off its remaining members. selections and count are not touched, so callers set
    // them to null and 0 beforehand.
    if (members.empty())
        return true;
    return collectMatches(members, text, start, finish, reporter, selections, count);
}

void cQNFMultiFilter::extractMatches(
    osMemoryBlock& text, int32_t& start, int32_t& finish, iProgressReporter& reporter,
    const std::function<void(osMemoryBlock* matches, int32_t count)>& keep) {
    const auto members = runMembers(true);
    if (members.empty())
        return;
    std::shared_ptr<osMemoryBlock> matches;
    int32_t count = 0;
    // The stop is asked once more just before keep may change the text. keep is also called when
    // nothing was found, with count 0, and that is how a search without matches comes to empty the
    // range.
    if (collectMatches(members, text, start, finish, reporter, matches, count) &&
        !stopRequested(finish))
        keep(matches.get(), count);
    reporter.ProgressClear();
}

void cQNFMultiFilter::extractRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                   iProgressReporter& reporter) {
    extractMatches(text, start, finish, reporter, [&](osMemoryBlock* matches, int32_t count) {
        // start and finish are captured by reference, so the new end of the range reaches the
        // caller.
        KeepOnlyMatches(text, start, finish, matches, count);
    });
}
