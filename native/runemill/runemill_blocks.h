/* Memory blocks, bytes, bits and Int32 arrays. */
#pragma once

#include "runemill_types.h"

/* Steps between two calls of a yield callback. */
#ifdef __cplusplus
extern "C" {
#endif
__attribute__((visibility("default"))) extern int32_t YieldMax;
/* The most bytes one block may hold, and so the most one text or one list can be: 2^31 - 1.
 * Allocating or growing a block beyond it fails as when memory is short. Tests lower it. */
__attribute__((visibility("default"))) extern int32_t BlockSizeMax;
#ifdef __cplusplus
}
#endif

/* A handle stays valid across resizes; its bytes move only while it is unlocked. Locks nest.
 * ResizeBlock answers the same handle and reports nothing: a locked block may shrink but is
 * never grown (it keeps its size), nor is a block when memory is short; the caller checks
 * GetBlockSize. ResizeActiveBlock resizes a block its caller holds locked once: it unlocks,
 * resizes and locks it again, answering its new address; when the resize fails it frees the
 * block, sets *handle to null and answers false, so the caller is never left a dangling
 * handle. */
RUNEMILL_API RmHandle NewBlock(int32_t size);
RUNEMILL_API RmHandle NewBlockClear(int32_t size);
RUNEMILL_API RmHandle ResizeBlock(RmHandle handle, int32_t size);
RUNEMILL_API int32_t GetBlockSize(RmHandle handle);
RUNEMILL_API void* LockBlock(RmHandle handle);
RUNEMILL_API void UnlockBlock(RmHandle handle);
RUNEMILL_API void DisposeBlock(RmHandle handle);
RUNEMILL_API RmBool ResizeActiveBlock(RmHandle* handle, int32_t* currentSize, void** address,
                                      int32_t newSize);

RUNEMILL_API void MoveBytes(const void* source, void* destination, int32_t count);
RUNEMILL_API RmBool BitTest(const void* bits, int32_t index);
RUNEMILL_API void BitSet(void* bits, int32_t index);
RUNEMILL_API void BitClear(void* bits, int32_t index);
RUNEMILL_API void SwapLongs(int32_t* a, int32_t* b);
RUNEMILL_API RmBool BinarySearchLongs(const int32_t* array, int32_t count, int32_t key,
                                      int32_t* index);
RUNEMILL_API void SortLongs(int32_t* array, int32_t first, int32_t last);
