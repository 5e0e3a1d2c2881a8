/* Types shared by every Runemill export. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
#define RUNEMILL_EXTERN_C extern "C"
#else
#define RUNEMILL_EXTERN_C
#endif
#define RUNEMILL_API RUNEMILL_EXTERN_C __attribute__((visibility("default")))

/* A relocatable block: the handle stays valid across resizes; the bytes move only while the
 * block is unlocked. */
typedef struct RunemillBlock* RmHandle;

/* Booleans cross the interface as one byte, 1 or 0. */
typedef uint8_t RmBool;

/* Called every YieldMax steps with the caller's context and a position (a byte offset unless
 * the export says otherwise); answering 1 continues. */
typedef RmBool (*RmYieldCallback)(intptr_t context, int32_t position);
