#include "cHotGlobalPalette.h"

#include "Vorlane.h"
#include "iAppWindows.h"

void cHotGlobalPalette::HotTaskDo() {
    if (iAppWindows* windows = App().GetWindows())
        windows->OpenGlobalFilterPalette();
}
