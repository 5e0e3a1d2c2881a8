// Checks that bytes are well-formed UTF-8 (the Unicode standard's definition: no overlong
// forms, no surrogates, nothing above U+10FFFF, no cut sequence at the end) at the speed of a
// copy, so that loading a UTF-8 file costs no pass of its own.
#pragma once

#include <cstddef>

bool isWellFormedUtf8(const char* bytes, size_t count);
