/*
 * Hands the loaded block, its path and its encoding details to the document in a single call.
 */
#include "cFileEditor_LoadFile.h"

#include "iTaskDocument.h"

void cFileEditor_LoadFile::DoTask() {
    Editor->AdoptLoadedFile(Block, File, Replaced, MarkedEncoding);
}
