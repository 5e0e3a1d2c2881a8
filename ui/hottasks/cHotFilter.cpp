#include "cHotFilter.h"

#include "iFrontApplication.h"

void cHotFilter::HotTaskDo() {
    front_.DoHotFilter(false);
}
