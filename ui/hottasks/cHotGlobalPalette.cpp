/*
 * Asks the application's window services for the palette, and does nothing without them.
 */
#include "ui/hottasks/cHotGlobalPalette.h"

#include "app/application/Vorlane.h"
#include "app/application/iWindowServices.h"

void cHotGlobalPalette::HotTaskDo() {
    if (iWindowServices* windows = App().GetWindows())
        windows->OpenGlobalFilterPalette();
}
