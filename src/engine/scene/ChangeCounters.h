#pragma once
// ChangeCounters: how often the objects of one runtime changed in ways that caches of
// them care about. Each count only goes up; a cache keeps the count it was built at and
// compares it to skip checking its objects one by one. The runtime owns them; its
// objects and transforms count into them.

#include <cstdint>

namespace engine {

struct ChangeCounters {
    // A transform was moved by code (set locally, or got or lost a parent).
    std::uint64_t transformMoves = 0;
    // An object changed its layer.
    std::uint64_t layers = 0;
    // An object got or lost a parent or gained a component.
    std::uint64_t structure = 0;
    // An object was switched on or off (SetActive, or while a template is built).
    std::uint64_t activity = 0;
};

}  // namespace engine
