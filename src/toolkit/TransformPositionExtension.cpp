/*
 * Changes single components by reading the position, editing the local copy and writing it back
 * whole. The four functions differ only in the space they use and in setting or adding. Reading
 * and writing must use the same space, or the untouched components would change too.
 */
#include "toolkit/TransformPositionExtension.h"

#include "toolkit/VectorExtensions.h"

namespace TeskWorks::Tools::Extensions {

void TransformPositionExtension::SetPosition(engine::Transform& transform, OptionalFloat x, OptionalFloat y,
                                             OptionalFloat z)
{
    engine::Vector3 position = transform.Position();
    // From (2, 3, 4), giving only y as 5 writes back (2, 5, 4).
    VectorExtensions::Set(position, x, y, z);
    transform.SetPosition(position);
}

void TransformPositionExtension::SetLocalPosition(engine::Transform& transform, OptionalFloat x, OptionalFloat y,
                                                  OptionalFloat z)
{
    engine::Vector3 position = transform.LocalPosition();
    VectorExtensions::Set(position, x, y, z);
    transform.SetLocalPosition(position);
}

void TransformPositionExtension::AddPosition(engine::Transform& transform, OptionalFloat x, OptionalFloat y,
                                             OptionalFloat z)
{
    engine::Vector3 position = transform.Position();
    // From (2, 3, 4), giving only x as 1 writes back (3, 3, 4).
    VectorExtensions::Add(position, x, y, z);
    transform.SetPosition(position);
}

void TransformPositionExtension::AddLocalPosition(engine::Transform& transform, OptionalFloat x, OptionalFloat y,
                                                  OptionalFloat z)
{
    engine::Vector3 position = transform.LocalPosition();
    VectorExtensions::Add(position, x, y, z);
    transform.SetLocalPosition(position);
}

}  // namespace TeskWorks::Tools::Extensions
