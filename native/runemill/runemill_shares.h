/* Work of the caller cut into shares that run on the library's threads, as the library runs its
 * own long jobs: share 0 on the calling thread, the others on native threads that must touch
 * nothing but the share's memory and never call back into the program. Every share has run
 * when RunShares returns; a thread that cannot be started leaves its shares to the others. */
#pragma once

#include "runemill_types.h"

/* The most shares one job is cut into. */
#define RM_MAX_SHARES 32

/* The shares for a job of units units, at least unitsPerShare each: from 1 to the number of
 * cores, at most RM_MAX_SHARES; 1 for unitsPerShare below 1. */
RUNEMILL_API int32_t SharesFor(int64_t units, int64_t unitsPerShare);

typedef void (*RmShareWork)(void* context, int32_t share);

/* Runs work(context, share) for shares 0 to count - 1 (count at most RM_MAX_SHARES; below 1
 * runs nothing). */
RUNEMILL_API void RunShares(int32_t count, RmShareWork work, void* context);
