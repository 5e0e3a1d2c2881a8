/*
 * Translates between X11 symbols, evdev positions and the program's key codes by scanning two
 * constant tables from the top. Several symbols may share a code, so the order of entries decides
 * which one the reverse lookup gives. X11Desktop uses KeyCodeFor to read held keys, and SymbolFor,
 * then PositionFor, to find the key to post or grab; ModifierMaskFor splits a combination into
 * modifiers and key. Nothing here changes state, so calls may come in any order.
 */
#include "platform/desktop/X11KeyMap.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <array>
#include <utility>

namespace X11KeyMap {

namespace {

// Symbol and key code; where several symbols give one code, the first of them is the one posted.
constexpr std::array<std::pair<uint32_t, int32_t>, 120> kSymbols{{
    {XK_a, 0},
    {XK_s, 1},
    {XK_d, 2},
    {XK_f, 3},
    {XK_h, 4},
    {XK_g, 5},
    {XK_z, 6},
    {XK_x, 7},
    {XK_c, 8},
    {XK_v, 9},
    {XK_less, 10},
    {XK_b, 11},
    {XK_q, 12},
    {XK_w, 13},
    {XK_e, 14},
    {XK_r, 15},
    {XK_y, 16},
    {XK_t, 17},
    {XK_1, 18},
    {XK_2, 19},
    {XK_3, 20},
    {XK_4, 21},
    {XK_6, 22},
    {XK_5, 23},
    {XK_equal, 24},
    {XK_9, 25},
    {XK_7, 26},
    {XK_minus, 27},
    {XK_8, 28},
    {XK_0, 29},
    {XK_bracketright, 30},
    {XK_o, 31},
    {XK_u, 32},
    {XK_bracketleft, 33},
    {XK_i, 34},
    {XK_p, 35},
    {XK_Return, 36},
    {XK_l, 37},
    {XK_j, 38},
    {XK_apostrophe, 39},
    {XK_k, 40},
    {XK_semicolon, 41},
    {XK_backslash, 42},
    {XK_comma, 43},
    {XK_slash, 44},
    {XK_n, 45},
    {XK_m, 46},
    {XK_period, 47},
    {XK_Tab, 48},
    {XK_ISO_Left_Tab, 48},
    {XK_space, 49},
    {XK_grave, 50},
    {XK_BackSpace, 51},
    {XK_Escape, 53},
    // The key names have no right-hand Ctrl, so both Ctrl keys are Ctrl.
    {XK_Control_L, 55},
    {XK_Control_R, 55},
    {XK_Shift_L, 56},
    {XK_Caps_Lock, 57},
    {XK_Alt_L, 58},
    {XK_Meta_L, 58},
    {XK_Super_L, 59},
    {XK_Shift_R, 60},
    {XK_Alt_R, 61},
    {XK_ISO_Level3_Shift, 61},
    {XK_Meta_R, 61},
    {XK_Super_R, 62},
    {XK_KP_Decimal, 65},
    {XK_KP_Delete, 65},
    {XK_KP_Multiply, 67},
    {XK_KP_Add, 69},
    {XK_Num_Lock, 71},
    {XK_KP_Divide, 75},
    {XK_KP_Enter, 76},
    {XK_KP_Subtract, 78},
    {XK_KP_Equal, 81},
    {XK_KP_0, 82},
    {XK_KP_Insert, 82},
    {XK_KP_1, 83},
    {XK_KP_End, 83},
    {XK_KP_2, 84},
    {XK_KP_Down, 84},
    {XK_KP_3, 85},
    {XK_KP_Next, 85},
    {XK_KP_4, 86},
    {XK_KP_Left, 86},
    {XK_KP_5, 87},
    {XK_KP_Begin, 87},
    {XK_KP_6, 88},
    {XK_KP_Right, 88},
    {XK_KP_7, 89},
    {XK_KP_Home, 89},
    {XK_KP_8, 91},
    {XK_KP_Up, 91},
    {XK_KP_9, 92},
    {XK_KP_Prior, 92},
    {XK_F5, 96},
    {XK_F6, 97},
    {XK_F7, 98},
    {XK_F3, 99},
    {XK_F8, 100},
    {XK_F9, 101},
    {XK_F11, 103},
    {XK_F13, 105},
    {XK_F14, 107},
    {XK_F10, 109},
    {XK_F12, 111},
    {XK_F15, 113},
    {XK_Insert, 114},
    {XK_Home, 115},
    {XK_Prior, 116},
    {XK_Delete, 117},
    {XK_F4, 118},
    {XK_End, 119},
    {XK_F2, 120},
    {XK_Next, 121},
    {XK_F1, 122},
    {XK_Left, 123},
    {XK_Right, 124},
    {XK_Down, 125},
    {XK_Up, 126},
}};

// evdev position and key code, for keys whose symbol in the user's layout names no code.
constexpr std::array<std::pair<int32_t, int32_t>, 102> kPositions{{
    {1, 53},    {2, 18},    {3, 19},    {4, 20},    {5, 21},    {6, 23},    {7, 22},    {8, 26},
    {9, 28},    {10, 25},   {11, 29},   {12, 27},   {13, 24},   {14, 51},   {15, 48},   {16, 12},
    {17, 13},   {18, 14},   {19, 15},   {20, 17},   {21, 16},   {22, 32},   {23, 34},   {24, 31},
    {25, 35},   {26, 33},   {27, 30},   {28, 36},   {29, 55},   {30, 0},    {31, 1},    {32, 2},
    {33, 3},    {34, 5},    {35, 4},    {36, 38},   {37, 40},   {38, 37},   {39, 41},   {40, 39},
    {41, 50},   {42, 56},   {43, 42},   {44, 6},    {45, 7},    {46, 8},    {47, 9},    {48, 11},
    {49, 45},   {50, 46},   {51, 43},   {52, 47},   {53, 44},   {54, 60},   {55, 67},   {56, 58},
    {57, 49},   {58, 57},   {59, 122},  {60, 120},  {61, 99},   {62, 118},  {63, 96},   {64, 97},
    {65, 98},   {66, 100},  {67, 101},  {68, 109},  {69, 71},   {71, 89},   {72, 91},   {73, 92},
    {74, 78},   {75, 86},   {76, 87},   {77, 88},   {78, 69},   {79, 83},   {80, 84},   {81, 85},
    {82, 82},   {83, 65},   {86, 10},   {87, 103},  {88, 111},  {96, 76},   {97, 55},   {98, 75},
    {100, 61},  {102, 115}, {103, 126}, {104, 116}, {105, 123}, {106, 124}, {107, 119}, {108, 125},
    {109, 121}, {110, 114}, {111, 117}, {117, 81},  {125, 59},  {126, 62},
}};

} // namespace

// The whole symbol table is searched before any position, so the layout wins: XK_a at evdev 16
// gives 0, although position 16 alone would give 12. Keysym 0 and evdev code -1 are in neither
// table, so passing one of them leaves the lookup to the other argument.
int32_t KeyCodeFor(uint32_t keysym, int32_t evdevCode) {
    // Symbols are compared exactly and letters are listed in lower case only, so the caller must
    // pass the unshifted symbol.
    for (const auto& [symbol, code] : kSymbols)
        if (symbol == keysym)
            return code;
    for (const auto& [position, code] : kPositions)
        if (position == evdevCode)
            return code;
    // Not 0, which is the code of the a key.
    return -1;
}

// The first entry with the code wins: 55 gives XK_Control_L, not XK_Control_R, and 82 gives
// XK_KP_0, not XK_KP_Insert. Moving entries that share a code changes which key is posted.
uint32_t SymbolFor(int32_t keyCode) {
    for (const auto& [symbol, code] : kSymbols)
        if (code == keyCode)
            return symbol;
    return 0;
}

// Code 55 stands at positions 29 and 97, and the scan gives 29. The result is an evdev code:
// X11Desktop adds 8, so code 8 at position 46 becomes X key code 54.
int32_t PositionFor(int32_t keyCode) {
    for (const auto& [position, code] : kPositions)
        if (code == keyCode)
            return position;
    // A code may have a symbol and still end here, as 105 (XK_F13) does.
    return -1;
}

// A result of 0 also sorts the keys of a combination: for {4, 55, 58} GrabKeys joins ControlMask
// and Mod1Mask and keeps 4 as the one key to grab.
uint32_t ModifierMaskFor(int32_t keyCode) {
    switch (keyCode) {
    case 55:
        return ControlMask;
    case 56:
    case 60:
        return ShiftMask;
    case 57:
        return LockMask;
    case 58:
    case 61:
        // Alt as Mod1 and Super as Mod4 follow the customary X modifier mapping; the server is not
        // asked for its own.
        return Mod1Mask;
    case 59:
    case 62:
        return Mod4Mask;
    default:
        // Num Lock (71) also comes here and so counts as an ordinary key.
        return 0;
    }
}

} // namespace X11KeyMap
