#include "filters/model/ExtractMatches.h"

#include "core/text/binding/RunemillSelections.h"
#include "core/text/osMemoryBlock.h"

void KeepOnlyMatches(osMemoryBlock& text, int32_t start, int32_t& finish, osMemoryBlock* matches,
                     int32_t count) {
    // With nothing matched there is nothing to keep apart from, so the text stays as it was.
    if (!matches || count <= 0)
        return;
    const int32_t oldSize = text.GetSize();
    // The gaps around the matches are what goes.
    if (!Runemill::InvertSelection(*matches, start, finish) ||
        !Runemill::DeleteSelection(text, *matches))
        return;
    finish += text.GetSize() - oldSize;
}
