#pragma once
// LongMax: the largest element of an array of 64-bit integers or doubles.

#include <cstdint>
#include <span>

namespace TeskWorks {

class LongMax {
public:
    // The largest element; the smallest 64-bit integer for an empty array.
    static std::int64_t Max(std::span<const std::int64_t> numbers);
    // The largest element (not-a-number elements are passed over); the most negative
    // finite double for an empty array.
    static double Max(std::span<const double> numbers);
};

}  // namespace TeskWorks
