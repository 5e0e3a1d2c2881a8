/* Hatchway: object addresses for native callbacks. An object pointer travels through native
 * code as an integer context and comes back unchanged as the same pointer. The value is the
 * address itself (no table, no reference counting), valid exactly as long as the caller keeps
 * the object alive; 0 stands for no object. Cast the pointer back to the type it was taken
 * from, so that interface pointers of a class with several bases stay exact. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
#define HATCHWAY_API extern "C" __attribute__((visibility("default")))
#else
#define HATCHWAY_API __attribute__((visibility("default")))
#endif

HATCHWAY_API intptr_t GetObjectMemoryAddressKW(void* inst);
HATCHWAY_API void* MemoryAddressToObjectKW(intptr_t objAddress);
