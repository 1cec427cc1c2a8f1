/*
 * Defines the defaulted constructor and destructor where Bullet's types are complete.
 */
#include "engine/physics3d/Body3D.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

Body3D::Body3D() = default;
Body3D::~Body3D() = default;

}  // namespace engine
