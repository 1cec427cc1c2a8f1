/*
 * Reads the count from the allocator the build uses; where neither is known, 0 means no count.
 */
#include "engine/core/HeapUsage.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FLINGKEEP_HEAP_FROM_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FLINGKEEP_HEAP_FROM_ASAN 1
#endif

#if FLINGKEEP_HEAP_FROM_ASAN
#include <sanitizer/allocator_interface.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

std::size_t HeapBytesInUse()
{
#if FLINGKEEP_HEAP_FROM_ASAN
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that glibc maps separately are missing from uordblks, so hblkhd adds them.
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

}  // namespace engine
