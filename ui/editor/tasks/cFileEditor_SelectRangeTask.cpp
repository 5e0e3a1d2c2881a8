/*
 * Converts character positions to byte offsets in two counts, the second going on from where the
 * first ended, and selects the bytes between.
 */
#include "ui/editor/tasks/cFileEditor_SelectRangeTask.h"

#include "core/text/binding/RunemillCharacters.h"
#include "ui/editor/tasks/iTaskDocument.h"

namespace {

constexpr const char* kError = "The range could not be selected due to an error.";

} // namespace

void cFileEditor_SelectRangeTask::DoTask() {
    if (CharStart < 0 || CharFinish < CharStart)
        return;
    int32_t start = 0;
    bool complete = true;
    if (CharStart >= 1) {
        int32_t steps = CharStart;
        complete = Runemill::CountToOffset(*Block, SelStart, SelFinish, steps, start);
    }
    // An incomplete count that got nowhere is taken as an error; one that moved on means the text
    // is too short, and the caret goes to its end.
    if (!complete && start == 0) {
        Editor->TellUser(kError);
        return;
    }
    if (!complete) {
        Editor->TellUser("There are not Start number of characters in the text.");
        const int32_t end = Editor->GetTextByteSize();
        Editor->SetTextSelection(end, end, true);
        return;
    }
    // CharFinish becomes a length: 5 to 8 leaves 3 to count from start. Equal positions leave 0,
    // so end stays at start.
    CharFinish -= CharStart;
    int32_t end = start;
    if (CharFinish >= 1 && !Runemill::CountToOffset(*Block, start, SelFinish, CharFinish, end)) {
        if (end == 0) {
            Editor->TellUser(kError);
            return;
        }
        end = SelFinish;
    }
    Editor->SetTextSelection(start, end, true);
}
