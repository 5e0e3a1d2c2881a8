/*
 * Fetches the control's picture once, when it is first shown.
 */
#include "cIconButton.h"

#include "iImageServer.h"

#include <QStringList>

cIconButton::cIconButton(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

void cIconButton::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (opened_)
        return;
    opened_ = true;
    if (ImageName.isEmpty()) {
        const QStringList parts = objectName().split('_');
        // "ib_Note" gives "Note"; a name with no underscore or with several is used whole.
        ImageName = parts.size() == 2 ? parts[1] : objectName();
    }
    if (iImageServer* server = ImageServer::Server()) {
        const QPixmap picture = server->GetImageClone(ImageName, true, 0);
        // Without a picture the label keeps what it showed before.
        if (!picture.isNull())
            setPixmap(picture);
    }
}
