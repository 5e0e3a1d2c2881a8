/*
 * Hands the text and file details gathered beforehand to the document.
 */
#include "ui/editor/tasks/cFileEditor_LoadFile.h"

#include "ui/editor/tasks/iTaskDocument.h"

void cFileEditor_LoadFile::DoTask() {
    Editor->AdoptLoadedFile(Block, File, Replaced, MarkedEncoding);
}
