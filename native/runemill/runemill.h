/* Runemill: the string library. A flat C interface over UTF-8 text in relocatable memory
 * blocks. Every export keeps no state between calls; long exports call the caller's yield
 * callback every YieldMax steps and stop when it answers anything but 1. */
#pragma once

#include "runemill_types.h"
#include "runemill_blocks.h"
#include "runemill_utf8.h"
#include "runemill_masks.h"
#include "runemill_search.h"
#include "runemill_breaks.h"
#include "runemill_patterns.h"
#include "runemill_selections.h"
#include "runemill_replace.h"
#include "runemill_wordtables.h"
#include "runemill_sort.h"
#include "runemill_shares.h"
