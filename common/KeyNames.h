// The names of the program's key codes (the codes that hot triggers store, 0 to 126), as hot-key
// fields show them. Modifiers carry the labels of this desktop: Ctrl, Alt, Super and Shift.
#pragma once

#include <cstdint>
#include <string>

namespace Universals {

// Fills the table of names; until then every code has the empty name. Called once at start-up,
// before any thread exists.
void InitializeKeyNames();

// The name of the code; empty for a code outside 0 to 126 and for codes without a key.
std::string GetKeyName(int32_t code);

} // namespace Universals
