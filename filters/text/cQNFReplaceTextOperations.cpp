// The six operations of the Replace Text filter. Each works on [start, finish) of the buffer:
// an empty or inverted range gives the operation's empty answer without touching the reporter;
// otherwise the reporter shows the run while the string library works in place on the buffer
// and calls back YieldTime, whose "stop" ends the native loop.
#include "filters/text/cQNFReplaceText.h"

#include "core/text/binding/RunemillLiteral.h"
#include "filters/model/ExtractMatches.h"

cQNFReplaceText::CaseStrings cQNFReplaceText::caseStrings() const {
    CaseStrings table;
    if (SymbolMask)
        SymbolMask->GetAsMask(table.From, table.To);
    return table;
}

bool cQNFReplaceText::takesBytePath(const CaseStrings& table) const {
    return BreakTable.empty() && table.From.empty() && FindString.find('*') == std::string::npos &&
           ReplaceString.find('*') == std::string::npos;
}

void cQNFReplaceText::applyRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                 int32_t& cursorOffset, iProgressReporter& reporter) {
    if (finish <= start)
        return;
    RunScope run(*this, reporter, start, finish);
    const int32_t oldFinish = finish;
    const CaseStrings table = caseStrings();
    if (takesBytePath(table)) {
        // Equal byte lengths are overwritten where they stand; ByteSwap refuses any others.
        if (!Runemill::ByteSwap(text, start, finish, FindString, ReplaceString, *this))
            Runemill::byteReplaceStringAll(text, start, finish, FindString, ReplaceString, *this);
    } else {
        Runemill::ReplaceStringAll(text, start, finish, FindString, ReplaceString, table.From,
                                   table.To, BreakTable, EndBreak, NotInBreakList, *this);
    }
    cursorOffset = AdjustOffset(text, oldFinish, finish, cursorOffset);
}

int32_t cQNFReplaceText::countRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                    iProgressReporter& reporter) {
    if (finish <= start)
        return 0;
    RunScope run(*this, reporter, start, finish);
    const CaseStrings table = caseStrings();
    return Runemill::CountStringAll(text, start, finish, FindString, table.From, table.To,
                                    BreakTable, EndBreak, NotInBreakList, *this);
}

bool cQNFReplaceText::findNextRange(osMemoryBlock& text, int32_t start, int32_t finish,
                                    iProgressReporter& reporter, int32_t& foundStart,
                                    int32_t& foundFinish) {
    if (finish <= start) {
        foundStart = foundFinish = finish;
        return false;
    }
    RunScope run(*this, reporter, start, finish);
    const CaseStrings table = caseStrings();
    int32_t matchStart = 0;
    const int32_t matchEnd =
        Runemill::FindString(text, start, finish, FindString, table.From, table.To, BreakTable,
                             EndBreak, NotInBreakList, *this, matchStart);
    if (matchEnd < 0)
        return false;
    foundStart = matchStart;
    foundFinish = matchEnd;
    return true;
}

int32_t cQNFReplaceText::matchEndAt(osMemoryBlock& text, int32_t matchStart, int32_t finish,
                                    const CaseStrings& table) {
    // Every find character takes exactly one text character, so a match that starts here is the
    // first one a forward search from here finds, and the whole-word test reads the same
    // neighbours for it.
    int32_t found = 0;
    const int32_t end =
        Runemill::FindString(text, matchStart, finish, FindString, table.From, table.To, BreakTable,
                             EndBreak, NotInBreakList, *this, found);
    return end >= 0 && found == matchStart ? end : -1;
}

bool cQNFReplaceText::findPreviousRange(osMemoryBlock& text, int32_t start, int32_t finish,
                                        iProgressReporter& reporter, int32_t& foundStart,
                                        int32_t& foundFinish) {
    if (finish <= start) {
        foundStart = foundFinish = start;
        return false;
    }
    RunScope run(*this, reporter, start, finish);
    const CaseStrings table = caseStrings();
    int32_t matchStart = 0;
    if (Runemill::FindStringPrev(text, start, finish, FindString, table.From, table.To, BreakTable,
                                 EndBreak, NotInBreakList, *this, matchStart) < 0)
        return false;
    const int32_t matchEnd = matchEndAt(text, matchStart, finish, table);
    if (matchEnd < 0)
        return false;
    foundStart = matchStart;
    foundFinish = matchEnd;
    return true;
}

bool cQNFReplaceText::findAllRange(osMemoryBlock& text, int32_t start, int32_t finish,
                                   iProgressReporter& reporter,
                                   std::shared_ptr<osMemoryBlock>& selections, int32_t& count) {
    if (finish <= start) {
        selections = nullptr;
        count = 0;
        return true;
    }
    RunScope run(*this, reporter, start, finish);
    const CaseStrings table = caseStrings();
    return Runemill::FindStringAll(text, start, finish, FindString, table.From, table.To,
                                   BreakTable, EndBreak, NotInBreakList, selections, count,
                                   *this) >= 0;
}

void cQNFReplaceText::extractRange(osMemoryBlock& text, int32_t& start, int32_t& finish,
                                   iProgressReporter& reporter) {
    if (finish <= start || FindString.empty())
        return;
    RunScope run(*this, reporter, start, finish);
    const CaseStrings table = caseStrings();
    std::shared_ptr<osMemoryBlock> matches;
    int32_t count = 0;
    const int32_t reached =
        Runemill::FindStringAll(text, start, finish, FindString, table.From, table.To, BreakTable,
                                EndBreak, NotInBreakList, matches, count, *this);
    // A failed or stopped search leaves the text as it was: the part never searched may hold
    // matches, and removing it would lose text.
    if (reached < finish)
        return;
    KeepOnlyMatches(text, start, finish, matches.get(), count);
}
