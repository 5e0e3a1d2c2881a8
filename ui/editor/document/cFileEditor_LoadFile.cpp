/*
 * Hands the loaded file to its window when the task runs.
 */
#include "cFileEditor_LoadFile.h"

#include "cTextFileEditor.h"

void cFileEditor_LoadFile::DoTask() {
    Editor->AdoptLoadedFile(*this);
}
