#pragma once
// ColliderPointerPress: a press of the primary pointer calls OnPointerPress on every
// component of the object of the first 2D collider under it (nearest to the camera, then
// the earliest made), in the frame's pointer stage, before the interface widgets get
// their touches. The point under the pointer is taken on the plane z = 0 through the main
// camera. Every call is guarded: an exception is logged and the frame goes on.

#include "engine/scene/RuntimeSystem.h"

#include <vector>

namespace engine {

class Collider2D;
class Physics2DWorld;
class Runtime;

class ColliderPointerPress : public RuntimeSystem {
public:
    ColliderPointerPress(Runtime& runtime, Physics2DWorld& world) : _runtime(runtime), _world(world) {}

    void RoutePointer() override;

private:
    Runtime& _runtime;
    Physics2DWorld& _world;
    std::vector<Collider2D*> _underPointer;
};

}  // namespace engine
