// The name a user sees for an encoding of the program's table: "UTF8" shows as "UTF-8",
// "WindowsLatin1" as "Windows Latin 1", "SystemDefault" as "System Default". The table's names
// stay what preferences store and what the program compares; a message names an encoding by
// this name too.
#pragma once

#include <string>
#include <string_view>

std::string EncodingDisplayName(std::string_view name);
