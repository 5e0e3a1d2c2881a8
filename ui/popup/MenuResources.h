// Menu data in the classic "MENU" layout, shipped read-only in the "Menus" folder of
// "Libraries" as one file per menu, named by its id: "128.menu".
#pragma once

#include <cstdint>
#include <string>

namespace MenuResources {

// The bytes of the menu numbered id; empty when there is no such file or it cannot be read.
std::string Load(int32_t id);

} // namespace MenuResources
