/*
 * Passes the hot filter on to the front application, with selectAll false.
 */
#include "ui/hottasks/cHotFilter.h"

#include "app/application/iFrontApplication.h"

void cHotFilter::HotTaskDo() {
    front_.DoHotFilter(false);
}
