#pragma once
// HeapUsage: the bytes the program holds on the heap now, as the allocator counts them
// (AddressSanitizer's allocator in sanitizer builds, glibc's otherwise). Exact, unlike the
// resident size, so a growth of a few KB over many levels can be measured.

#include <cstddef>

namespace engine {

std::size_t HeapBytesInUse();

}  // namespace engine
