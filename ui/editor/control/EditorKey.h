// A key as the editor reads it: the navigation key it names, the modifiers held with it (Ctrl is
// Command and Alt is Option) and the text it types, UTF-8. All of it comes from the key event
// itself, never from the keyboard's state, so a key typed while an arrow is held is that key.
#pragma once

#include <string>

struct EditorKey {
    enum class Nav { None, Home, End, PageUp, PageDown, Left, Right, Up, Down };

    Nav nav = Nav::None;
    bool shift = false;
    bool option = false;
    bool command = false;
    std::string text;
};
