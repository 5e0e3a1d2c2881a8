/*
 * Runs the opening step once, on the first show event, and settles there which picture to load.
 * Loading, then or later, goes through SetImage, which keeps the name, transparency and alignment
 * it was given even when it finds no picture.
 */
#include "ui/controls/cIsCanvas.h"

#include "ui/images/iImageServer.h"

#include <QStringList>

cIsCanvas::cIsCanvas(QWidget* parent) : Canvas(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void cIsCanvas::showEvent(QShowEvent* event) {
    Canvas::showEvent(event);
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
}

void cIsCanvas::Event_Open() {
    emit Open();
    // Tested after the signal, so a name set by a directly connected handler is kept. "a_b_c"
    // splits into three parts and is therefore used whole.
    if (ImageName.isEmpty()) {
        const QStringList parts = objectName().split('_');
        ImageName = parts.size() == 2 ? parts[1] : objectName();
        Transparent = 1;
    }
    SetImage(ImageName, Transparent, 0);
}

bool cIsCanvas::SetImage(const QString& name, int32_t transparent, int32_t align) {
    ImageName = name;
    Transparent = transparent;
    hAlign = align;
    iImageServer* server = ImageServer::Slot.Get();
    if (!server)
        Image = nullptr;
    else if (Transparent > 0)
        Image = server->GetImageClone(ImageName, true, 0);
    else
        Image = server->GetImage(ImageName);
    if (!Image)
        return false;
    SetBackdrop(Image);
    return true;
}

void cIsCanvas::SetupImage(const QString& name, int32_t transparent, int32_t align) {
    ImageName = name;
    Transparent = transparent;
    hAlign = align;
}
