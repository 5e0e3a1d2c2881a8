/*
 * Checks the key-name table against a second, written-out list, then the joining of several names.
 * The steps share the one global table and build on each other: nameless before the first fill,
 * complete after it, unchanged after another.
 */
#include "common/KeyNames.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The name of every code 0 to 127 in order; "" is a code without a key.
const std::array<const char*, 128> kExpected = {
    "a",      "s",    "d",     "f",        "h",        "g",     "z",        "x",      "c",
    "v",      "",     "b",     "q",        "w",        "e",     "r",        "y",      "t",
    "1",      "2",    "3",     "4",        "6",        "5",     "=",        "9",      "7",
    "-",      "8",    "0",     "]",        "o",        "u",     "[",        "i",      "p",
    "Return", "l",    "j",     "'",        "k",        ";",     "\\",       ",",      "/",
    "n",      "m",    ".",     "Tab",      "Space",    "`",     "Delete",   "Enter",  "Esc",
    "",       "Ctrl", "Shift", "CapsLock", "Alt",      "Super", "Shift(R)", "Alt(R)", "Super(R)",
    "Fn",     "",     "KP.",   "\x1D",     "KP*",      "",      "KP+",      "\x1C",   "Clear",
    "\x1F",   "",     "",      "KP/",      "Enter",    "\x1E",  "KP-",      "",       "",
    "KP=",    "KP0",  "KP1",   "KP2",      "KP3",      "KP4",   "KP5",      "KP6",    "KP7",
    "",       "KP8",  "KP9",   "",         "",         "",      "F5",       "F6",     "F7",
    "F3",     "F8",   "F9",    "\x10",     "F11",      "\x10",  "F13",      "\x10",   "F14",
    "\x10",   "F10",  "\x10",  "F12",      "\x10",     "F15",   "Help",     "Home",   "PageUp",
    "Del",    "F4",   "End",   "F2",       "PageDown", "F1",    "Left",     "Right",  "Down",
    "Up",     ""};

} // namespace

// The first loop needs a process in which nothing has filled the table yet, so a test that fills
// it must not run before this one.
TEST(KeyNames, EveryCodeHasItsNameOnceInitialized) {
    // Before the table is filled every code is nameless.
    for (int32_t code : {0, 36, 126})
        EXPECT_EQ(Universals::GetKeyName(code), "") << code;
    Universals::InitializeKeyNames();
    // Goes to 127, one past the last name, where the lookup's range check has to give the empty
    // name.
    for (int32_t code = 0; code < 128; ++code)
        EXPECT_EQ(Universals::GetKeyName(code), kExpected[size_t(code)]) << code;
    for (int32_t code : {-1, 128, 1000})
        EXPECT_EQ(Universals::GetKeyName(code), "") << code;
    // Filling again must leave each code at its own index.
    Universals::InitializeKeyNames();
    EXPECT_EQ(Universals::GetKeyName(36), "Return");
    EXPECT_EQ(Universals::GetKeyName(126), "Up");
    // Keys pressed together: the modifiers first, in the desktop's order.
    EXPECT_EQ(Universals::GetKeysName({4, 58, 55}), "Ctrl Alt h");
    // The right-hand Alt ranks 1 like the left one and so comes before Shift, which ranks 2; the
    // letter goes last although it was given first.
    EXPECT_EQ(Universals::GetKeysName({0, 56, 61}), "Alt(R) Shift a");
    EXPECT_EQ(Universals::GetKeysName({}), "");
}
