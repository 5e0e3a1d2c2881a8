// The application's image library as the controls see it: pictures by name. The application
// installs its library here; without one every picture is missing and controls stay blank.
#pragma once

#include <QPixmap>
#include <QString>

#include <cstdint>

class iImageServer {
public:
    virtual ~iImageServer() = default;
    // A copy of the named picture, masked by its "_mask" companion when mask is true; a null
    // pixmap when the library has no picture of that name.
    virtual QPixmap GetImageClone(const QString& name, bool mask, int32_t maskDepth) = 0;
};

namespace ImageServer {

// Installs the library (not owned); nullptr removes it.
void SetServer(iImageServer* server);
iImageServer* Server();

} // namespace ImageServer
