#pragma once
// Counting: adding one to a stored lifetime count. A count read back from a damaged
// preference text may stand at the type's limit; it stays there instead of overflowing.

#include <limits>

namespace TeskWorks::Analytics {

inline void CountOne(int& count)
{
    if (count < std::numeric_limits<int>::max()) {
        count += 1;
    }
}

}  // namespace TeskWorks::Analytics
