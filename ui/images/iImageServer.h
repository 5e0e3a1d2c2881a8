// The application's image library as the controls see it: pictures by name. The composition root
// puts the library in the slot; without one every picture is missing and controls stay blank.
#pragma once

#include "platform/runtime/ServiceSlot.h"
#include "ui/images/Picture.h"

#include <QString>

#include <cstdint>
#include <memory>

class iImageServer {
public:
    virtual ~iImageServer() = default;
    // The library's own picture, shared by every caller; nullptr when it has none of that name.
    virtual std::shared_ptr<Picture> GetImage(const QString& name) = 0;
    // A new copy of the named picture, masked by its "_mask" companion (or with white left out
    // when there is none) when mask is set; nullptr when the library has no picture of that name.
    virtual std::shared_ptr<Picture> GetImageClone(const QString& name, bool mask,
                                                   int32_t maskDepth) = 0;
};

namespace ImageServer {

inline ServiceSlot<iImageServer> Slot;

} // namespace ImageServer
