#include "engine/base/HeapSettings.h"

#include <cstdlib>  // defines __GLIBC__ on glibc, which the checks below need

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

void ApplyHeapSettings() {
#if defined(__GLIBC__)
    constexpr int MapThresholdBytes = 128 * 1024;
    constexpr int TrimThresholdBytes = 512 * 1024;
    // Setting either fixes it, which stops glibc from moving the mapping threshold up by itself.
    mallopt(M_MMAP_THRESHOLD, MapThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, TrimThresholdBytes);
#endif
}

void ReturnFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace Engine
