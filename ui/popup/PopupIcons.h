// The icons of pop-up menu items: pictures of the application's image library named by the
// icon's resource number, which is the icon number plus 256.
#pragma once

#include "ui/images/Picture.h"

#include <cstdint>
#include <memory>

namespace PopupIcons {

constexpr int32_t kResourceBase = 256;

// nullptr when the library holds no picture of that number, or there is no library.
std::shared_ptr<Picture> ColourIcon(int32_t resourceNumber);

} // namespace PopupIcons
