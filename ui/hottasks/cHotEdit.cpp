/*
 * Passes the hot edit on to the front application, with selectAll false.
 */
#include "ui/hottasks/cHotEdit.h"

#include "app/application/iFrontApplication.h"

void cHotEdit::HotTaskDo() {
    front_.DoHotEdit(false);
}
