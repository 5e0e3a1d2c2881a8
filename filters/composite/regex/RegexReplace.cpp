#include "filters/composite/regex/RegexReplace.h"

#include "common/ScopeGuard.h"
#include "core/text/BlockLock.h"
#include "core/text/binding/YieldFrame.h"
#include "filters/composite/regex/InPlaceWriter.h"
#include "filters/composite/regex/MatchLoop.h"
#include "filters/composite/regex/MatchYields.h"
#include "filters/composite/regex/ShortCopies.h"
#include "filters/composite/regex/Utf8Check.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace regex {

namespace {

// Room for every group of the pattern, and at least the vector PCRE callers usually pass.
constexpr int32_t kMinimumOffsetVector = 300;
// The most bytes of the new text that may wait behind a pattern that looks back: a pattern that
// looks back further is replaced by building.
constexpr int32_t kWaitingRoom = 64 * 1024;
// The most room that one match's short copies may take (a short copy for the gap and for each
// piece of the template): a template of more pieces is replaced by building.
constexpr int64_t kCopiesRoomMost = 64 * 1024;
// The longest character of UTF-8, in bytes.
constexpr int32_t kCharacterBytesMost = 4;
// The first room of the block where each replacement is made before it is written in place.
constexpr int32_t kReplacementRoom = 256;

// What the searches of one replace-all lend the library: the study record, the offset vector
// and the yield frame. They live apart from the loop's own state, whose address then never
// escapes, so that the loop keeps its state in registers.
struct Lent {
    Lent(const pcreTools::CompiledPattern& compiled, iYieldCallback& yieldObject)
        : extra(compiled.matchExtra()),
          ovector(size_t(std::max(kMinimumOffsetVector, (compiled.captureCount() + 1) * 3))),
          frame(yieldObject) {}

    const pcre_extra extra;
    std::vector<int> ovector;
    Runemill::YieldFrame frame;
};

// The matches of one replace-all from the first on, and how far the text is consumed: the one
// loop that both roads run, each with its own output.
class Matches {
public:
    Matches(const pcreTools::Subject& subject, int32_t start,
            const pcreTools::CompiledPattern& compiled, const ReplaceTemplate& replacement,
            Lent& lent)
        : text_(subject.text), expansion_(replacement.expansion()), ovector_(lent.ovector.data()),
          loop_(compiled.code(), &lent.extra, text_.data(), subject.finish,
                pcreTools::prepareSubject(subject, start, compiled), PCRE_NO_UTF8_CHECK, ovector_,
                int32_t(lent.ovector.size()), compiled.matchesSingleBytes(), compiled.jitStack()),
          frame_(lent.frame), yields_(frame_.context(), frame_.callback()) {}

    // Finds the first match; false when there is none.
    bool first() {
        rc_ = loop_.next();
        if (rc_ < PCRE_ERROR_NOMATCH)
            pcreTools::throwMatchError(rc_);
        return rc_ >= 0;
    }

    // Gives each match from the current one on to output.take, which adds the text from
    // consumed() to the match and the match's replacement, until the matches end or the yield
    // object stops them (true), or output declines a match (false, which stays the current one).
    template <class Output> bool feed(Output& output) {
        do {
            if (!output.take(*this))
                return false;
            consumed_ = loop_.matchEnd();
        } while (yields_.step(loop_.position()) && (rc_ = loop_.next()) >= 0);
        frame_.rethrowFailure();
        if (rc_ < PCRE_ERROR_NOMATCH)
            pcreTools::throwMatchError(rc_);
        return true;
    }

    const char* text() const { return text_.data(); }
    int32_t size() const { return int32_t(text_.size()); }
    // Where the text not yet added to the new one begins.
    int32_t consumed() const { return consumed_; }
    const MatchLoop& loop() const { return loop_; }
    // Gives the current match's replacement to output (ReplaceTemplate::Expansion::expand).
    template <class Output> bool expand(Output& output) const {
        return expansion_.expand(ovector_, rc_, output);
    }

private:
    std::string_view text_;
    ReplaceTemplate::Expansion expansion_;
    int* ovector_;
    MatchLoop loop_;
    Runemill::YieldFrame& frame_;
    MatchYields yields_;
    int rc_ = PCRE_ERROR_NOMATCH;
    int32_t consumed_ = 0;
};

// A match's replacement appended to a block, from a text readable up to readableEnd.
struct Appended {
    BlockBuilder& built;
    const char* text;
    int32_t readableEnd;

    void literal(const char* bytes, int32_t count) {
        built.append(bytes, count, BlockBuilder::kShortCopy);
    }
    bool range(int32_t start, int32_t end) {
        built.append(text + start, end - start, readableEnd - start);
        return true;
    }
};

// The building road's output: the new text in a new block.
struct Building {
    BlockBuilder& built;

    bool take(const Matches& matches) {
        const int32_t from = matches.consumed();
        built.append(matches.text() + from, matches.loop().matchStart() - from,
                     matches.size() - from);
        Appended replacement{built, matches.text(), matches.size()};
        matches.expand(replacement);
        return true;
    }
};

// The in-place road's output: the gap and replacement of a match copied after the writer's
// waiting bytes where they have only short pieces, else the replacement made apart in the
// replacement's block and written behind the search.
struct InPlace {
    InPlaceWriter& writer;
    BlockBuilder& replacement;

    bool take(const Matches& matches) {
        const MatchLoop& loop = matches.loop();
        ShortCopies copies(writer.copiesStart(), matches.text(), matches.size());
        if (copies.range(writer.consumed(), loop.matchStart()) && matches.expand(copies)) {
            if (!writer.copiesFit(copies.end(), loop.matchEnd()))
                return false;
            writer.keep(copies.end(), loop.matchEnd(), loop.position());
            return true;
        }
        replacement.clear();
        Appended appended{replacement, matches.text(), matches.size()};
        matches.expand(appended);
        const std::string_view bytes = replacement.appended();
        if (!writer.fits(loop.matchStart(), loop.matchEnd(), int32_t(bytes.size())))
            return false;
        writer.add(loop.matchStart(), loop.matchEnd(), bytes, loop.position());
        return true;
    }
};

// Builds the new text from the current match on, after what the writer (if any) wrote.
void build(Matches& matches, const InPlaceWriter* writer, Runemill::NewHandle& result) {
    BlockBuilder built(result, matches.size());
    if (writer)
        writer->handOver(built);
    Building output{built};
    matches.feed(output);
    const int32_t from = matches.consumed();
    built.append(matches.text() + from, matches.size() - from);
    built.finish();
}

// The roads under the text's locks. newSize receives the size of a text written in place as
// soon as it is whole again, also when an error is raised; result a built text.
ReplaceRoad replaceLocked(osMemoryBlock& text, int32_t start, int32_t finish,
                          const pcreTools::CompiledPattern& compiled,
                          const std::vector<ReplaceTemplate::Element>& elements,
                          iYieldCallback& yieldObject, bool inPlace, int32_t& newSize,
                          Runemill::NewHandle& result) {
    const BlockReadLock reading(text);
    const ReplaceTemplate bound(elements, compiled.code());
    Lent lent(compiled, yieldObject);
    Matches matches(pcreTools::Subject(reading.text(), finish, reading.generation()), start,
                    compiled, bound, lent);
    if (!matches.first())
        return ReplaceRoad::NoMatch;
    const int64_t copiesRoom = int64_t(BlockBuilder::kShortCopy) * (bound.stepCount() + 1);
    if (!inPlace || copiesRoom > kCopiesRoomMost) {
        build(matches, nullptr, result);
        return ReplaceRoad::Built;
    }
    Runemill::NewHandle replacementBlock;
    BlockBuilder replacement(replacementBlock, kReplacementRoom);
    const BlockLock writing(text);
    InPlaceWriter writer(writing.bytes().data(), matches.size(),
                         kCharacterBytesMost * compiled.lookbehind(), int32_t(copiesRoom));
    // Whatever ends the road, the text is left whole.
    ScopeGuard close([&] { newSize = writer.close(); });
    InPlace output{writer, replacement};
    if (matches.feed(output))
        return ReplaceRoad::InPlace;
    build(matches, &writer, result);
    close.dismiss();
    return ReplaceRoad::Built;
}

// Whether every literal of a template is valid UTF-8, so that a text made of a valid text's
// characters and these literals is valid too.
bool literalsAreValid(const std::vector<ReplaceTemplate::Element>& elements) {
    return std::ranges::all_of(elements, [](const ReplaceTemplate::Element& element) {
        return element.kind != ReplaceTemplate::kLiteral ||
               firstInvalidUtf8(element.text.data(), int32_t(element.text.size())) < 0;
    });
}

} // namespace

ReplaceRoad replaceAll(osMemoryBlock& text, int32_t start, int32_t finish,
                       const pcreTools::CompiledPattern& compiled,
                       const std::vector<ReplaceTemplate::Element>& elements,
                       iYieldCallback& yieldObject, bool buildOnly) {
    const int32_t oldSize = text.GetSize();
    const bool inPlace = !buildOnly && text.IsFree() &&
                         kCharacterBytesMost * int64_t(compiled.lookbehind()) <= kWaitingRoom;
    int32_t newSize = -1;
    Runemill::NewHandle result;
    ReplaceRoad road{};
    std::exception_ptr failure;
    try {
        road = replaceLocked(text, start, finish, compiled, elements, yieldObject, inPlace, newSize,
                             result);
    } catch (...) {
        failure = std::current_exception();
    }
    // The bytes past the whole text written in place are cut once the locks are released, also
    // when the run failed part-way.
    if (newSize >= 0)
        text.SetSize(newSize);
    if (failure)
        std::rethrow_exception(failure);
    if (result) {
        text.SetID(*result.out());
        result.release();
    }
    // The searched range was valid UTF-8 and is now made of its own characters and the
    // template's literals, so the next search need not check it again.
    if (road != ReplaceRoad::NoMatch && literalsAreValid(elements))
        rememberValidUtf8(text.GetWriteGeneration(),
                          std::clamp(finish, 0, oldSize) + text.GetSize() - oldSize);
    return road;
}

} // namespace regex
