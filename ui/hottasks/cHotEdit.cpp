#include "cHotEdit.h"

#include "iFrontApplication.h"

void cHotEdit::HotTaskDo() {
    front_.DoHotEdit(false);
}
