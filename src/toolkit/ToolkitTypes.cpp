#include "toolkit/ToolkitTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "toolkit/CustomGravity.h"
#include "toolkit/IgnoreColliders.h"
#include "toolkit/QuadraticDrag.h"
#include "toolkit/QuadraticDrag2D.h"
#include "toolkit/RigidbodyResetter.h"
#include "toolkit/RigidbodyRotationStabilizer.h"
#include "toolkit/ShakeableTransform.h"

void RegisterToolkitTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<ShakeableTransform>("ShakeableTransform");
    TypeRegistry::Register<RigidbodyRotationStabilizer>("RigidbodyRotationStabilizer");
    TypeRegistry::Register<QuadraticDrag>("QuadraticDrag");
    TypeRegistry::Register<QuadraticDrag2D>("QuadraticDrag2D");
    TypeRegistry::Register<CustomGravity>("CustomGravity");
    TypeRegistry::Register<RigidbodyResetter>("RigidbodyResetter");
    TypeRegistry::Register<IgnoreColliders>("IgnoreColliders");
}
