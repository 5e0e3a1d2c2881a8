/*
 * Looks up a picture in the image server under its resource number, written as decimal text.
 */
#include "ui/popup/PopupIcons.h"

#include "ui/images/iImageServer.h"

#include <QString>

namespace PopupIcons {

std::shared_ptr<Picture> ColourIcon(int32_t resourceNumber) {
    iImageServer* library = ImageServer::Slot.Get();
    return library ? library->GetImage(QString::number(resourceNumber)) : nullptr;
}

} // namespace PopupIcons
