/*
 * Turns a character number into an offset by stepping Count - 1 characters through the range, then
 * scrolls there and leaves an empty selection.
 */
#include "ui/editor/tasks/cFileEditor_CharacterScrollTask.h"

#include "core/text/binding/RunemillCharacters.h"
#include "ui/editor/tasks/iTaskDocument.h"

void cFileEditor_CharacterScrollTask::DoTask() {
    int32_t steps = Count - 1;
    int32_t pos = 0;
    // Count 0 or 1 skips the walk and keeps offset 0.
    if (steps > 0 && !Runemill::CountToOffset(*Block, SelStart, SelFinish, steps, pos))
        pos = SelFinish;
    Editor->ScrollToOffset(pos);
    Editor->SetTextSelection(pos, pos, false);
}
