/*
 * Holds the palette in a QPointer, which turns null when the object is destroyed by any route, so
 * Open does nothing then and Create can make a new one.
 */
#include "ui/library/GlobalFilterPalette.h"

#include "ui/library/cGlobalFilterPalette.h"

#include <QPointer>

namespace {

QPointer<cGlobalFilterPalette> gGlobalFilterPalette;

} // namespace

namespace GlobalFilterPalette {

void Create() {
    if (!gGlobalFilterPalette)
        gGlobalFilterPalette = new cGlobalFilterPalette;
}

void Open() {
    if (!gGlobalFilterPalette)
        return;
    gGlobalFilterPalette->show();
    gGlobalFilterPalette->raise();
}

cGlobalFilterPalette* Get() {
    return gGlobalFilterPalette;
}

void Close() {
    // Deleting null does nothing, so a second Close is harmless.
    delete gGlobalFilterPalette.data();
}

} // namespace GlobalFilterPalette
