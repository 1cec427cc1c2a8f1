/*
 * Stores one 32-bit mask per layer and writes each pair into both rows.
 */
#include "engine/physics/LayerMatrix.h"

#include <stdexcept>
#include <string>

namespace engine {

LayerMatrix::LayerMatrix()
{
    SetAll(true);
}

void LayerMatrix::OutOfRange(int layer)
{
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0-31");
}

void LayerMatrix::Set(int a, int b, bool collide)
{
    // Both layers are checked before either row changes, so a refused one leaves the matrix
    // untouched.
    const int ia = Index(a), ib = Index(b);
    if (collide) {
        _rows[ia] |= 1u << ib;
        _rows[ib] |= 1u << ia;
    } else {
        _rows[ia] &= ~(1u << ib);
        _rows[ib] &= ~(1u << ia);
    }
}

void LayerMatrix::SetAll(bool collide)
{
    _rows.fill(collide ? 0xFFFFFFFFu : 0u);
}

}  // namespace engine
