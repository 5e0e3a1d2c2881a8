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
/* The bytes from which a move of bytes counts as long: MoveBytes then runs on a few threads, and
 * OpenBlockRoom moves a large block's pages instead of its bytes. Tests lower it. */
__attribute__((visibility("default"))) extern int32_t LongMoveFrom;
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
/* Opens room in an unlocked block at offset: the block grows by at least least bytes, by wanted
 * where memory allows, and its bytes from offset on move past the room, whose bytes are left
 * unspecified. Answers the bytes of room opened, or 0 with the block unchanged when there is no
 * memory for least (or the block is locked). A large block whose bytes after offset make a long
 * move moves their pages instead, and then rounds the room up to whole huge pages (2 MiB). */
RUNEMILL_API int32_t OpenBlockRoom(RmHandle handle, int32_t offset, int32_t least, int32_t wanted);

/* Copes with overlap; a move of LongMoveFrom bytes or more runs on a few threads. */
RUNEMILL_API void MoveBytes(const void* source, void* destination, int32_t count);
RUNEMILL_API RmBool BitTest(const void* bits, int32_t index);
RUNEMILL_API void BitSet(void* bits, int32_t index);
RUNEMILL_API void BitClear(void* bits, int32_t index);
RUNEMILL_API void SwapLongs(int32_t* a, int32_t* b);
RUNEMILL_API RmBool BinarySearchLongs(const int32_t* array, int32_t count, int32_t key,
                                      int32_t* index);
RUNEMILL_API void SortLongs(int32_t* array, int32_t first, int32_t last);
