#pragma once
// Whether Box2D's broad phase asks the contact filter before it lists a pair (see
// Physics2DStep.cpp); on from the start. Off, the library lists every overlapping pair
// and the filter is asked only when contacts are made, as the library alone does: the
// same contacts in the same order, only slower in crowds. For comparisons and tests.

namespace engine::box2d {

void SetPairsFilteredFirst(bool on);
bool PairsFilteredFirst();

}  // namespace engine::box2d
