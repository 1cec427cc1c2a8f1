/*
 * Each frame the sign of the body's x velocity picks the mirror scale of the picture, while a hit
 * on a side wall replaces that x velocity by an impulse and plays a scale tween. The mirror is
 * written through one reference and the squash through another, so the two effects need not share
 * a scale. Drag events switch the component off and on.
 */
#include "actors/TurtleControl.h"

#include "common/IDraggable.h"
#include "common/Tags.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"

#include <cmath>

namespace {
// The squash on a wall hit and the way back.
const engine::Vector3 kSquashScale(0.8f, 1.2f, 1.0f);
constexpr float kSquashSeconds = 0.08f;
constexpr float kStretchBackSeconds = 0.15f;
}  // namespace

void TurtleControl::Reflect(engine::Fields& f)
{
    f("_view", _view)("_viewHolder", _viewHolder)("_rb", _rb);
}

void TurtleControl::OnStart()
{
    _draggable = Owner().GetComponent<IDraggable>();
    if (_draggable != nullptr) {
        _draggable->GetDragStartEvent().Subscribe(this, &TurtleControl::OnDragStart);
        _draggable->GetDragEndEvent().Subscribe(this, &TurtleControl::OnDragEnd);
    }
}

void TurtleControl::OnDestroy()
{
    // The draggable sits on the same object: it is still there while its object goes.
    if (_draggable != nullptr) {
        _draggable->GetDragStartEvent().Unsubscribe(this, &TurtleControl::OnDragStart);
        _draggable->GetDragEndEvent().Unsubscribe(this, &TurtleControl::OnDragEnd);
    }
}

void TurtleControl::OnFrame()
{
    const engine::RigidBody2D* body = _rb.Get();
    if (body == nullptr) {
        return;
    }
    _goRight = body->Velocity().x > 0;
    if (engine::SceneObject* view = _view.Get()) {
        view->GetTransform().SetLocalScale(engine::Vector3(_goRight ? 1.0f : -1.0f, 1, 1));
    }
}

void TurtleControl::OnContactBegin(const engine::Contact2D& contact)
{
    engine::RigidBody2D* body = _rb.Get();
    // The count is tested before GetContact(0), which needs at least one contact point.
    if (body == nullptr || contact.otherObject == nullptr || !contact.otherObject->CompareTag(Tags::Wall) ||
        contact.contactCount == 0) {
        return;
    }
    const engine::Vector2 normal = contact.GetContact(0).normal;
    // The dot product with (1, 0) is just n.x, and the absolute value accepts walls on either
    // side. The limit 0.9 allows a tilt of about 26°: a normal of (0.7, 0.7) is turned away here.
    if (std::abs(engine::Vector2::Dot(normal, engine::Vector2(1, 0))) <= kSideWallNormal) {
        return;
    }
    const engine::Vector2 current = body->Velocity();
    const engine::Vector2 bounced(contact.relativeVelocity.x, current.y);
    // An impulse changes velocity by impulse / mass, so the mass cancels out. With mass 2,
    // velocity (0, 2) and a relative x of -6, the impulse is (-12, 0) and the body leaves at (-6,
    // 2); y is kept.
    body->AddForce((bounced - current) * body->Mass(), engine::ForceMode2D::Impulse);
    SquashAndStretch();
}

void TurtleControl::SquashAndStretch()
{
    engine::SceneObject* holder = _viewHolder.Get();
    if (holder == nullptr) {
        return;
    }
    // The callback runs after the squash has ended, so it holds a Ref and looks the holder up
    // again instead of keeping a pointer.
    engine::Ref<engine::SceneObject> target(*holder);
    engine::TweenScale(holder->GetTransform(), kSquashScale, kSquashSeconds)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([target] {
            if (engine::SceneObject* t = target.Get()) {
                // The way back ends at scale 1, not at the scale found before the hit, so the
                // holder should be authored at unit scale.
                engine::TweenScale(t->GetTransform(), engine::Vector3(1, 1, 1), kStretchBackSeconds)
                    .SetEase(engine::Ease::OutQuad);
            }
        });
}

void TurtleControl::OnDragStart()
{
    SetEnabled(false);
}

void TurtleControl::OnDragEnd()
{
    SetEnabled(true);
}
