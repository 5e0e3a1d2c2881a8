/*
 * Finds, counts, extracts and replaces the matches of one compiled pattern within a range of a
 * text block. Setting a find string or reading a stored filter leads to CompileFindString, which
 * fills Pattern, and the range methods do no matching until it has succeeded. They settle an empty
 * range and a missing pattern first, then open a RunScope and search. Extraction and simple
 * replacement list the matches under a read lock and change the text only after that lock is
 * released; template replacement goes through regex::replaceAll.
 */
#include "filters/composite/regex/cQNFRegularExpression.h"

#include "common/Universals.h"
#include "core/text/BlockLock.h"
#include "core/text/binding/RunemillPatterns.h"
#include "core/text/osMemoryBlock.h"
#include "filters/composite/regex/RegexReplace.h"
#include "filters/model/CopyTarget.h"
#include "filters/model/ExtractMatches.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"

#include <algorithm>
#include <span>

namespace {

// The subject of a search: the text read-locked, up to finish, in the state the lock reads.
pcreTools::Subject subjectOf(const BlockReadLock& lock, int32_t finish) {
    return {lock.text(), finish, lock.generation()};
}

} // namespace

std::string cQNFRegularExpression::GetProgressMessage() {
    return "Processing Regular Expression Filter: " + GetName();
}

std::shared_ptr<cQNFilter> cQNFRegularExpression::Clone() {
    auto clone = std::make_shared<cQNFRegularExpression>();
    CopyTo(*clone);
    return clone;
}

// The return type is deduced, so this definition has to stand above the methods that call it.
// FindString has no setter in the table because PropertiesFromStream compiles it itself once all
// fields are read.
auto cQNFRegularExpression::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"findstring", &cQNFRegularExpression::FindString},
        Field{"replacestring", &cQNFRegularExpression::ReplaceString, StoredFields::kUsual,
              &cQNFRegularExpression::SetReplaceString},
        Field{"patternbinary", &cQNFRegularExpression::PatternBinary},
        Field{"patternextra", &cQNFRegularExpression::PatternExtra},
        Field{"simplereplace", &cQNFRegularExpression::SimpleReplace},
    };
}

// ReplaceElements and the error fields are not copied here; a template-mode applyRange rebuilds
// the elements before it uses them.
void cQNFRegularExpression::CopyTo(cQNFilter& target) {
    cQNFilter::CopyTo(target);
    auto& other = copyTarget<cQNFRegularExpression>(target);
    storedFields().Copy(*this, other);
    // A compiled pattern never changes, so the copy shares it.
    other.Pattern = Pattern;
}

void cQNFRegularExpression::SetFindString(const std::string& pattern) {
    // On success GetFindString returns the prepared text, not the argument: "a", NUL, "b" is kept
    // as the six characters a\x00b.
    CompileFindString(PrepareFindString(pattern));
}

std::string cQNFRegularExpression::PrepareFindString(const std::string& pattern) {
    // "\x00" rather than "\0": PCRE would read octal digits after "\0" as part of the escape.
    std::string escaped;
    for (const char c : pattern) {
        if (c == '\0')
            escaped += "\\x00";
        else
            escaped += c;
    }
    return escaped;
}

bool cQNFRegularExpression::CompileFindString(const std::string& pattern) {
    std::shared_ptr<const pcreTools::CompiledPattern> compiled;
    if (!pcreTools::pcreCompilePattern(pattern, true, compiled, ErrorCode, ErrorMsg, ErrorOffset))
        return false;
    // The bytes are built in locals before any member changes, so an exception while saving leaves
    // Pattern, its bytes and FindString in agreement.
    std::string codeBytes, extraBytes;
    pcreTools::pcreSavePattern(*compiled, codeBytes, extraBytes);
    Pattern = std::move(compiled);
    PatternBinary = std::move(codeBytes);
    PatternExtra = std::move(extraBytes);
    // pattern may be FindString itself, as when PropertiesFromStream calls; this is then a
    // harmless self-assignment.
    FindString = pattern;
    return true;
}

void cQNFRegularExpression::PropertiesToStream(XmlStreamer& streamer, XmlNode& node) {
    cQNFilter::PropertiesToStream(streamer, node);
    storedFields().Write(streamer, node, *this);
}

void cQNFRegularExpression::PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node) {
    cQNFilter::PropertiesFromStream(streamer, node);
    storedFields().Read(streamer, node, *this);
    // The pattern always comes from the find string: stored compiled bytes belong to the PCRE
    // build that wrote them and are never run. An empty find string counts as a pattern only
    // when the file says one was compiled.
    Pattern.reset();
    // A failed compile keeps the current Pattern, so without the reset above the filter would go
    // on matching its previous pattern under the new FindString. With Pattern null, searches find
    // nothing, countRange answers -1 for a non-empty range, and extractRange and applyRange leave
    // the text alone.
    if ((!FindString.empty() || !PatternBinary.empty()) && !CompileFindString(FindString))
        streamer.ReportProblem(node, "The regular expression \"" + FindString +
                                         "\" does not compile: " + ErrorMsg + " (at offset " +
                                         std::to_string(ErrorOffset) + ").");
}

bool cQNFRegularExpression::findNextRange(osMemoryBlock& text, int32_t start, int32_t finish,
                                          iProgressReporter& reporter, int32_t& foundStart,
                                          int32_t& foundFinish) {
    if (finish <= start) {
        // An empty range reports its end here and its start in findPreviousRange, the place where
        // a search in that direction runs out.
        foundStart = foundFinish = finish;
        return false;
    }
    // foundStart and foundFinish keep the caller's values on this path, unlike on the one for an
    // empty range.
    if (!Pattern)
        return false;
    RunScope run(*this, reporter, start, finish);
    BlockReadLock lock(text);
    return pcreTools::pcreExecuteNoSub(subjectOf(lock, finish), start, *Pattern, foundStart,
                                       foundFinish) >= 0;
}

bool cQNFRegularExpression::findPreviousRange(osMemoryBlock& text, int32_t start, int32_t finish,
                                              iProgressReporter& reporter, int32_t& foundStart,
                                              int32_t& foundFinish) {
    if (finish <= start) {
        foundStart = foundFinish = start;
        return false;
    }
    if (!Pattern)
        return false;
    RunScope run(*this, reporter, start, finish);
    BlockReadLock lock(text);
    return pcreTools::pcreFindLast(subjectOf(lock, finish), start, *Pattern, foundStart,
                                   foundFinish, *this);
}

int32_t cQNFRegularExpression::countRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                          iProgressReporter& reporter) {
    if (finish <= start)
        return 0;
    // The order of the checks matters to the caller: an empty range counts 0 even without a
    // pattern, and -1 is left for a real range that cannot be searched.
    if (!Pattern)
        return -1;
    RunScope run(*this, reporter, start, finish);
    BlockReadLock lock(text);
    return pcreTools::pcreExecuteCount(subjectOf(lock, finish), start, *Pattern, *this);
}

// Pattern is used unchecked, so callers test it first. The read lock ends with this call, which
// lets them edit the text afterwards.
bool cQNFRegularExpression::listMatches(osMemoryBlock& text, int32_t start, int32_t finish,
                                        Runemill::NewHandle& list, int32_t& count) {
    BlockReadLock lock(text);
    const pcreTools::Subject subject = subjectOf(lock, finish);
    // The search answers the position it reached: for a finish of 100, 100 means it ran to the end
    // and 40 means it was stopped.
    return pcreTools::pcreFindAll(subject, start, *Pattern, list, count, *this) >= subject.finish;
}

bool cQNFRegularExpression::findAllRange(osMemoryBlock& text, int32_t start, int32_t finish,
                                         iProgressReporter& reporter,
                                         std::shared_ptr<osMemoryBlock>& selections,
                                         int32_t& count) {
    if (finish <= start) {
        selections.reset();
        count = 0;
        return true;
    }
    if (!Pattern)
        return false;
    RunScope run(*this, reporter, start, finish);
    Runemill::NewHandle list;
    // The answer is dropped, so a stopped search still returns true with what was listed by then,
    // where extractRange gives up.
    listMatches(text, start, finish, list, count);
    // count tells whether there were matches; with none, selections keeps what the caller passed
    // in.
    if (count > 0)
        selections = list.adopt();
    return true;
}

void cQNFRegularExpression::extractRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                         iProgressReporter& reporter) {
    if (finish <= start || !Pattern)
        return;
    RunScope run(*this, reporter, start, finish);
    Runemill::NewHandle list;
    int32_t count = 0;
    // A stopped search leaves the text as it was.
    if (!listMatches(text, start, finish, list, count))
        return;
    // Without a match KeepOnlyMatches still runs, with a null list and a count of 0.
    const std::shared_ptr<osMemoryBlock> matches = count > 0 ? list.adopt() : nullptr;
    KeepOnlyMatches(text, start, finish, matches.get(), count);
}

void cQNFRegularExpression::applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                       int32_t& cursorOffset, iProgressReporter& reporter) {
    if (finish <= start || !Pattern)
        return;
    // The end and the size are noted before the replacement, because the new end is worked out
    // from how much the text grew or shrank.
    const int32_t oldFinish = finish;
    const int32_t oldSize = text.GetSize();
    RunScope run(*this, reporter, start, finish);
    if (SimpleReplace) {
        replaceMatchesSimply(text, start, finish);
    } else {
        // Compiled on every run, since SetReplaceString only stores the string and may have
        // changed it since the last one.
        ReplaceElements = regex::ReplaceTemplate::CompileReplaceString(ReplaceString);
        if (!ReplaceAllRegEx(text, start, finish))
            return;
    }
    // Only the range is replaced, so the whole change in size belongs to it: an old finish of 50
    // in a text that goes from 200 to 230 bytes becomes 80. AdjustOffset takes both ends, so this
    // comes first.
    finish = oldFinish + text.GetSize() - oldSize;
    cursorOffset = AdjustOffset(text, oldFinish, finish, cursorOffset);
}

bool cQNFRegularExpression::ReplaceAllRegEx(osMemoryBlock& text, int32_t start, int32_t finish) {
    if (!Pattern)
        return false;
    // ReplaceElements are used as they stand; the caller has to compile ReplaceString into them
    // beforehand, as applyRange does.
    regex::replaceAll(text, start, finish, *Pattern, ReplaceElements, *this);
    return true;
}

void cQNFRegularExpression::replaceMatchesSimply(osMemoryBlock& text, int32_t start,
                                                 int32_t finish) {
    Runemill::NewHandle list;
    int32_t count = 0;
    // All matches are listed before the text changes, so inserted text is never searched. The
    // answer is not checked: after a stop, the matches already listed are still replaced.
    listMatches(text, start, finish, list, count);
    if (count > 0 && !Runemill::InsertString(text, *list.adopt(), ReplaceString, true))
        Universals::ThrowError("Regular Expression Error: the matches could not be replaced.");
}
