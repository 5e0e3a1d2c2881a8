#include "RegexReplace.h"

#include "MatchLoop.h"
#include "YieldBridge.h"
#include "YieldCounter.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace regex {

namespace {

// Room for every group of the pattern, and at least the vector PCRE callers usually pass.
constexpr int32_t kMinimumOffsetVector = 300;

} // namespace

OwnedBlock replaceAll(std::string_view text, int32_t start, int32_t finish,
                      const pcreTools::CompiledPattern& compiled,
                      const std::vector<ReplaceTemplate::Element>& elements,
                      iYieldCallback* yieldObject) {
    const std::string_view subject = text.substr(0, size_t(finish));
    start = pcreTools::prepareSubject(subject, start);
    const ReplaceTemplate replacement(elements, compiled.code());
    const pcre_extra extra = compiled.matchExtra();
    std::vector<int> ovector(
        size_t(std::max(kMinimumOffsetVector, (compiled.captureCount() + 1) * 3)));
    MatchLoop loop(compiled.code(), &extra, subject.data(), finish, start, PCRE_NO_UTF8_CHECK,
                   ovector.data(), int32_t(ovector.size()));
    YieldBridge bridge(yieldObject);
    runemill::YieldCounter yields(bridge.context(), bridge.callback());

    std::optional<BlockBuilder> result;
    int32_t copied = 0;
    int rc;
    while ((rc = loop.next()) >= 0) {
        if (!result)
            result.emplace(int32_t(text.size()));
        result->append(text.data() + copied, loop.matchStart() - copied);
        replacement.BuildRegExReplace(text.data(), ovector.data(), rc, *result);
        copied = loop.matchEnd();
        if (!yields.step(loop.position()))
            break;
    }
    bridge.rethrow();
    if (rc < PCRE_ERROR_NOMATCH)
        pcreTools::throwMatchError(rc);
    if (!result)
        return nullptr;
    result->append(text.data() + copied, int32_t(text.size()) - copied);
    return result->release();
}

} // namespace regex
