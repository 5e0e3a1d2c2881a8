#include "ExtractMatches.h"

#include "RunemillSelections.h"
#include "osMemoryBlock.h"

void KeepOnlyMatches(osMemoryBlock& text, int32_t start, int32_t& finish, osMemoryBlock* matches,
                     int32_t count) {
    const int32_t oldSize = text.GetSize();
    if (matches && count > 0) {
        // The gaps around the matches are what goes.
        if (!Runemill::InvertSelection(*matches, start, finish) ||
            !Runemill::DeleteSelection(text, *matches))
            return;
    } else {
        text.InsertText({}, start, finish);
    }
    finish += text.GetSize() - oldSize;
}
