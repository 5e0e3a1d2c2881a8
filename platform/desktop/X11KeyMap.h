// The program's key codes (the Mac virtual key codes that hot triggers store) and the keys of an
// X11 keyboard. A key is known by the symbol it has in the first keyboard group, so that hot keys
// follow the user's layout; a key whose symbol has no code is known by its position (the evdev
// code of a standard keyboard). Ctrl stands for Command, Alt for Option and Super for Control.
#pragma once

#include <cstdint>

namespace X11KeyMap {

// The program's key code of a key with this symbol (level 0 of group 1) and evdev position; -1
// when neither names one.
int32_t KeyCodeFor(uint32_t keysym, int32_t evdevCode);

// The symbol that types the key of the program's key code; 0 when there is none.
uint32_t SymbolFor(int32_t keyCode);

// The evdev position of the key of the program's key code; -1 when there is none.
int32_t PositionFor(int32_t keyCode);

// The X11 modifier mask that the modifier key of the program's key code sets; 0 for a key that
// is no modifier. Left and right keys set the same mask.
uint32_t ModifierMaskFor(int32_t keyCode);

} // namespace X11KeyMap
