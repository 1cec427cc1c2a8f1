#pragma once
// EnumerableExtensions: a random element of any sequence.

#include "engine/core/Random.h"

#include <iterator>
#include <ranges>
#include <stdexcept>

namespace TeskWorks::Tools::Extensions {

class EnumerableExtensions {
public:
    // The element at a uniform random position in [0, count) from the engine's random
    // source. Throws std::out_of_range for an empty sequence.
    template <class Sequence>
    static std::ranges::range_value_t<Sequence> GetRandomValue(const Sequence& sequence)
    {
        auto count = std::ranges::distance(sequence);
        if (count == 0) {
            throw std::out_of_range("A random element was asked of an empty sequence");
        }
        auto position = std::ranges::begin(sequence);
        std::ranges::advance(position, engine::Random::Int(0, static_cast<int>(count)));
        return *position;
    }
};

}  // namespace TeskWorks::Tools::Extensions
