/*
 * Passes each request straight on to Globals and holds nothing itself, so all instances share the
 * front window recorded there.
 */
#include "app/application/AppFrontApplication.h"

#include "app/application/Globals.h"

void AppFrontApplication::DoHotEdit(bool selectAll) {
    Globals::DoHotEdit(selectAll);
}

void AppFrontApplication::DoHotFilter(bool selectAll) {
    Globals::DoHotFilter(selectAll);
}

void AppFrontApplication::RecordFront() {
    Globals::RecordFront();
}

bool AppFrontApplication::RestoreFront() {
    return Globals::RestoreFront();
}
