// The MultiFilter: an ordered list of member filters run as one filter. A member is either the
// name of a library filter (looked up anew at every use, so library changes reach it) or a filter
// the MultiFilter carries itself (a local member, owned and shared with nobody). Applying runs
// every member in turn over the range as the member before left it; counting adds the members'
// counts; finding and extracting take the union of what the members find.
//
// A run works on clones of the library members it resolves, so it never writes into the
// library's own filters and two runs never share a member. Before a run changes anything it
// checks that no member leads back to a MultiFilter already on the chain that runs it and that
// the chain is at most kMaxNesting deep; otherwise it fails with the circular-reference error and
// the text stays as it was.
#pragma once

#include "filters/model/Variant.h"
#include "filters/model/cQNFilter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class cQNFMultiFilter : public cQNFilter {
public:
    // The most MultiFilters one run may nest, the outermost included.
    static constexpr int32_t kMaxNesting = 32;

    bool IsEditable() override { return true; }
    bool IsPublicFilter() override { return true; }
    bool CanFilter() override { return true; }
    bool CanCount() override { return true; }
    bool CanSearch() override { return false; }
    bool CanExtract() override { return true; }
    std::string GetUserType() override { return "MultiFilter"; }
    std::string GetXmlType() const override { return "multifilter"; }
    std::string GetProgressMessage() override;
    std::shared_ptr<cQNFilter> Clone() override;

    // The member list as new entries: names copied, local members cloned, nothing else kept.
    VariantList CloneFilters() const;
    VariantList GetFilters() const { return CloneFilters(); }
    // The members become a copy of the given entries made as CloneFilters makes one.
    void SetFilters(const VariantList& filters);
    // The first local member of that name (letter case ignored): the member itself, which the
    // caller may fill in, or a clone; null when no local member has the name.
    std::shared_ptr<cQNFilter> GetFilterByName(const std::string& name, bool clone);

    // Whether a library member bears the name (letter case ignored) or a local member refers to
    // it.
    bool IsReferenced(const std::string& name) override;
    // False when a library member names no library filter, or a local MultiFilter's check fails.
    bool ReferenceCheck() override;
    // Whether a member reaches a MultiFilter of this one's name, or is itself circular.
    bool IsCircularReference() override;

protected:
    void applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursorOffset,
                    iProgressReporter& reporter) override;
    int32_t countRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                       iProgressReporter& reporter) override;
    bool findAllRange(osMemoryBlock& text, int32_t start, int32_t finish,
                      iProgressReporter& reporter, std::shared_ptr<osMemoryBlock>& selections,
                      int32_t& count) override;
    void extractRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                      iProgressReporter& reporter) override;

    void CopyTo(cQNFilter& target) override;
    void PropertiesToStream(XmlStreamer& streamer, XmlNode& node) override;
    void PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) override;
    bool IsFilterCalled(const std::string& name) override;
    bool IsMultiFilterCalled(const std::string& name) override;
    // The index of the local member of that name; -1 when there is none.
    int32_t FindFilterByName(const std::string& name) const;

    // The members a run works on now, in order: clones of the library members that resolve and
    // the local members themselves, each given this filter's line break and controller. With
    // extractingOnly, only those that can extract. Fails with the circular-reference error.
    std::vector<std::shared_ptr<cQNFilter>> runMembers(bool extractingOnly);
    // Runs one member's operation with this filter's chain handed to it when it is a
    // MultiFilter, so that it can refuse to run itself again.
    void runMember(cQNFilter& member, const std::function<void()>& operation);
    // Hands this filter's chain to the members that are MultiFilters for its life.
    class MemberChains;
    // Sets up the reporter for the members, collects the union of what they find in
    // [start, finish) through one bit map and answers it as a selection list; false when the
    // union could not be made. The reporter is not cleared.
    bool collectMatches(const std::vector<std::shared_ptr<cQNFilter>>& members, osMemoryBlock& text,
                        int32_t start, int32_t finish, iProgressReporter& reporter,
                        std::shared_ptr<osMemoryBlock>& selections, int32_t& count);
    // Whether the controller asks the run to stop.
    bool stopRequested(int32_t position);
    // Collects what the members that can extract find in [start, finish), hands it to keep (the
    // selection list and its count) and clears the reporter; a stopped run keeps the text as it
    // was, and with no such member nothing happens.
    void extractMatches(osMemoryBlock& text, int32_t& start, int32_t& finish,
                        iProgressReporter& reporter,
                        const std::function<void(osMemoryBlock* matches, int32_t count)>& keep);

private:
    // The members as the checks see them: the library's own filters, never changed.
    std::vector<std::shared_ptr<cQNFilter>> checkedMembers() const;
    // Whether this filter or a filter it reaches passes the test; each MultiFilter is looked
    // into once.
    template <class Test> bool reaches(Test test, std::set<const cQNFilter*>& visited);
    bool isCircular(std::set<const cQNFilter*>& explored);
    // Fails when a filter on the chain from here leads back to one already on it, or the chain
    // grows too deep. Each MultiFilter is looked into once: heights keeps, for each one already
    // walked, how many MultiFilters deep it nests. Answers this filter's height, or
    // kWalkStopped when the controller asked the run to stop.
    // Fails when a filter of this one's name is on the chain.
    void refuseCaller(const std::vector<std::string>& chain) const;
    [[noreturn]] void refuseDepth() const;
    int32_t refuseCircularChain(std::vector<std::string>& chain,
                                std::map<const cQNFilter*, int32_t>& heights) const;

    static constexpr int32_t kWalkStopped = -1;

    VariantList Filters;
    // The names of the MultiFilters that run this one during a run, outermost first.
    std::vector<std::string> callers_;
};
