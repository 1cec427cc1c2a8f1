/*
 * Moves the snake once per frame, head first and then the parts in list order, so a part chases a
 * neighbour that has already moved. Dragging shifts the head separately, from pointer events, by
 * the change since `_prev`. Element 0 of `bodyParts` must be set for anything to crawl.
 */
#include "toolkit/SnakeMovement.h"

#include "common/AbstractInputController.h"
#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>

using engine::Vector3;

void SnakeMovement::Reflect(engine::Fields& f)
{
    f("bodyParts", bodyParts)("minDistance", minDistance)("beginSize", beginSize)("speed", speed);
    f("rotationSpeed", rotationSpeed)("bodyTemplate", bodyTemplate)("_MouseInputController", _MouseInputController);
}

void SnakeMovement::OnStart()
{
    if (AbstractInputController* input = _MouseInputController.Get()) {
        // A new press starts from where the finger is, so the head does not jump.
        input->MouseTapEvent.Subscribe(this, &SnakeMovement::OnMouseTap);
        input->MouseMoveEvent.Subscribe(this, &SnakeMovement::OnMouseMove);
    }
    // The head counts towards `beginSize`: 5 adds four parts, and 1 or less adds none.
    for (int i = 0; i < beginSize - 1; ++i) {
        AddBodyPart();
    }
}

void SnakeMovement::OnFrame()
{
    Move();
    if (engine::Input::GetKey("Q")) {
        AddBodyPart();
    }
}

void SnakeMovement::AddBodyPart()
{
    const engine::ObjectTemplate* part = bodyTemplate.Get();
    if (part == nullptr || bodyParts.empty() || !bodyParts.back()) {
        return;
    }
    const engine::Transform& last = bodyParts.back()->GetTransform();
    // The new part coincides with the last one, so its easing fraction is zero until that one has
    // moved away.
    engine::SceneObject& added = GetRuntime().Instantiate(*part, last.Position(), last.Rotation());
    added.GetTransform().SetParent(&GetTransform(), true);
    bodyParts.emplace_back(added);
}

void SnakeMovement::OnMouseMove(Vector3 position)
{
    if (!bodyParts.empty() && bodyParts[0]) {
        engine::Transform& head = bodyParts[0]->GetTransform();
        // A drag from x 1.0 to 1.3 shifts the head by -0.3.
        head.SetPosition(head.Position() + Vector3(_prev.x - position.x, 0, 0));
    }
    _prev = position;
}

void SnakeMovement::Move()
{
    if (bodyParts.empty() || !bodyParts[0]) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    const float s = engine::Input::GetKey("W") ? speed * 2 : speed;
    engine::Transform& head = bodyParts[0]->GetTransform();
    head.Translate(head.Forward() * (s * dt));
    const float axis = engine::Input::GetAxis("Horizontal");
    if (axis != 0) {
        // Turning comes after the translation, so it changes the crawl direction from the next
        // frame on.
        head.Rotate(Vector3(0, rotationSpeed * dt * axis, 0));
    }
    for (std::size_t i = 1; i < bodyParts.size(); ++i) {
        curBodyPart = bodyParts[i];
        PrevBodyPart = bodyParts[i - 1];
        if (!curBodyPart || !PrevBodyPart) {
            // An empty entry is skipped along with the part right behind it, which has nothing to
            // follow.
            continue;
        }
        engine::Transform& current = curBodyPart->GetTransform();
        const engine::Transform& previous = PrevBodyPart->GetTransform();
        dis = Vector3::Distance(previous.Position(), current.Position());
        // With speed 1, a 0.02 s frame, a distance of 0.5 and `minDistance` 0.25, t is 0.04. The
        // cap of 0.5 keeps a long frame or a far part from jumping onto its neighbour.
        const float t = std::min(s * dt * dis / minDistance, 0.5f);
        // Taking y from the head eases the parts towards the head's height.
        const Vector3 goal(previous.Position().x, head.Position().y, previous.Position().z);
        current.SetPosition(Vector3::Slerp(current.Position(), goal, t));
        current.SetRotation(engine::Quaternion::Slerp(current.Rotation(), previous.Rotation(), t));
    }
}
