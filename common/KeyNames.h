// The names of the program's key codes (the codes that hot triggers store, 0 to 126), as hot-key
// fields show them. Modifiers carry the labels of this desktop: Ctrl, Alt, Super and Shift.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Universals {

// Fills the table of names; until then every code has the empty name. Called once at start-up,
// before any thread exists.
void InitializeKeyNames();

// The name of the code; empty for a code outside 0 to 126 and for codes without a key.
std::string GetKeyName(int32_t code);

// The names of keys pressed together, separated by spaces: the modifiers first, in the order
// this desktop writes them (Ctrl, Alt, Shift, Super), then the other keys in the order given.
std::string GetKeysName(const std::vector<int32_t>& codes);

} // namespace Universals
