/*
 * Counts one row after another, first the selection and then the document, and hands each finished
 * pair to the window. Characters are counted directly, the other rows by library filters found by
 * name. Both kinds of count call back into this object, which answers through goingOn whether to
 * carry on, and Event_Run asks the same between rows.
 */
#include "ui/editor/info/cTextInfo_GetInfo.h"

#include "app/application/Globals.h"
#include "common/Universals.h"
#include "core/text/binding/RunemillCharacters.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/info/cTextInfoWindow.h"

// goingOn is asked after the yield, as the window may have closed or been destroyed during it.
bool cTextInfo_GetInfo::YieldTime(int32_t) {
    Universals::Yield();
    return goingOn();
}

bool cTextInfo_GetInfo::FilterContinue(cQNFilter*, int32_t) {
    return goingOn();
}

void cTextInfo_GetInfo::Event_Run() {
    CountCharacters();
    if (goingOn())
        CountWords();
    if (goingOn())
        CountSentences();
    if (goingOn())
        CountHardLines();
    if (goingOn())
        CountParagraphs();
}

void cTextInfo_GetInfo::CountCharacters() {
    int32_t selection = 0;
    int32_t document = 0;
    // An empty selection keeps its 0 without a call. A count that returns false leaves the row at
    // "-".
    if (SelStart != SelFinish &&
        !Runemill::CountChars(*Block, SelStart, SelFinish, selection, *this))
        return;
    if (!goingOn())
        return;
    if (!Runemill::CountChars(*Block, Start, Finish, document, *this))
        return;
    if (Owner)
        Owner->SetCharacters(selection, document);
}

void cTextInfo_GetInfo::countWithFilter(const std::string& name, cTextInfoWindow::Row row) {
    int32_t selection = 0;
    int32_t document = 0;
    cProgressReporterStub reporter;
    if (auto documentFilter = Globals::FilterManager().GetFilterByName(name, true)) {
        // Each range gets a filter object of its own.
        auto selectionFilter = documentFilter->Clone();
        documentFilter->SetController(this);
        selectionFilter->SetController(this);
        // Copies, set anew before the second count, so that a filter moving its range ends cannot
        // change the task's fields.
        int32_t start = SelStart;
        int32_t finish = SelFinish;
        try {
            selection = selectionFilter->Count(*Block, start, finish, reporter);
            if (!goingOn())
                return;
            start = Start;
            finish = Finish;
            document = documentFilter->Count(*Block, start, finish, reporter);
        } catch (const RuntimeException& e) {
            // The row says why it has no count; the next rows count.
            if (Owner)
                Owner->SetFailed(row, e.Message());
            return;
        }
    }
    // A document count that was stopped partway gets here too, but SetCounts ignores it once the
    // window has closed.
    if (Owner)
        Owner->SetCounts(row, selection, document);
}

void cTextInfo_GetInfo::CountWords() {
    countWithFilter("Count Words", cTextInfoWindow::kWords);
}

void cTextInfo_GetInfo::CountSentences() {
    countWithFilter("Count Sentences", cTextInfoWindow::kSentences);
}

void cTextInfo_GetInfo::CountHardLines() {
    countWithFilter("Count Hard Lines", cTextInfoWindow::kHardLines);
}

void cTextInfo_GetInfo::CountParagraphs() {
    countWithFilter("Count Paragraphs", cTextInfoWindow::kParagraphs);
}
