/*
 * Swaps the two halves of a range by cutting its bytes at a character boundary and writing the
 * parts back in reverse order.
 */
#include "ui/editor/tasks/cFileEditor_InvertTask.h"

#include "common/Utf8Text.h"
#include "core/text/binding/RunemillCharacters.h"
#include "core/text/osMemoryBlock.h"
#include "ui/editor/tasks/iTaskDocument.h"

void cFileEditor_InvertTask::DoTask() {
    const int32_t size = Editor->GetTextByteSize();
    const auto text = Editor->GetTextBlock(false);
    if (!text)
        return;
    // An empty range is widened to the character after the caret and the one before it; if either
    // cannot be had, the text stays untouched.
    if (SelStart == SelFinish) {
        int32_t charStart = 0;
        int32_t value = 0;
        int32_t next = 0;
        if (!Runemill::GetChar(*text, SelStart, size, charStart, value, next))
            return;
        SelFinish = next;
        if (!Runemill::GetPrevChar(*text, charStart, size, charStart, value, next))
            return;
        SelStart = charStart;
    }
    const std::string range = Editor->GetText(SelStart, SelFinish);
    const auto characters = Utf8Text::Split(range);
    const size_t half = characters.size() / 2;
    // The characters are views into range in order, so each half is one run of its bytes.
    const size_t cut = half == 0 ? 0 : size_t(characters[half].data() - range.data());
    // For "abcde" half is 2 and cut falls before "c", which gives "cdeab"; a single character has
    // cut 0 and comes back unchanged.
    const std::string inverted = range.substr(cut) + range.substr(0, cut);
    Editor->InsertText(inverted, SelStart, SelFinish);
    Editor->MakeDirty();
}
