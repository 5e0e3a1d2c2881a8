#include "ui/hottasks/cHotGlobalPalette.h"

#include "app/application/Vorlane.h"
#include "app/application/iAppWindows.h"

void cHotGlobalPalette::HotTaskDo() {
    if (iAppWindows* windows = App().GetWindows())
        windows->OpenGlobalFilterPalette();
}
