/*
 * Both overloads make one pass with a running maximum that starts at the lowest finite value of
 * the type.
 */
#include "toolkit/LongMax.h"

#include <limits>

namespace TeskWorks {

std::int64_t LongMax::Max(std::span<const std::int64_t> numbers)
{
    std::int64_t max = std::numeric_limits<std::int64_t>::min();
    for (std::int64_t number : numbers) {
        if (number > max) max = number;
    }
    return max;
}

double LongMax::Max(std::span<const double> numbers)
{
    // lowest() is needed because min() of a double is a tiny positive number, which would beat
    // every negative element.
    double max = std::numeric_limits<double>::lowest();
    for (double number : numbers) {
        if (number > max) max = number;
    }
    return max;
}

}  // namespace TeskWorks
