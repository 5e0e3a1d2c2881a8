#include "filters/composite/regex/RegexReplace.h"

#include "core/text/binding/YieldFrame.h"
#include "filters/composite/regex/MatchLoop.h"
#include "filters/composite/regex/MatchYields.h"

#include <algorithm>
#include <vector>

namespace regex {

namespace {

// Room for every group of the pattern, and at least the vector PCRE callers usually pass.
constexpr int32_t kMinimumOffsetVector = 300;

} // namespace

void replaceAll(const pcreTools::Subject& subject, int32_t start,
                const pcreTools::CompiledPattern& compiled,
                const std::vector<ReplaceTemplate::Element>& elements, iYieldCallback& yieldObject,
                Runemill::NewHandle& result) {
    start = pcreTools::prepareSubject(subject, start, compiled);
    const std::string_view text = subject.text;
    const ReplaceTemplate replacement(elements, compiled.code());
    const ReplaceTemplate::Expansion expansion = replacement.expansion();
    const pcre_extra extra = compiled.matchExtra();
    std::vector<int> ovector(
        size_t(std::max(kMinimumOffsetVector, (compiled.captureCount() + 1) * 3)));
    MatchLoop loop(compiled.code(), &extra, text.data(), subject.finish, start, PCRE_NO_UTF8_CHECK,
                   ovector.data(), int32_t(ovector.size()), compiled.matchesSingleBytes(),
                   compiled.jitStack());
    Runemill::YieldFrame frame(yieldObject);
    MatchYields yields(frame.context(), frame.callback());

    int rc = loop.next();
    if (rc < 0) {
        if (rc < PCRE_ERROR_NOMATCH)
            pcreTools::throwMatchError(rc);
        return;
    }
    BlockBuilder built(result, int32_t(text.size()));
    int32_t copied = 0;
    do {
        built.append(text.data() + copied, loop.matchStart() - copied,
                     int32_t(text.size()) - copied);
        expansion.BuildRegExReplace(text.data(), int32_t(text.size()), ovector.data(), rc, built);
        copied = loop.matchEnd();
    } while (yields.step(loop.position()) && (rc = loop.next()) >= 0);
    frame.rethrowFailure();
    if (rc < PCRE_ERROR_NOMATCH)
        pcreTools::throwMatchError(rc);
    built.append(text.data() + copied, int32_t(text.size()) - copied);
    built.finish();
}

} // namespace regex
