#include "platform/desktop/X11KeyMap.h"

#include <gtest/gtest.h>

// After GoogleTest, whose headers a macro of X.h (None) would break.
#include <X11/X.h>
#include <X11/keysym.h>

TEST(X11KeyMap, SymbolsInTheFirstGroupGiveTheProgramsCodes) {
    struct Case {
        uint32_t symbol;
        int32_t code;
    };
    const Case cases[] = {{XK_a, 0},          {XK_c, 8},         {XK_v, 9},
                          {XK_f, 3},          {XK_g, 5},         {XK_Control_L, 55},
                          {XK_Control_R, 55}, {XK_Shift_L, 56},  {XK_Alt_L, 58},
                          {XK_Super_L, 59},   {XK_Shift_R, 60},  {XK_Caps_Lock, 57},
                          {XK_BackSpace, 51}, {XK_KP_Enter, 76}, {XK_KP_Insert, 82},
                          {XK_F1, 122},       {XK_Up, 126}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(X11KeyMap::KeyCodeFor(c.symbol, -1), c.code);
    }
}

TEST(X11KeyMap, AKeyWhoseSymbolNamesNoCodeIsKnownByItsPosition) {
    // A Cyrillic layout: the key of C (evdev 46) types es.
    EXPECT_EQ(X11KeyMap::KeyCodeFor(XK_Cyrillic_es, 46), 8);
    // A symbol with a code wins over the position: an AZERTY "a" sits where Q is.
    EXPECT_EQ(X11KeyMap::KeyCodeFor(XK_a, 16), 0);
    EXPECT_EQ(X11KeyMap::KeyCodeFor(XK_Cyrillic_es, 0), -1);
}

TEST(X11KeyMap, TheCopyAndPasteKeysArePostedByTheirSymbols) {
    EXPECT_EQ(X11KeyMap::SymbolFor(0), uint32_t(XK_a));
    EXPECT_EQ(X11KeyMap::SymbolFor(8), uint32_t(XK_c));
    EXPECT_EQ(X11KeyMap::SymbolFor(9), uint32_t(XK_v));
    EXPECT_EQ(X11KeyMap::SymbolFor(55), uint32_t(XK_Control_L));
    EXPECT_EQ(X11KeyMap::SymbolFor(127), 0u);
    EXPECT_EQ(X11KeyMap::PositionFor(8), 46);
    EXPECT_EQ(X11KeyMap::PositionFor(127), -1);
}

TEST(X11KeyMap, EveryPositionAgreesWithTheSymbolOfAUsKeyboard) {
    // On a US keyboard both ways name the same code for each key that has a symbol.
    for (int32_t code = 0; code < 128; ++code) {
        const int32_t position = X11KeyMap::PositionFor(code);
        if (position < 0)
            continue;
        SCOPED_TRACE(code);
        EXPECT_EQ(X11KeyMap::KeyCodeFor(0, position), code);
    }
}

TEST(X11KeyMap, ModifierKeysNameTheirMasksAndOtherKeysNone) {
    const std::pair<int32_t, uint32_t> cases[] = {
        {55, ControlMask}, {56, ShiftMask}, {60, ShiftMask}, {57, LockMask}, {58, Mod1Mask},
        {61, Mod1Mask},    {59, Mod4Mask},  {62, Mod4Mask},  {4, 0},         {126, 0}};
    for (const auto& [code, mask] : cases)
        EXPECT_EQ(X11KeyMap::ModifierMaskFor(code), mask) << code;
}
