// Both directions are plain reinterpretations: native code never keeps an address beyond the
// call it was handed in, so nothing here needs to own or track the object.
#include "hatchway.h"

intptr_t GetObjectMemoryAddressKW(void* inst) {
    return reinterpret_cast<intptr_t>(inst);
}

void* MemoryAddressToObjectKW(intptr_t objAddress) {
    return reinterpret_cast<void*>(objAddress);
}
