/*
 * Keeps a stack of running filter names for each thread: the constructor pushes and the destructor
 * pops, so objects on one thread must end in the reverse order of their making.
 */
#include "filters/script/ScriptRunChain.h"

#include "common/CaseFold.h"
#include "platform/threads/Threads.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// One chain per thread, keyed by the thread (nullptr: the main fiber); threads interleave, so a
// single list would mix their runs.
std::map<const Thread*, std::vector<std::string>>& chains() {
    static std::map<const Thread*, std::vector<std::string>> all;
    return all;
}

} // namespace

ScriptRunChain::ScriptRunChain(const std::string& name) {
    std::vector<std::string>& chain = chains()[Threads::Current()];
    const bool again =
        !name.empty() && std::any_of(chain.begin(), chain.end(), [&](const std::string& running) {
            return CaseFold::Equal(running, name);
        });
    if (again)
        throw CircularReferenceError("Basic Script Error: \"" + name +
                                     "\" applies itself through FilterApply (circular reference).");
    // Both refusals come before the push, because a constructor that throws gets no destructor
    // call to pop the name. With 32 names running, the 33rd is refused.
    if (chain.size() >= kMaxNesting)
        throw CircularReferenceError("Basic Script Error: \"" + name +
                                     "\" nests filters more than " + std::to_string(kMaxNesting) +
                                     " levels deep (circular reference).");
    chain.push_back(name);
}

ScriptRunChain::~ScriptRunChain() {
    const auto found = chains().find(Threads::Current());
    found->second.pop_back();
    // Dropping the emptied chain keeps finished threads from leaving keys in the map.
    if (found->second.empty())
        chains().erase(found);
}
